// Drawing only what changed must give the very picture a whole redraw gives, frame after frame,
// on the shipped scenes: tools dragged, particles, tweens, a dialog, moving hands.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "platform/render/renderer.h"
#include "platform/render/scene_renderer.h"
#include "support/shipped_game.h"

namespace velmora {
namespace {

using testing::ShippedGame;

// Every frame of the game drawn twice, on two off-screen pictures of the screen's size: one
// drawn whole, one drawing only what changed since its last frame.
class TwinPictures {
  public:
    explicit TwinPictures(ShippedGame& game) : engine(game.GetEngine()) {
        const Camera& camera = engine.MainCamera();
        std::string error;
        whole = Renderer::Offscreen(camera.ScreenWidth(), camera.ScreenHeight(),
                                    game.RenderOptions(), error);
        changed = Renderer::Offscreen(camera.ScreenWidth(), camera.ScreenHeight(),
                                      game.RenderOptions(), error);
        wholeScene = std::make_unique<SceneRenderer>(*whole);
        changedScene = std::make_unique<SceneRenderer>(*changed);
        // Taps land as in the game, on the art's visible parts.
        changedScene->ServeAlphaHitTests(engine);
        engine.SetRenderer([this] { DrawAndCompare(); });
        scaledBefore = changed->ScaledCopyCount();
    }
    ~TwinPictures() {
        engine.SetRenderer(nullptr);
        engine.Ui().SetAlphaSampler(nullptr);
    }

    // Pictures copied at another size than their own in the frames drawn in part.
    size_t ScaledCopies() const { return changed->ScaledCopyCount() - scaledBefore; }

    int frames = 0;
    int framesDrawnInPart = 0;
    int framesDiffering = 0;
    std::string firstDifference;

  private:
    void DrawAndCompare() {
        wholeScene->Prepare(engine);
        wholeScene->Draw();
        changedScene->Prepare(engine);
        changedScene->DrawChanges();
        ++frames;
        if (!changedScene->LastDrawnWhole()) ++framesDrawnInPart;
        RgbaImage expected = whole->ReadPixels(), actual = changed->ReadPixels();
        if (expected.pixels == actual.pixels) return;
        if (++framesDiffering > 1) return;
        size_t at = 0;
        while (expected.pixels[at] == actual.pixels[at]) ++at;
        size_t pixel = at / 4;
        std::ostringstream text;
        text << "frame " << frames << " of " << engine.ActiveScene().Name() << ", pixel "
             << pixel % size_t(expected.width) << "," << pixel / size_t(expected.width) << ": byte "
             << at % 4 << " is " << int(actual.pixels[at]) << ", drawn whole "
             << int(expected.pixels[at]);
        firstDifference = text.str();
    }

