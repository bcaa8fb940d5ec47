// The smelly-foot level, played through real trigger contacts on a small scene built in code.
#include <gtest/gtest.h>

#include "level_world.h"
#include "levels/smelly_foot/cotton_bud_script.h"
#include "levels/smelly_foot/nail_dropper.h"
#include "levels/smelly_foot/smelly_feet_colider.h"
#include "levels/ten_nails.h"
#include "platform/core/sprite_renderer.h"

namespace velmora::testing {
namespace {

// Plays the smelly-foot level on a hand-built scene, with the feet at the origin, ten nails in a
// row above them and the tools parked below. The dropper and the cotton bud work on the nails, the
// other five tools on the feet's own script, and all three scripts are given the same progress
// bar. A finished stage offers the next tool, so the first test runs the whole chain in order,
// while later ones switch on by hand what their stage needs. A new world is built for each test or
// case, so nothing carries over.
const Vec3 FEET{0, 0, 0};

// The pointers are filled in while the constructor loads the scene. Order matters there: a parent
// has to exist before its child, and a tool before the script that is told to offer it.
struct SmellyFoot : LevelWorld {
    SmellyFeetColider* feet = nullptr;
    NailDropper* dropping = nullptr;
    CottonBudScript* wiping = nullptr;
    std::vector<GameObject*> nails;
    GameObject *drops, *dropper, *closed, *cottonBud, *bud, *cream, *gel, *tissue, *sprayTool,
        *spray, *powderBox, *powder, *creamLayer, *gelLayer, *sprayLayer, *powderLayer, *massage;

