// The shipped pedicure: scissors dropped between two toes touch both tips in one physics step
// yet cut one and leave the other cuttable; only the polish brush's bristles paint (its handle
// lying on a nail neither whitens nor counts it); the first file's operations are callable from
// content.
#include <gtest/gtest.h>

#include "levels/pedicure/nail_brush.h"
#include "levels/pedicure/nail_file.h"
#include "platform/anim/animator.h"
#include "platform/core/physics.h"
#include "platform/core/sprite_renderer.h"
#include "support/shipped_game.h"

namespace velmora::testing {
namespace {
// Into the pedicure from the level selection, until its first tool, the scissors, is out.
void EnterPedicure(ShippedGame& game) {
    ASSERT_TRUE(game.EnterLevel(3)) << game.Errors();
    ASSERT_TRUE(game.Play("until Scissors.active and Scissors.alpha == 1 timeout 10\nwait 0.5\n"))
        << game.Errors();
}

BoxCollider2D& Box(GameObject* o) { return *o->GetComponent<BoxCollider2D>(); }
float Centre(float lo, float size) { return lo + size / 2; }

TEST(PedicureInPlay, OnlyTheBristlesPaintAndCountANail) {
    ShippedGame game;
    ASSERT_NO_FATAL_FAILURE(EnterPedicure(game));
    ASSERT_TRUE(game.Play("pref set NailColor 2\n")) << game.Errors();
    // The brush offered as the tweezers hand over to it: it and its bristles can touch.
    GameObject* brush = game.Find("Care/Tools/Brush");
    GameObject* bristles = game.Find("Care/Tools/Brush/Nail");
    GameObject* nail = game.Find("Care/Feet/FirstNail");
    ASSERT_TRUE(brush && bristles && nail);
    Box(brush).SetEnabled(true);
    Box(bristles).SetEnabled(true);

    // The handle beside the bristles lies on the nail's edge; the bristles are off it.
    Rect whole = Box(brush).WorldBox(), tip = Box(bristles).WorldBox(),
         target = Box(nail).WorldBox();
    Vec3 tipFromBrush{Centre(tip.x, tip.w) - brush->Position().x,
                      Centre(tip.y, tip.h) - brush->Position().y, 0};
    ASSERT_GT(whole.w, tip.w + 0.1f) << "the handle is no wider than the bristles";
    float x = target.x + target.w + tip.w / 2 + 0.03f - tipFromBrush.x;
    brush->SetPosition({x, Centre(target.y, target.h) - tipFromBrush.y, 0});
    ASSERT_TRUE(Box(brush).WorldBox().Overlaps(target));
    ASSERT_FALSE(Box(bristles).WorldBox().Overlaps(target));
    ASSERT_TRUE(game.Play("wait 0.5\n")) << game.Errors();
    auto& painter = *brush->GetComponent<NailBrush>();
    EXPECT_EQ(painter.nails.count, 0) << "the handle counted the nail";
    EXPECT_FLOAT_EQ(nail->GetComponent<SpriteRenderer>()->color.a, 0) << "the handle whitened it";

    brush->SetPosition(nail->Position() - tipFromBrush);
    ASSERT_TRUE(game.Play("wait 0.5\n")) << game.Errors();
    EXPECT_EQ(painter.nails.count, 1);
    EXPECT_EQ(game.Pref("NailColorFirstNail"), 2) << "the bristles painted it";
}

// Content calls ZeroColor with the overlay's name, as an animation event or a button would.
TEST(PedicureInPlay, TheFirstFilesZeroColorIsCallableByName) {
    ShippedGame game;
    ASSERT_NO_FATAL_FAILURE(EnterPedicure(game));
    GameObject* overlay = game.Find("Care/Feet/FileNail1");
    overlay->GetComponent<SpriteRenderer>()->color = {0.9f, 0.9f, 0.9f, 1};
    Behaviour& file = *game.Find("Care/Tools/File1")->GetComponent<TurpijaTrigger>();
    EXPECT_EQ(Reflection::Invoke(file, "ZeroColor", std::string("FileNail1")), "");
    Color c = overlay->GetComponent<SpriteRenderer>()->color;
    EXPECT_TRUE(c.r == 1 && c.g == 1 && c.b == 1 && c.a == 0);
}

bool Cuttable(GameObject* tip) {
    auto* box = tip ? tip->GetComponent<BoxCollider2D>() : nullptr;
    return tip && tip->ActiveInHierarchy() && box && box->Enabled();
}

void DropScissorsAt(ShippedGame& game, Vec3 where) {
    game.Find("Care/Tools/Scissors")->SetPosition(where);
}

TEST(PedicureInPlay, BetweenTwoToesTheyCutOneTipAndLeaveTheOtherCuttable) {
    ShippedGame game;
    ASSERT_NO_FATAL_FAILURE(EnterPedicure(game));
    GameObject* big = game.Find("Care/Feet/n1");
    GameObject* next = game.Find("Care/Feet/n2");
    ASSERT_TRUE(Cuttable(big) && Cuttable(next));

    DropScissorsAt(game, (big->Position() + next->Position()) * 0.5f);
    ASSERT_TRUE(game.Play("frames 3\n")) << game.Errors();
    EXPECT_NE(Cuttable(big), Cuttable(next)) << "one tip is being cut, the other waits";
    ASSERT_TRUE(game.Play("until Scissors.alpha == 1 timeout 7\n")) << game.Errors();
    GameObject* left = Cuttable(big) ? big : next;
    EXPECT_FALSE((Cuttable(big) ? next : big)->ActiveInHierarchy())
        << "the cut tip's piece is gone";
    ASSERT_TRUE(Cuttable(left)) << left->Name() << " can no longer be cut";

    DropScissorsAt(game, left->Position());
    ASSERT_TRUE(game.Play("frames 3\nuntil Scissors.alpha == 1 timeout 7\n")) << game.Errors();
    EXPECT_FALSE(left->ActiveInHierarchy()) << left->Name() << " stayed long";
}

// Each cutting clip removes its piece before it brings the scissors back, so a tip is never
// left half cut when the scissors are used again.
TEST(PedicureInPlay, EveryCuttingClipDropsItsPieceBeforeTheScissorsReturn) {
    ShippedGame game;
    ASSERT_NO_FATAL_FAILURE(EnterPedicure(game));
    auto* animator = game.Find("Care/Feet/NailCutting")->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    int cuttingClips = 0;
    for (const AnimationClip& clip : animator->clips) {
        float dropped = -1, back = -1;
        for (const AnimationEvent& event : clip.events) {
            if (event.method == "DestoryIt") dropped = event.time;
            if (event.method == "ActivateScissors") back = event.time;
        }
        if (back < 0) continue;
        ++cuttingClips;
        EXPECT_GE(dropped, 0) << clip.name << " removes no piece";
        EXPECT_LT(dropped, back) << clip.name;
        EXPECT_LE(back, clip.length) << clip.name;
    }
    EXPECT_EQ(cuttingClips, 10);
}

}  // namespace
}  // namespace velmora::testing
