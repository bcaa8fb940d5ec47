/*
 * Works out where an object is drawn from its position, its lossy scale and a size taken from a
 * RectTransform, sprite or collider. CanvasOf picks the path: objects under a canvas go through
 * CanvasRect and the camera's canvas conversion, the others through its world conversion.
 * ScreenCentre builds on these and falls back to the bare position when there is no size.
 */
#include "platform/core/ui_layout.h"

#include <cmath>

#include "platform/core/physics.h"
#include "platform/core/sprite_renderer.h"
#include "platform/core/ui.h"

namespace velmora {

// The search starts at the object itself, so a canvas object is its own canvas; with nested
// canvases the nearest one wins.
const GameObject* CanvasOf(const GameObject& object) {
    for (const GameObject* p = &object; p; p = p->Parent())
        if (p->GetComponent<Canvas>()) return p;
    return nullptr;
}

Rect CanvasRect(const GameObject& object) {
    const GameObject* canvas = CanvasOf(object);
    Vec3 centre = object.Position() - (canvas ? canvas->Position() : Vec3{});
    Vec3 scale = object.LossyScale();
    Vec2 size{0, 0};
    if (auto* rt = object.GetComponent<RectTransform>()) size = rt->size;
    // A mirrored object has a negative scale; the absolute value keeps its size positive. With
    // centre x 10, size 40 and scale -0.5, w is 20 and the left edge is 0.
    float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
    return {centre.x - w / 2, centre.y - h / 2, w, h};
}

Rect ScreenRect(const Camera& camera, const GameObject& object) {
    if (CanvasOf(object)) {
        Rect r = CanvasRect(object);
        // Canvas y points up and screen y points down, so the upper edge, y + h, gives the
        // top-left corner.
        Vec2 topLeft = camera.CanvasToScreen({r.x, r.y + r.h});
        float k = camera.PixelsPerReferencePixel();
        return {topLeft.x, topLeft.y, r.w * k, r.h * k};
    }
    Vec2 size;
    Vec3 p = object.Position();
    Vec3 s = object.LossyScale();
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
    if (!CanvasOf(object))
        if (auto* col = object.GetComponent<Collider2D>()) {
            Rect box = col->WorldBox();
            return camera.WorldToScreen({box.x + box.w / 2, box.y + box.h / 2});
        }
    Rect r = ScreenRect(camera, object);
    if (r.w > 0 || r.h > 0) return {r.x + r.w / 2, r.y + r.h / 2};
    Vec3 p = object.Position();
    if (const GameObject* canvas = CanvasOf(object)) {
        Vec3 c = canvas->Position();
        return camera.CanvasToScreen({p.x - c.x, p.y - c.y});
    }
    return camera.WorldToScreen({p.x, p.y});
}

}  // namespace velmora
