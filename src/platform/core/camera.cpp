/*
 * Fits the game's view into a screen of any shape and converts points between screen, world and
 * canvas. ViewSize picks the view from the screen's aspect, ViewRect centres it in screen pixels,
 * and both scales and all four conversions derive from these two. Nothing is cached, so a new
 * screen size, inset, position or orthographic size counts from the next call.
 */
#include "platform/core/camera.h"

#include <algorithm>

namespace velmora {

void Camera::SetScreenSize(int width, int height) {
    // At least 1 each way, or the aspect in ViewSize could divide by zero.
    screenW = width > 0 ? width : 1;
    screenH = height > 0 ? height : 1;
}

void Camera::SetSafeInsets(float left, float top, float right, float bottom) {
    insetLeft = std::max(0.0f, left);
    insetTop = std::max(0.0f, top);
    insetRight = std::max(0.0f, right);
    insetBottom = std::max(0.0f, bottom);
}

Vec2 Camera::ViewSize() const {
    float aspect = static_cast<float>(screenW) / static_cast<float>(screenH);
    if (aspect >= REFERENCE_WIDTH / REFERENCE_HEIGHT)
        return {REFERENCE_HEIGHT * std::min(aspect, WIDEST_ASPECT), REFERENCE_HEIGHT};
    // A 1080-high view on a tablet would cut the tools near the frame's sides: grow in height.
    return {REFERENCE_WIDTH, REFERENCE_WIDTH / std::max(aspect, TALLEST_ASPECT)};
}

Rect Camera::ViewRect() const {
    Vec2 view = ViewSize();
    float w = static_cast<float>(screenW), h = static_cast<float>(screenH);
    // The smaller ratio fits the view whole: a 3000x1000 screen has a 2592x1080 view, k is
    // 1000/1080, and the 2400 pixel wide view leaves bars of 300 on both sides.
    float k = std::min(w / view.x, h / view.y);
    float vw = view.x * k, vh = view.y * k;
    return {(w - vw) / 2, (h - vh) / 2, vw, vh};
}

Rect Camera::SafeCanvasRect() const {
    Vec2 view = ViewSize();
    Rect screen = ViewRect();
    float k = PixelsPerReferencePixel();
    // An inset counts only where it reaches past the bars into the view.
    float left = std::max(0.0f, insetLeft - screen.x) / k;
    float right = std::max(0.0f, insetRight - (screenW - screen.x - screen.w)) / k;
    float top = std::max(0.0f, insetTop - screen.y) / k;
    float bottom = std::max(0.0f, insetBottom - (screenH - screen.y - screen.h)) / k;
    return {-view.x / 2 + left, -view.y / 2 + bottom, view.x - left - right, view.y - top - bottom};
}

float Camera::PixelsPerReferencePixel() const { return ViewRect().h / ViewSize().y; }

float Camera::PixelsPerWorldUnit() const {
    // Uses the frame's height, not the view's, so a view grown taller shows more world at the same
    // scale. At size 5 a unit is 108 reference pixels.
    return PixelsPerReferencePixel() * REFERENCE_HEIGHT / (2 * orthographicSize);
}

Vec2 Camera::ViewCentre() const {
    Rect v = ViewRect();
    return {v.x + v.w / 2, v.y + v.h / 2};
}

Vec2 Camera::ScreenToWorld(Vec2 s) const {
    Vec2 c = ViewCentre();
    float ppu = PixelsPerWorldUnit();
    return {position.x + (s.x - c.x) / ppu, position.y - (s.y - c.y) / ppu};
}

Vec2 Camera::WorldToScreen(Vec2 w) const {
    Vec2 c = ViewCentre();
    float ppu = PixelsPerWorldUnit();
    return {c.x + (w.x - position.x) * ppu, c.y - (w.y - position.y) * ppu};
}

Vec2 Camera::ScreenToCanvas(Vec2 s) const {
    Vec2 c = ViewCentre();
    float k = PixelsPerReferencePixel();
    return {(s.x - c.x) / k, -(s.y - c.y) / k};
}

Vec2 Camera::CanvasToScreen(Vec2 v) const {
    Vec2 c = ViewCentre();
    float k = PixelsPerReferencePixel();
    return {c.x + v.x * k, c.y - v.y * k};
}

}  // namespace velmora
