#pragma once
// The orthographic main camera and the screen: converts between screen pixels, world units
// and the canvas's reference pixels. The game's view is 16:9, letterboxed into the screen.
#include "platform/core/math.h"

namespace velmora {

class Camera {
  public:
    static constexpr float REFERENCE_WIDTH = 1920;
    static constexpr float REFERENCE_HEIGHT = 1080;
    static constexpr float PIXELS_PER_UNIT = 100;  // sprite pixels per world unit

    Vec3 position;
    float orthographicSize = 5;  // half the view height in world units

    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return screenW; }
    int ScreenHeight() const { return screenH; }
    // The 16:9 view inside the screen, in screen pixels (x, y top-left, y down).
    Rect ViewRect() const;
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
    int screenW = 1920;
    int screenH = 1080;
};

}  // namespace velmora
