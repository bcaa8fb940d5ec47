// Drawing only what changed (SceneRenderer::DrawChanges): the engine's rules on a tiny scene,
// the damage boxes, and how two frames' lists of items are paired.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/engine.h"
#include "platform/core/sprite_renderer.h"
#include "platform/core/ui.h"
#include "platform/render/damage_region.h"
#include "platform/render/draw_item.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/support/render_fixture.h"

namespace velmora {
namespace {

// A 480x270 screen (27 pixels per world unit) drawn twice: whole, and only what changed.
struct TwinScenes {
    // Both renderers have the camera's size and draw from the same engine, so a difference between
    // the pictures can only come from how they were drawn. At 27 pixels a unit the view is 10
    // units high and about 17.8 wide.
    TwinScenes() {
        engine.MainCamera().SetScreenSize(480, 270);
        whole = test::MakeOffscreen(480, 270);
        changed = test::MakeOffscreen(480, 270);
        wholeScene = std::make_unique<SceneRenderer>(*whole);
        changedScene = std::make_unique<SceneRenderer>(*changed);
    }
    // Adds an object named after its art and returns its sprite, so that a test can change it
    // between frames. The sprite belongs to this twin's engine.
    SpriteRenderer* Sprite(const std::string& art, Vec3 position, Vec2 size, Color colour,
                           int order = 0) {
        GameObject* o = engine.ActiveScene().CreateObject(art);
        o->SetLocalPosition(position);
        auto* sprite = o->AddComponent<SpriteRenderer>();
        sprite->sprite = art;
        sprite->size = size;
        sprite->color = colour;
        sprite->sortingOrder = order;
        return sprite;
    }
    // Draws a frame both ways; the picture drawn only where it changed.
    RgbaImage Frame() {
        // The second picture builds on what earlier frames left in its renderer, so a test must
        // not draw on it in any other way. The comparison has no tolerance: a pixel blended twice
        // or left over from the old frame fails it.
        wholeScene->Prepare(engine);
        wholeScene->Draw();
        changedScene->Prepare(engine);
        changedScene->DrawChanges();
        RgbaImage expected = whole->ReadPixels(), actual = changed->ReadPixels();
        EXPECT_TRUE(expected.pixels == actual.pixels) << "differs from the whole redraw";
        return actual;
    }

