/*
 * Checks how the camera fits the 1920x1080 reference frame to screens of many shapes, and how
 * canvas elements follow the view. The camera tests set a screen size and compare the view, the
 * safe area and the conversions between world, canvas and screen. The layout tests build a small
 * canvas in an engine of their own and read back where its elements land on the screen. Sizes are
 * in screen pixels or in reference pixels, and the scale between the two ties the expected numbers
 * together.
 */
#include "platform/core/camera.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/ui.h"
#include "platform/core/ui_layout.h"

namespace velmora {
namespace {

// One screen and the view expected on it. The view's shape is held between 4:3 and 2.4:1: a
// 2880x1080 screen shows 1080 * 2.4 = 2592 px of width and leaves bars of 144 px at each side. A
// 400x400 screen shows 400x300 with bars of 50 px, and at 400 / 1920 screen px per reference px
// that is a view of 1920x1440.
struct ViewCase {
    const char* name;
    int width, height;
    Rect view;      // on the screen, in pixels
    Vec2 viewSize;  // in reference pixels
};

// Phones' wide screens, the desktop, laptops and tablets, and shapes beyond the widest and the
// tallest view.
const ViewCase VIEW_CASES[] = {
    {"desktop 16:9", 1920, 1080, {0, 0, 1920, 1080}, {1920, 1080}},
    {"phone 19.5:9", 2340, 1080, {0, 0, 2340, 1080}, {2340, 1080}},
    {"ultra-wide 64:27", 2560, 1080, {0, 0, 2560, 1080}, {2560, 1080}},
    {"widest 2.4:1", 2592, 1080, {0, 0, 2592, 1080}, {2592, 1080}},
    {"beyond 2.4:1", 2880, 1080, {144, 0, 2592, 1080}, {2592, 1080}},
    {"laptop 16:10", 1280, 800, {0, 0, 1280, 800}, {1920, 1200}},
    {"tablet 4:3", 1600, 1200, {0, 0, 1600, 1200}, {1920, 1440}},
    {"square beyond 4:3", 400, 400, {0, 50, 400, 300}, {1920, 1440}},
};

TEST(Camera, TheViewWidensAndGrowsWithTheScreenWithBarsOnlyBeyond) {
    for (const ViewCase& c : VIEW_CASES) {
        SCOPED_TRACE(c.name);
        Camera camera;
        camera.SetScreenSize(c.width, c.height);
        Rect v = camera.ViewRect();
        EXPECT_NEAR(v.x, c.view.x, 0.5f);
        EXPECT_NEAR(v.y, c.view.y, 0.5f);
        EXPECT_NEAR(v.w, c.view.w, 0.5f);
        EXPECT_NEAR(v.h, c.view.h, 0.5f);
        EXPECT_NEAR(camera.ViewSize().x, c.viewSize.x, 0.5f);
        EXPECT_NEAR(camera.ViewSize().y, c.viewSize.y, 0.5f);
        // The 1920x1080 frame is seen whole, centred, at one scale for the world and the canvas.
        float k = camera.PixelsPerReferencePixel();
        // The frame's top-left corner, as the canvas has its origin in the centre and y pointing
        // up. If it lies within the view, the frame is not cut off there.
        Vec2 corner = camera.CanvasToScreen({-960, 540});
        EXPECT_GE(corner.x, v.x - 0.5f);
        EXPECT_GE(corner.y, v.y - 0.5f);
        // One world unit is 108 reference pixels, so the 1080 of the frame's height are 10 units.
        EXPECT_NEAR(camera.PixelsPerWorldUnit(), k * 108, 0.01f);
        Vec2 world = camera.ScreenToWorld(camera.WorldToScreen({3.5f, -2}));
        EXPECT_NEAR(world.x, 3.5f, 1e-3f);
        EXPECT_NEAR(world.y, -2, 1e-3f);
    }
}

TEST(Camera, SafeInsetsCountOnlyWhereTheyReachIntoTheView) {
    Camera camera;
    // 2.4 * 1080 = 2592 px of view, which leaves 40 px for the two bars.
    camera.SetScreenSize(2632, 1080);  // 20 px bars left and right
    camera.SetSafeInsets(120, 0, 10, 0);
    Rect safe = camera.SafeCanvasRect();
    EXPECT_NEAR(safe.x, -1296 + 100, 0.5f) << "the notch's 120 px less the 20 px bar";
    EXPECT_NEAR(safe.x + safe.w, 1296, 0.5f) << "a 10 px inset lies inside the bar";
    EXPECT_NEAR(safe.y, -540, 0.5f);
    EXPECT_NEAR(safe.h, 1080, 0.5f);
}

// An element's centre on the screen, for an anchor, on a screen of the given size.
Vec2 AnchoredCentre(Vec2 anchor, Vec2 position, int width, int height, bool stretch = false,
                    Rect* rect = nullptr) {
    Engine engine;
    engine.MainCamera().SetScreenSize(width, height);
    GameObject* canvas = engine.ActiveScene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = engine.ActiveScene().CreateObject("Panel", canvas);
    auto* rt = panel->AddComponent<RectTransform>();
    rt->size = {100, 100};
    rt->anchor = anchor;
    rt->stretch = stretch;
    panel->SetLocalPosition({position.x, position.y, 0});
    GameObject* child = engine.ActiveScene().CreateObject("Child", panel);
    // The child has no offset of its own, so its centre is the panel's centre, and reading it
    // shows that an anchored parent carries its children along.
    child->AddComponent<RectTransform>()->size = {10, 10};
    if (rect) *rect = ScreenRect(engine.MainCamera(), *panel);
    return ScreenCentre(engine.MainCamera(), *child);
}

TEST(UiLayout, AnchoredElementsKeepTheirDistanceToTheirEdgeOfTheView) {
    // A button 100 px in from the frame's top-left corner stays 100 px from the view's corner.
    Vec2 topLeft{-1, 1};
    Vec2 atFrame = AnchoredCentre(topLeft, {-860, 440}, 1920, 1080);
    EXPECT_NEAR(atFrame.x, 100, 0.5f);
    EXPECT_NEAR(atFrame.y, 100, 0.5f);
    // The view is 600 reference px wider than the frame, so the anchor moves the panel 300 to the
    // left, from -860 to -1160. The view's left edge is at -1260, which leaves 100.
    Vec2 wide = AnchoredCentre(topLeft, {-860, 440}, 2520, 1080);
    EXPECT_NEAR(wide.x, 100, 0.5f) << "the child moves with its anchored parent";
    EXPECT_NEAR(wide.y, 100, 0.5f);
    // At 4:3 the view grows in height instead, to 1920x1440, and the panel moves up by 180.
    Vec2 tall = AnchoredCentre(topLeft, {-860, 440}, 1440, 1080);
    EXPECT_NEAR(tall.x, 75, 0.5f) << "100 reference px at 0.75 screen px each";
    EXPECT_NEAR(tall.y, 75, 0.5f);
    // Without the shift of 300 the distance is 1260 - 860 = 400.
    Vec2 centred = AnchoredCentre({0, 0}, {-860, 440}, 2520, 1080);
    EXPECT_NEAR(centred.x, 400, 0.5f) << "an element without an anchor keeps to the frame";
}

TEST(UiLayout, AStretchedElementCoversTheWholeView) {
    Rect r;
    AnchoredCentre({0, 0}, {0, 0}, 1600, 1200, true, &r);
    // Stretching adds to the element's size what the view has beyond the frame: nothing in width
    // and 1440 - 1080 = 360 in height. At 1600 / 1920 screen px each, 100x460 comes to about
    // 83x383.
    EXPECT_NEAR(r.w, (100 + 0) * 1600.0f / 1920, 0.5f);
    EXPECT_NEAR(r.h, (100 + 360) * 1600.0f / 1920, 0.5f);
}

}  // namespace
}  // namespace velmora
