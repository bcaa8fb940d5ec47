// The pedicure's polish: the bottle's colour choice, the nails taking and storing it, the brush
// completing the level, and the link effect's direction.
#include <gtest/gtest.h>

#include "level_world.h"
#include "levels/pedicure/keper_of_colors.h"
#include "levels/pedicure/nail_brush.h"
#include "levels/pedicure/nail_color_change.h"
#include "levels/pedicure/nail_polish_effect_end.h"
#include "levels/ten_nails.h"
#include "platform/anim/animator.h"
#include "platform/core/sprite_renderer.h"

namespace velmora::testing {
namespace {

// Builds a small scene with ten nails, a brush and a bottle, then drives it through touches, taps
// and preferences. The chosen colour travels as an index in the NailColor preference: tapping the
// bottle writes it, a touch of the brush tints a nail with that entry of the palette, and the
// index is stored under the nail's own key. The last test stands apart and builds its own scene
// for the link effect.
const std::vector<Color> PALETTE = {{1, 0.45f, 0.67f, 1},
                                    {0.93f, 0.23f, 0.3f, 1},
                                    {1, 0.55f, 0.35f, 1},
                                    {1, 0.84f, 0.25f, 1},
                                    {0.36f, 0.86f, 0.64f, 1}};
// Alpha 0 keeps a nail invisible until the brush touches it. A touch that finds no usable colour
// still raises alpha to 1, so the two outcomes can be told apart.
const Color NATURAL{1, 0.9f, 0.92f, 0};

struct Polish : LevelWorld {
    NailBrush* brush = nullptr;
    KeperOfColors* bottle = nullptr;
    GameObject *brushTool, *tip, *bottleObject;
    std::vector<GameObject*> nails;

