#include "levels/decoration/decor_item.h"

#include <optional>

#include "common/const.h"
#include "levels/decoration/decor_placement.h"
#include "levels/stage_progress.h"
#include "platform/core/physics.h"
#include "platform/core/preference_store.h"
#include "platform/core/sprite_renderer.h"
#include "platform/core/ui.h"

namespace velmora {

namespace {

constexpr float BAR_STEP = 0.02f;
constexpr float BAR_DONE = 0.9f;

const DecorItemKind RING{"FootRing", Const::FOOT_RING, "RingIcon", "Rings", "ring"};
const DecorItemKind NECK{"FeetNeck", Const::FOOT_NECK, "FootNeckIcon", "Necks", "neck chain"};
const DecorItemKind STICKER{"FeetSticker", Const::FOOT_STICKER, "StickerIcon", nullptr, "sticker"};

template <class T>
void DescribeDecorItem(TypeBuilder<T>& t, const DecorItemKind& kind) {
    t.Field(kind.iconField, &DecorItem::Icon);
    t.Field("Top", &DecorItem::Top);
    t.Field("Bot", &DecorItem::Bot);
    t.Field("Next", &DecorItem::Next);
    if (kind.designsField) t.Field(kind.designsField, &DecorItem::Designs);
    t.Method("Resetor", &DecorItem::Resetor);
}

// The bar target after a placement: 0.3, 0.6 or 1 by the bar's fill now; none once it is full.
std::optional<float> BarTarget(float fill) {
    if (fill < 0.3f) return 0.3f;
    if (fill < 0.6f) return 0.6f;
    if (fill < 1.0f) return 1.0f;
    return std::nullopt;
}

// True while the item carries a chosen design (its trigger area is on).
bool Armed(const GameObject& item) {
    const auto* box = item.GetComponent<BoxCollider2D>();
    return box && box->Enabled();
}

}  // namespace

FootRingTrigger::FootRingTrigger() : BehaviourOf(RING) {}
FootNeckTrigger::FootNeckTrigger() : BehaviourOf(NECK) {}
StickerTrigger::StickerTrigger() : BehaviourOf(STICKER) {}

VELMORA_BEHAVIOUR(FootRingTrigger, t) { DescribeDecorItem(t, RING); }
VELMORA_BEHAVIOUR(FootNeckTrigger, t) { DescribeDecorItem(t, NECK); }
VELMORA_BEHAVIOUR(StickerTrigger, t) { DescribeDecorItem(t, STICKER); }

// Until the item is first picked up, its home is where the scene put it.
void DecorItem::Awake() { StartPos = gameObject()->Position(); }

void DecorItem::OnPointerDown() { StartPos = gameObject()->Position(); }

void DecorItem::OnTriggerEnter(Collider2D& other) {
    GameObject& spot = *other.gameObject();
    // An item that already landed this physics step touches no second spot.
    if (!Armed(*gameObject()) || spot.Tag() != kind->spotTag) return;
    int design = Prefs().GetInt(Const::COLOR_RING_NECK, 0);
    Prefs().SetInt(SpotKey(kind->keyPrefix, spot), design);
    ShowOnSpot(spot, design);
    Resetor();
    if (Icon) Icon->SetActive(true);
    Image* bar = Top ? Top->GetComponent<Image>() : nullptr;
    if (!bar) return;
    if (auto target = BarTarget(bar->FillAmount())) StartRoutine(FillIt(*target));
}

void DecorItem::ShowOnSpot(GameObject& spot, int index) {
    if (kind->designsField) {
        ShowDesign(&spot, Designs, index, kind->what);
        return;
    }
    auto* own = gameObject()->GetComponent<SpriteRenderer>();
    auto* onSpot = spot.GetComponent<SpriteRenderer>();
    if (own && onSpot) onSpot->sprite = own->sprite;
}

void DecorItem::Resetor() {
    GameObject& item = *gameObject();
    if (auto* sprite = item.GetComponent<SpriteRenderer>()) sprite->sprite.clear();
    EnableCollider(&item, false);
    item.SetPosition(StartPos);
}

// Moves the bar 0.02 a frame until it reaches the target; from 0.9 on the bar and its background
// are hidden and the next-level button becomes usable.
Routine DecorItem::FillIt(float value) {
    auto bar = [this]() -> Image* { return Top ? Top->GetComponent<Image>() : nullptr; };
    while (bar() && bar()->FillAmount() < value) {
        co_await WaitForEndOfGameFrame{};
        Image* image = bar();
        if (!image) co_return;
        image->SetFillAmount(image->FillAmount() + BAR_STEP);
        if (image->FillAmount() < BAR_DONE) continue;
        co_await WaitForEndOfGameFrame{};
        if (Top) Top->SetActive(false);
        if (Bot) Bot->SetActive(false);
        ShowNextButton(Next.Get());
    }
}

}  // namespace velmora