    // Members are destroyed in reverse order, so the scene renderers go before the renderers they
    // were built on.
    Engine engine;
    std::unique_ptr<Renderer> whole, changed;
    std::unique_ptr<SceneRenderer> wholeScene, changedScene;
};

// For tests needing a single scene, which can use its members directly; tests running several
// cases make a TwinScenes for each.
class SceneChangesTest : public ::testing::Test, public TwinScenes {};

TEST(SceneChanges, AChangeRedrawsWhatLiesBelowAndAboveItInOrder) {
    struct Case {
        const char* what;
        std::function<void(SpriteRenderer* below, SpriteRenderer* middle, SpriteRenderer* top)>
            change;
    };
    // Red below, a translucent flower (scaled art with transparent parts) in the middle,
    // blue on top; each overlaps the next, so a change of one cuts across the others.
    const Case cases[] = {
        {"the middle one removed reveals the red below",
         [](auto*, auto* middle, auto*) { middle->gameObject()->SetActive(false); }},
        {"the top one removed", [](auto*, auto*, auto* top) { top->SetEnabled(false); }},
        {"the middle one brought to the top",
         [](auto*, auto* middle, auto*) { middle->sortingOrder = 5; }},
        {"the bottom one brought to the top",
         [](auto* below, auto*, auto*) { below->sortingOrder = 5; }},
        {"a tint changed",
         [](auto*, auto* middle, auto*) {
             middle->color = {0, 1, 0, 0.3f};
         }},
        {"the flower grown (a new raster, scaled)",
         [](auto*, auto* middle, auto*) {
             middle->size = {7.3f, 6.1f};
         }},
        {"the flower moved by a fraction of a pixel and mirrored",
         [](auto*, auto* middle, auto*) {
             // Across, the move is 0.01 unit, or 0.27 of a pixel; upwards it is 0.13 unit, or 3.51
             // pixels. Neither lands on a whole pixel, so the redrawn area has to take in pixels
             // the art only partly covers.
             middle->gameObject()->SetLocalPosition({0.51f, 0.13f, 0});
             middle->flipX = true;
         }},
        {"the top one moved off the screen's edge",
         [](auto*, auto*, auto* top) {
             // The view ends at 240 / 27, about 8.89 units, and the square's left edge is now at
             // 9.5 - 0.75 = 8.75, so a strip under four pixels wide stays visible.
             top->gameObject()->SetLocalPosition({9.5f, 4, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TwinScenes scene;  // each case on a scene of its own
        SpriteRenderer* below = scene.Sprite("square.svg", {-1, 0, 0}, {2, 2}, {1, 0, 0, 1}, 0);
        SpriteRenderer* middle =
            scene.Sprite("flower.svg", {0.5f, 0, 0}, {6.9f, 5.7f}, {1, 1, 1, 0.8f}, 1);
        SpriteRenderer* top =
            scene.Sprite("square.svg", {1.5f, 0.5f, 0}, {1.5f, 1.5f}, {0, 0, 1, 1}, 2);
        // The first frame gives both pictures their content; there is no earlier one to find
        // changes against.
        scene.Frame();
        // A size that changed makes a stepped raster, scaled when drawn (it is too large for a
        // scaled copy).
        middle->size = {7, 5.9f};
        RgbaImage before = scene.Frame();
        c.change(below, middle, top);
        RgbaImage after = scene.Frame();
        // Both checks are needed beside the comparison in Frame: a whole redraw would match
        // without testing anything, and so would a change that has no visible effect.
        EXPECT_FALSE(scene.changedScene->LastDrawnWhole()) << "a small change draws in part";
        EXPECT_FALSE(before.pixels == after.pixels) << "the change shows";
    }
}

// A box wholly inside an opaque picture starts at that picture; anywhere else it starts from
// the view's colour. A small sparkle moves over a white panel that lies over a red square.
TEST(SceneChanges, ABoxStartsAtAnOpaquePictureOnlyWhereThatPictureReplacesAllOfIt) {
    struct Case {
        const char* what;
        Color panel;
        bool mirrored;
        Vec3 from, to;  // the sparkle's way
    };
    // The panel spans -2 to 2 and the sparkle is 0.9 wide. Moving from 0 to 0.3 it stays inside;
    // at 1.8 it already reaches 2.25, so its box also covers ground beside the panel. The faded
    // panel lets the red below show through, so a box cannot start at it even when wholly inside.
    const Case cases[] = {
        {"inside the panel", {1, 1, 1, 1}, false, {0, 0, 0}, {0.3f, 0.2f, 0}},
        {"inside a panel tinted blue", {0.2f, 0.4f, 1, 1}, false, {0, 0, 0}, {0.3f, 0.2f, 0}},
        {"across the panel's edge", {1, 1, 1, 1}, false, {1.8f, 0, 0}, {2.3f, 0.1f, 0}},
        {"out of the panel", {1, 1, 1, 1}, false, {0, 0, 0}, {4, 0, 0}},
        {"inside a faded panel", {1, 1, 1, 0.6f}, false, {0, 0, 0}, {0.3f, 0.2f, 0}},
        {"inside a mirrored panel", {1, 1, 1, 1}, true, {0, 0, 0}, {0.3f, 0.2f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TwinScenes scene;
        // The background and the red square are translucent, so starting a box from the wrong
        // layer, or blending one over its old pixels, changes the result.
        scene.wholeScene->SetBackground({0, 0.5f, 0, 0.5f});
        scene.changedScene->SetBackground({0, 0.5f, 0, 0.5f});
        scene.Sprite("square.svg", {0, 0, 0}, {3, 3}, {1, 0, 0, 0.7f}, 0);
        SpriteRenderer* panel = scene.Sprite("square.svg", {0, 0, 0}, {4, 4}, c.panel, 1);
        panel->flipX = c.mirrored;
        SpriteRenderer* sparkle =
            scene.Sprite("flower.svg", c.from, {0.9f, 0.9f}, {1, 1, 0, 0.8f}, 2);
        scene.Frame();
        // Nothing has changed since the frame before, so the next one's damage comes from the
        // sparkle alone.
        scene.Frame();
        sparkle->gameObject()->SetLocalPosition(c.to);
        sparkle->color = {1, 1, 0, 0.5f};
        scene.Frame();
        EXPECT_FALSE(scene.changedScene->LastDrawnWhole());
    }
}

TEST_F(SceneChangesTest, DrawsWholeWhenTheViewChangesOrMostOfItIsDamaged) {
    SpriteRenderer* sprite = Sprite("square.svg", {0, 0, 0}, {1, 1}, {1, 0, 0, 1});
    Frame();
    Frame();
    EXPECT_FALSE(changedScene->LastDrawnWhole()) << "nothing changed: nothing drawn";

    // Both scenes get the new colour; otherwise the comparison in Frame would fail for that reason
    // alone.
    wholeScene->SetBackground({0, 0.5f, 0, 1});
    changedScene->SetBackground({0, 0.5f, 0, 1});
    Frame();
    EXPECT_TRUE(changedScene->LastDrawnWhole()) << "the view's colour changed";

    // 20x9 units are 540x243 pixels: the full width of the view and nine tenths of its height.
    sprite->size = {20, 9};
    Frame();
    EXPECT_TRUE(changedScene->LastDrawnWhole()) << "most of the view changed";

    // Another target is another picture: what it holds is unknown.
    RenderTargetId target = changed->CreateTarget(480, 270);
    // Only this renderer changes target. Frame still works, as it reads each renderer's current
    // target and both are 480x270. The new target starts out transparent, so drawing only the
    // sprite's change would leave the rest of it empty.
    changed->SetTarget(target);
    sprite->size = {1, 1};
    Frame();
    EXPECT_TRUE(changedScene->LastDrawnWhole()) << "a new target";
}

TEST_F(SceneChangesTest, ATextChangeRedrawsTheRunsOldAndNewExtent) {
    GameObject* canvas = engine.ActiveScene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* label = engine.ActiveScene().CreateObject("Label", canvas);
    label->AddComponent<RectTransform>()->size = {300, 120};
    auto* text = label->AddComponent<Text>();
    // At size 60 this runs past the 300 wide box. The damage has to follow the extent of the drawn
    // text, since redrawing just the box would leave the ends of the old line standing.
    text->text = "A long line of words, wider than its box";
    text->fontSize = 60;
    text->color = {1, 1, 1, 1};
    Sprite("square.svg", {0, 0, 0}, {4, 1}, {1, 0, 0, 1});
    Frame();
    text->text = "Short";
    Frame();
    EXPECT_FALSE(changedScene->LastDrawnWhole());
}

TEST(DamageRegion, MergesNearBoxesKeepsFarOnesApartAndStaysInsideItsBounds) {
    DamageRegion damage({0, 0, 1000, 500});
    damage.Add({10, 10, 50, 50});
    damage.Add({20, 20, 60, 60});  // mostly over the first: one box
    damage.Add({600, 300, 640, 340});
    damage.Add({990, 490, 1100, 600});  // cut at the bounds
    damage.Add({-50, -50, -10, -10});   // outside: nothing
    ASSERT_EQ(damage.Boxes().size(), 3u);
    // The union of the first two boxes: both start points at their lowest, 10, and both end points
    // at their highest, 60.
    EXPECT_EQ(damage.Boxes()[0], (PixelBox{10, 10, 60, 60}));
    EXPECT_EQ(damage.Boxes()[2], (PixelBox{990, 490, 1000, 500}));
    // True means a box had to grow: 10 to 60 joined with 50 to 200 gives 10 to 200. The grown box
    // is found at the end of the list, so a position in Boxes() does not stay valid across a call.
    EXPECT_TRUE(damage.Swallow({50, 50, 200, 120})) << "crosses the first box's edge";
    EXPECT_EQ(damage.Boxes().back(), (PixelBox{10, 10, 200, 120}));
    // False covers two cases, a box already contained and a box that touches none. In neither does
    // the region grow, so nothing is added for the distant one, unlike with Add.
    EXPECT_FALSE(damage.Swallow({20, 20, 30, 30})) << "already inside";
    EXPECT_FALSE(damage.Swallow({300, 0, 310, 10})) << "touches no box";
}

TEST(DamageRegion, ManyScatteredBoxesMergeIntoAtMostTheLimitAndCoverEveryOne) {
    DamageRegion damage({0, 0, 1920, 1080});
    std::vector<PixelBox> added;
    for (int i = 0; i < 300; ++i) {
        // Multiplying and wrapping scatters the boxes in a repeatable way: i = 5 gives x = 1985 -
        // 1880 = 105 and y = 1055 - 1040 = 15. The largest end points are 1909 and 1069, so no box
        // is cut at the bounds and each can be looked for whole.
        int x = (i * 397) % 1880, y = (i * 211) % 1040;
        added.push_back({x, y, x + 30, y + 30});
        damage.Add(added.back());
    }
    EXPECT_LE(damage.Boxes().size(), size_t(DamageRegion::MAX_BOXES));
    for (const PixelBox& box : added) {
        bool covered = false;
        // A single box must contain the whole added one; being covered by several together does
        // not count.
        for (const PixelBox& b : damage.Boxes()) covered = covered || b.Contains(box);
        EXPECT_TRUE(covered) << box.x0 << "," << box.y0;
    }
}

// Only the art and x vary, and the fields not given keep their defaults, so two calls with the
// same arguments give equal items.
DrawItem Item(const char* art, float x) {
    return {DrawItem::Kind::Sprite, art, {x, 0, 10, 10}, {1, 1, 1, 1}};
}

TEST(CompareItems, PairsEqualItemsInOrderAndReportsTheRest) {
    using List = std::vector<DrawItem>;
    // The earlier list for all the cases. Indices in added refer to the new list and those in
    // removed to this one, so a changed item appears in both.
    const List three{Item("a", 0), Item("b", 1), Item("c", 2)};
    struct Case {
        const char* what;
        List now;
        std::vector<size_t> added, removed;
    };
    // The next two differ from "b" in one field each, the tint's alpha or the fit. Such an item
    // cannot count as equal, or its new look would not be drawn.
    DrawItem tinted = Item("b", 1);
    tinted.tint.a = 0.5f;
    DrawItem exact = Item("b", 1);
    exact.fit = RasterFit::Exact;
    const Case cases[] = {
        {"the same list", three, {}, {}},
        {"one moved", {Item("a", 0), Item("b", 5), Item("c", 2)}, {1}, {1}},
        {"one tinted", {Item("a", 0), tinted, Item("c", 2)}, {1}, {1}},
        {"one given an exact raster", {Item("a", 0), exact, Item("c", 2)}, {1}, {1}},
        {"one inserted in the middle",
         {Item("a", 0), Item("p", 9), Item("b", 1), Item("c", 2)},
         {1},
         {}},
        {"one gone", {Item("a", 0), Item("c", 2)}, {}, {1}},
        {"two swapped", {Item("b", 1), Item("a", 0), Item("c", 2)}, {1}, {0}},
        {"a twin added after its twin",
         {Item("a", 0), Item("a", 0), Item("b", 1), Item("c", 2)},
         {1},
         {}},
    };
    for (const Case& c : cases) {
        // Pairs must keep their order, since order decides what covers what. In the swapped case b
        // and c stay paired, while a is reported as removed from 0 and added at 1. For the twins
        // the first a pairs with the first, leaving the one at 1 as new.
        ItemChanges changes = CompareItems(three, c.now);
        EXPECT_EQ(changes.added, c.added) << c.what;
        EXPECT_EQ(changes.removed, c.removed) << c.what;
    }
}

}  // namespace
}  // namespace velmora
