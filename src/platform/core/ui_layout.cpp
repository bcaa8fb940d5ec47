/*
 * Works out where an object's rectangle falls on the canvas and on the screen. The screen
 * functions branch on CanvasOf: an object under a canvas is measured in reference pixels about the
 * canvas centre, with its anchor shifts added, and converted by CanvasToScreen; any other is
 * measured in world units and converted by WorldToScreen. Canvas and world y run up while screen y
 * runs down, so ScreenRect converts the upper-left corner, y plus height.
 */
#include "platform/core/ui_layout.h"

#include <cmath>

#include "platform/core/physics.h"
#include "platform/core/sprite_renderer.h"
#include "platform/core/ui.h"

namespace velmora {

const GameObject* CanvasOf(const GameObject& object) {
    // Starts at the object itself, so a canvas object is its own canvas.
    for (const GameObject* p = &object; p; p = p->Parent())
        if (p->GetComponent<Canvas>()) return p;
    return nullptr;
}

namespace {

// How far an edge of the safe area lies beyond the frame's edge on the anchor's side.
float AnchorShift(float anchor, float safeLow, float safeHigh, float frameHalf) {
    // With a half frame of 960 and a safe area from -1100 to 1050, anchor -1 shifts by -140,
    // anchor 1 by 90 and anchor 0.5 by 45.
    if (anchor < 0) return -anchor * (safeLow + frameHalf);
    return anchor * (safeHigh - frameHalf);
}

// The sum of the anchor shifts of the object and its parents up to the canvas.
Vec2 AnchorOffset(const Camera& camera, const GameObject& object, const GameObject* canvas) {
    Rect safe = camera.SafeCanvasRect();
    Vec2 offset{0, 0};
    // Positions don't include anchor shifts, so a child has to add its parents' to move with them.
    // The canvas's own anchor is left out.
    for (const GameObject* p = &object; p && p != canvas; p = p->Parent()) {
        auto* rt = p->GetComponent<RectTransform>();
        if (!rt) continue;
        offset.x += AnchorShift(rt->anchor.x, safe.x, safe.x + safe.w, Camera::REFERENCE_WIDTH / 2);
        offset.y +=
            AnchorShift(rt->anchor.y, safe.y, safe.y + safe.h, Camera::REFERENCE_HEIGHT / 2);
    }
    return offset;
}

}  // namespace

Rect CanvasRect(const Camera& camera, const GameObject& object) {
    const GameObject* canvas = CanvasOf(object);
    Vec3 centre = object.Position() - (canvas ? canvas->Position() : Vec3{});
    Vec2 shift = AnchorOffset(camera, object, canvas);
    Vec3 scale = object.LossyScale();
    Vec2 size{0, 0};
    auto* rt = object.GetComponent<RectTransform>();
    if (rt) size = rt->size;
    // A negative scale mirrors the object; the absolute value keeps its size positive.
    float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
    if (rt && rt->stretch) {
        Vec2 view = camera.ViewSize();
        // Added after scaling, so the growth is in plain reference pixels: in a view 2200 wide, a
        // width of 1920 becomes 2200.
        w += view.x - Camera::REFERENCE_WIDTH;
        h += view.y - Camera::REFERENCE_HEIGHT;
    }
    float x = centre.x + shift.x, y = centre.y + shift.y;
    return {x - w / 2, y - h / 2, w, h};
}

Rect ScreenRect(const Camera& camera, const GameObject& object) {
    if (CanvasOf(object)) {
        Rect r = CanvasRect(camera, object);
        Vec2 topLeft = camera.CanvasToScreen({r.x, r.y + r.h});
        float k = camera.PixelsPerReferencePixel();
        return {topLeft.x, topLeft.y, r.w * k, r.h * k};
    }
    Vec2 size;
    Vec3 p = object.Position();
    Vec3 s = object.LossyScale();
    // A sprite with a size set wins over a box collider. With neither, size stays zero and the
    // result is an empty rectangle at the object's position.
    if (auto* sr = object.GetComponent<SpriteRenderer>();
        sr && (sr->size.x > 0 || sr->size.y > 0)) {
        size = sr->size;
    } else if (auto* col = object.GetComponent<BoxCollider2D>()) {
        Rect box = col->WorldBox();
        Vec2 tl = camera.WorldToScreen({box.x, box.y + box.h});
        float ppu = camera.PixelsPerWorldUnit();
        return {tl.x, tl.y, box.w * ppu, box.h * ppu};
    }
    float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
    Vec2 tl = camera.WorldToScreen({p.x - w / 2, p.y + h / 2});
    float ppu = camera.PixelsPerWorldUnit();
    return {tl.x, tl.y, w * ppu, h * ppu};
}

Vec2 ScreenCentre(const Camera& camera, const GameObject& object) {
    // Here a collider of any kind comes before the sprite's size, the reverse of ScreenRect's
    // order.
    if (!CanvasOf(object))
        if (auto* col = object.GetComponent<Collider2D>()) {
            Rect box = col->WorldBox();
            return camera.WorldToScreen({box.x + box.w / 2, box.y + box.h / 2});
        }
    Rect r = ScreenRect(camera, object);
    // One side above zero is enough; only a rectangle with no extent at all falls back to the
    // position.
    if (r.w > 0 || r.h > 0) return {r.x + r.w / 2, r.y + r.h / 2};
    Vec3 p = object.Position();
    if (const GameObject* canvas = CanvasOf(object)) {
        Vec3 c = canvas->Position();
        Vec2 shift = AnchorOffset(camera, object, canvas);
        return camera.CanvasToScreen({p.x - c.x + shift.x, p.y - c.y + shift.y});
    }
    return camera.WorldToScreen({p.x, p.y});
}

}  // namespace velmora
