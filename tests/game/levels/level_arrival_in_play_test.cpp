// The shipped levels as a child waits in front of them: from the level selection's tap until
// the level's first tool can be used, and between one stage and the next where the game makes
// the child wait, something on the screen always moves (the feet and tools arriving, a pulse,
// the stage finishing); no picture stands still for more than 1.5 s.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/physics.h"
#include "support/shipped_game.h"
#include "support/stillness.h"

namespace velmora::testing {
namespace {

constexpr float LONGEST_STILL_SECONDS = 1.5f;

const char* const SCENES[] = {"FootWashScene",      "SmellyFootScene",    "PedicureScene",
                              "FishSpaScene",       "EssentialOilsScene", "FootMassageScene",
                              "FootDecorationScene"};

TEST(LevelArrivalInPlay, NoLevelStandsStillWhileItComes) {
    for (int level = 1; level <= 7; ++level) {
        SCOPED_TRACE(SCENES[level - 1]);
        ShippedGame game;
        ASSERT_TRUE(game.OpenLevelSelection()) << game.Errors();
        Stillness still(game);
        const std::string n = std::to_string(level);
        ASSERT_TRUE(game.Play("until @ChooseLevelUi.Lv" + n +
                              ".interactable timeout 10\n"
                              "click @ChooseLevelUi.Lv" +
                              n + "\nuntil scene == " + SCENES[level - 1] + " timeout 20\n"))
            << game.Errors();
        still.Restart();
        ASSERT_TRUE(game.Play("wait 14\n")) << game.Errors();
        EXPECT_LE(still.LongestSeconds(), LONGEST_STILL_SECONDS) << "still until " << still.Where();
    }
}

bool Usable(ShippedGame& game, const char* tool) {
    GameObject* o = game.Find(tool);
    auto* box = o ? o->GetComponent<BoxCollider2D>() : nullptr;
    return o && o->ActiveInHierarchy() && box && box->Enabled();
}

// Chosen on the level selection, the foot wash keeps its 6 s start-up wait: the tools are seen
// coming in from the first second, one after another with the soap last, and the soap can be
// used only when the wait is over.
TEST(LevelArrivalInPlay, TheFootWashsToolsComeInOneByOneAndTheSoapIsUsableAfterTheWait) {
    ShippedGame game;
    ASSERT_TRUE(game.EnterLevel(1)) << game.Errors();
    ASSERT_TRUE(game.Play("wait 1.2\n")) << game.Errors();
    const Camera& camera = game.GetEngine().MainCamera();
    const Rect view = camera.ViewRect();
    auto onScreen = [&](const char* tool) {
        GameObject* o = game.Find(tool);
        if (!o || !o->ActiveInHierarchy()) return false;
        const Vec2 p = camera.WorldToScreen({o->Position().x, o->Position().y});
        return p.x >= view.x && p.x <= view.x + view.w;
    };
    EXPECT_TRUE(onScreen("Care/SpongeArriving")) << "a tool has come in within the first 1.5 s";
    EXPECT_FALSE(onScreen("Care/SoapArriving")) << "the first tool comes last";
    ASSERT_TRUE(game.Play("wait 3.5\n")) << game.Errors();
    EXPECT_FALSE(Usable(game, "Care/Tools/Soap")) << "the start-up wait is a game rule";
    ASSERT_TRUE(game.Play("wait 1.5\n")) << game.Errors();
    EXPECT_TRUE(onScreen("Care/Tools/Soap"));
    EXPECT_TRUE(Usable(game, "Care/Tools/Soap"));
    for (const char* later : {"Care/Tools/Sponge", "Care/Tools/Towel", "Care/Tools/Handle"})
        EXPECT_FALSE(Usable(game, later)) << later << " is offered only in its turn";
}

// In the essential oils and the massage, a stage's massage, fade and rest last about 10 s before
// the next tool is offered: that tool is seen to be coming the whole time.
TEST(LevelArrivalInPlay, TheNextToolShowsItIsComingWhileTheStageBeforeFinishes) {
    struct Case {
        int level;
        const char* first;  // the first tool, moved onto the feet by hand from its place
        const char* next;
    };
    for (const Case& c : {Case{5, "Care/Tools/EssentialOil", "Care/Tools/EssentialOil1"},
                          Case{6, "Care/Tools/Cream", "Care/Tools/Cream1"}}) {
        SCOPED_TRACE(c.next);
        ShippedGame game;
        ASSERT_TRUE(game.EnterLevel(c.level)) << game.Errors();
        ASSERT_TRUE(game.Play(std::string("until ") + c.first + ".active timeout 5\nwait 0.4\n"))
            << game.Errors();
        const Camera& camera = game.GetEngine().MainCamera();
        GameObject* first = game.Find(c.first);
        const Vec2 from = camera.WorldToScreen({first->Position().x, first->Position().y});
        const Vec2 feet = camera.WorldToScreen({0, 0});
        std::string gesture =
            "down " + std::to_string(int(from.x)) + "," + std::to_string(int(from.y)) + "\n";
        for (int i = 1; i <= 3; ++i) {
            const Vec2 p = from + (feet - from) * (i / 3.0f);
            gesture += "move " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + "\n";
        }
        ASSERT_TRUE(
            game.Play(gesture + "frames 3\nup\nuntil not " + c.first + ".active timeout 1\n"))
            << game.Errors();
        Stillness still(game, c.next);
        GameObject* next = game.Find(c.next);
        auto* box = next->GetComponent<BoxCollider2D>();
        ASSERT_FALSE(box->Enabled()) << "the next tool is not offered at once";
        for (int frame = 0; frame < 60 * 20 && !box->Enabled(); ++frame)
            ASSERT_TRUE(game.Play("frames 1\n")) << game.Errors();
        EXPECT_TRUE(box->Enabled()) << "the next tool is offered";
        EXPECT_LE(still.LongestSeconds(), LONGEST_STILL_SECONDS) << "still until " << still.Where();
    }
}

}  // namespace
}  // namespace velmora::testing
