// The shipped foot wash with a dialog open in the middle of a stage: its bar, fades and tool
// hand-over stand still until the dialog is answered, then go on.
#include <gtest/gtest.h>

#include <cmath>

#include "common/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/physics.h"
#include "platform/core/ui.h"
#include "platform/core/ui_layout.h"
#include "support/shipped_game.h"

namespace velmora::testing {
namespace {

float Fill(ShippedGame& game) {
    GameObject* bar = game.Find("Canvas/Controls/ProgressBar/Bar");
    return bar ? bar->GetComponent<Image>()->FillAmount() : -1;
}

bool Offered(ShippedGame& game, const std::string& tool) {
    GameObject* o = game.Find(tool);
    auto* box = o ? o->GetComponent<BoxCollider2D>() : nullptr;
    return o && o->ActiveInHierarchy() && box && box->Enabled();
}

TEST(PausedLevel, NothingAdvancesBehindTheQuitDialog) {
    ShippedGame game;
    ASSERT_TRUE(game.EnterLevel(1)) << game.Errors();
    ASSERT_TRUE(
        game.Play("until Soap.active timeout 10\n"
                  // The soap's stage ends after about 2 s of rubbing, counting the drag's way to
                  // the feet: the bar has just started to fill when the dialog opens.
                  "drag Soap to Care/Feet hold 1.9\n"
                  "until Bar.fill > 0.02 timeout 1\n"
                  "click @UiLevels.OnQuitPress\n"))
        << game.Errors();
    const float paused = Fill(game);
    ASSERT_LT(paused, 0.15f) << "the soap's stage should still be filling";
    ASSERT_TRUE(game.Play("wait 3\n")) << game.Errors();
    EXPECT_FLOAT_EQ(Fill(game), paused) << "the bar filled behind the dialog";
    EXPECT_FALSE(Offered(game, "Sponge")) << "the next tool was handed over behind the dialog";

    ASSERT_TRUE(
        game.Play("click @UiLevels.OnNoPress\n"
                  "wait 1\n"
                  "until Bar.fill > 0.17 timeout 0\n"))
        << game.Errors();
    EXPECT_TRUE(Offered(game, "Sponge"));
}

bool EffectSounds() {
    SoundManager* sound = SoundManager::instance.Get();
    auto* source = sound ? sound->gameObject()->GetComponent<AudioSource>() : nullptr;
    return source && source->IsPlaying() && !source->IsPaused();
}

Vec2 Center(const Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

std::string At(Vec2 p) {
    return std::to_string(int(std::lround(p.x))) + "," + std::to_string(int(std::lround(p.y)));
}

// The soap rubbed on the feet with the finger still down when the back key opens the dialog
// (the quit button's dialog comes from a press, which has let go already).
TEST(PausedLevel, ADialogLetsGoOfTheHeldToolAndSilencesIt) {
    ShippedGame game;
    ASSERT_TRUE(game.EnterLevel(1)) << game.Errors();
    ASSERT_TRUE(game.Play("until Soap.active timeout 10\nwait 0.5\n")) << game.Errors();
    GameObject* soap = game.Find("Care/Tools/Soap");
    ASSERT_NE(soap, nullptr);
    const Vec3 home = soap->Position();
    const Camera& camera = game.GetEngine().MainCamera();
    const Vec2 from = Center(ScreenRect(camera, *soap));
    const Vec2 feet = Center(ScreenRect(camera, *game.Find("Care/Feet")));
    ASSERT_TRUE(game.Play("down " + At(from) + "\nmove " + At((from + feet) * 0.5f) + "\nmove " +
                          At(feet) + "\nmove " + At(feet + Vec2{40, 20}) + "\nwait 0.3\n"))
        << game.Errors();
    ASSERT_TRUE(EffectSounds()) << "the foam's loop sounds while the soap is rubbed";

    ASSERT_TRUE(game.Play("key back\nmove " + At(feet + Vec2{300, 200}) + "\nwait 0.5\nmove " +
                          At(feet + Vec2{-200, -100}) +
                          "\nframes 2\nuntil Controls/Back.active timeout 0\n"))
        << game.Errors();
    EXPECT_FLOAT_EQ(soap->Position().x, home.x) << "the soap went back to its place";
    EXPECT_FLOAT_EQ(soap->Position().y, home.y);
    EXPECT_FALSE(EffectSounds()) << "the foam's loop sounds under the dialog";

    ASSERT_TRUE(game.Play("up\nclick @UiLevels.OnBackNoPress\nwait 0.5\n")) << game.Errors();
    EXPECT_FLOAT_EQ(soap->Position().x, home.x) << "the finger's lift moved nothing";
    EXPECT_FALSE(EffectSounds());
    // Picked up afresh, it works as before.
    ASSERT_TRUE(game.Play("drag Soap to Care/Feet hold 2.5\nuntil Bar.fill > 0.17 timeout 5\n"))
        << game.Errors();
}

}  // namespace
}  // namespace velmora::testing
