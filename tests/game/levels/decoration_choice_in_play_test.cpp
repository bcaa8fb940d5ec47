// The shipped decoration panel as a child uses it: a chosen item keeps the size it is shown at
// (while it waits, pulsing, and after it is placed), and a choice can be changed: the panel's
// opener stays, and a new choice puts back the item that was waiting.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/physics.h"
#include "platform/core/sprite_renderer.h"
#include "support/shipped_game.h"

namespace velmora::testing {
namespace {

// An item is on offer when two signs agree: its box is enabled and its renderer carries a picture.
// An item without a box counts as not waiting.
bool Waiting(GameObject* item) {
    auto* box = item->GetComponent<BoxCollider2D>();
    return box && box->Enabled() && !item->GetComponent<SpriteRenderer>()->sprite.empty();
}

TEST(DecorationChoiceInPlay, AChosenItemKeepsItsShownSize) {
    ShippedGame game;
    ASSERT_TRUE(game.EnterLevel(7)) << game.Errors();
    GameObject* ring = game.Find("Care/Items/Ring");
    ASSERT_NE(ring, nullptr);
    // Read before any choice is made, so it is the scale the scene itself gives the ring. The
    // later limits are all fractions of it.
    const float shown = ring->LocalScale().x;
    ASSERT_GT(shown, 1.2f) << "the scene draws the ring larger than its picture";
    ASSERT_TRUE(
        game.Play("until RingIcon.active timeout 10\nclick RingIcon\nwait 0.6\n"
                  "click Ring4\nwait 0.4\n"))
        << game.Errors();
    // These start values lie outside the expected scales, so the first frame sampled replaces
    // both.
    float smallest = 10, largest = 0;
    // The scale is read after every single frame, since the low and the high point of the pulse
    // may fall on any of them.
    for (int frame = 0; frame < 150; ++frame) {
        ASSERT_TRUE(game.Play("frames 1\n")) << game.Errors();
        smallest = std::min(smallest, ring->LocalScale().x);
        largest = std::max(largest, ring->LocalScale().x);
    }
    // With a shown scale of 1.3, the smallest must stay above 0.91 and the largest must pass
    // 1.495.
    EXPECT_GT(smallest, shown * 0.7f) << "the chosen ring shrank";
    EXPECT_GT(largest, shown * 1.15f) << "it pulses about its own size";
    ASSERT_TRUE(
        game.Play("drag Ring to RingFourthToe hold 0.3\n"
                  "until pref FootRingRingFourthToe == 4 timeout 2\nframes 2\n"))
        << game.Errors();
    EXPECT_FLOAT_EQ(ring->LocalScale().x, shown) << "placed, the item is back at its size";
}

TEST(DecorationChoiceInPlay, AChoiceCanBeChangedBeforeTheItemIsPlaced) {
    ShippedGame game;
    ASSERT_TRUE(game.EnterLevel(7)) << game.Errors();
    ASSERT_TRUE(
        game.Play("until RingIcon.active timeout 10\nclick RingIcon\nwait 0.6\n"
                  "click Ring4\nwait 0.6\n"))
        << game.Errors();
    GameObject* ring = game.Find("Care/Items/Ring");
    GameObject* sticker = game.Find("Care/Items/FootSticker");
    ASSERT_TRUE(Waiting(ring));
    // A timeout of 0 gives the opener no time to come back, so it must be active already.
    ASSERT_TRUE(game.Play("until RingIcon.active timeout 0\n"))
        << "the panel's opener stays while the ring waits";
    ASSERT_TRUE(game.Play("click RingIcon\nwait 0.6\nclick Sticker0\nwait 0.6\n")) << game.Errors();
    EXPECT_FALSE(Waiting(ring)) << "the new choice puts the ring back";
    EXPECT_TRUE(Waiting(sticker));
    ASSERT_TRUE(
        game.Play("drag FootSticker to StickerMiddle hold 0.3\n"
                  "until pref FootStickerStickerMiddle == 0 timeout 2\n"))
        << game.Errors();
    // Design numbers start at 0, as the sticker's record just showed, so -1 is what marks a spot
    // with no record.
    EXPECT_EQ(game.Pref("FootRingRingFourthToe"), -1) << "no ring was placed";
}

}  // namespace
}  // namespace velmora::testing
