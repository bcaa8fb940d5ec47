/*
 * Lets a tool be dragged and ties its sound and effect to the movement. A press stops the hint
 * pulse, remembers the position and starts what the tool's name calls for. Drags move the tool and
 * compare it with a position that Update samples every half second, pausing or resuming the sound
 * and the effect's looping. Release puts the tool back and ends the loop. SpriteChanger is a
 * separate, simpler behaviour that swaps sprites on press and release.
 */
#include "levels/move_tool.h"

#include "common/sound_manager.h"
#include "levels/blink_animation.h"
#include "platform/anim/particle_system.h"
#include "platform/core/engine.h"
#include "platform/core/sprite_renderer.h"

namespace velmora {

VELMORA_BEHAVIOUR(MoveTool, t) {
    t.Field("ShowerEffect", &MoveTool::ShowerEffect);
    t.Field("PowderOpenClose", &MoveTool::PowderOpenClose);
    t.Field("LocalPos", &MoveTool::LocalPos);
    t.Field("timer", &MoveTool::timer);
    t.Field("FirstPos", &MoveTool::FirstPos);
    t.Field("sprayer", &MoveTool::sprayer);
    t.Method("PlaySound", &MoveTool::PlaySound);
}

VELMORA_BEHAVIOUR(SpriteChanger, t) { t.Field("defaultOther", &SpriteChanger::defaultOther); }

namespace {
constexpr float SAMPLE_SECONDS = 0.5f;
constexpr float FOLLOW = 0.8f;
}  // namespace

// The sample is up to half a second old, so a brief stop of the pointer does not cut the sound at
// once. It is taken whether or not the tool is held.
void MoveTool::Update() {
    timer += Time().deltaTime;
    if (timer >= SAMPLE_SECONDS) {
        FirstPos = gameObject()->Position();
        timer = 0;
    }
}

// The pulse may sit on the tool, its parent or its first child; the search ends at the first one
// found, in that order.
void MoveTool::StopHintPulse() {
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

void MoveTool::OnPointerDown() {
    StopHintPulse();
    const std::string& name = gameObject()->Name();
    SoundManager* sound = SoundManager::instance.Get();
    if (name == "Handle") {
        // While sprayer is set, CheckPos returns early, so a spray keeps its sound and effect for
        // the whole hold, even at rest.
        sprayer = false;
        if (sound) sound->StartGatedLoop(2);
        if (ShowerEffect) ShowerEffect->SetActive(true);
    } else if (name == "HandleSpray") {
        if (sound) sound->StartGatedLoop(7);
        sprayer = true;
        if (ShowerEffect) ShowerEffect->SetActive(true);
    } else if (name == "Powder") {
        SetParentSprite(0);
    }
    // Saved before any drag moves the tool; OnPointerUp writes the same position back.
    LocalPos = gameObject()->Position();
}

void MoveTool::OnPointerDrag() {
    Vec2 pointer = GetEngine().MainCamera().ScreenToWorld(GetEngine().GetInput().PointerPosition());
    Vec3 p = gameObject()->Position();
    // Covers 80% of the remaining distance per call: with the pointer at 10, a tool at 0 goes to
    // 8, then 9.6, then 9.92. Depth is set to 0.
    Vec3 next{p.x + (pointer.x - p.x) * FOLLOW, p.y + (pointer.y - p.y) * FOLLOW, 0};
    gameObject()->SetPosition(next);
    CheckPos(FirstPos, next);
}

void MoveTool::OnPointerUp() {
    const std::string& name = gameObject()->Name();
    if (name == "Handle" || name == "HandleSpray") {
        if (ShowerEffect) ShowerEffect->SetActive(false);
    } else if (name == "Powder") {
        SetParentSprite(1);
    }
    gameObject()->SetPosition(LocalPos);
    // Ended for any tool name, since PlaySound can start a loop on tools that OnPointerDown gives
    // none.
    if (SoundManager* sound = SoundManager::instance.Get()) sound->EndGatedLoop();
}

void MoveTool::PlaySound(int i) {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->StartGatedLoop(i);
}

void MoveTool::CheckPos(Vec3 firstPos, Vec3 secondPos) {
    if (sprayer) return;
    Vec3 d = firstPos - secondPos;
    // Squared distance, so the limit of 1e-10 stands for a move of 0.00001 units.
    bool moved = d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f;
    if (SoundManager* sound = SoundManager::instance.Get())
        moved ? sound->UnPauseSound() : sound->PauseSound();
    SetEffectLooping(moved);
}

void MoveTool::SetEffectLooping(bool looping) {
    if (!ShowerEffect) return;
    auto* particles = ShowerEffect->GetComponent<ParticleSystem>();
    if (!particles) return;
    particles->loop = looping;
    if (looping) particles->Play();
}

void MoveTool::SetParentSprite(size_t index) {
    GameObject* parent = gameObject()->Parent();
    if (!parent || index >= PowderOpenClose.size()) return;
    if (auto* sr = parent->GetComponent<SpriteRenderer>()) sr->sprite = PowderOpenClose[index].path;
}

void SpriteChanger::Show(size_t index) {
    if (index >= defaultOther.size()) return;
    if (auto* sr = gameObject()->GetComponent<SpriteRenderer>())
        sr->sprite = defaultOther[index].path;
}

// Index 1 is the held sprite and 0 the resting one, the reverse of PowderOpenClose, where 0 is
// held.
void SpriteChanger::OnPointerDown() { Show(1); }
void SpriteChanger::OnPointerUp() { Show(0); }

}  // namespace velmora
