/*
 * Draws small engine scenes with an off-screen renderer and checks the pixels read back, the draw
 * count and the counters of the raster cache. A fixture owns the engine, the renderer and the
 * scene renderer built on it; its helpers fill the active scene, and a draw renders that scene and
 * reads the frame. Some tests check placement, order and colour, others which rasters are made,
 * shared, prefetched or held for. Expected positions follow from the 480x270 screen: 27 pixels per
 * world unit, four canvas units per pixel, the centre at (240, 135).
 */
#include "platform/render/scene_renderer.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "platform/anim/particle_system.h"
#include "platform/core/background_jobs.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/sprite_renderer.h"
#include "platform/core/ui.h"
#include "platform/render/frame_hold.h"
#include "platform/render/support/render_fixture.h"

namespace velmora {
namespace {

using test::InkBox;
using test::Near;
using test::PixelAt;
using Pixel = std::array<int, 4>;

constexpr Pixel BLACK{0, 0, 0, 255};
constexpr Pixel RED{255, 0, 0, 255};
constexpr Pixel BLUE{0, 0, 255, 255};

// A 480x270 screen: a quarter of the reference size, so 27 pixels per world unit.
class SceneRendererTest : public ::testing::Test {
  protected:
    void SetUp() override { Resize(480, 270); }
    // Replaces the renderer and the scene renderer together, since the second is built on the
    // first, and gives the camera the same size. The new renderer starts with an empty raster
    // cache, which the prefetch tests use to start over. A reference taken earlier from Svgs()
    // belongs to the old renderer and must be fetched again. The engine and its scene objects
    // stay.
    void Resize(int width, int height) {
        renderer = test::MakeOffscreen(width, height);
        scene = std::make_unique<SceneRenderer>(*renderer);
        engine.MainCamera().SetScreenSize(width, height);
    }
    // Leaves the sprite's size alone, so square.svg shows at its own size of one world unit, 27
    // pixels here, unless the test sets another.
    GameObject* Sprite(const std::string& name, Vec3 position, Color colour,
                       const std::string& layer = "Default", int order = 0) {
        GameObject* o = engine.ActiveScene().CreateObject(name);
        o->SetLocalPosition(position);
        auto* sprite = o->AddComponent<SpriteRenderer>();
        sprite->sprite = "square.svg";
        sprite->color = colour;
        sprite->sortingLayer = layer;
        sprite->sortingOrder = order;
        return o;
    }
    GameObject* CanvasObject(const std::string& layer = "Ui", int order = 0) {
        GameObject* o = engine.ActiveScene().CreateObject("Canvas");
        auto* canvas = o->AddComponent<Canvas>();
        canvas->sortingLayer = layer;
        canvas->sortingOrder = order;
        return o;
    }
    // Centre and size are in canvas units from the middle of the view, with y pointing up: a
    // 400x400 image at {100, 0} covers 100x100 pixels around (265, 135). No sprite is set, so the
    // image shows as a plain rectangle of its colour.
    GameObject* UiImage(GameObject* canvas, Vec2 centre, Vec2 size, Color colour) {
        GameObject* o = engine.ActiveScene().CreateObject("Image", canvas);
        o->SetLocalPosition({centre.x, centre.y, 0});
        o->AddComponent<RectTransform>()->size = size;
        o->AddComponent<Image>()->color = colour;
        return o;
    }
    RgbaImage Draw() {
        scene->Render(engine);
        return renderer->ReadPixels();
    }

