/*
 * Maps between screen, world and canvas coordinates through the centre of the letterboxed view:
 * ViewRect places the view, a scale derived from its height converts the units, and y is flipped
 * on the way.
 */
#include "platform/core/camera.h"

namespace velmora {

void Camera::SetScreenSize(int width, int height) {
    // A size of zero becomes 1, because ViewRect divides by the height.
    screenW = width > 0 ? width : 1;
    screenH = height > 0 ? height : 1;
}

Rect Camera::ViewRect() const {
    float aspect = REFERENCE_WIDTH / REFERENCE_HEIGHT;
    float w = static_cast<float>(screenW), h = static_cast<float>(screenH);
    // A screen of 2560 x 1080 is wider than 16:9, so the view is 1920 wide with bars of 320 left
    // and right; 1920 x 1200 gets bars of 60 above and below.
    if (w / h > aspect) {
        float vw = h * aspect;
        return {(w - vw) / 2, 0, vw, h};
    }
    float vh = w / aspect;
    return {0, (h - vh) / 2, w, vh};
}

float Camera::PixelsPerReferencePixel() const { return ViewRect().h / REFERENCE_HEIGHT; }

// With a view 1080 pixels high and size 5 this is 1080 / 10 = 108.
float Camera::PixelsPerWorldUnit() const { return ViewRect().h / (2 * orthographicSize); }

Vec2 Camera::ScreenToWorld(Vec2 s) const {
    Rect v = ViewRect();
    float ppu = PixelsPerWorldUnit();
    return {position.x + (s.x - (v.x + v.w / 2)) / ppu, position.y - (s.y - (v.y + v.h / 2)) / ppu};
}

Vec2 Camera::WorldToScreen(Vec2 w) const {
    Rect v = ViewRect();
    float ppu = PixelsPerWorldUnit();
    return {v.x + v.w / 2 + (w.x - position.x) * ppu, v.y + v.h / 2 - (w.y - position.y) * ppu};
}

Vec2 Camera::ScreenToCanvas(Vec2 s) const {
    Rect v = ViewRect();
    float k = PixelsPerReferencePixel();
    return {(s.x - (v.x + v.w / 2)) / k, -(s.y - (v.y + v.h / 2)) / k};
}

Vec2 Camera::CanvasToScreen(Vec2 c) const {
    Rect v = ViewRect();
    float k = PixelsPerReferencePixel();
    return {v.x + v.w / 2 + c.x * k, v.y + v.h / 2 - c.y * k};
}

}  // namespace velmora
