// The next-level button of every shipped level, played as its scenario plays it: hidden until
// the level's end makes it usable (never shown greyed), then pulsing, with its chime once, until
// it is pressed.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/core/ui.h"
#include "support/shipped_game.h"

namespace velmora::testing {
namespace {

GameObject* NextButton(ShippedGame& game) { return game.Find("Canvas/Controls/Next"); }

bool Usable(GameObject* next) {
    auto* button = next ? next->GetComponent<Button>() : nullptr;
    return next && next->ActiveInHierarchy() && button && button->interactable;
}

// Each frame of a care level: was the next-level button ever shown before it was usable?
struct GreyWatch {
    explicit GreyWatch(ShippedGame& game) : game(game) {
        game.GetEngine().AddLateSystem([this] { Look(); });
    }
    void Look() {
        GameObject* next = NextButton(this->game);
        if (next && next->ActiveInHierarchy() && !Usable(next) && shownGrey.empty())
            shownGrey = this->game.GetEngine().ActiveScene().Name();
    }
    ShippedGame& game;
    std::string shownGrey;
};

// How often the ready chime was played since the last call.
int Chimes(ShippedGame& game) {
    const std::string file = (game.DataDir() / "chimes.json").string();
    EXPECT_TRUE(game.Play("dump " + file + "\n")) << game.Errors();
    std::ifstream in(file);
    const nlohmann::json state = nlohmann::json::parse(in);
    int count = 0;
    for (const auto& played : state["audio"]["played"]) count += played == "effect 21";
    return count;
}

// The scenario's lines up to and with the first that waits for the usable button.
std::string ToTheEnd(const std::string& scenario) {
    std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/tests/scenarios/" + scenario + ".vms");
    std::string line, lines;
    while (std::getline(in, line)) {
        if (line.rfind("screenshot", 0) == 0) continue;
        lines += line + "\n";
        if (line.rfind("until", 0) == 0 && line.find("Next.interactable") != std::string::npos)
            return lines;
    }
    return {};
}

TEST(NextButtonInPlay, HiddenUntilUsableThenPulsingWithOneChimeUntilPressed) {
    for (const char* scenario : {"foot_wash", "smelly_foot", "pedicure", "fish_spa",
                                 "essential_oils", "foot_massage", "decoration"}) {
        SCOPED_TRACE(scenario);
        ShippedGame game;
        GreyWatch watch(game);
        const std::string script = ToTheEnd(scenario);
        ASSERT_FALSE(script.empty());
        Chimes(game);
        ASSERT_TRUE(game.Play(script)) << game.Errors();
        EXPECT_EQ(watch.shownGrey, "") << "the next-level button was shown before it was usable";
        EXPECT_EQ(Chimes(game), 1) << "the button's chime, as it became usable";
        GameObject* next = NextButton(game);
        ASSERT_TRUE(Usable(next));
        float smallest = 10, largest = 0;
        for (int frame = 0; frame < 120; ++frame) {
            ASSERT_TRUE(game.Play("frames 1\n")) << game.Errors();
            smallest = std::min(smallest, next->LocalScale().x);
            largest = std::max(largest, next->LocalScale().x);
        }
        EXPECT_GT(largest - smallest, 0.2f) << "the usable button does not pulse";
        EXPECT_EQ(Chimes(game), 0) << "the chime plays once, not again";
        ASSERT_TRUE(game.Play("click Next\nframes 2\n")) << game.Errors();
    }
}

}  // namespace
}  // namespace velmora::testing
