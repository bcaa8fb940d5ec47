// The pedicure's tools work with the end their pictures show working: the brush's white
// bristles, the tweezers' prongs, the pusher's tip and the slide cleaner's pumice, never the
// handle or the joint at the other end. On the shipped scene, each tool's drawn working end is
// put on the feet and its other end elsewhere; then the brush paints a nail with its bristles
// and not with its handle.
#include <gtest/gtest.h>

#include "levels/pedicure/nail_brush.h"
#include "platform/core/engine.h"
#include "platform/core/physics.h"
#include "platform/core/sprite_renderer.h"
#include "platform/core/ui_layout.h"
#include "support/shipped_game.h"

namespace velmora::testing {
namespace {

enum class End { Top, Bottom };

struct Tool {
    const char* tool;
    const char* workingPart;  // the collider that does the tool's work
    End drawn;                // where the picture shows the working part
};
const Tool TOOLS[] = {{"Care/Tools/Brush", "Care/Tools/Brush/Nail", End::Bottom},
                      {"Care/Tools/Tweezers", "Care/Tools/Tweezers/TweezersTip", End::Bottom},
                      {"Care/Tools/Pusher", "Care/Tools/Pusher/PusherTip", End::Top},
                      {"Care/Tools/SlideCleaner", "Care/Tools/SlideCleaner/Slider", End::Top}};

// A point a sixth of the picture's height in from one end, on its middle line, in the world.
Vec2 PointNear(ShippedGame& game, GameObject& tool, End end) {
    const Camera& camera = game.GetEngine().MainCamera();
    const Rect drawn = ScreenRect(camera, tool);  // screen pixels, y down
    const float y = end == End::Top ? drawn.y + drawn.h / 6 : drawn.y + drawn.h * 5 / 6;
    return camera.ScreenToWorld({drawn.x + drawn.w / 2, y});
}

TEST(ToolEndsInPlay, EachToolsWorkingPartLiesAtTheEndItsPictureShowsWorking) {
    ShippedGame game;
    ASSERT_TRUE(game.EnterLevel(3)) << game.Errors();
    ASSERT_TRUE(game.Play("until Scissors.active timeout 10\n")) << game.Errors();
    for (const Tool& t : TOOLS) {
        SCOPED_TRACE(t.tool);
        GameObject* tool = game.Find(t.tool);
        GameObject* part = game.Find(t.workingPart);
        ASSERT_TRUE(tool && part);
        const Rect box = part->GetComponent<BoxCollider2D>()->WorldBox();
        const End other = t.drawn == End::Top ? End::Bottom : End::Top;
        EXPECT_TRUE(box.Contains(PointNear(game, *tool, t.drawn)))
            << "the drawn working end does not work";
        EXPECT_FALSE(box.Contains(PointNear(game, *tool, other))) << "the other end works";
    }
}

TEST(ToolEndsInPlay, TheBrushPaintsWithItsDrawnBristlesNotItsHandle) {
    ShippedGame game;
    ASSERT_TRUE(game.EnterLevel(3)) << game.Errors();
    ASSERT_TRUE(game.Play("until Scissors.active timeout 10\npref set NailColor 2\n"))
        << game.Errors();
    GameObject* brush = game.Find("Care/Tools/Brush");
    GameObject* bristles = game.Find("Care/Tools/Brush/Nail");
    for (GameObject* o : {brush, bristles}) o->GetComponent<BoxCollider2D>()->SetEnabled(true);
    auto& painter = *brush->GetComponent<NailBrush>();
    // The handle's drawn end on the first nail: nothing.
    GameObject* first = game.Find("Care/Feet/FirstNail");
    const Vec2 handle = PointNear(game, *brush, End::Top);
    brush->SetPosition(brush->Position() + (first->Position() - Vec3{handle.x, handle.y, 0}));
    ASSERT_TRUE(game.Play("wait 0.5\n")) << game.Errors();
    EXPECT_EQ(painter.nails.count, 0) << "the handle painted";
    // The drawn bristles on the same nail: painted.
    const Vec2 tip = PointNear(game, *brush, End::Bottom);
    brush->SetPosition(brush->Position() + (first->Position() - Vec3{tip.x, tip.y, 0}));
    ASSERT_TRUE(game.Play("wait 0.5\n")) << game.Errors();
    EXPECT_EQ(painter.nails.count, 1);
    EXPECT_EQ(game.Pref("NailColorFirstNail"), 2) << "the bristles did not paint";
}

}  // namespace
}  // namespace velmora::testing
