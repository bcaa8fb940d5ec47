/*
 * Turns the scene entries of sprites and box colliders into components and settles the sizes that
 * entries leave out. A reader checks the entry's keys, adds its component, then fills the fields
 * one after another, gathering faults rather than stopping at the first. Sizes take two passes:
 * the collider and rectangle readers leave a zero size where the entry gives no usable one, and
 * FinishBuiltinComponents must run after them to replace it. ReadSize and ReadSprite also serve
 * the user-interface readers; both leave their output untouched when they return false.
 */
#include "platform/content/builtin_readers.h"

#include <algorithm>
#include <cmath>

#include "platform/core/camera.h"
#include "platform/core/physics.h"
#include "platform/core/sprite_renderer.h"
#include "platform/core/ui.h"

namespace velmora {
namespace {

// A size left out of the file until the object's other components tell it.
constexpr Vec2 UNSET_SIZE{0, 0};
constexpr Vec2 DEFAULT_COLLIDER_SIZE{1, 1};
constexpr Vec2 DEFAULT_RECT_SIZE{100, 100};
// A sprite at most this many view heights across (the view is 10 world units high): one drawn
// far past the screen costs a frame seconds to scale and clip.
constexpr float MAX_SPRITE_VIEWS = 4;
constexpr float VIEW_HEIGHT_UNITS = 10;

// A fault when the sprite, at its object's own scale, is drawn far larger than the view.
void CheckDrawnSize(const SpriteRenderer& sprite, const GameObject& object,
                    std::vector<FieldError>& errors) {
    const Vec3 scale = object.LocalScale();
    const float across =
        std::max(std::abs(sprite.size.x * scale.x), std::abs(sprite.size.y * scale.y));
    // A sprite 12 units wide at scale 4 is 48 across, over the limit of 40, and so is one at scale
    // -4, since flips are taken out by abs. The message caps the figure at 1e9 so that it fits an
    // int.
    if (!(across <= MAX_SPRITE_VIEWS * VIEW_HEIGHT_UNITS))
        errors.push_back({"sprite", "drawn " + std::to_string(int(std::min(across, 1e9f))) +
                                        " world units across at the object's scale, more than " +
                                        "4 times the view's height (40)"});
}

std::vector<FieldError> ReadSpriteRenderer(const nlohmann::json& entry, const ReadContext& context,
                                           GameObject& object) {
    std::vector<FieldError> errors;
    context.CheckKeys(entry, {"sprite", "color", "layer", "order", "flipX", "size"}, errors);
    auto* sprite = object.AddComponent<SpriteRenderer>();
    // False for an absent, empty or faulty sprite; the steps below then neither ask the SVG for a
    // size nor check how large it is drawn.
    bool drawable = ReadSprite(entry, "sprite", sprite->sprite, context, errors);
    context.ReadKey(entry, "color", sprite->color, errors);
    if (context.ReadKey(entry, "layer", sprite->sortingLayer, errors))
        context.CheckSortingLayer("layer", sprite->sortingLayer, errors);
    context.ReadKey(entry, "order", sprite->sortingOrder, errors);
    context.ReadKey(entry, "flipX", sprite->flipX, errors);
    // Without a usable sprite this branch runs even when no size is given: ReadSize then does
    // nothing, and the author is not also told that the SVG lacks a size.
    if (entry.contains("size") || !drawable) {
        ReadSize(entry, "size", sprite->size, context, errors);
    } else if (auto pixels = context.SvgSize(sprite->sprite)) {
        // Pixels to world units: an SVG three times PIXELS_PER_UNIT wide becomes 3 units wide.
        sprite->size = *pixels * (1 / Camera::PIXELS_PER_UNIT);
    } else {
        errors.push_back(
            {"sprite", "the SVG declares no width and height; give the sprite a size"});
    }
    if (drawable) CheckDrawnSize(*sprite, object, errors);
    return errors;
}

std::vector<FieldError> ReadBoxCollider(const nlohmann::json& entry, const ReadContext& context,
                                        GameObject& object) {
    std::vector<FieldError> errors;
    context.CheckKeys(entry, {"size", "offset", "trigger"}, errors);
    auto* collider = object.AddComponent<BoxCollider2D>();
    // ReadSize never stores a size with a part at or below zero, so a collider still at this value
    // is known to lack a usable one.
    collider->size = UNSET_SIZE;
    ReadSize(entry, "size", collider->size, context, errors);
    context.ReadKey(entry, "offset", collider->offset, errors);
    context.ReadKey(entry, "trigger", collider->isTrigger, errors);
    return errors;
}

Vec2 ImageSize(const GameObject& object, const ReadContext& context) {
    auto* image = object.GetComponent<Image>();
    if (!image || image->sprite.empty()) return DEFAULT_RECT_SIZE;
    return context.SvgSize(image->sprite).value_or(DEFAULT_RECT_SIZE);
}

}  // namespace

bool ReadSize(const nlohmann::json& entry, const std::string& key, Vec2& out,
              const ReadContext& context, std::vector<FieldError>& errors) {
    // Read into a local first, so that a refused size leaves the caller's default or zero marker
    // in place.
    Vec2 size;
    if (!context.ReadKey(entry, key, size, errors)) return false;
    if (size.x <= 0 || size.y <= 0) {
        errors.push_back({key, "a size must be above zero"});
        return false;
    }
    out = size;
    return true;
}

bool ReadSprite(const nlohmann::json& entry, const std::string& key, std::string& out,
                const ReadContext& context, std::vector<FieldError>& errors) {
    Sprite sprite;
    if (!context.ReadKey(entry, key, sprite, errors) || sprite.path.empty()) return false;
    // CheckAsset returns nothing; a grown error list is the sign that it refused the path.
    size_t before = errors.size();
    context.CheckAsset(key, sprite.path, errors);
    if (errors.size() != before) return false;
    out = sprite.path;
    return true;
}

void RegisterBuiltinReaders(const RegisterReader& add) {
    add("SpriteRenderer", ReadSpriteRenderer);
    add("BoxCollider2D", ReadBoxCollider);
    add("Button", ReadButton);
    RegisterUiReaders(add);
}

void FinishBuiltinComponents(GameObject& object, const ReadContext& context) {
    auto* rect = object.GetComponent<RectTransform>();
    // The rectangle is settled before the colliders, which may copy its size, and is added before
    // the loop below walks the component list.
    if (!rect && (object.GetComponent<Image>() || object.GetComponent<Text>())) {
        rect = object.AddComponent<RectTransform>();
        rect->size = UNSET_SIZE;
    }
    if (rect && rect->size == UNSET_SIZE) rect->size = ImageSize(object, context);
    // Walks all components since an object may hold several colliders. A sprite's size goes before
    // the rectangle's: with a 2 by 3 sprite the collider becomes 2 by 3, on an object with only a
    // Text 100 by 100, with neither 1 by 1.
    for (auto& c : object.Components()) {
        auto* collider = dynamic_cast<BoxCollider2D*>(c.get());
        if (!collider || collider->size != UNSET_SIZE) continue;
        auto* sprite = object.GetComponent<SpriteRenderer>();
        if (sprite && sprite->size != UNSET_SIZE) {
            collider->size = sprite->size;
        } else {
            collider->size = rect ? rect->size : DEFAULT_COLLIDER_SIZE;
        }
    }
}

}  // namespace velmora
