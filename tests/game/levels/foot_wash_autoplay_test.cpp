// The built-in player plays the foot wash of the real content through the pointer alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/game_session.h"
#include "autoplay/autoplay.h"
#include "common/const.h"
#include "game/content_run.h"
#include "platform/core/frame_driver.h"
#include "platform/core/ui.h"

namespace velmora::testing {
namespace {

TEST(FootWashAutoplay, PlaysFromTheSplashThroughEveryStageToTheNextLevel) {
    ContentRun run("footwash-autoplay", 7);
    Engine& engine = run.GetEngine();
    ASSERT_EQ(run.session->Start(), "");
    FrameDriver driver(engine);

    std::ostringstream out;
    int status = RunAutoplay(engine, driver, out);
    std::string log = out.str();

    // From the splash through the start menu and the level selection into the first level.
    for (const char* menu : {"SplashScene: click", "StartScene: click", "ChooseLevelScene: click"})
        EXPECT_NE(log.find(std::string("autoplay: ") + menu), std::string::npos) << log;
    // One line per stage, in the level's order, each naming the part that did the work.
    size_t at = 0;
    int stage = 0;
    for (const char* part : {"Soap", "Sponge", "Shower", "Gel", "Shower", "Towel"}) {
        std::string line =
            "FootWashScene stage " + std::to_string(++stage) + ": " + part + ", bar ";
        at = log.find(line, at);
        ASSERT_NE(at, std::string::npos) << "no line \"" << line << "\" in order in:\n" << log;
    }
    EXPECT_NE(log.find("FootWashScene done in "), std::string::npos) << log;
    EXPECT_NE(log.find("unlock count 2"), std::string::npos) << log;
    EXPECT_GE(engine.Prefs().GetInt(Const::LEVEL_UNLOCKED, 0), 2);
    // The next-level button led on; how far the player gets after that depends on the levels
    // that follow.
    EXPECT_TRUE(status == 0 || log.find("\nSmellyFootScene") != std::string::npos) << log;
}

}  // namespace
}  // namespace velmora::testing
