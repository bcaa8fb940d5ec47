// One behaviour registered under several names keeps, under each name, exactly the fields and
// methods that the scene files bind and the state dump shows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "levels/decoration/decor_item.h"
#include "levels/pedicure/nail_file.h"
#include "levels/pedicure/spot_cleaner.h"
#include "platform/core/reflection.h"

namespace velmora::testing {
namespace {

using Names = std::set<std::string>;

// Only names are gathered, so the order of registration and the fields' types play no part in the
// comparison.
Names FieldsOf(const TypeInfo& type) {
    Names out;
    for (const FieldInfo& f : type.fields) out.insert(f.name);
    return out;
}

// As with the fields, a set makes the order of registration irrelevant.
Names MethodsOf(const TypeInfo& type) {
    Names out;
    for (const MethodInfo& m : type.methods) out.insert(m.name);
    return out;
}

// Eleven names in all: the ten flags and the shared count. The three nail tools below add their
// own fields to these.
const Names TEN_NAILS = {"firstNailDone",   "secondNailDone", "thirdNailDone",
                         "fourthNailDone",  "fifthNailDone",  "firstNailDone1",
                         "secondNailDone1", "thirdNailDone1", "fourthNailDone1",
                         "fifthNailDone1",  "count"};

// The first set is taken by value, so adding to it leaves TEN_NAILS unchanged for the next row.
// Names in both sets appear once.
Names With(Names names, const Names& more) {
    names.insert(more.begin(), more.end());
    return names;
}

// The sets must be equal, so a name too many fails just as a missing one does. A new field on a
// shared behaviour therefore has to be added to each row that registers it.
TEST(FoldedBehaviours, EachNameKeepsTheFieldsAndMethodsItsSceneBinds) {
    struct Case {
        const char* name;
        Names fields;
        Names methods;
    };
    // Rows of one family differ on purpose. The three decoration triggers name their icon
    // differently, and only TurpijaTrigger has ZeroColor. NailDropper should show 14 fields, the
    // eleven shared ones and three of its own. An empty method set means that none may be
    // registered.
    const Case cases[] = {
        {"FootRingTrigger", {"RingIcon", "Top", "Bot", "Next", "Rings"}, {"Resetor"}},
        {"FootNeckTrigger", {"FootNeckIcon", "Top", "Bot", "Next", "Necks"}, {"Resetor"}},
        {"StickerTrigger", {"StickerIcon", "Top", "Bot", "Next"}, {"Resetor"}},
        {"TurpijaTrigger",
         {"NextTool", "cleaningSpeed", "NextLvlImg"},
         {"StophSound", "ZeroColor"}},
        {"Turpija1Trigger", {"NextTool", "cleaningSpeed", "NextLvlImg"}, {"StophSound"}},
        {"SlideCleaner", {"NextTool", "NextLvlImg"}, {}},
        {"RemoveExtraSkin", {"NextTool", "NextLvlImg"}, {}},
        {"TweesersCol", {"cleaningSpeed", "NextTool", "NextLvlImg"}, {}},
        {"NailBrush", With(TEN_NAILS, {"ActivateNext", "NextLvlImg"}), {"CheckForEnd"}},
        {"NailDropper",
         With(TEN_NAILS, {"ActivateNext", "NextLvlImg", "OnlyDropsClosed"}),
         {"PlaySound", "CheckForEnd"}},
        {"CottonBudScript",
         With(TEN_NAILS, {"cleanSpeed", "FeetNailsWhite", "ActivateNext", "NextLvlImg"}),
         {}},
    };
    for (const Case& c : cases) {
        const TypeInfo* type = Reflection::Find(c.name);
        // An unknown name ends the test here, before the pointer is used; the comparisons below
        // let the remaining rows run.
        ASSERT_NE(type, nullptr) << c.name;
        EXPECT_EQ(FieldsOf(*type), c.fields) << c.name;
        EXPECT_EQ(MethodsOf(*type), c.methods) << c.name;
    }
}

// Several names share one class's code, so the name has to travel with the instance. The objects
// are made directly, without a scene.
TEST(FoldedBehaviours, AnInstanceAndItsCopyAnswerToTheirOwnName) {
    StickerTrigger sticker;
    TweesersCol tweezers;
    Turpija1Trigger file;
    EXPECT_EQ(sticker.TypeName(), "StickerTrigger");
    EXPECT_EQ(tweezers.TypeName(), "TweesersCol");
    EXPECT_EQ(file.Clone()->TypeName(), "Turpija1Trigger");
    // The copy must also keep the settings of its kind, not just its name. Comparing with a
    // std::string compares the text and not an address.
    EXPECT_EQ(std::dynamic_pointer_cast<NailFile>(file.Clone())->Kind().overlayTag,
              std::string("NailFile1Nails"));
}

}  // namespace
}  // namespace velmora::testing
