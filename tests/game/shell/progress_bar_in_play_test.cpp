// The shipped care levels show their progress bar; the preview, which has no stages, shows none.
#include <gtest/gtest.h>

#include "support/shipped_game.h"

namespace velmora::testing {
namespace {

TEST(ProgressBarInPlay, EveryCareLevelHasABarAndThePreviewNone) {
    for (int level = 1; level <= 7; ++level) {
        ShippedGame game;
        ASSERT_TRUE(game.EnterLevel(level)) << game.Errors();
        GameObject* bar = game.Find("Canvas/Controls/ProgressBar/Bar");
        EXPECT_TRUE(bar && bar->ActiveInHierarchy()) << "level " << level << " shows no bar";
    }
    ShippedGame game;
    ASSERT_TRUE(game.Open("FootPreviewScene")) << game.Errors();
    EXPECT_EQ(game.Find("ProgressBar"), nullptr) << "the preview shows an empty progress bar";
}

}  // namespace
}  // namespace velmora::testing