    // The callback runs before the scene loads, so the components already find its preferences
    // when they start; the default empty function is skipped because calling it would throw.
    explicit Polish(const std::function<void(PreferenceStore&)>& before = {}) {
        if (before) before(engine.Prefs());
        LoadAs("PedicureScene", [&](Scene& s) {
            AddBarAndNext(s, false);
            for (int i = 0; i < NAIL_COUNT; ++i) {
                GameObject* nail = Layer(s, NAIL_NAMES[i], 0);
                nail->GetComponent<SpriteRenderer>()->color = NATURAL;
                // Centres are 1 apart, from -4.5 to 4.5; a 0.4 nail and the 0.3 brush meet only
                // within 0.35 of each other, so one position reaches one nail.
                nail->SetLocalPosition({-4.5f + i, 3, 0});
                nail->AddComponent<BoxCollider2D>()->size = {0.4f, 0.4f};
                nail->AddComponent<NailColorChange>()->NailColors = PALETTE;
                nails.push_back(nail);
            }
            brushTool = Box(s, "Brush", {0, -4, 0}, 0.3f, true);
            // The child's name matters: when a test renames it, nails are still counted but get no
            // colour.
            tip = Box(s, "Nail", {0, 0, 0}, 0.2f, true, brushTool);
            brush = brushTool->AddComponent<NailBrush>();
            brush->ActivateNext = next;
            brush->NextLvlImg = bar;
            bottleObject = Box(s, "Bottle", {4, -4, 0}, 1, true);
            bottleObject->AddComponent<SpriteRenderer>();
            bottle = bottleObject->AddComponent<KeperOfColors>();
            for (int i = 0; i < 5; ++i)
                bottle->NailColors.push_back(
                    {"art/tools/polish_bottle_" + std::to_string(i) + ".svg"});
        });
    }
    void Paint(int nail) { Touch(brushTool, nails[nail]->Position(), 4); }
    // The default -1 tells a missing key from colour 0, which is a valid index.
    int Stored(int nail) { return engine.Prefs().GetInt("NailColor" + NAIL_NAMES[nail], -1); }
    Color ColorOf(int nail) { return nails[nail]->GetComponent<SpriteRenderer>()->color; }
    std::string BottlePicture() { return bottleObject->GetComponent<SpriteRenderer>()->sprite; }
};

TEST(PedicurePolish, PaintedNailsTakeTheChosenColourAndRememberIt) {
    Polish w([](PreferenceStore& p) { p.SetInt("NailColor", 2); });
    w.Paint(0);
    EXPECT_EQ(w.ColorOf(0), PALETTE[2]);
    EXPECT_EQ(w.Stored(0), 2);
    EXPECT_EQ(w.Stored(1), -1) << "an untouched nail has no key";
    EXPECT_EQ(w.brush->nails.count, 1);
    EXPECT_TRUE(w.brush->nails.done[0]);
    EXPECT_TRUE(w.TakeOneShots().empty()) << "the brush makes no sound in the pedicure";

    w.engine.Prefs().SetInt("NailColor", 4);
    w.Paint(0);
    EXPECT_EQ(w.ColorOf(0), PALETTE[4]) << "another colour paints over";
    EXPECT_EQ(w.Stored(0), 4);
    EXPECT_EQ(w.brush->nails.count, 1) << "a nail counts once";

    // The nail already shows colour 4 and the preference is still 4, so with the key gone a write
    // would show up as 4 instead of -1.
    w.engine.Prefs().DeleteKey("NailColor" + NAIL_NAMES[0]);
    w.Paint(0);
    EXPECT_EQ(w.Stored(0), -1) << "a nail already in the chosen colour writes nothing";
}

// The unlocked level is raised to 4 but not lowered: 0 and 3 become 4, while 4 and 6 stay.
TEST(PedicurePolish, TheTenthNailUnlocksTheFishSpaAndEndsTheLevel) {
    for (auto [stored, expected] : {std::pair{0, 4}, {3, 4}, {4, 4}, {6, 6}}) {
        Polish w([unlocked = stored](PreferenceStore& p) {
            p.SetInt("LevelUnloced", unlocked);
            p.SetInt("Fish_Spa_End_Effect", 1);
        });
        w.bar->SetFillAmount(0.75f);
        for (int i = 0; i < 9; ++i) w.Paint(i);
        // This is the tenth touch but a repeat of nail 3, which a plain touch counter would
        // mistake for the end.
        w.Paint(3);
        EXPECT_EQ(w.brush->nails.count, 9);
        EXPECT_EQ(w.engine.Prefs().GetInt("Fish_Spa_End_Effect", 1), 1)
            << "nine distinct nails are not the end";
        w.Paint(9);
        EXPECT_EQ(w.engine.Prefs().GetInt("Fish_Spa_End_Effect", 1), 0);
        EXPECT_EQ(w.engine.Prefs().GetInt("LevelUnloced", 0), expected) << "stored " << stored;
        ASSERT_TRUE(w.driver.Until([&] { return w.BarHidden(); }, 30));
        EXPECT_FLOAT_EQ(w.bar->FillAmount(), 1);
        EXPECT_TRUE(w.next->ActiveSelf());
        EXPECT_TRUE(w.next->GetComponent<Button>()->interactable);
        EXPECT_TRUE(w.brushTool->ActiveSelf()) << "the brush stays and can still paint";
    }
}

TEST(PedicurePolish, ObjectsOutsideTheNailTableAndOtherPaintersChangeNothing) {
    Polish w;
    w.nails[0]->SetName("FirstNail2");
    w.tip->SetName("Brush tip");
    w.Paint(0);
    EXPECT_EQ(w.brush->nails.count, 0);
    EXPECT_EQ(w.ColorOf(0), NATURAL);
    w.nails[1]->GetComponent<SpriteRenderer>()->color = NATURAL;
    w.Paint(1);
    EXPECT_EQ(w.brush->nails.count, 1) << "without a \"Nail\" the nail is counted";
    EXPECT_EQ(w.ColorOf(1), (Color{NATURAL.r, NATURAL.g, NATURAL.b, 1})) << "but keeps its colour";
}

TEST(PedicurePolish, TappingTheBottleStartsFromColourOneWhateverWasStored) {
    Polish w([](PreferenceStore& p) { p.SetInt("NailColor", 3); });
    EXPECT_EQ(w.BottlePicture(), "art/tools/polish_bottle_3.svg")
        << "the bottle shows the last choice";
    // The stored 3 does not lead on to 4: the first tap gives 1, and after 4 the index wraps to 0
    // because there are five pictures.
    for (int expected : {1, 2, 3, 4, 0, 1}) {
        w.driver.PointerDownWorld({4, -4});
        w.driver.PointerUpWorld({4, -4});
        w.driver.Frames(1);
        EXPECT_EQ(w.engine.Prefs().GetInt("NailColor", -1), expected);
        EXPECT_EQ(w.BottlePicture(),
                  "art/tools/polish_bottle_" + std::to_string(expected) + ".svg");
        EXPECT_EQ(w.TakeOneShots(), std::vector<int>{0});
    }
}

// Index 12 lies outside the five entries, so the bottle gets no picture, and the nail keeps its
// tint, gains alpha 1 and stores nothing.
TEST(PedicurePolish, AStoredColourBeyondThePaletteIsIgnored) {
    Polish w([](PreferenceStore& p) { p.SetInt("NailColor", 12); });
    EXPECT_EQ(w.BottlePicture(), "");
    w.Paint(0);
    EXPECT_EQ(w.ColorOf(0), (Color{NATURAL.r, NATURAL.g, NATURAL.b, 1}));
    EXPECT_EQ(w.Stored(0), -1);
}

TEST(PedicurePolish, LinkEffectPlaysDownOrUpByTheSceneAndTheWayBack) {
    struct Case {
        const char* scene;
        int back;
        const char* trigger;
    };
    // A FishSpaBack of 1 reverses the scene's own direction; 2 behaves like 0 in the fish spa.
    for (Case c : {Case{"PedicureScene", 0, "Down"}, Case{"PedicureScene", 1, "Up"},
                   Case{"FishSpaScene", 0, "Up"}, Case{"FishSpaScene", 1, "Down"},
                   Case{"FishSpaScene", 2, "Up"}}) {
        LevelWorld w;
        w.engine.Prefs().SetInt("FishSpaBack", c.back);
        Animator* animator = nullptr;
        w.LoadAs(c.scene, [&](Scene& s) {
            GameObject* effect = s.CreateObject("PolishLink");
            animator = effect->AddComponent<Animator>();
            animator->clips.push_back({"Fly", 1});
            // Both triggers lead to the same clip, so the direction shows only in the name of the
            // pending trigger.
            animator->triggers = {{"Up", "Fly", ""}, {"Down", "Fly", ""}};
            effect->AddComponent<NailPolishEffectEnd>();
        });
        EXPECT_EQ(animator->PendingTriggers(), std::vector<std::string>{c.trigger})
            << c.scene << " " << c.back;
    }
}

}  // namespace
}  // namespace velmora::testing
