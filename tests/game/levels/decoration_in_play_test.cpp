// The shipped decoration level: a chosen item shows beside the panel, by the left foot, where the
// child has just looked; a press anywhere on its finger-sized handle takes it, and only the
// item's own small box lands it, on the spot it is brought to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "autoplay/level_player.h"
#include "platform/core/frame_driver.h"
#include "platform/core/physics.h"
#include "support/shipped_game.h"

namespace velmora::testing {
namespace {

struct Item {
    const char* choice;  // the panel button
    const char* item;
    const char* tag;  // of the spots it lands on
    const char* spot;
    std::vector<Vec2> wayOver;  // world points the finger passes before the spot, clear of others
    const char* key;
    int index;
};
const Item ITEMS[] = {
    {"Ring4",
     "Care/Items/Ring",
     "FootRing",
     "Care/Feet/RingThirdToe",
     {{-3.0f, 3.0f}},
     "FootRingRingThirdToe",
     4},
    {"Neck3",
     "Care/Items/FootNeck",
     "FeetNeck",
     "Care/Feet/NeckAnkle1",
     {{2.17f, 0.2f}},
     "FootNeckNeckAnkle1",
     3},
    {"Sticker5",
     "Care/Items/FootSticker",
     "FeetSticker",
     "Care/Feet/StickerMiddle",
     {},
     "FootStickerStickerMiddle",
     5},
};
const char* SPOT_KEYS[] = {
    "FootRingRingSecondToe",     "FootRingRingThirdToe",     "FootRingRingFourthToe",
    "FootRingRingSecondToe1",    "FootRingRingThirdToe1",    "FootRingRingFourthToe1",
    "FootNeckNeckAnkle",         "FootNeckNeckAnkle1",       "FootStickerStickerToes",
    "FootStickerStickerMiddle",  "FootStickerStickerInstep", "FootStickerStickerToes1",
    "FootStickerStickerMiddle1", "FootStickerStickerInstep1"};

Rect Box(GameObject* o) { return o->GetComponent<BoxCollider2D>()->WorldBox(); }
Vec2 Middle(const Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }
Vec2 Position(GameObject* o) { return {o->Position().x, o->Position().y}; }

// Opens the panel and picks the item's design; the panel slides away again.
void Choose(ShippedGame& game, const Item& item) {
    ASSERT_TRUE(
        game.Play(std::string("until RingIcon.active timeout 10\nclick RingIcon\nwait 0.6\n") +
                  "click " + item.choice + "\nwait 0.5\n"))
        << game.Errors();
}

std::string At(ShippedGame& game, Vec2 world) {
    Vec2 p = game.GetEngine().MainCamera().WorldToScreen(world);
    char text[64];
    std::snprintf(text, sizeof text, "%.1f,%.1f", p.x, p.y);
    return text;
}

TEST(DecorationInPlay, AChosenItemShowsBesideThePanelByTheLeftFootAtFingerSize) {
    for (auto [width, height] : {std::pair{1920, 1080}, {1600, 1200}, {2340, 1080}}) {
        for (const Item& item : ITEMS) {
            ShippedGame game(width, height);
            ASSERT_TRUE(game.EnterLevel(7)) << game.Errors();
            ASSERT_NO_FATAL_FAILURE(Choose(game, item));
            GameObject* shown = game.Find(item.item);
            GameObject* grip = game.Find(std::string(item.item) + "Grip");
            ASSERT_TRUE(shown) << item.item;
            EXPECT_TRUE(grip) << item.item << " has no handle";
            std::string where =
                std::to_string(width) + "x" + std::to_string(height) + " " + item.item;

            float leftmostSpot = 1e9f;
            game.GetEngine().VisitLive([&](GameObject& o) {
                for (const Item& kind : ITEMS)
                    if (o.Tag() == kind.tag) leftmostSpot = std::min(leftmostSpot, Box(&o).x);
            });
            Rect grab = Box(grip ? grip : shown);
            EXPECT_LT(grab.x + grab.w, leftmostSpot) << where << ": not beside the left foot";
            const Camera& camera = game.GetEngine().MainCamera();
            Rect view = camera.ViewRect();
            Vec2 corner = camera.WorldToScreen({grab.x, grab.y + grab.h});
            EXPECT_GE(corner.x, view.x) << where << ": off the screen's left edge";
            // At least 110 reference pixels (1080p) each way, however the screen is scaled.
            float perUnit = camera.PixelsPerWorldUnit() / camera.PixelsPerReferencePixel();
            EXPECT_GE(std::min(grab.w, grab.h) * perUnit, 110) << where << ": too small to grab";
            EXPECT_TRUE(grab.Contains(Position(shown))) << where << ": the handle is not round it";
        }
    }
}

TEST(DecorationInPlay, APressOnTheHandleTakesTheItemAndOnlyItsSmallBoxLandsIt) {
    for (const Item& item : ITEMS) {
        ShippedGame game;
        ASSERT_TRUE(game.EnterLevel(7)) << game.Errors();
        ASSERT_NO_FATAL_FAILURE(Choose(game, item));
        GameObject* shown = game.Find(item.item);
        GameObject* spot = game.Find(item.spot);
        ASSERT_TRUE(shown && spot);

        // The box that touches the spots is no bigger than the smallest spot of its kind.
        Rect placing = Box(shown);
        game.GetEngine().VisitLive([&](GameObject& o) {
            if (o.Tag() != item.tag) return;
            EXPECT_LE(placing.w, Box(&o).w) << item.item << " is wider than " << o.Name();
            EXPECT_LE(placing.h, Box(&o).h) << item.item << " is taller than " << o.Name();
        });

        // Half a finger off the item's middle, outside its own box, inside its handle.
        Vec2 home = Position(shown), press = home + Vec2{0.45f, -0.45f};
        ASSERT_FALSE(placing.Contains(press));
        std::string gesture = "down " + At(game, press) + "\n";
        std::vector<Vec2> way = item.wayOver;
        way.push_back(Middle(Box(spot)));
        Vec2 from = press;
        for (Vec2 to : way) {
            for (int step = 1; step <= 20; ++step)
                gesture += "move " + At(game, from + (to - from) * (step / 20.0f)) + "\n";
            from = to;
        }
        gesture += "frames 10\nup\nframes 3\n";
        ASSERT_TRUE(game.Play(gesture)) << game.Errors();

        EXPECT_EQ(game.Pref(item.key), item.index) << item.item << " did not land on " << item.spot;
        for (const char* key : SPOT_KEYS) {
            if (std::string(key) != item.key) {
                EXPECT_EQ(game.Pref(key), -1) << item.item << " also landed as " << key;
            }
        }
        EXPECT_EQ(Position(shown).x, home.x) << item.item << " is not back at home";
    }
}

// The frames spent before the level shift where its physics steps fall between frames: the
// built-in player's three placements must not hang on that.
TEST(DecorationInPlay, TheBuiltInPlayerDecoratesWhenEverItComesIn) {
    for (int framesBefore = 0; framesBefore < 6; ++framesBefore) {
        ShippedGame game;
        ASSERT_TRUE(game.Play("frames " + std::to_string(framesBefore) + "\n")) << game.Errors();
        ASSERT_TRUE(game.EnterLevel(7)) << game.Errors();
        FrameDriver driver(game.GetEngine());
        std::ostringstream out;
        LevelPlayer player(game.GetEngine(), driver, out);
        EXPECT_EQ(player.Play(), LevelPlayer::Result::Finished)
            << framesBefore << " frames before:\n"
            << out.str();
    }
}

}  // namespace
}  // namespace velmora::testing
