#include "platform/render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

#include "platform/anim/particle_system.h"
#include "platform/core/engine.h"
#include "platform/core/sprite_renderer.h"
#include "platform/core/ui.h"
#include "platform/core/ui_layout.h"
#include "platform/core/words.h"

namespace velmora {

// A world sprite, a particle system or a whole canvas, in the order they are drawn.
enum class GroupKind { Sprite, Particles, Canvas };

// One entry of the sorted draw list. The first three fields are the sort key, most important
// first: layer 0 with order 5 is drawn before layer 1 with order -3. The object pointer is
// borrowed from the engine and is used only while Render runs through the list.
struct DrawGroup {
    int layer;
    int order;
    int hierarchyIndex;
    GameObject* object;
    GroupKind kind;
};

namespace {

// Multiplies red, green and blue of a disabled button's image; its alpha is halved separately.
constexpr float DISABLED_SHADE = 0.78f;

Rgba ToRgba(Color c, float alphaFactor = 1) { return {c.r, c.g, c.b, c.a * alphaFactor}; }

PixelRect ToPixels(Rect r) { return {r.x, r.y, r.w, r.h}; }

using ObjectWalk = std::function<void(const std::function<void(GameObject&)>&)>;

// walk visits the objects active in the hierarchy, in hierarchy order.
std::vector<DrawGroup> CollectGroups(Engine& engine, bool includeUi, const ObjectWalk& walk) {
    std::vector<DrawGroup> groups;
    int index = 0;
    walk([&](GameObject& o) {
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
    // An empty side would lead to a division by zero or a meaningless scale, so the rectangle is
    // returned as it came.
    if (picture.width <= 0 || picture.height <= 0 || rect.w <= 0 || rect.h <= 0) return rect;
    // The tighter axis decides: a 50 x 50 picture in a 200 x 100 rectangle gets min(4, 2) = 2, so
    // it becomes 100 x 100 with 50 pixels free on the left and right.
    float scale = std::min(rect.w / picture.width, rect.h / picture.height);
    float w = picture.width * scale, h = picture.height * scale;
    return {rect.x + (rect.w - w) / 2, rect.y + (rect.h - h) / 2, w, h};
}

FillMethod ToFillMethod(Image::FillMethod method) {
    return method == Image::FillMethod::Vertical ? FillMethod::Vertical : FillMethod::Horizontal;
}

// The meaning of origin depends on the method: 1 is the top or the right edge, and other values
// fall back to the bottom or the left.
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
    // Reached only by a value outside the enumerators, which is centred.
    return TextAlign::Center;
}

}  // namespace

void SceneRenderer::Render(Engine& engine, bool includeUi) {
    Prepare(engine, includeUi);
    Draw();
}

uint64_t SceneRenderer::Prepare(Engine& engine, bool includeUi) {
    items.clear();
    if (const Words* words = engine.Service<Words>()) renderer.UseFont(words->Font());
    const Camera& camera = engine.MainCamera();
    // Whole pixels, so the bars have crisp edges and are the same on both sides.
    Rect v = camera.ViewRect();
    viewport = {std::round(v.x), std::round(v.y), std::round(v.w), std::round(v.h)};
    AddGroups(engine, CollectGroups(engine, includeUi,
                                    [&engine](const auto& visit) { engine.VisitLive(visit); }));
    steadySizes.EndFrame();
    return Fingerprint();
}

void SceneRenderer::PrefetchArt(Engine& engine, const Scene& scene, bool alsoNextScenes) {
    // The list and the size history are the live frame's; the scene's are made aside.
    std::vector<Item> live = std::move(items);
    items.clear();
    SteadySizes liveSizes = std::move(steadySizes);
    // Objects still inactive count too: a level's tools appear in its first seconds, where
    // they were built.
    listingEverything = true;
    ListArt(engine, scene);
    // A direct load switches at the end of the frame that asks for it, so the art of the
    // scenes it can reach is made now, while this one plays, in the scene's own order after
    // its art; the first is drawn in the first frames, the others wait.
    if (alsoNextScenes) {
        for (const std::string& next : engine.Scenes().LeadsFrom(scene.BuildIndex()))
            if (std::unique_ptr<Scene> aside = engine.Scenes().BuildAside(next))
                ListArt(engine, *aside);
    }
    listingEverything = false;
    // A sprite first drawn at a steady size is rasterised exactly: that raster is made now.
    renderer.Svgs().BeginPrefetchWave();
    for (const Item& item : items)
        if (item.kind == Item::Kind::Sprite || item.kind == Item::Kind::Filled)
            renderer.PrefetchSprite(item.what, item.rect);
    items = std::move(live);
    steadySizes = std::move(liveSizes);
}

void SceneRenderer::ListArt(Engine& engine, const Scene& scene) {
    steadySizes = {};
    AddGroups(engine, CollectGroups(engine, true, [&scene](const auto& visit) {
                  for (const auto& root : scene.Roots()) root->Visit(visit);
              }));
}

void SceneRenderer::AddGroups(Engine& engine, const std::vector<DrawGroup>& groups) {
    for (const DrawGroup& group : groups) {
        switch (group.kind) {
            case GroupKind::Canvas:
                AddCanvas(engine, *group.object);
                break;
            case GroupKind::Sprite:
                AddWorldSprite(engine, *group.object);
                break;
            case GroupKind::Particles:
                AddParticles(engine, *group.object);
                break;
        }
    }
}

void SceneRenderer::Draw() {
    renderer.BeginFrame({0, 0, 0, 1});
    renderer.DrawRect(viewport, background);
    renderer.SetClip(viewport);
    for (const Item& item : items) DrawOne(item);
    renderer.SetClip(std::nullopt);
    RememberDrawn(PlacesOfItems());
    drawnWhole = true;
}

bool SceneRenderer::ArtReady() const {
    return std::all_of(items.begin(), items.end(), [this](const Item& item) {
        bool art = item.kind == Item::Kind::Sprite || item.kind == Item::Kind::Filled;
        return !art || renderer.SpriteReady(item.what, item.rect, item.fit);
    });
}

void SceneRenderer::DrawOne(const Item& item) {
    switch (item.kind) {
        case Item::Kind::Sprite:
            renderer.DrawSprite(item.what, item.rect, item.tint, item.flipX, item.fit);
            break;
        case Item::Kind::Filled:
            renderer.DrawFilled(item.what, item.rect, item.tint, item.fillAmount, item.method,
                                item.origin, item.fit);
            break;
        case Item::Kind::Rect:
            renderer.DrawRect(item.rect, item.tint);
            break;
        case Item::Kind::Text:
            renderer.DrawText(item.what, item.rect, item.style);
            break;
    }
}

uint64_t SceneRenderer::Fingerprint() const {
    // The view and every item's hash.
    Fnv1a print;
    float view[] = {viewport.x,   viewport.y,   viewport.w,
                    viewport.h,   background.r, background.g,
                    background.b, background.a, float(renderer.FontGeneration())};
    print.Mix(view, sizeof view);
    for (const Item& item : items) {
        uint64_t hash = HashOf(item);
        print.Mix(&hash, sizeof hash);
    }
    return print.value;
}

// The sampler captures this object by pointer, so it must not be called once this object is gone.
void SceneRenderer::ServeAlphaHitTests(Engine& engine) {
    engine.Ui().SetAlphaSampler([this](const std::string& sprite, float u, float v) {
        return renderer.PictureAlphaAt(sprite, u, v);
    });
}

void SceneRenderer::AddWorldSprite(Engine& engine, GameObject& object) {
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
    Item item{Item::Kind::Sprite,
              sprite->sprite,
              {centre.x - w / 2, centre.y - h / 2, w, h},
              ToRgba(sprite->color)};
    // A negative scale mirrors the sprite, as does its own flip.
    item.flipX = sprite->flipX != (scale.x < 0);
    item.fit = steadySizes.Fit(&object, w, h);
    items.push_back(std::move(item));
}

// Each live particle is its system's material, sized and tinted as the particle is now; their
// sizes animate, so they keep stepped rasters.
void SceneRenderer::AddParticles(Engine& engine, GameObject& object) {
    auto* particles = object.GetComponent<ParticleSystem>();
    const Camera& camera = engine.MainCamera();
    float ppu = camera.PixelsPerWorldUnit();
    for (const Particle& p : particles->Particles()) {
        Vec3 world = particles->WorldPosition(p);
        Vec2 centre = camera.WorldToScreen({world.x, world.y});
        float side = p.size * ppu;
        items.push_back({Item::Kind::Sprite,
                         particles->material,
                         {centre.x - side / 2, centre.y - side / 2, side, side},
                         ToRgba(p.color)});
    }
}

void SceneRenderer::AddCanvas(Engine& engine, GameObject& canvas) {
    canvas.Visit([&](GameObject& o) {
        // A canvas nested inside this one is drawn as its own group.
        if ((listingEverything || o.ActiveInHierarchy()) && CanvasOf(o) == &canvas)
            AddUiElement(engine, o);
    });
}

void SceneRenderer::AddUiElement(Engine& engine, GameObject& object) {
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
        Item item{Item::Kind::Sprite, image->sprite, rect, tint};
        if (image->sprite.empty()) {
            item.kind = Item::Kind::Rect;
        } else if (image->type == Image::Type::Filled) {
            item.kind = Item::Kind::Filled;
            item.fillAmount = image->FillAmount();
            item.method = ToFillMethod(image->fillMethod);
            item.origin = ToFillOrigin(image->fillMethod, image->fillOrigin);
        } else {
            if (image->preserveAspect) {
                auto own = renderer.PictureSize(image->sprite);
                if (own) item.rect = FitAspect(rect, *own);
            }
            item.flipX = object.LossyScale().x < 0;
        }
        item.fit = steadySizes.Fit(image, item.rect.w, item.rect.h);
        items.push_back(std::move(item));
    }
    if (text && text->Enabled() && !text->text.empty()) {
        Item item{Item::Kind::Text, text->text, rect};
        item.style.sizePx =
            text->fontSize * camera.PixelsPerReferencePixel() * std::fabs(object.LossyScale().y);
        item.style.color = ToRgba(text->color);
        item.style.align = ToTextAlign(text->alignment);
        item.style.verticalAlign = TextVerticalAlign::Middle;
        item.style.wrap = true;
        items.push_back(std::move(item));
    }
}

}  // namespace velmora
