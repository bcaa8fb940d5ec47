// The decoration level's panel of rings, chains and stickers on the shipped scene, open, at the
// screen shapes the game supports: it leaves every toe nail and every place a decoration goes in
// view, and holds all its choices inside its board and the screen.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/ui_layout.h"
#include "support/screen_points.h"
#include "support/shipped_game.h"

namespace velmora::testing {
namespace {

bool IsBelow(const GameObject& o, const std::string& prefix) {
    return o.Path().rfind(prefix, 0) == 0 && o.Path() != prefix;
}

TEST(DecorationPanelInPlay, TheOpenPanelLeavesTheToesInViewAndHoldsItsChoices) {
    for (const Shape& shape : SCREEN_SHAPES) {
        ShippedGame game(shape.width, shape.height);
        ASSERT_TRUE(game.EnterLevel(7)) << game.Errors();
        ASSERT_TRUE(game.Play("until RingIcon.active timeout 20\nclick RingIcon\nwait 1\n"))
            << game.Errors();
        const Camera& camera = game.GetEngine().MainCamera();
        const Rect board = ScreenRect(camera, *game.Find("Care/Ui/Panel/Board"));
        const Rect view = camera.ViewRect();
        EXPECT_TRUE(view.Contains(board)) << shape.name << ": the board leaves the screen";
        std::string covered, outside;
        game.GetEngine().VisitLive([&](GameObject& o) {
            if (!o.ActiveInHierarchy()) return;
            const Rect r = ScreenRect(camera, o);
            if (r.w <= 0) return;
            // The nails and the decoration spots are the feet's parts a child looks at.
            if ((IsBelow(o, "Care/Feet/PaintedNails") || IsBelow(o, "Care/Feet/Ring") ||
                 IsBelow(o, "Care/Feet/Sticker") || IsBelow(o, "Care/Feet/Neck")) &&
                r.Overlaps(board))
                covered += " " + o.Path();
            if (IsBelow(o, "Care/Ui/Panel/") && o.Name() != "Board" && !board.Contains(r))
                outside += " " + o.Path();
        });
        EXPECT_EQ(covered, "") << shape.name << ": under the open panel";
        EXPECT_EQ(outside, "") << shape.name << ": off the panel's board";
    }
}

}  // namespace
}  // namespace velmora::testing
