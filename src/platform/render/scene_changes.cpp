// Drawing only what changed since the last frame on the same target (SceneRenderer::DrawChanges).
#include <cmath>

#include "platform/render/scene_renderer.h"

namespace velmora {
namespace {

// Beyond this share of the view, redrawing the damaged boxes item by item costs about what the
// whole frame costs, so the whole frame is drawn.
constexpr double FULL_REDRAW_SHARE = 0.5;

PixelBox WholePixels(PixelRect r) {
    return {int(std::lround(r.x)), int(std::lround(r.y)), int(std::lround(r.x + r.w)),
            int(std::lround(r.y + r.h))};
}

}  // namespace

std::vector<SceneRenderer::Place> SceneRenderer::PlacesOfItems() {
    PixelBox view = WholePixels(viewport);
    // A pixel of margin: a backend may let a picture's edge bleed into the next pixel.
    auto inView = [&view](PixelRect r) {
        return PixelBox::Covering(r).Grown(1).Intersection(view);
    };
    std::vector<Place> places;
    places.reserve(items.size());
    for (const Item& item : items) {
        PixelBox whole = inView(Renderer::Snapped(item.rect));
        switch (item.kind) {
            case Item::Kind::Sprite: {
                PixelRect replaced =
                    renderer.ReplacedPixels(item.what, item.rect, item.tint, item.flipX, item.fit);
                places.push_back(
                    {whole, inView(renderer.SpriteInk(item.what, item.rect, item.flipX, item.fit)),
                     PixelBox::Covering(replaced).Intersection(view)});
                break;
            }
            case Item::Kind::Text: {
                auto text = renderer.TextBounds(item.what, item.rect, item.style);
                PixelBox box = text ? inView(*text) : PixelBox{};
                places.push_back({box, box});
                break;
            }
            default:
                places.push_back({whole, whole});
                break;
        }
    }
    return places;
}

void SceneRenderer::RememberDrawn(const std::vector<Place>& places) {
    std::vector<PixelBox> inks;
    inks.reserve(places.size());
    for (const Place& place : places) inks.push_back(place.ink);
    drawn = Drawn{items,
                  std::move(inks),
                  viewport,
                  background,
                  renderer.CurrentTarget(),
                  renderer.OutputWidth(),
                  renderer.OutputHeight(),
                  renderer.FontGeneration()};
}

DamageRegion SceneRenderer::Damage(const std::vector<Place>& places) {
    DamageRegion damage(WholePixels(viewport));
    ItemChanges changes = CompareItems(drawn->items, items);
    for (size_t i : changes.removed) damage.Add(drawn->inks[i]);
    for (size_t i : changes.added) damage.Add(places[i].ink);
    // What the backend cannot draw in part (a scaled copy in software) is drawn whole wherever
    // the damage touches its pixels; the grown boxes may touch more.
    std::vector<bool> exact(items.size(), false);
    for (bool grew = true; grew;) {
        grew = false;
        for (size_t i = 0; i < items.size(); ++i) {
            const Item& item = items[i];
            if (exact[i] || item.kind == Item::Kind::Rect || item.kind == Item::Kind::Text)
                continue;
            bool cut = false;
            for (const PixelBox& box : damage.Boxes())
                cut = cut || (box.Intersects(places[i].ink) && !box.Contains(places[i].whole));
            if (!cut) continue;
            // A filled image copies a part of its raster scaled onto a part of its rectangle.
            exact[i] = item.kind == Item::Kind::Sprite &&
                       renderer.ClipsExactly(item.what, item.rect, item.fit);
            if (!exact[i] && damage.Swallow(places[i].whole)) grew = true;
        }
    }
    return damage;
}

void SceneRenderer::DrawChanges() {
    bool sameTarget = drawn && drawn->target.value == renderer.CurrentTarget().value &&
                      drawn->width == renderer.OutputWidth() &&
                      drawn->height == renderer.OutputHeight();
    if (!sameTarget || !(drawn->viewport == viewport) || !(drawn->background == background) ||
        drawn->fontGeneration != renderer.FontGeneration()) {
        Draw();
        return;
    }
    std::vector<Place> places = PlacesOfItems();
    DamageRegion damage = Damage(places);
    if (double(damage.Area()) > FULL_REDRAW_SHARE * double(WholePixels(viewport).Area())) {
        Draw();
        return;
    }
    // Each box from the bottom up, as the whole frame is drawn: black, the view's colour, then
    // every item whose pixels fall in the box, in order, clipped to it. What lies below an item
    // that replaces the whole box (an opaque background) would be drawn over: it is left out.
    for (const PixelBox& box : damage.Boxes()) {
        renderer.SetClip(box.ToRect());
        size_t first = items.size();
        while (first > 0 && !places[first - 1].replaced.Contains(box)) --first;
        if (first == 0) {
            if (background.a < 1) renderer.DrawRect(box.ToRect(), {0, 0, 0, 1});
            renderer.DrawRect(viewport, background);
        } else {
            --first;
        }
        for (size_t i = first; i < items.size(); ++i)
            if (places[i].ink.Intersects(box)) DrawOne(items[i]);
    }
    renderer.SetClip(std::nullopt);
    RememberDrawn(places);
    drawnWhole = false;
}

}  // namespace velmora
