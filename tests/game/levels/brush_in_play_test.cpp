// The shipped pedicure's polish brush: only its bristles paint. Its handle lying on a nail
// neither whitens nor counts it; the bristles colour it and then it counts.
#include <gtest/gtest.h>

#include "levels/pedicure/nail_brush.h"
#include "platform/core/physics.h"
#include "platform/core/sprite_renderer.h"
#include "support/shipped_game.h"

namespace velmora::testing {
namespace {

BoxCollider2D& Box(GameObject* o) { return *o->GetComponent<BoxCollider2D>(); }
float Centre(float lo, float size) { return lo + size / 2; }

TEST(BrushInPlay, OnlyTheBristlesPaintAndCountANail) {
    ShippedGame game;
    ASSERT_TRUE(game.EnterLevel(3)) << game.Errors();
    ASSERT_TRUE(game.Play("until Scissors.active timeout 10\npref set NailColor 2\n"))
        << game.Errors();
    // The brush offered as the tweezers hand over to it: it and its bristles can touch.
    GameObject* brush = game.Find("Care/Tools/Brush");
    GameObject* bristles = game.Find("Care/Tools/Brush/Nail");
    GameObject* nail = game.Find("Care/Feet/FirstNail");
    ASSERT_TRUE(brush && bristles && nail);
    Box(brush).SetEnabled(true);
    Box(bristles).SetEnabled(true);

    // The handle beside the bristles lies on the nail's edge; the bristles are off it.
    Rect whole = Box(brush).WorldBox(), tip = Box(bristles).WorldBox(), target = Box(nail).WorldBox();
    Vec3 tipFromBrush{Centre(tip.x, tip.w) - brush->Position().x,
                      Centre(tip.y, tip.h) - brush->Position().y, 0};
    ASSERT_GT(whole.w, tip.w + 0.1f) << "the handle is no wider than the bristles";
    float x = target.x + target.w + tip.w / 2 + 0.03f - tipFromBrush.x;
    brush->SetPosition({x, Centre(target.y, target.h) - tipFromBrush.y, 0});
    ASSERT_TRUE(Box(brush).WorldBox().Overlaps(target));
    ASSERT_FALSE(Box(bristles).WorldBox().Overlaps(target));
    ASSERT_TRUE(game.Play("wait 0.5\n")) << game.Errors();
    auto& painter = *brush->GetComponent<NailBrush>();
    EXPECT_EQ(painter.count, 0) << "the handle counted the nail";
    EXPECT_FLOAT_EQ(nail->GetComponent<SpriteRenderer>()->color.a, 0) << "the handle whitened it";

    brush->SetPosition(nail->Position() - tipFromBrush);
    ASSERT_TRUE(game.Play("wait 0.5\n")) << game.Errors();
    EXPECT_EQ(painter.count, 1);
    EXPECT_EQ(game.Pref("NailColorFirstNail"), 2) << "the bristles painted it";
}

}  // namespace
}  // namespace velmora::testing
