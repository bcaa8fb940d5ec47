// The colours painted in the pedicure stay on the nails in every shipped scene that shows the
// feet afterwards, up to the preview.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/sprite_renderer.h"
#include "support/shipped_game.h"

namespace velmora::testing {
namespace {

// Checks that stored nail colours reach the screen in five later scenes. Each scene gets a fresh
// game, where both colours are written to the preferences before the scene opens; the test then
// finds each nail by path and compares its sprite's tint with the expected one. Red, green and
// blue may differ by 0.01, while alpha must be exactly 1.
struct Painted {
    const char* nail;
    int colour;
    Color shown;
};
const Painted PAINTED[] = {{"FirstNail", 1, {0.929f, 0.231f, 0.298f, 1}},
                           {"SecondNail1", 5, {0.361f, 0.698f, 1.0f, 1}}};

TEST(PaintedNailsInPlay, EveryLaterSceneShowsTheStoredColours) {
    for (const char* scene : {"FishSpaScene", "EssentialOilsScene", "FootMassageScene",
                              "FootDecorationScene", "FootPreviewScene"}) {
        ShippedGame game;
        for (const Painted& p : PAINTED)
            ASSERT_TRUE(game.Play("pref set NailColor" + std::string(p.nail) + " " +
                                  std::to_string(p.colour) + "\n"));
        ASSERT_TRUE(game.Open(scene)) << game.Errors();
        for (const Painted& p : PAINTED) {
            GameObject* nail = game.Find(std::string("Care/Feet/") + p.nail);
            // The nails hang under one of two parents, so the second path is tried when the first
            // finds nothing.
            if (!nail) nail = game.Find(std::string("Feet/PaintedNails/") + p.nail);
            ASSERT_TRUE(nail && nail->ActiveInHierarchy()) << scene << " shows no " << p.nail;
            Color c = nail->GetComponent<SpriteRenderer>()->color;
            EXPECT_NEAR(c.r, p.shown.r, 0.01f) << scene << " " << p.nail;
            EXPECT_NEAR(c.g, p.shown.g, 0.01f) << scene << " " << p.nail;
            EXPECT_NEAR(c.b, p.shown.b, 0.01f) << scene << " " << p.nail;
            EXPECT_EQ(c.a, 1) << scene << " " << p.nail;
        }
        GameObject* unpainted = game.Find("FirstNail1");
        ASSERT_NE(unpainted, nullptr);
        // No colour is stored for this nail, so its green must be below 0.131 or above 0.331.
        EXPECT_GT(
            std::fabs(unpainted->GetComponent<SpriteRenderer>()->color.g - PAINTED[0].shown.g),
            0.1f)
            << scene << ": a nail never painted shows no polish";
    }
}

}  // namespace
}  // namespace velmora::testing