    // Members are destroyed in reverse order, so the scene renderer goes before the renderer it
    // was built on, and the engine goes last.
    Engine engine;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<SceneRenderer> scene;
};

TEST_F(SceneRendererTest, PlacesSpritesThroughTheOrthographicCamera) {
    struct Case {
        Vec3 position;
        Vec3 scale;
        Vec2 size;  // world units; zero takes the picture's own 100 px = 1 unit
        InkBox ink;
    };
    // Third case: {4, 2} lies 108 pixels right of and 54 above the centre, at (348, 81), and a 54
    // pixel square around it starts at (321, 54). In the fourth, the scale turns 2x2 units into
    // 4x1, or 108x27 pixels, centred at (132, 216). Some edges fall on half pixels, hence the
    // tolerance of 1.
    const Case cases[] = {
        {{0, 0, 0}, {1, 1, 1}, {2, 2}, {213, 108, 54, 54}},
        {{0, 0, 0}, {1, 1, 1}, {0, 0}, {226, 121, 27, 27}},
        {{4, 2, 0}, {1, 1, 1}, {2, 2}, {321, 54, 54, 54}},
        {{-4, -3, 0}, {2, 0.5f, 1}, {2, 2}, {78, 202, 108, 27}},
    };
    for (const Case& c : cases) {
        GameObject* o = Sprite("square", c.position, Color::White());
        o->SetLocalScale(c.scale);
        o->GetComponent<SpriteRenderer>()->size = c.size;
        InkBox ink = test::FindInk(Draw(), BLACK);
        EXPECT_NEAR(ink.x, c.ink.x, 1) << c.position.x << "," << c.position.y;
        EXPECT_NEAR(ink.y, c.ink.y, 1) << c.position.x << "," << c.position.y;
        EXPECT_NEAR(ink.w, c.ink.w, 1) << c.position.x << "," << c.position.y;
        EXPECT_NEAR(ink.h, c.ink.h, 1) << c.position.x << "," << c.position.y;
        // The square has to be gone before the next case draws, or the ink box would span both;
        // the frame of zero length follows Destroy for that.
        engine.Destroy(o);
        engine.RunFrame(0);
    }
}

TEST_F(SceneRendererTest, BrokenArtShowsItsPlaceholderInTheWorld) {
    // The log echo is off only while the broken picture is drawn, and is back on before the
    // checks.
    Log::SetEcho(false);
    Sprite("broken", {}, Color::White())->GetComponent<SpriteRenderer>()->sprite = "malformed.svg";
    RgbaImage frame = Draw();
    Log::SetEcho(true);
    InkBox ink = test::FindInk(frame, BLACK);
    EXPECT_NEAR(ink.w, 27, 1) << "one world unit";
    EXPECT_NEAR(ink.h, 27, 1);
    // Samples one pixel inside the corner of the ink, clear of a blended edge; the placeholder is
    // magenta there.
    EXPECT_PRED3(Near, PixelAt(frame, ink.x + 1, ink.y + 1), (Pixel{255, 0, 255, 255}), 2);
}

TEST_F(SceneRendererTest, SortsByLayerThenOrderThenHierarchy) {
    engine.SetSortingLayers({"Background", "Default", "Front", "Ui"});
    struct Case {
        const char* name;
        const char* firstLayer;
        int firstOrder;
        const char* secondLayer;
        int secondOrder;
        Pixel onTop;  // the first sprite is red, the second blue
    };
    // Both sprites cover the centre pixel, so its colour tells which was drawn last. In the first
    // case red wins although its order is 0 against 9 and it comes first in the hierarchy: the
    // layer decides before either. In the last, the unknown layer counts as Background, which lies
    // below Default.
    const Case cases[] = {
        {"higher layer wins over a higher order", "Front", 0, "Default", 9, RED},
        {"higher order on the same layer", "Default", 3, "Default", 2, RED},
        {"same layer and order: later in the hierarchy", "Default", 1, "Default", 1, BLUE},
        {"an unknown layer sorts as the first", "Nowhere", 0, "Default", 0, BLUE},
    };
    for (const Case& c : cases) {
        GameObject* first = Sprite("first", {}, {1, 0, 0, 1}, c.firstLayer, c.firstOrder);
        GameObject* second = Sprite("second", {}, {0, 0, 1, 1}, c.secondLayer, c.secondOrder);
        EXPECT_PRED3(Near, PixelAt(Draw(), 240, 135), c.onTop, 2) << c.name;
        engine.Destroy(first);
        engine.Destroy(second);
        engine.RunFrame(0);
    }
}

TEST_F(SceneRendererTest, TheCanvasComesAfterTheWorldInHierarchyOrder) {
    GameObject* canvas = CanvasObject();
    // The red image covers x 190 to 290 and the blue one 215 to 315. So x = 200 sees red alone,
    // and x = 240 sees both, plus the world sprite at 226 to 253.
    UiImage(canvas, {0, 0}, {400, 400}, {1, 0, 0, 1});
    UiImage(canvas, {100, 0}, {400, 400}, {0, 0, 1, 1});  // later, so in front
    // Created last and with order 100, yet it must stay behind the canvas: neither the order nor
    // the place in the hierarchy lifts it over the Ui layer.
    Sprite("world", {}, {0, 1, 0, 1}, "Default", 100);
    RgbaImage frame = Draw();
    EXPECT_PRED3(Near, PixelAt(frame, 200, 135), RED, 2);
    EXPECT_PRED3(Near, PixelAt(frame, 240, 135), BLUE, 2) << "the world sprite stays behind";
    EXPECT_EQ(scene->LastDrawCount(), 3);

    scene->Render(engine, false);
    EXPECT_PRED3(Near, PixelAt(renderer->ReadPixels(), 240, 135), (Pixel{0, 255, 0, 255}), 2)
        << "without the user interface only the world is drawn";
}

TEST_F(SceneRendererTest, SkipsInactiveObjectsAndDisabledComponents) {
    Sprite("hidden", {}, Color::White())->SetActive(false);
    Sprite("disabled", {}, Color::White())->GetComponent<SpriteRenderer>()->SetEnabled(false);
    GameObject* canvas = CanvasObject();
    UiImage(canvas, {0, 0}, {400, 400}, Color::White())->GetComponent<Image>()->SetEnabled(false);
    // The image below this panel is itself active and enabled; it must vanish because its parent
    // is inactive.
    GameObject* parent = engine.ActiveScene().CreateObject("Panel", canvas);
    UiImage(parent, {0, 0}, {400, 400}, Color::White());
    parent->SetActive(false);
    EXPECT_EQ(test::FindInk(Draw(), BLACK).w, 0);
    // The count catches what the pixels cannot, such as something drawn fully transparent or
    // outside the view.
    EXPECT_EQ(scene->LastDrawCount(), 0);
}

TEST_F(SceneRendererTest, FillsImagesAndFadesThem) {
    GameObject* canvas = CanvasObject();
    // 1920x1080 canvas units fill the whole screen, so a quarter filled from the right is 120
    // pixels wide and starts at x = 360.
    GameObject* bar = UiImage(canvas, {0, 0}, {1920, 1080}, Color::White());
    auto* image = bar->GetComponent<Image>();
    image->sprite = "square.svg";
    image->type = Image::Type::Filled;
    image->fillOrigin = 1;  // from the right
    image->SetFillAmount(0.25f);
    InkBox ink = test::FindInk(Draw(), BLACK);
    EXPECT_NEAR(ink.x, 360, 1);
    EXPECT_NEAR(ink.w, 120, 1);

    // With a duration of 0, the first advance already brings the alpha to 0.5. The pixel at x =
    // 470 lies in the filled quarter, where white at half alpha over black gives about 128.
    image->CrossFadeAlpha(0.5f, 0, true);
    image->AdvanceFade(0, 0.1f);
    EXPECT_PRED3(Near, PixelAt(Draw(), 470, 135), (Pixel{128, 128, 128, 255}), 3);
}

TEST_F(SceneRendererTest, KeepsTheBarsBeyondTheTallestViewBlack) {
    Resize(400, 400);  // a square screen: the 4:3 view is 400x300 with bars above and below
    scene->SetBackground({0, 0, 1, 1});
    GameObject* big = Sprite("big", {}, Color::White());
    big->GetComponent<SpriteRenderer>()->size = {40, 40};  // far larger than the view
    RgbaImage frame = Draw();
    // The view is 300 pixels high in the middle of 400, so it runs from y = 50 to 350, and the
    // samples at y = 20 and 380 lie in the bars. Those must be exactly black, neither covered by
    // the oversized sprite nor tinted by the blue background.
    InkBox ink = test::FindInk(frame, BLACK);
    EXPECT_EQ(ink.x, 0);
    EXPECT_NEAR(ink.y, 50, 1);
    EXPECT_EQ(ink.w, 400);
    EXPECT_NEAR(ink.h, 300, 1);
    EXPECT_EQ(PixelAt(frame, 200, 20), BLACK);
    EXPECT_EQ(PixelAt(frame, 200, 380), BLACK);

    big->SetActive(false);
    EXPECT_EQ(PixelAt(Draw(), 200, 200), BLUE) << "the background fills the view";
}

TEST_F(SceneRendererTest, DrawsTextInItsRectangle) {
    GameObject* canvas = CanvasObject();
    GameObject* label = engine.ActiveScene().CreateObject("Label", canvas);
    // 480 units left and 270 up are 120 and 67.5 pixels, which puts the label's centre at (120,
    // 67.5). The vertical tolerance is wider because the ink of "Hello" need not sit at the exact
    // middle of its line.
    label->SetLocalPosition({-480, 270, 0});  // the upper-left quarter of the view
    label->AddComponent<RectTransform>()->size = {960, 540};
    auto* text = label->AddComponent<Text>();
    text->text = "Hello";
    text->fontSize = 120;
    text->color = Color::White();
    InkBox ink = test::FindInk(Draw(), BLACK);
    ASSERT_GT(ink.w, 40);
    EXPECT_NEAR(ink.x + ink.w / 2.0f, 120, 4) << "centred in the quarter";
    EXPECT_NEAR(ink.y + ink.h / 2.0f, 67, 8);
    EXPECT_LT(ink.h, 40) << "a 120 px reference font is about 30 px at this size";
}

TEST_F(SceneRendererTest, APhotoInAnOffscreenTargetMatchesTheScreen) {
    Sprite("back", {-1, 0, 0}, {1, 0.5f, 0, 1})->GetComponent<SpriteRenderer>()->size = {6, 4};
    GameObject* canvas = CanvasObject();
    // The translucent image covers x 265 to 365 and so lies partly over the sprite, which ends at
    // x = 294, and partly over the background. Blending is thus compared on both.
    UiImage(canvas, {300, -200}, {400, 300}, {0, 0.5f, 1, 0.7f});
    RgbaImage screen = Draw();

    RenderTargetId photo = renderer->CreateTarget(480, 270);
    ASSERT_TRUE(renderer->SetTarget(photo));
    scene->Render(engine);
    RgbaImage picture = renderer->ReadPixels();
    // The empty id makes the screen the target again; this comes before the photo's target is
    // destroyed, so the renderer is not left drawing into a target that is gone.
    renderer->SetTarget({});
    renderer->DestroyTarget(photo);

    test::ImageDifference diff = test::Compare(screen, picture, 2);
    EXPECT_EQ(diff.shareOver, 0);
    // Two empty pictures would match as well, so the photo must also hold some ink.
    EXPECT_GT(test::FindInk(picture, BLACK).w, 0);
}

TEST_F(SceneRendererTest, PressesOnTransparentPartsOfAnImageMissIt) {
    // Connects the hit tests of the engine's user interface with this scene renderer, which can
    // look up a picture's alpha; the threshold checks below depend on it.
    scene->ServeAlphaHitTests(engine);
    GameObject* canvas = CanvasObject();
    GameObject* flower = UiImage(canvas, {0, 0}, {1080, 1080}, Color::White());
    auto* image = flower->GetComponent<Image>();
    image->sprite = "flower.svg";
    image->alphaHitTestMinimumThreshold = 0.5f;
    // The flower covers 270x270 screen pixels around the centre (240, 135).
    EXPECT_EQ(engine.Ui().HitTest({240, 135}), flower) << "the opaque heart";
    EXPECT_EQ(engine.Ui().HitTest({180, 75}), nullptr) << "the transparent corner";
    image->alphaHitTestMinimumThreshold = 0;
    EXPECT_EQ(engine.Ui().HitTest({180, 75}), flower) << "without a threshold, the whole rectangle";
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// Particles are drawn as their system's material, where each particle is, at its size.
TEST_F(SceneRendererTest, DrawsLiveParticlesAsTheirMaterialAtTheirPlace) {
    // Speed and rate are zero and the system does not play by itself, so Emit(1) leaves exactly
    // one particle at the object's place. At {4, 2} with size 2 it has the same box as the third
    // placement case: x 321, y 54, 54 pixels wide.
    GameObject* o = engine.ActiveScene().CreateObject("Bubbles");
    o->SetLocalPosition({4, 2, 0});
    auto* particles = o->AddComponent<ParticleSystem>();
    particles->material = "square.svg";
    particles->startSpeed = {0, 0};
    particles->startSize = {2, 2};
    particles->startColor = {0, 0, 1, 1};
    particles->rateOverTime = 0;
    particles->playOnAwake = false;
    particles->Emit(1);
    InkBox ink = test::FindInk(Draw(), BLACK);
    EXPECT_NEAR(ink.x, 321, 1);
    EXPECT_NEAR(ink.y, 54, 1);
    EXPECT_NEAR(ink.w, 54, 1);
    particles->Clear();
    EXPECT_EQ(test::FindInk(Draw(), BLACK).w, 0) << "no particle, nothing drawn";
}

// A child sees that a button is not usable yet: it is drawn greyed and half transparent.
TEST_F(SceneRendererTest, ButtonThatCannotBePressedIsGreyed) {
    GameObject* canvas = CanvasObject();
    GameObject* image = UiImage(canvas, {0, 0}, {400, 400}, Color::White());
    auto* button = image->AddComponent<Button>();
    EXPECT_PRED3(Near, PixelAt(Draw(), 240, 135), (Pixel{255, 255, 255, 255}), 2);
    button->interactable = false;
    // 0.78 * 0.5 * 255 is about 99.
    EXPECT_PRED3(Near, PixelAt(Draw(), 240, 135), (Pixel{99, 99, 99, 255}), 3)
        << "0.78 grey at half alpha over black";
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// A sprite whose scale animates shares a few stepped rasters; once its size holds still it is
// rasterised exactly at that size and copied unscaled.
TEST_F(SceneRendererTest, AnimatedSizesShareStepsAndASteadySizeGetsItsOwnRaster) {
    GameObject* pulse = Sprite("Pulse", {0, 0, 0}, Color::White());
    pulse->GetComponent<SpriteRenderer>()->size = {4, 4};  // 108 px on this screen
    Draw();
    SvgCache& svgs = renderer->Svgs();
    EXPECT_EQ(svgs.RasterCount(), 1u) << "first seen: steady, one exact raster";
    for (int frame = 1; frame <= 60; ++frame) {
        // The scale climbs from 1 to 1.095 (118 pixels) over 20 frames and then starts again at 1,
        // so the size differs from the frame before in each of the 60 frames and never counts as
        // steady.
        float scale = 1 + 0.1f * float(frame % 20) / 20;  // 100 % to 110 % and back
        pulse->SetLocalScale({scale, scale, 1});
        Draw();
    }
    size_t animated = svgs.RasterCount();
    EXPECT_LE(animated, 3u) << "a pulse between 100 % and 110 % needs two or three steps";
    pulse->SetLocalScale({1.05f, 1.05f, 1});  // 113.4 px: not a step
    // The five frames beyond STEADY_FRAMES are a margin. The count then grows by exactly one: the
    // held size gets its own raster and the stepped ones stay in the cache.
    for (int frame = 0; frame < SteadySizes::STEADY_FRAMES + 5; ++frame) Draw();
    EXPECT_EQ(svgs.RasterCount(), animated + 1) << "held still, it gets one exact raster";
    EXPECT_EQ(PixelAt(Draw(), 240, 135), (Pixel{255, 255, 255, 255}));
}

// Prepare gathers what would be drawn and returns a fingerprint of it without drawing. Equal
// content must give an equal value, also after a change and back: the last check expects the value
// of the moved sprite, not the first one, because the position was never restored.
TEST_F(SceneRendererTest, TheFingerprintChangesWithWhatIsDrawnOnly) {
    GameObject* a = Sprite("A", {0, 0, 0}, Color{1, 0, 0, 1});
    uint64_t first = scene->Prepare(engine);
    EXPECT_EQ(scene->Prepare(engine), first) << "nothing moved";
    a->SetLocalPosition({0.5f, 0, 0});
    uint64_t moved = scene->Prepare(engine);
    EXPECT_NE(moved, first);
    a->GetComponent<SpriteRenderer>()->color = Color{1, 0, 0, 0.5f};
    EXPECT_NE(scene->Prepare(engine), moved) << "a fade changes pixels";
    a->GetComponent<SpriteRenderer>()->color = Color{1, 0, 0, 1};
    EXPECT_EQ(scene->Prepare(engine), moved) << "back as it was";
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// A scene's art is rasterised while the scene is built, and its first frame uses those rasters.
TEST_F(SceneRendererTest, ArtOfABuiltSceneIsRasterisedBeforeItsFirstFrame) {
    RgbaImage drawnDirectly = [&] {
        Sprite("Square", {1, 0, 0}, Color{0, 0, 1, 1})->GetComponent<SpriteRenderer>()->size = {3,
                                                                                                2};
        return Draw();
    }();
    Resize(480, 270);  // a fresh renderer, nothing cached
    // The square drawn above is the active scene's only root. It is switched off while the second
    // scene is prefetched, and stands in later as the live copy with the same picture, size and
    // colour.
    engine.ActiveScene().Roots().front()->SetActive(false);
    Scene next(engine, "Next", 1);
    GameObject* square = next.CreateObject("Square");
    square->SetLocalPosition({1, 0, 0});
    auto* sprite = square->AddComponent<SpriteRenderer>();
    sprite->sprite = "square.svg";
    sprite->color = Color{0, 0, 1, 1};
    sprite->size = {3, 2};
    scene->PrefetchArt(engine, next);
    SvgCache& svgs = renderer->Svgs();
    // The request is counted at once, whether or not its job has finished, while RasterCount
    // covers only rasters the cache has taken or made for drawing.
    EXPECT_EQ(svgs.PrefetchedCount(), 1u);
    EXPECT_EQ(svgs.RasterCount(), 0u) << "nothing made on this thread yet";
    engine.ActiveScene().Roots().front()->SetActive(true);  // the same sprite, now live
    RgbaImage drawn = Draw();
    EXPECT_EQ(svgs.PrefetchedCount(), 0u) << "the prefetched raster was taken";
    EXPECT_EQ(svgs.RasterCount(), 1u) << "and none made again";
    EXPECT_EQ(drawn.pixels, drawnDirectly.pixels);
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// A scene's built list names where its buttons lead: their art is made with the scene's own,
// so the first frame after a press only draws, and the scene reached asks for nothing again.
TEST_F(SceneRendererTest, ArtOfTheScenesABuiltSceneLeadsToIsMadeAhead) {
    // Returns a scene's build function, so the same square can be built aside through the scene
    // list or put straight into the active scene.
    auto square = [](Vec2 size) {
        return [size](Scene& s) {
            auto* sprite = s.CreateObject("Square")->AddComponent<SpriteRenderer>();
            sprite->sprite = "square.svg";
            sprite->color = Color{0, 0, 1, 1};
            sprite->size = size;
            return std::string();
        };
    };
    // Each entry gives a name, a build function and the names of the scenes it leads to; Menu
    // leads to Room, and Room to none.
    engine.Scenes().SetSceneList({{"Menu", square({1, 1}), {"Room"}}, {"Room", square({3, 2})}});
    SvgCache& svgs = renderer->Svgs();
    std::unique_ptr<Scene> menu = engine.Scenes().BuildAside("Menu");
    scene->PrefetchArt(engine, *menu);
    EXPECT_EQ(svgs.PrefetchedCount(), 1u) << "the menu's own art only";
    // A new renderer empties the cache, so the count of 2 below comes from the second call alone.
    // From here on only the newly fetched reference may be used.
    Resize(480, 270);
    SvgCache& ahead = renderer->Svgs();
    scene->PrefetchArt(engine, *menu, true);
    EXPECT_EQ(ahead.PrefetchedCount(), 2u) << "the menu's art and the room's";
    std::unique_ptr<Scene> room = engine.Scenes().BuildAside("Room");
    scene->PrefetchArt(engine, *room, true);
    EXPECT_EQ(ahead.PrefetchedCount(), 2u) << "the room's art is not asked for twice";
    square({3, 2})(engine.ActiveScene());  // the room, live
    RgbaImage drawn = Draw();
    // The one left over is the menu's 1x1 raster, which the live room has no use for.
    EXPECT_EQ(ahead.PrefetchedCount(), 1u) << "the room took its raster";
    EXPECT_EQ(ahead.RasterCount(), 1u) << "and made none on this thread";
    Resize(480, 270);
    square({3, 2})(engine.ActiveScene());
    EXPECT_EQ(Draw().pixels, drawn.pixels);
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// Every worker of the shared jobs busy with a job of the test's until Release(), so a job posted
// meanwhile cannot start (desktop only: the browser's jobs have no workers).
class BusyWorkers {
  public:
    // Posts one blocking job per worker and returns once all have started. A blocked job keeps its
    // worker, so no worker can take two, and count started jobs mean count busy workers. With no
    // workers it returns at once.
    BusyWorkers() {
        const unsigned count = SharedBackgroundJobs().Workers();
        for (unsigned i = 0; i < count; ++i) {
            SharedBackgroundJobs().Post([this] {
                std::unique_lock lock(mutex);
                ++started;
                // The constructor and the jobs wait on the same condition variable, so a single
                // wake-up could reach a job instead of the constructor. The wait after it gives up
                // the mutex, which lets the other jobs count themselves.
                changed.notify_all();
                changed.wait(lock, [this] { return released; });
            });
        }
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return started == count; });
    }
    // Lets the workers go even when a failed assertion leaves the test early; a second Release()
    // changes nothing.
    ~BusyWorkers() { Release(); }
    void Release() {
        {
            std::lock_guard lock(mutex);
            released = true;
        }
        changed.notify_all();
    }

  private:
    std::mutex mutex;
    std::condition_variable changed;
    unsigned started = 0;
    bool released = false;
};

// A scene's first frame never waits for the jobs making its art: it keeps the frame before
// while they run (at most FrameHold::MAX_HELD_FRAMES in a row), and draws once they are done,
// from the rasters they made and textures made between frames.
TEST_F(SceneRendererTest, AFrameWhoseArtIsStillBeingMadeKeepsTheFrameBeforeInsteadOfWaiting) {
    SvgCache& svgs = renderer->Svgs();
    Scene next(engine, "Next", 1);
    auto* sprite = next.CreateObject("Square")->AddComponent<SpriteRenderer>();
    sprite->sprite = "square.svg";
    sprite->size = {3, 2};
    // The workers must be blocked before the prefetch is posted, or its job could run and the art
    // would be ready too soon.
    auto busy = std::make_unique<BusyWorkers>();
    scene->PrefetchArt(engine, next);
    // The live sprite needs the same picture at the same size as the prefetched one, so its frame
    // depends on that job.
    Sprite("Square", {0, 0, 0}, Color{1, 1, 1, 1})->GetComponent<SpriteRenderer>()->size = {3, 2};
    scene->Prepare(engine);
    EXPECT_FALSE(scene->ArtReady()) << "its raster's job has not run";
    FrameHold hold;
    for (int frame = 0; frame < FrameHold::MAX_HELD_FRAMES; ++frame)
        ASSERT_TRUE(hold.Hold(*renderer, *scene, true)) << "frame " << frame;
    EXPECT_FALSE(hold.Hold(*renderer, *scene, true)) << "then it is drawn, waiting";
    EXPECT_FALSE(hold.Hold(*renderer, *scene, false)) << "a photo's frame is never held";

    // The release has to come before WaitIdle(), which would otherwise wait for jobs that are
    // themselves waiting to be released.
    busy->Release();
    SharedBackgroundJobs().WaitIdle();
    // Readiness is looked up again for a newly prepared frame, and this is also the frame that
    // Draw() puts on the screen below.
    scene->Prepare(engine);
    EXPECT_TRUE(scene->ArtReady());
    EXPECT_FALSE(hold.Hold(*renderer, *scene, true));
    EXPECT_EQ(svgs.UploadMadeAhead(10), 0u) << "the hold made its texture already";
    scene->Draw();
    EXPECT_EQ(svgs.RasterCount(), 1u) << "drawn from the job's raster, none made here";
    EXPECT_EQ(svgs.PrefetchedCount(), 0u);
}

}  // namespace
}  // namespace velmora
