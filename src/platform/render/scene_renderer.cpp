#include "platform/render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "platform/anim/particle_system.h"
#include "platform/core/engine.h"
#include "platform/core/sprite_renderer.h"
#include "platform/core/ui.h"
#include "platform/core/ui_layout.h"

namespace velmora {
namespace {

// A world sprite, a particle system or a whole canvas, in the order they are drawn.
enum class GroupKind { Sprite, Particles, Canvas };

struct DrawGroup {
    int layer;
    int order;
    int hierarchyIndex;
    GameObject* object;
    GroupKind kind;
};

constexpr float DISABLED_SHADE = 0.78f;

Rgba ToRgba(Color c, float alphaFactor = 1) { return {c.r, c.g, c.b, c.a * alphaFactor}; }

PixelRect ToPixels(Rect r) { return {r.x, r.y, r.w, r.h}; }

std::vector<DrawGroup> CollectGroups(Engine& engine, bool includeUi) {
    std::vector<DrawGroup> groups;
    int index = 0;
    engine.VisitLive([&](GameObject& o) {
        ++index;
        if (auto* canvas = o.GetComponent<Canvas>(); canvas && includeUi && canvas->Enabled()) {
            groups.push_back({engine.SortingLayerIndex(canvas->sortingLayer), canvas->sortingOrder,
                              index, &o, GroupKind::Canvas});
        }
        auto* sprite = o.GetComponent<SpriteRenderer>();
        if (sprite && sprite->Enabled() && !sprite->sprite.empty() && !CanvasOf(o)) {
            groups.push_back({engine.SortingLayerIndex(sprite->sortingLayer), sprite->sortingOrder,
                              index, &o, GroupKind::Sprite});
        }
        auto* particles = o.GetComponent<ParticleSystem>();
        if (particles && particles->Enabled() && !particles->material.empty() &&
            !particles->Particles().empty()) {
            groups.push_back({engine.SortingLayerIndex(particles->sortingLayer),
                              particles->sortingOrder, index, &o, GroupKind::Particles});
        }
    });
    std::sort(groups.begin(), groups.end(), [](const DrawGroup& a, const DrawGroup& b) {
        return std::tie(a.layer, a.order, a.hierarchyIndex) <
               std::tie(b.layer, b.order, b.hierarchyIndex);
    });
    return groups;
}

// The largest rectangle of the picture's shape that fits in rect, centred.
PixelRect FitAspect(PixelRect rect, PixelSize picture) {
    if (picture.width <= 0 || picture.height <= 0 || rect.w <= 0 || rect.h <= 0) return rect;
    float scale = std::min(rect.w / picture.width, rect.h / picture.height);
    float w = picture.width * scale, h = picture.height * scale;
    return {rect.x + (rect.w - w) / 2, rect.y + (rect.h - h) / 2, w, h};
}

FillMethod ToFillMethod(Image::FillMethod method) {
    return method == Image::FillMethod::Vertical ? FillMethod::Vertical : FillMethod::Horizontal;
}

FillOrigin ToFillOrigin(Image::FillMethod method, int origin) {
    if (method == Image::FillMethod::Vertical) {
        return origin == 1 ? FillOrigin::Top : FillOrigin::Bottom;
    }
    return origin == 1 ? FillOrigin::Right : FillOrigin::Left;
}

TextAlign ToTextAlign(Text::Align align) {
    switch (align) {
        case Text::Align::Left:
            return TextAlign::Left;
        case Text::Align::Center:
            return TextAlign::Center;
        case Text::Align::Right:
            return TextAlign::Right;
    }
    return TextAlign::Center;
}

}  // namespace

void SceneRenderer::Render(Engine& engine, bool includeUi) {
    drawCount = 0;
    const Camera& camera = engine.MainCamera();
    // Whole pixels, so the bars have crisp edges and are the same on both sides.
    Rect v = camera.ViewRect();
    PixelRect view{std::round(v.x), std::round(v.y), std::round(v.w), std::round(v.h)};
    renderer.BeginFrame({0, 0, 0, 1});
    renderer.DrawRect(view, background);
    renderer.SetClip(view);
    for (const DrawGroup& group : CollectGroups(engine, includeUi)) {
        switch (group.kind) {
            case GroupKind::Canvas:
                DrawCanvas(engine, *group.object);
                break;
            case GroupKind::Sprite:
                DrawWorldSprite(engine, *group.object);
                break;
            case GroupKind::Particles:
                DrawParticles(engine, *group.object);
                break;
        }
    }
    renderer.SetClip(std::nullopt);
}

void SceneRenderer::ServeAlphaHitTests(Engine& engine) {
    engine.Ui().SetAlphaSampler([this](const std::string& sprite, float u, float v) {
        return renderer.PictureAlphaAt(sprite, u, v);
    });
}

void SceneRenderer::DrawWorldSprite(Engine& engine, GameObject& object) {
    auto* sprite = object.GetComponent<SpriteRenderer>();
    Vec2 size = sprite->size;
    if (size.x <= 0 && size.y <= 0) {
        // Broken art has no size of its own; one unit square keeps its placeholder in sight.
        auto own = renderer.PictureSize(sprite->sprite);
        size =
            own ? Vec2{own->width / Camera::PIXELS_PER_UNIT, own->height / Camera::PIXELS_PER_UNIT}
                : Vec2{1, 1};
    }
    const Camera& camera = engine.MainCamera();
    Vec3 position = object.Position();
    Vec3 scale = object.LossyScale();
    float ppu = camera.PixelsPerWorldUnit();
    float w = size.x * std::fabs(scale.x) * ppu, h = size.y * std::fabs(scale.y) * ppu;
    Vec2 centre = camera.WorldToScreen({position.x, position.y});
    // A negative scale mirrors the sprite, as does its own flip.
    bool flip = sprite->flipX != (scale.x < 0);
    renderer.DrawSprite(sprite->sprite, {centre.x - w / 2, centre.y - h / 2, w, h},
                        ToRgba(sprite->color), flip);
    ++drawCount;
}

// Each live particle is its system's material, sized and tinted as the particle is now.
void SceneRenderer::DrawParticles(Engine& engine, GameObject& object) {
    auto* particles = object.GetComponent<ParticleSystem>();
    const Camera& camera = engine.MainCamera();
    float ppu = camera.PixelsPerWorldUnit();
    for (const Particle& p : particles->Particles()) {
        Vec3 world = particles->WorldPosition(p);
        Vec2 centre = camera.WorldToScreen({world.x, world.y});
        float side = p.size * ppu;
        renderer.DrawSprite(particles->material,
                            {centre.x - side / 2, centre.y - side / 2, side, side}, ToRgba(p.color),
                            false);
        ++drawCount;
    }
}

void SceneRenderer::DrawCanvas(Engine& engine, GameObject& canvas) {
    canvas.Visit([&](GameObject& o) {
        // A canvas nested inside this one is drawn as its own group.
        if (o.ActiveInHierarchy() && CanvasOf(o) == &canvas) DrawUiElement(engine, o);
    });
}

void SceneRenderer::DrawUiElement(Engine& engine, GameObject& object) {
    const Camera& camera = engine.MainCamera();
    auto* image = object.GetComponent<Image>();
    auto* text = object.GetComponent<Text>();
    if (!(image && image->Enabled()) && !(text && text->Enabled())) return;
    PixelRect rect = ToPixels(ScreenRect(camera, object));
    if (image && image->Enabled()) {
        Rgba tint = ToRgba(image->color, image->FadeAlpha());
        // A button that cannot be pressed yet is drawn greyed and half transparent.
        if (auto* button = object.GetComponent<Button>(); button && !button->interactable)
            tint = {tint.r * DISABLED_SHADE, tint.g * DISABLED_SHADE, tint.b * DISABLED_SHADE,
                    tint.a * 0.5f};
        if (image->sprite.empty()) {
            renderer.DrawRect(rect, tint);
        } else if (image->type == Image::Type::Filled) {
            renderer.DrawFilled(image->sprite, rect, tint, image->FillAmount(),
                                ToFillMethod(image->fillMethod),
                                ToFillOrigin(image->fillMethod, image->fillOrigin));
        } else {
            PixelRect dst = rect;
            if (image->preserveAspect) {
                auto own = renderer.PictureSize(image->sprite);
                if (own) dst = FitAspect(rect, *own);
            }
            renderer.DrawSprite(image->sprite, dst, tint, object.LossyScale().x < 0);
        }
        ++drawCount;
    }
    if (text && text->Enabled() && !text->text.empty()) {
        TextStyle style;
        style.sizePx =
            text->fontSize * camera.PixelsPerReferencePixel() * std::fabs(object.LossyScale().y);
        style.color = ToRgba(text->color);
        style.align = ToTextAlign(text->alignment);
        style.verticalAlign = TextVerticalAlign::Middle;
        style.wrap = true;
        renderer.DrawText(text->text, rect, style);
        ++drawCount;
    }
}

}  // namespace velmora