    explicit SmellyFoot(float cleaningSpeed = 0.02f) {
        LoadAs("SmellyFootScene", [&](Scene& s) {
            AddBarAndNext(s, true);
            GameObject* f = Box(s, "Feet", FEET, 4, true);
            creamLayer = Layer(s, "CreamLayer", 1, f);
            gelLayer = Layer(s, "GelLayer", 1, f);
            sprayLayer = Layer(s, "SprayLayer", 0, f);
            powderLayer = Layer(s, "PowderLayer", 0, f);
            // The powder layer is left out on purpose: it stays active and is unseen only because
            // its alpha is 0. The spray layer is both inactive and at alpha 0.
            for (GameObject* hidden : {creamLayer, gelLayer, sprayLayer}) hidden->SetActive(false);
            massage = s.CreateObject("MassageAnimation");
            massage->SetActive(false);
            for (int i = 0; i < NAIL_COUNT; ++i) {
                nails.push_back(Layer(s, NAIL_NAMES[i], 0));
                // The nails stand one unit apart, from x = -4.5 to 4.5. With boxes 0.4 wide that
                // leaves a gap of 0.6 between neighbours.
                nails.back()->SetLocalPosition({-4.5f + i, 5, 0});
                nails.back()->AddComponent<BoxCollider2D>()->size = {0.4f, 0.4f};
            }

            drops = s.CreateObject("Drops");
            dropper = HintedTool(s, "Dropper", {-6, -6, 0}, true, drops);
            dropper->AddComponent<SpriteRenderer>()->sortingOrder = 7;
            closed = Layer(s, "DropsClosed", 1, drops);
            cottonBud = s.CreateObject("CottonBud");
            bud = HintedTool(s, "Bud", {-6, -4, 0}, true, cottonBud);
            cream = HintedTool(s, "Cream", {-4, -4, 0}, false);
            gel = HintedTool(s, "Gel", {-2, -4, 0}, false);
            tissue = HintedTool(s, "Tissue", {0, -4, 0}, false);
            sprayTool = HintedTool(s, "HandleSpray", {2, -4, 0}, false);
            spray = Box(s, "Spray", {0, 0, 0}, 0.3f, true, sprayTool);
            powderBox = HintedTool(s, "PowderHandle", {4, -4, 0}, false);
            powder = Box(s, "Powder", {0, 0, 0}, 0.3f, false, powderBox);

            dropping = dropper->AddComponent<NailDropper>();
            dropping->ActivateNext = cottonBud;
            dropping->NextLvlImg = bar;
            dropping->OnlyDropsClosed = closed;
            wiping = bud->AddComponent<CottonBudScript>();
            // The bud is held back twice, by this disabled script and by its inactive parent. The
            // finished dropper lifts both in the full run; a test that starts at the bud has to do
            // so itself.
            wiping->SetEnabled(false);
            wiping->cleanSpeed = 0.1f;
            // Both nail scripts work on the same ten objects: a drop takes a nail's alpha from 0
            // to 1, and the bud wipes it back to 0.
            for (GameObject* nail : nails) wiping->FeetNailsWhite.push_back(nail);
            wiping->ActivateNext = cream;
            wiping->NextLvlImg = bar;
            cottonBud->SetActive(false);

            feet = f->AddComponent<SmellyFeetColider>();
            feet->cleaningSpeed = cleaningSpeed;
            feet->MassageAnim = massage;
            feet->FirstToolToActivate = gel;
            feet->SecondToolToActivate = tissue;
            feet->ThirdToolToActivate = sprayTool;
            feet->FourthToolToActivate = powderBox;
            feet->CreamOnFeet = creamLayer;
            feet->GelOnFeet = gelLayer;
            feet->SprayOnFeet = sprayLayer;
            feet->PowderOnFeet = powderLayer;
            feet->Next = next;
            feet->NextLvlImg = bar;
        });
    }
    // Works because the nails were added in the order of NAIL_NAMES, so a name's index is also its
    // place in the list.
    GameObject* NailNamed(const std::string& name) { return nails[NailIndex(name)]; }
    // Both conditions must hold at the same moment and on the same object, so a tool whose
    // collider sits on a child can't be checked this way.
    bool WaitOffered(GameObject* tool, int frames) {
        return driver.Until([&] { return Offered(tool) && Pulsing(tool); }, frames);
    }
};

TEST(SmellyFoot, SevenStagesInOrderReachTheirTargetsAndEndTheLevel) {
    SmellyFoot w;
    for (GameObject* nail : w.nails) w.Touch(w.dropper, nail->Position(), 4);
    ASSERT_TRUE(w.driver.Until([&] { return w.cottonBud->ActiveSelf(); }, 30));
    // The bar may run slightly past 0.15, but the upper limit catches a stage that adds too much.
    EXPECT_GE(w.bar->FillAmount(), 0.15f);
    EXPECT_LT(w.bar->FillAmount(), 0.18f);
    EXPECT_FALSE(w.drops->ActiveSelf()) << "the dropper leaves with its bottle";
    EXPECT_TRUE(w.Pulsing(w.cottonBud));
    EXPECT_TRUE(w.wiping->Enabled());

    // The drops left these nails at alpha 1, and each step takes 0.1, so even the 0.2 threshold is
    // at least eight steps away. Waiting for the box to switch off avoids tying the test to a
    // frame count.
    for (GameObject* nail : w.nails)
        ASSERT_TRUE(w.Hold(w.bud, nail->Position(), [&] {
            return !nail->GetComponent<BoxCollider2D>()->Enabled();
        })) << nail->Name();
    ASSERT_TRUE(w.WaitOffered(w.cream, 30));
    EXPECT_FALSE(w.bud->ActiveSelf());
    EXPECT_GE(w.bar->FillAmount(), 0.3f);

    w.Touch(w.cream, FEET, 2);
    EXPECT_FALSE(w.cream->ActiveSelf());
    EXPECT_TRUE(w.massage->ActiveSelf());
    ASSERT_TRUE(w.WaitOffered(w.gel, 60 * 13));
    EXPECT_FALSE(w.creamLayer->ActiveSelf());
    EXPECT_GE(w.bar->FillAmount(), 0.45f);

    w.Touch(w.gel, FEET, 2);
    ASSERT_TRUE(w.WaitOffered(w.tissue, 60 * 12));
    EXPECT_FLOAT_EQ(Alpha(w.gelLayer), 0.45f) << "a thin gel is left for the tissue";
    EXPECT_GE(w.bar->FillAmount(), 0.6f);

    ASSERT_TRUE(w.Hold(w.tissue, FEET, [&] { return !w.tissue->ActiveSelf(); }));
    EXPECT_FALSE(w.gelLayer->ActiveSelf());
    ASSERT_TRUE(w.WaitOffered(w.sprayTool, 30));

    w.Touch(w.spray, FEET, 2);
    EXPECT_TRUE(w.sprayLayer->ActiveSelf());
    // The powder's collider is on the child while the pulse is on its handle, so the two are
    // checked separately instead of through WaitOffered.
    ASSERT_TRUE(
        w.driver.Until([&] { return w.Offered(w.powder) && w.Pulsing(w.powderBox); }, 60 * 8));
    EXPECT_FALSE(w.sprayTool->ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(w.sprayLayer), 1);
    EXPECT_GE(w.bar->FillAmount(), 0.8f);

    ASSERT_TRUE(w.Hold(w.powder, FEET, [&] { return !w.powderBox->ActiveSelf(); }));
    // The bar moves only after the powder has faded, which takes about 90 frames, so the limit has
    // to cover both.
    ASSERT_TRUE(w.driver.Until([&] { return w.BarHidden(); }, 200));
    EXPECT_FLOAT_EQ(w.bar->FillAmount(), 1);
    EXPECT_TRUE(w.next->GetComponent<Button>()->interactable);
    EXPECT_EQ(w.engine.Prefs().GetInt("LevelUnloced", 0), 3);
}

TEST(SmellyFoot, ADropGoesOnEachNailOnceWithItsOwnSound) {
    SmellyFoot w;
    GameObject* nail = w.NailNamed("ThirdNail");
    w.Touch(w.dropper, nail->Position(), 4);
    EXPECT_FLOAT_EQ(Alpha(nail), 1);
    EXPECT_FALSE(nail->GetComponent<BoxCollider2D>()->Enabled()) << "a nail takes drops once";
    EXPECT_EQ(w.dropping->nails.count, 1);
    // The index counts from zero, so the third nail is entry 2.
    EXPECT_TRUE(w.dropping->nails.done[2]);
    EXPECT_EQ(w.TakeOneShots(), std::vector<int>{17});
    // The nail's box is off by now, so this second pass must change neither the count nor the
    // sounds. The earlier sound was removed when the list was taken, so an empty list here means
    // that this pass played nothing.
    w.Touch(w.dropper, nail->Position(), 4);
    EXPECT_EQ(w.dropping->nails.count, 1);
    EXPECT_TRUE(w.TakeOneShots().empty());
    EXPECT_TRUE(w.Sound().canPlaySound) << "a counted nail opens the gate for the next drop";
}

TEST(SmellyFoot, HoldingTheDropperLiftsItOverItsClosedBottle) {
    SmellyFoot w;
    auto* look = w.dropper->GetComponent<SpriteRenderer>();
    auto* bottle = w.closed->GetComponent<SpriteRenderer>();
    w.driver.PointerDownWorld({-6, -6});
    w.driver.Frames(2);
    EXPECT_EQ(look->sortingOrder, 9);
    EXPECT_FALSE(bottle->Enabled());
    w.driver.PointerUpWorld({-6, -6});
    w.driver.Frames(2);
    EXPECT_EQ(look->sortingOrder, 7);
    EXPECT_TRUE(bottle->Enabled());
}

TEST(SmellyFoot, CottonBudWipesEachNailDownToItsThreshold) {
    struct Case {
        const char* nail;
        float startAlpha;
        int stepsToCount;  // physics steps on the nail before it counts
    };
    // 0.25 - 0.1 = 0.15 counts at 0.2; the second nail of the right foot needs 0.1.
    for (Case c : {Case{"FirstNail", 0.25f, 1}, Case{"FifthNail1", 0.25f, 1},
                   Case{"SecondNail1", 0.25f, 2}}) {
        SmellyFoot w;
        // Skips the dropper stage. The script is switched on before the colour is set, because
        // switching it on also prepares the nails.
        w.cottonBud->SetActive(true);
        w.wiping->SetEnabled(true);
        GameObject* nail = w.NailNamed(c.nail);
        // Three different colour values show that the wipe changes alpha alone. The final alpha
        // must be exactly 0, not the 0.15 or 0.05 left by the last subtraction.
        nail->GetComponent<SpriteRenderer>()->color = {0.5f, 0.6f, 0.7f, c.startAlpha};
        w.bud->SetPosition(nail->Position());
        int steps = 0;
        while (nail->GetComponent<BoxCollider2D>()->Enabled() && steps < 10) {
            float before = Alpha(nail);
            w.driver.Frames(1);
            // Counts changes of alpha rather than frames, since a frame need not contain a physics
            // step. For SecondNail1 the first step gives 0.15, still above 0.1, and the second
            // gives 0.05, which counts. The drop to 0 happens in that same frame and adds no extra
            // step.
            if (Alpha(nail) != before) ++steps;
        }
        EXPECT_EQ(steps, c.stepsToCount) << c.nail;
        EXPECT_EQ(nail->GetComponent<SpriteRenderer>()->color, (Color{0.5f, 0.6f, 0.7f, 0}))
            << c.nail;
        EXPECT_EQ(w.wiping->nails.count, 1) << c.nail;
        EXPECT_EQ(w.TakeOneShots(), std::vector<int>{18}) << c.nail;
        EXPECT_FALSE(w.Sound().canPlaySound) << "the wipe leaves the loop gate closed";
    }
}

TEST(SmellyFoot, CottonBudSwitchedOnEnablesTheNailsAndCountsEachOnce) {
    SmellyFoot w;
    // Leaves the boxes as the dropper does, all switched off. Unless the bud turned them on again,
    // it could touch no nail.
    for (GameObject* nail : w.nails) nail->GetComponent<BoxCollider2D>()->SetEnabled(false);
    w.cottonBud->SetActive(true);
    w.wiping->SetEnabled(true);
    for (GameObject* nail : w.nails) EXPECT_TRUE(nail->GetComponent<BoxCollider2D>()->Enabled());
    GameObject* nail = w.NailNamed("FourthNail");
    // A second touch of a wiped nail (its collider switched back on by hand) does not count again.
    w.Hold(w.bud, nail->Position(), [&] { return w.wiping->nails.count == 1; });
    // With the box on again the contact is real, so the script itself has to remember that this
    // nail is done.
    nail->GetComponent<BoxCollider2D>()->SetEnabled(true);
    w.Touch(w.bud, nail->Position(), 10);
    EXPECT_EQ(w.wiping->nails.count, 1);
    EXPECT_EQ(w.TakeOneShots(), std::vector<int>{18});
}

TEST(SmellyFoot, SprayReactsToItsFirstTouchOnly) {
    SmellyFoot w;
    w.Touch(w.spray, FEET, 2);
    EXPECT_TRUE(w.sprayLayer->ActiveSelf());
    EXPECT_FALSE(w.feet->firstTime);
    // Hidden by hand so that a second reaction would show: the layer would become active again.
    w.sprayLayer->SetActive(false);
    w.Touch(w.spray, FEET, 2);
    EXPECT_FALSE(w.sprayLayer->ActiveSelf());
}

TEST(SmellyFoot, TissueAndPowderLeavingStopTheirSoundButTheSprayPlaysOn) {
    SmellyFoot w;
    // The tissue works on the gel, which is normally put there by the stage before it.
    w.gelLayer->SetActive(true);
    w.Touch(w.tissue, FEET, 3);
    EXPECT_TRUE(w.Sound().canPlaySound);
    EXPECT_FALSE(w.EffectSource().IsPlaying());

    w.Sound().StartGatedLoop(7);  // the spray handle's own sound, started when it is picked up
    w.Touch(w.spray, FEET, 3);
    EXPECT_FALSE(w.Sound().canPlaySound);
    EXPECT_TRUE(w.EffectSource().IsPlaying());
    EXPECT_EQ(w.EffectClip(), "audio/effect_07.wav");
}

TEST(SmellyFoot, PowderFadesAwayBeforeTheBarRunsToTheLevelEnd) {
    // Finishing stores 3 only when that is higher than the stored value: 0 and 2 rise to 3, 3
    // stays, and 5 is not lowered.
    for (auto [stored, expected] : {std::pair{0, 3}, {2, 3}, {3, 3}, {5, 5}}) {
        SmellyFoot w(0.05f);
        w.engine.Prefs().SetInt("LevelUnloced", stored);
        // Puts the level where the spray stage would leave it: bar at 0.8, spray visible, and the
        // powder and its handle able to be touched.
        w.bar->SetFillAmount(0.8f);
        w.sprayLayer->SetActive(true);
        w.powderBox->GetComponent<BoxCollider2D>()->SetEnabled(true);
        w.powder->GetComponent<BoxCollider2D>()->SetEnabled(true);
        ASSERT_TRUE(w.Hold(w.powder, FEET, [&] { return !w.powderBox->ActiveSelf(); }));
        EXPECT_FALSE(w.sprayLayer->ActiveSelf());
        int fadeFrames = 0;
        // The bar is checked before every frame of the fade, so an early start would be caught at
        // once. The limit of 200 ends the loop if the powder never goes away.
        while (w.powderLayer->ActiveSelf() && fadeFrames < 200) {
            EXPECT_FLOAT_EQ(w.bar->FillAmount(), 0.8f) << "the bar waits for the powder to fade";
            w.driver.Frames(1);
            ++fadeFrames;
        }
        EXPECT_NEAR(fadeFrames, 90, 3);
        ASSERT_TRUE(w.driver.Until([&] { return w.BarHidden(); }, 30));
        EXPECT_FLOAT_EQ(w.bar->FillAmount(), 1);
        EXPECT_TRUE(w.next->GetComponent<Button>()->interactable);
        EXPECT_EQ(w.engine.Prefs().GetInt("LevelUnloced", 0), expected) << "stored " << stored;
    }
}

}  // namespace
}  // namespace velmora::testing
