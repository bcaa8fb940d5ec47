#include "levels/pedicure/spot_cleaner.h"

#include "common/sound_manager.h"
#include "levels/layer_alpha.h"
#include "levels/stage_fill.h"
#include "levels/stage_progress.h"
#include "platform/core/engine.h"
#include "platform/core/sprite_renderer.h"

namespace velmora {

namespace {

constexpr int SPOTS = 10;
constexpr int PICK_SOUND = 13;
constexpr int WIPE_SOUND = 14;
constexpr int PLUCK_SOUND = 14;
constexpr float WIPED_ALPHA = 0.3f;
constexpr float PLUCKED_ALPHA = 0.1f;

// The slide cleaner: one wipe sound a flake through the loop gate; a flake goes as soon as it
// is faint.
bool Wipe(SpotCleaner&, GameObject& flake) {
    SoundManager* sound = SoundManager::instance.Get();
    if (sound && sound->canPlaySound) {
        sound->PlayOneShotSound(WIPE_SOUND);
        sound->canPlaySound = false;
    }
    AddLayerAlpha(&flake, -1);
    if (LayerAlpha(&flake) > WIPED_ALPHA) return false;
    if (sound) sound->canPlaySound = true;
    // The flake goes at the end of the frame; without its collider it cannot count again in a
    // second physics step of the same frame.
    EnableCollider(&flake, false);
    flake.GetEngine().Destroy(&flake);
    return true;
}

// The skin remover: a touch takes the bit off and shows its parent's picture.
bool Pick(SpotCleaner&, GameObject& bit) {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayOneShotSound(PICK_SOUND);
    if (GameObject* parent = bit.Parent())
        if (auto* sprite = parent->GetComponent<SpriteRenderer>()) sprite->SetEnabled(true);
    bit.SetActive(false);
    return true;
}

// The tweezers: a looping sound while plucking; a mark fades by cleaningSpeed a step.
bool Pluck(SpotCleaner& tweezers, GameObject& mark) {
    SoundManager* sound = SoundManager::instance.Get();
    if (sound) {
        sound->PlayLoopSound(PLUCK_SOUND);
        sound->canPlaySound = false;
    }
    AddLayerAlpha(&mark, -tweezers.cleaningSpeed);
    if (LayerAlpha(&mark) > PLUCKED_ALPHA) return false;
    if (sound) sound->EndGatedLoop();
    if (auto* sprite = mark.GetComponent<SpriteRenderer>()) sprite->SetEnabled(false);
    mark.SetActive(false);
    return true;
}

const SpotCleanerKind SLIDE{"ExtraSkin1", false, false, Wipe, 0.5f, false};
const SpotCleanerKind REMOVER{"ExtraSkin", false, true, Pick, 0.6f, false};
const SpotCleanerKind TWEEZERS{"Wound", true, false, Pluck, 0.75f, true};

template <class T>
void DescribeSpotCleaner(TypeBuilder<T>& t, const SpotCleanerKind& kind) {
    if (kind.loops) t.Field("cleaningSpeed", &SpotCleaner::cleaningSpeed);
    t.Field("NextTool", &SpotCleaner::NextTool);
    t.Field("NextLvlImg", &SpotCleaner::NextLvlImg);
}

}  // namespace

SlideCleaner::SlideCleaner() : BehaviourOf(SLIDE) {}
RemoveExtraSkin::RemoveExtraSkin() : BehaviourOf(REMOVER) {}
TweesersCol::TweesersCol() : BehaviourOf(TWEEZERS) {}

VELMORA_BEHAVIOUR(SlideCleaner, t) { DescribeSpotCleaner(t, SLIDE); }
VELMORA_BEHAVIOUR(RemoveExtraSkin, t) { DescribeSpotCleaner(t, REMOVER); }
VELMORA_BEHAVIOUR(TweesersCol, t) { DescribeSpotCleaner(t, TWEEZERS); }

void SpotCleaner::OnTriggerEnter(Collider2D& other) {
    if (kind->onContactBegin) Work(*other.gameObject());
}

void SpotCleaner::OnTriggerStay(Collider2D& other) {
    if (!kind->onContactBegin) Work(*other.gameObject());
}

void SpotCleaner::OnTriggerExit(Collider2D&) {
    if (!kind->loops) return;
    if (SoundManager* sound = SoundManager::instance.Get()) sound->EndGatedLoop();
}

bool SpotCleaner::IsSpot(const GameObject& other) const {
    return (kind->byTag ? other.Tag() : other.Name()) == kind->spot;
}

void SpotCleaner::Work(GameObject& spot) {
    if (!IsSpot(spot)) return;
    bool cleared = kind->clean(*this, spot);
    if (cleared) ++count;
    // The tweezers check on every step, so with more than ten marks each further step starts
    // one more routine; those end at once when the bar is already past the target.
    if ((cleared || kind->loops) && count >= SPOTS) StartRoutine(FillIt(kind->target));
}

Routine SpotCleaner::FillIt(float value) {
    return FillStage(NextLvlImg, value, [this] {
        GameObject* next = NextTool.Get();
        if (kind->loops && next) EnableCollider(next->Child(0));
        HandOver(next, gameObject()->Parent());
    });
}

}  // namespace velmora
