// The foot wash, played through real trigger contacts on a small scene built in code.
#include <gtest/gtest.h>

#include "game/game_world.h"
#include "levels/blink_animation.h"
#include "levels/foot_wash/cleaning_tool.h"
#include "levels/foot_wash/feet_colider.h"
#include "levels/move_tool.h"
#include "platform/core/ui.h"

namespace velmora::testing {
namespace {

struct FootWash : GameWorld {
    FeetColider* feet = nullptr;
    Image* bar = nullptr;
    GameObject *soap, *sponge, *handle, *shower, *gel, *towel, *drop, *next, *dust, *foam, *wet;

    static GameObject* Tool(Scene& s, const std::string& name, float x, bool offered, GameObject* parent = nullptr) {
        GameObject* o = s.CreateObject(name, parent);
        o->SetLocalPosition({x, -4, 0});
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetEnabled(offered);
        o->AddComponent<BlinkAnimation>()->SetEnabled(false);
        o->AddComponent<MoveTool>();
        return o;
    }

    FootWash() {
        Load([this](Scene& s) {
            GameObject* canvas = s.CreateObject("Canvas");
            canvas->AddComponent<Canvas>();
            GameObject* frame = s.CreateObject("BarFrame", canvas);
            bar = s.CreateObject("Bar", frame)->AddComponent<Image>();
            bar->type = Image::Type::Filled;
            bar->SetFillAmount(0);
            next = s.CreateObject("Next", canvas);
            next->AddComponent<Button>()->interactable = false;
            next->SetActive(false);

            GameObject* f = s.CreateObject("Feet");
            f->AddComponent<BoxCollider2D>()->size = {4, 4};
            dust = Layer(s, "Dust", 1, f);
            foam = Layer(s, "Foam", 0, f);
            wet = Layer(s, "Wet", 1, f);
            soap = Tool(s, "Soap", -6, true);
            sponge = Tool(s, "Sponge", -4, false);
            handle = Tool(s, "Handle", -2, false);
            shower = s.CreateObject("Shower", handle);
            shower->AddComponent<BoxCollider2D>();
            gel = Tool(s, "Gel", 0, false);
            towel = Tool(s, "Towel", 2, false);
            drop = Layer(s, "Drop", 0, f);
            drop->SetTag("WaterBubble");
            drop->AddComponent<BoxCollider2D>()->SetEnabled(false);

            feet = f->AddComponent<FeetColider>();
            feet->NextLevelImg = bar;
            feet->cleaningSpeed = 0.02f;
            feet->DustFoot = dust;
            feet->SoapOnFoot = foam;
            feet->WaterBubbles = {drop};
            feet->FirstToActivate = sponge;
            feet->SecondToActivate = handle;
            feet->ThirdToActivate = gel;
            feet->ActivateNext = handle;
            for (GameObject* tool : {shower, towel}) {
                auto* ct = tool->AddComponent<CleaningTool>();
                ct->cleanSpeed = 0.05f;
                ct->NextLvlImg = bar;
                ct->WetFeet = wet;
                ct->SecondToActivate = towel;
                ct->NextToactivate = next;
            }
        });
    }
    bool Offered(GameObject* tool) { return tool->GetComponent<BoxCollider2D>()->Enabled(); }
    // Holds a tool on the feet until the condition holds, then lifts it back home.
    bool Work(GameObject* tool, const std::function<bool()>& done, int maxFrames = 2000) {
        GameObject* mover = tool->Parent() ? tool->Parent() : tool;
        Vec3 home = mover->Position();
        mover->SetPosition({0, 0, 0});
        bool ok = driver.Until(done, maxFrames);
        mover->SetPosition(home);
        driver.Frames(2);
        return ok;
    }
};

TEST(FootWash, SixStagesInOrderReachTheirBarTargetsAndEndTheLevel) {
    FootWash w;
    ASSERT_TRUE(w.Work(w.soap, [&] { return !w.soap->ActiveSelf(); }));
    EXPECT_FLOAT_EQ(Alpha(w.foam), 0.4f);
    ASSERT_TRUE(w.driver.Until([&] { return w.Offered(w.sponge); }, 100));
    EXPECT_GT(w.bar->FillAmount(), 0.17f);
    EXPECT_LT(w.bar->FillAmount(), 0.2f);

    ASSERT_TRUE(w.Work(w.sponge, [&] { return !w.sponge->ActiveSelf(); }));
    ASSERT_TRUE(w.driver.Until([&] { return w.Offered(w.handle); }, 100));
    EXPECT_GT(w.bar->FillAmount(), 0.24f);

    ASSERT_TRUE(w.Work(w.shower, [&] { return !w.handle->ActiveSelf(); }));
    EXPECT_FALSE(w.foam->ActiveSelf());
    ASSERT_TRUE(w.driver.Until([&] { return w.Offered(w.gel); }, 100));
    EXPECT_GT(w.bar->FillAmount(), 0.5f);

    ASSERT_TRUE(w.Work(w.gel, [&] { return !w.gel->ActiveSelf(); }));
    EXPECT_TRUE(w.drop->GetComponent<BoxCollider2D>()->Enabled()) << "the gel readies the drops";
    ASSERT_TRUE(w.driver.Until([&] { return w.handle->ActiveSelf(); }, 60 * 20)) << "the shower comes back";
    EXPECT_GT(w.bar->FillAmount(), 0.6f);

    ASSERT_TRUE(w.Work(w.shower, [&] { return !w.handle->ActiveSelf(); }));
    EXPECT_TRUE(w.Offered(w.towel));
    ASSERT_TRUE(w.Work(w.towel, [&] { return !w.towel->ActiveSelf(); }));
    EXPECT_FLOAT_EQ(w.bar->FillAmount(), 1);
    EXPECT_TRUE(w.next->ActiveSelf());
    EXPECT_TRUE(w.next->GetComponent<Button>()->interactable);
    EXPECT_EQ(w.engine.Prefs().GetInt("LevelUnloced", 0), 2);
    EXPECT_FALSE(w.bar->gameObject()->Parent()->ActiveSelf()) << "the bar's frame is hidden";
}

TEST(FootWash, ToolsNotYetOfferedCannotBePickedUp) {
    FootWash w;
    for (GameObject* tool : {w.sponge, w.handle, w.gel, w.towel}) {
        Vec3 home = tool->Position();
        w.driver.PointerDownWorld({home.x, home.y});
        for (int i = 0; i < 20; ++i) {
            w.driver.PointerMoveWorld({0, 0});
            w.driver.Frames(1);
        }
        w.driver.PointerUpWorld({0, 0});
        w.driver.Frames(2);
        EXPECT_EQ(tool->Position(), home) << tool->Name();
    }
    EXPECT_FLOAT_EQ(w.bar->FillAmount(), 0);
    EXPECT_FLOAT_EQ(Alpha(w.foam), 0);
}

TEST(FootWash, OfferedToolFollowsThePointerAndGoesHomeOnRelease) {
    FootWash w;
    Vec3 home = w.soap->Position();
    w.driver.PointerDownWorld({home.x, home.y});
    w.driver.Frames(1);
    w.driver.PointerMoveWorld({0, 0});
    w.driver.Frames(10);
    EXPECT_LT(Vec3::Distance(w.soap->Position(), {0, 0, 0}), 0.01f) << "80 % of the way each frame";
    EXPECT_GT(Alpha(w.foam), 0) << "the soap works while held on the feet";
    w.driver.PointerUpWorld({0, 0});
    w.driver.Frames(1);
    EXPECT_EQ(w.soap->Position(), home);
}

TEST(FootWash, LoopGateStartsTheSoapingOnceAndLiftingTheToolStopsIt) {
    FootWash w;
    w.soap->SetPosition({0, 0, 0});
    w.driver.Frames(3);
    EXPECT_EQ(w.EffectClip(), "audio/effect_01.wav");
    EXPECT_FALSE(w.Sound().canPlaySound);
    EXPECT_TRUE(w.EffectSource().IsPlaying());
    w.soap->SetPosition({-6, -4, 0});
    w.driver.Frames(3);
    EXPECT_TRUE(w.Sound().canPlaySound);
    EXPECT_FALSE(w.EffectSource().IsPlaying());
}

TEST(FootWash, GelTouchingWhileAnotherGatedEffectRunsIsSilent) {
    FootWash w;
    w.Sound().canPlaySound = false;
    w.bar->SetFillAmount(0.5f);
    w.Work(w.gel, [&] { return !w.gel->ActiveSelf(); }, 30);
    EXPECT_EQ(w.EffectSource().State() ? w.EffectSource().State()->OneShotsPlaying() : 0, 0);
}

TEST(FootWash, TowelEndsTheLevelWhateverDropsRemain) {
    FootWash w;
    w.bar->SetFillAmount(0.81f);
    w.drop->GetComponent<BoxCollider2D>()->SetEnabled(true);
    w.drop->GetComponent<SpriteRenderer>()->color.a = 1;
    w.towel->GetComponent<BoxCollider2D>()->SetEnabled(true);
    int frames = 0;
    w.towel->SetPosition({0, 0, 0});
    ASSERT_TRUE(w.driver.Until([&] { return ++frames, !w.towel->ActiveSelf(); }, 200));
    EXPECT_LE(frames, 40);
    EXPECT_FLOAT_EQ(w.bar->FillAmount(), 1);
}

}  // namespace
}  // namespace velmora::testing
