// Selectors and conditions on the tiny scene.
#include "app/selector.h"

#include <gtest/gtest.h>

#include "app/condition.h"
#include "app/script.h"
#include "support/tiny_scene.h"

namespace velmora::testing {
namespace {

// A selector and the full path of the object it must find.
struct Case {
    std::string selector;
    std::string path;  // empty: nothing matches
};

// The first match in the scene wins, but an active object goes before an inactive one, which is
// found only when nothing active matches. "#" looks for a behaviour's class, optionally with a
// field's value, "@" for a button by the handler bound to it, and "tag=" for a tag. An "@"
// selector without an argument takes the handler with whatever argument is bound; with one, as in
// Pick(9), the argument must match too.
TEST(Selector, FindsTheFirstActiveMatchOfEachForm) {
    Engine engine;
    LoadTinyScene(engine);
    const Case cases[] = {
        {"Play", "Canvas/Menu/Play"},       // the inactive Extra/Play comes first but sleeps
        {"Extra/Play", "Extra/Play"},       // no active match: the inactive one
        {"Menu/Play", "Canvas/Menu/Play"},  // a path suffix
        {"Canvas/Menu/Play", "Canvas/Menu/Play"},
        {"enu/Play", ""},  // suffixes are whole names
        {"Canvas/Play", ""},
        {"#TestUi", "Controller"},
        {"#ContactCounter", "Feet"},
        {"#Nobody", ""},
        {"@TestUi.Press", "Canvas/Menu/Play"},  // Locked binds it too, but comes later
        {"@TestUi.Pick", "Canvas/Menu/Ring"},
        {"@TestUi.Pick(9)", "Canvas/Menu/Covered"},
        {"@TestUi.Pick(3)", ""},
        {"@Other.Press", ""},
        {"tag=Feet", "Feet"},
        {"tag=Hands", ""},
        {"Hidden", "Canvas/Hidden"},
        {"#TestUi.presses=0", "Controller"},  // a field's value, as the dump writes it
        {"#TestUi.presses=1", ""},
        {"#TestUi.Menu=Canvas/Menu", "Controller"},  // bare text for a path
        {"#TestUi.nothing=0", ""},
    };
    for (const Case& c : cases) {
        SelectorMatch m = FindObject(engine, c.selector);
        if (c.path.empty()) {
            EXPECT_EQ(m.object, nullptr) << c.selector;
            // A miss is a null object together with a message, which a script then reports
            // unchanged.
            EXPECT_EQ(m.error, "no object matches \"" + c.selector + "\"") << c.selector;
        } else {
            // This has to be an ASSERT, because the next line follows the pointer; it ends the
            // test at the first selector that finds nothing.
            ASSERT_NE(m.object, nullptr) << c.selector << ": " << m.error;
            EXPECT_EQ(m.object->Path(), c.path) << c.selector;
        }
    }
}

// A path may begin with the dragged object itself, as in Soap/Tip. Play does exist in the scene,
// but it is not below the soap, so it counts as missing, and the message names the object that was
// searched.
TEST(Selector, PartsAreLookedForUnderTheDraggedObjectOnly) {
    Engine engine;
    LoadTinyScene(engine);
    GameObject* soap = engine.Find("Soap");
    EXPECT_EQ(FindObjectUnder(*soap, "Tip").object, engine.Find("Tip"));
    EXPECT_EQ(FindObjectUnder(*soap, "Soap/Tip").object, engine.Find("Tip"));
    EXPECT_EQ(FindObjectUnder(*soap, "Play").error, "no part of Soap matches \"Play\"");
}

// A condition as a script would write it, and whether it holds in the freshly loaded scene.
struct ConditionCase {
    std::string text;
    bool holds;
};

// Something absent makes a condition false and is not an error: Ghost.active is false, and a key
// that is not stored equals nothing, so "pref Music == 0" fails while "pref Music != 0" holds. A
// bare field or pref needs no comparison: speed, at 0.25, holds and backFrames, at 0, does not.
// The final case also shows that evaluating the others has not moved the clock on from frame 2.
TEST(Condition, EachFormTestsWhatItNames) {
    Engine engine;
    LoadTinyScene(engine);
    // The value 2 meets "== 2" and the bare test, but not ">= 3".
    engine.Prefs().SetInt("LevelUnloced", 2);
    const ConditionCase cases[] = {
        {"scene == TinyScene", true},
        {"scene == 0", true},
        {"scene != StartScene", true},
        {"pref LevelUnloced == 2", true},
        {"pref LevelUnloced >= 3", false},
        {"pref LevelUnloced", true},
        {"pref Music", false},
        {"pref Music == 0", false},  // a missing key equals nothing
        {"pref Music != 0", true},
        {"Play.active", true},
        {"Hidden.active", false},
        {"not Hidden.active", true},
        {"Hidden.exists", true},
        {"Ghost.exists", false},
        {"Ghost.active", false},
        {"Extra/Play.activeSelf == false", true},
        {"Play.interactable", true},
        {"Locked.interactable", false},
        {"@TestUi.Pick(2).interactable", true},
        {"Play.fill == 1", true},
        {"Play.fill < 0.5", false},
        {"Feet.x == 0", true},
        {"Feet.y <= -2", true},
        {"Feet.alpha == 0.75", true},
        {"Feet.sprite == art/feet/feet.svg", true},
        {"Feet.sprite != art/feet/feet.svg", false},
        {"Controller.TestUi.presses == 0", true},
        {"Controller.TestUi.speed > 0.2", true},
        {"Controller.TestUi.Menu == Canvas/Menu", true},
        {"#TestUi.presses == 0", true},
        {"#TestUi.speed", true},
        {"Feet.ContactCounter.backFrames", false},
        {"Hidden.active or Play.active", true},
        {"Hidden.active and Play.active", false},
        {"Play.active and Feet.x == 0 or Hidden.active", true},
        {"Hidden.active or Play.active and Locked.interactable", false},
        {"time > 0 and frame == 2", true},
    };
    for (const ConditionCase& c : cases) {
        std::string error;
        ConditionParse parse = ParseCondition(SplitWords(c.text, error));
        // A condition that did not parse must not be evaluated, so the test stops here and names
        // the text.
        ASSERT_EQ(parse.error, "") << c.text;
        EXPECT_EQ(Evaluate(engine, parse.condition).holds, c.holds) << c.text;
    }
}

// This is the text that until puts in brackets when it times out. It gives the value that was
// seen, and for a key that is not there it says so instead of showing a 0.
TEST(Condition, SaysWhatItSawWhenItDoesNotHold) {
    Engine engine;
    LoadTinyScene(engine);
    std::string error;
    ConditionParse parse = ParseCondition(SplitWords("Feet.y > 0", error));
    EXPECT_EQ(Evaluate(engine, parse.condition).why, "Feet.y is -2");
    parse = ParseCondition(SplitWords("pref Sound == 1", error));
    EXPECT_EQ(Evaluate(engine, parse.condition).why, "pref Sound is not stored");
}

}  // namespace
}  // namespace velmora::testing