    Engine& engine;
    std::unique_ptr<Renderer> whole, changed;
    std::unique_ptr<SceneRenderer> wholeScene, changedScene;
    size_t scaledBefore = 0;
};

constexpr int LEVEL_SELECTION = -1;

struct Moment {
    const char* name;  // the test's name: one test a moment, so they run side by side
    const char* what;
    int level;           // entered before the pictures start; 0 the splash, or LEVEL_SELECTION
    const char* before;  // played before the pictures start
    const char* script;  // played with both pictures drawn
};

const Moment MOMENTS[] = {
    {"SplashAndStartMenu", "the splash's button, then the start menu's bubbles and logo", 0, "",
     "until StartButton.active timeout 10\n"
     "click @SimpleHideSplash.OnStartButtonClicked\n"
     "until scene == StartScene timeout 10\n"
     "wait 1.5\n"},
    {"LevelSelection", "the level selection's sparkles when a level is chosen", LEVEL_SELECTION,
     "until @ChooseLevelUi.Lv1.interactable timeout 10\n",
     "click @ChooseLevelUi.Lv1\n"
     "until scene == FootWashScene timeout 20\n"
     "frames 3\n"},
    {"FootWash", "the soap dragged over the feet (foam, bubbles), then the quit dialog", 1, "",
     "until Soap.active timeout 10\n"
     "drag Soap to Care/Feet hold 1.9\n"
     "click @UiLevels.OnQuitPress\n"
     "wait 0.8\n"
     "click @UiLevels.OnNoPress\n"
     "wait 0.5\n"},
    {"SmellyFoot", "the smelly feet's clouds wafting", 2, "", "wait 3\n"},
    {"Massage", "the massage's hands moving over the feet", 6, "", "wait 2.5\n"},
    {"Decoration", "the decoration panel sliding open and a ring chosen", 7, "",
     "until RingIcon.active timeout 10\n"
     "click RingIcon\n"
     "wait 0.6\n"
     "click Ring4\n"
     "wait 0.5\n"},
};

// Test lists show a moment by its name.
void PrintTo(const Moment& moment, std::ostream* out) { *out << moment.name; }

// Opens the moment's scene and plays up to where its pictures start.
::testing::AssertionResult ReachMoment(ShippedGame& game, const Moment& moment) {
    const bool opened = moment.level > 0                  ? game.EnterLevel(moment.level)
                        : moment.level == LEVEL_SELECTION ? game.OpenLevelSelection()
                                                          : true;
    if (opened && game.Play(moment.before)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << game.Errors();
}

class ChangedFrames : public ::testing::TestWithParam<Moment> {};

TEST_P(ChangedFrames, DrawTheSamePictureAsAWholeRedrawOnTheShippedScenes) {
    const Moment& moment = GetParam();
    SCOPED_TRACE(moment.what);
    ShippedGame game;
    ASSERT_TRUE(ReachMoment(game, moment));
    TwinPictures pictures(game);
    ASSERT_TRUE(game.Play(moment.script)) << game.Errors();
    EXPECT_EQ(pictures.framesDiffering, 0)
        << "of " << pictures.frames << " frames; first: " << pictures.firstDifference;
    // Most frames change a little: were they drawn in part at all?
    EXPECT_GT(pictures.framesDrawnInPart, pictures.frames / 2) << "of " << pictures.frames;
}

// A test is named after its moment.
std::string MomentName(const ::testing::TestParamInfo<Moment>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Moments, ChangedFrames, ::testing::ValuesIn(MOMENTS), MomentName);

// At 3840x2160 the backgrounds' rasters (5184x2880 with their bleed) pass one texture's limit:
// they are drawn in tiles, one to one, and nothing in these frames is resampled as it is
// copied, so the damage boxes cut every item as they would cut an exact one.
const Moment AT_FOUR_K[] = {
    MOMENTS[1],
    {"SmellyFoot", "the smelly feet's clouds wafting", 2, "", "wait 0.5\n"},
};

class ChangedFramesAtFourK : public ::testing::TestWithParam<Moment> {};

TEST_P(ChangedFramesAtFourK, NothingIsCopiedScaledAndFramesAreStillDrawnInPart) {
    const Moment& moment = GetParam();
    SCOPED_TRACE(moment.what);
    ShippedGame game(3840, 2160);
    ASSERT_TRUE(ReachMoment(game, moment));
    TwinPictures pictures(game);
    ASSERT_TRUE(game.Play(moment.script)) << game.Errors();
    EXPECT_EQ(pictures.framesDiffering, 0)
        << "of " << pictures.frames << " frames; first: " << pictures.firstDifference;
    EXPECT_EQ(pictures.ScaledCopies(), 0u) << "in " << pictures.frames << " frames";
    EXPECT_GT(pictures.framesDrawnInPart, pictures.frames / 2) << "of " << pictures.frames;
}

INSTANTIATE_TEST_SUITE_P(Moments, ChangedFramesAtFourK, ::testing::ValuesIn(AT_FOUR_K), MomentName);

}  // namespace
}  // namespace velmora
