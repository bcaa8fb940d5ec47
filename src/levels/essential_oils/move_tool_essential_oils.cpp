/*
 * Drives one oil bottle from pointer events, with the object's name deciding which picture set and
 * sprite it uses. A press stores the position in LocalPos and shows the open picture, dragging
 * moves the bottle, and release uses LocalPos to put it back. Separately, Update samples the
 * position into FirstPos every half second, and the drag compares its new position with that
 * sample to pause or resume the sound.
 */
#include "levels/essential_oils/move_tool_essential_oils.h"

#include "common/sound_manager.h"
#include "levels/blink_animation.h"
#include "platform/core/engine.h"
#include "platform/core/sprite_renderer.h"
#include "platform/core/time_state.h"

namespace velmora {

VELMORA_BEHAVIOUR(MoveToolEssentialOils, t) {
    t.Field("EssentialOil", &MoveToolEssentialOils::EssentialOil);
    t.Field("EssentialOil1", &MoveToolEssentialOils::EssentialOil1);
    t.Field("essentialOil", &MoveToolEssentialOils::essentialOil);
    t.Field("essentialOil1", &MoveToolEssentialOils::essentialOil1);
    t.Field("LocalPos", &MoveToolEssentialOils::LocalPos);
    t.Field("timer", &MoveToolEssentialOils::timer);
    t.Field("FirstPos", &MoveToolEssentialOils::FirstPos);
    t.Method("PlaySound", &MoveToolEssentialOils::PlaySound);
}

namespace {
constexpr float SAMPLE_SECONDS = 0.5f;
constexpr float FOLLOW = 0.8f;
constexpr size_t CLOSED = 0;
constexpr size_t OPEN = 1;
}  // namespace

void MoveToolEssentialOils::Update() {
    // Keeps sampling whether or not the bottle is held, so a drag has an earlier position to
    // compare with.
    timer += Time().deltaTime;
    if (timer >= SAMPLE_SECONDS) {
        FirstPos = gameObject()->Position();
        timer = 0;
    }
}

// A bottle with any other name is treated as the second one.
bool MoveToolEssentialOils::IsFirstOil() const { return gameObject()->Name() == "EssentialOil"; }

// Looks for the blink on the object itself, then its parent, then its first child, and stops just
// the first one found. A blink found on the child is disabled as well.
void MoveToolEssentialOils::StopHintPulse() {
    GameObject* self = gameObject();
    if (auto* own = self->GetComponent<BlinkAnimation>()) return own->StopBlinkAnim();
    if (self->Parent())
        if (auto* parent = self->Parent()->GetComponent<BlinkAnimation>())
            return parent->StopBlinkAnim();
    if (GameObject* first = self->Child(0))
        if (auto* child = first->GetComponent<BlinkAnimation>()) {
            child->StopBlinkAnim();
            child->SetEnabled(false);
        }
}

void MoveToolEssentialOils::ShowBottle(GameObject* bottle, const std::vector<Sprite>& pictures,
                                       size_t index) {
    // A picture list too short for the index leaves the current picture in place.
    if (!bottle || index >= pictures.size()) return;
    if (auto* sprite = bottle->GetComponent<SpriteRenderer>())
        sprite->sprite = pictures[index].path;
}

void MoveToolEssentialOils::OnPointerDown() {
    StopHintPulse();
    if (IsFirstOil())
        ShowBottle(essentialOil.Get(), EssentialOil, OPEN);
    else
        ShowBottle(essentialOil1.Get(), EssentialOil1, OPEN);
    // Must be read before the first drag moves the bottle, because release returns it here.
    LocalPos = gameObject()->Position();
}

void MoveToolEssentialOils::OnPointerDrag() {
    Vec2 pointer = GetEngine().MainCamera().ScreenToWorld(GetEngine().GetInput().PointerPosition());
    Vec3 p = gameObject()->Position();
    // Covers 80% of the remaining gap per drag event: a pointer 10 units away is 2 away after one
    // event and 0.4 after two. Z is flattened to 0 until release restores the stored position.
    Vec3 next{p.x + (pointer.x - p.x) * FOLLOW, p.y + (pointer.y - p.y) * FOLLOW, 0};
    gameObject()->SetPosition(next);
    // FirstPos can be up to half a second old, so the sound pauses once a sample has been taken at
    // the resting place, not the moment the pointer stops.
    CheckPos(FirstPos, next);
}

void MoveToolEssentialOils::OnPointerUp() {
    // The first bottle closes only while it is shown; otherwise the second one takes the picture.
    if (IsFirstOil() && essentialOil && essentialOil->ActiveInHierarchy())
        ShowBottle(essentialOil.Get(), EssentialOil, CLOSED);
    else
        ShowBottle(essentialOil1.Get(), EssentialOil1, CLOSED);
    gameObject()->SetPosition(LocalPos);
    if (SoundManager* sound = SoundManager::instance.Get()) sound->EndGatedLoop();
}

void MoveToolEssentialOils::CheckPos(Vec3 firstPos, Vec3 secondPos) {
    Vec3 d = firstPos - secondPos;
    // Squared lengths are compared, which saves a root: 1e-10 corresponds to a distance of
    // 0.00001.
    bool moved = d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f;
    if (SoundManager* sound = SoundManager::instance.Get())
        moved ? sound->UnPauseSound() : sound->PauseSound();
}

void MoveToolEssentialOils::PlaySound(int i) {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->StartGatedLoop(i);
}

}  // namespace velmora
