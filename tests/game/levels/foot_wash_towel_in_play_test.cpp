// The shipped foot wash's last stage: the towel is rubbed over the feet as long as the other
// tools are; a touch of a drop the shower never wet ends nothing.
#include <gtest/gtest.h>

#include "platform/core/ui.h"
#include "support/shipped_game.h"

namespace velmora::testing {
namespace {

// The five stages before the towel, played as a child would (the gel goes at its first touch,
// so it is moved by hand rather than dragged to the feet's middle).
const char* const TO_THE_TOWEL =
    "until Soap.active timeout 10\n"
    "drag Soap to Care/Feet hold 2.5\n"
    "until Bar.fill > 0.17 timeout 5\n"
    "drag Sponge to Care/Feet hold 3\n"
    "until Bar.fill > 0.24 timeout 5\n"
    "drag Handle by Shower to Care/Feet hold 4\n"
    "until Bar.fill > 0.5 timeout 5\n"
    "until Gel.active timeout 5\n"
    "down 1597,891\nmove 1450,800\nmove 1300,720\nmove 1150,650\nframes 3\nup\n"
    "until Bar.fill > 0.6 timeout 5\n"
    "until Handle.active timeout 20\n"
    "drag Handle by Shower to Care/Feet hold 3\n"
    "until Bar.fill >= 0.8 and Towel.active timeout 5\n"
    "wait 1\n";

bool Finished(ShippedGame& game) {
    GameObject* next = game.Find("Canvas/Controls/Next");
    auto* button = next ? next->GetComponent<Button>() : nullptr;
    return next && next->ActiveInHierarchy() && button && button->interactable;
}

bool Wet(ShippedGame& game) {
    GameObject* shine = game.Find("Care/Feet/WetLayer");
    return shine && shine->ActiveInHierarchy();
}

TEST(FootWashTowelInPlay, ATouchDriesNothingAndAboutTwoSecondsOfRubbingDryTheFeet) {
    ShippedGame game;
    ASSERT_TRUE(game.EnterLevel(1)) << game.Errors();
    ASSERT_TRUE(game.Play(TO_THE_TOWEL)) << game.Errors();

    // A tap's worth of towel on the feet, then lifted.
    ASSERT_TRUE(game.Play("down 204,853\nmove 600,700\nmove 900,600\nframes 12\nup\nwait 1\n"))
        << game.Errors();
    EXPECT_FALSE(Finished(game)) << "a 0.2 s touch ended the level";
    EXPECT_TRUE(Wet(game));

    // The drag's way there and a second of rubbing: still wet.
    ASSERT_TRUE(game.Play("drag Towel to Care/Feet hold 1\nwait 0.5\n")) << game.Errors();
    EXPECT_FALSE(Finished(game)) << "a second of rubbing dried the feet";

    // Two more seconds of rubbing dry them and end the level.
    ASSERT_TRUE(game.Play("drag Towel to Care/Feet hold 2\nwait 1\n")) << game.Errors();
    EXPECT_TRUE(Finished(game)) << game.Errors();
    EXPECT_FALSE(Wet(game));
    EXPECT_EQ(game.Pref("LevelUnloced"), 7) << "the unlock count only rises";
}

}  // namespace
}  // namespace velmora::testing
