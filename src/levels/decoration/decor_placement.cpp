#include "levels/decoration/decor_placement.h"

#include "levels/stage_progress.h"
#include "platform/core/log.h"
#include "platform/core/physics.h"
#include "platform/core/sprite_renderer.h"
#include "platform/core/ui.h"

namespace velmora {

namespace {
constexpr float BAR_STEP = 0.02f;
constexpr float BAR_DONE = 0.9f;
}  // namespace

std::string SpotKey(const std::string& prefix, const GameObject& spot) {
    return prefix + spot.Name();
}

bool ShowDesign(GameObject* object, const std::vector<Sprite>& designs, int index,
                const char* what) {
    auto* sprite = object ? object->GetComponent<SpriteRenderer>() : nullptr;
    if (!sprite) return false;
    if (index < 0 || static_cast<size_t>(index) >= designs.size()) {
        Log::Warning("decoration", object->Name() + ": no " + what + " design " +
                                       std::to_string(index) + " (" +
                                       std::to_string(designs.size()) + " known)");
        return false;
    }
    sprite->sprite = designs[static_cast<size_t>(index)].path;
    return true;
}

std::optional<float> DecorBarTarget(float fill) {
    if (fill < 0.3f) return 0.3f;
    if (fill < 0.6f) return 0.6f;
    if (fill < 1.0f) return 1.0f;
    return std::nullopt;
}

Routine FillDecorBar(Ref<GameObject> top, Ref<GameObject> bot, Ref<GameObject> next, float value) {
    auto bar = [&top]() -> Image* { return top ? top->GetComponent<Image>() : nullptr; };
    while (bar() && bar()->FillAmount() < value) {
        co_await WaitForEndOfGameFrame{};
        Image* image = bar();
        if (!image) co_return;
        image->SetFillAmount(image->FillAmount() + BAR_STEP);
        if (image->FillAmount() < BAR_DONE) continue;
        co_await WaitForEndOfGameFrame{};
        if (top) top->SetActive(false);
        if (bot) bot->SetActive(false);
        ShowNextButton(next.Get());
    }
}

bool DecorItemArmed(const GameObject& item) {
    const auto* box = item.GetComponent<BoxCollider2D>();
    return box && box->Enabled();
}

void ResetDecorItem(GameObject& item, Vec3 startPos) {
    if (auto* sprite = item.GetComponent<SpriteRenderer>()) sprite->sprite.clear();
    EnableCollider(&item, false);
    item.SetPosition(startPos);
}

}  // namespace velmora
