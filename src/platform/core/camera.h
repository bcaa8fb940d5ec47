#pragma once
// The orthographic main camera and the screen: converts between screen pixels, world units
// and the canvas's reference pixels.
//
// The game is laid out on a 1920x1080 frame that is always seen whole. The view widens with the
// screen up to 2.4:1 (2592x1080 reference pixels: 21:9 phones and 64:27 ultra-wide monitors) and,
// on screens narrower than 16:9, keeps the frame's width and grows in height up to 4:3 (1920x1440);
// only beyond these does the screen show bars. The frame's centre stays at the view's centre, so
// what sits inside the frame keeps its place on every screen.
#include "platform/core/math.h"

namespace velmora {

class Camera {
  public:
    static constexpr float REFERENCE_WIDTH = 1920;
    static constexpr float REFERENCE_HEIGHT = 1080;
    static constexpr float WIDEST_ASPECT = 2.4f;       // wider screens get bars left and right
    static constexpr float TALLEST_ASPECT = 4.0f / 3;  // narrower screens get bars above and below
    static constexpr float PIXELS_PER_UNIT = 100;      // sprite pixels per world unit

    Vec3 position;
    float orthographicSize = 5;  // half the frame's height in world units

    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return screenW; }
    int ScreenHeight() const { return screenH; }
    // Parts of the screen that a notch or rounded corners hide, in screen pixels; anchored
    // user-interface elements keep inside what is left. Takes effect at once.
    void SetSafeInsets(float left, float top, float right, float bottom);

    // The visible view's size in reference pixels (1920x1080 up to 2592x1080 or 1920x1440).
    Vec2 ViewSize() const;
    // The visible view inside the screen, in screen pixels (x, y top-left, y down); the rest of
    // the screen is bars.
    Rect ViewRect() const;
    // The part of the view that anchored elements keep to, in reference pixels about the
    // frame's centre (x, y: lower-left, y up): the view less the safe insets.
    Rect SafeCanvasRect() const;
    // Screen pixels (y down) to world units (y up) and back.
    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec2 world) const;
    // Screen pixels to canvas reference pixels (origin at the centre, y up) and back.
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
    // Screen pixels per world unit and per reference pixel.
    float PixelsPerWorldUnit() const;
    float PixelsPerReferencePixel() const;

  private:
    Vec2 ViewCentre() const;

    int screenW = 1920;
    int screenH = 1080;
    float insetLeft = 0, insetTop = 0, insetRight = 0, insetBottom = 0;
};

}  // namespace velmora
