// The shipped foot wash with a dialog open in the middle of a stage: its bar, fades and tool
// hand-over stand still until the dialog is answered, then go on.
#include <gtest/gtest.h>

#include "platform/core/physics.h"
#include "platform/core/ui.h"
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

}  // namespace
}  // namespace velmora::testing
