#include "levels/pedicure/nail_cut.h"

#include <array>
#include <string>

#include "levels/stage_fill.h"
#include "levels/stage_progress.h"
#include "platform/anim/animator.h"
#include "platform/core/sprite_renderer.h"

namespace velmora {

VELMORA_BEHAVIOUR(NailCut, t) {
    t.Field("count", &NailCut::count);
    t.Field("NailAnimator", &NailCut::NailAnimator);
    t.Field("ActivateNext", &NailCut::ActivateNext);
    t.Field("NextLvlImg", &NailCut::NextLvlImg);
    t.Method("DisableScissors", &NailCut::DisableScissors);
}

namespace {

struct Cut {
    const char* tip;
    const char* trigger;  // as the cutting animations are named, typo included
    float seconds;        // how long that tip's animation runs
};

constexpr std::array<Cut, 10> CUTS = {{
    {"n1", "FirstNailCut", 3.3f},
    {"n2", "SecondNailCut", 4.45f},
    {"n3", "ThirdNailCut", 3.76f},
    {"n4", "FourthNailCut", 3.3f},
    {"n5", "FifthNailCut", 4.6f},
    {"n11", "First_1NailcCut", 4.6f},
    {"n21", "Second_1NailCut", 4.6f},
    {"n31", "Third_1NailCut", 4.6f},
    {"n41", "Fourth_1NailCut", 4.0f},
    {"n51", "Fifth_1NailCut", 5.3f},
}};

constexpr int TIPS = 10;
constexpr float CUT_TARGET = 0.1f;

const Cut* FindCut(const std::string& name) {
    for (const Cut& cut : CUTS)
        if (name == cut.tip) return &cut;
    // Null makes OnTriggerEnter ignore colliders that are not tips.
    return nullptr;
}

}  // namespace

void NailCut::Start() { count = 0; }

// Dropped between two toes, the scissors touch both tips in one physics step: the first cuts,
// and the hidden scissors touch nothing more until the animation brings them back.
void NailCut::OnTriggerEnter(Collider2D& other) {
    const Cut* cut = FindCut(other.gameObject()->Name());
    if (!cut || Hidden()) return;
    EnableCollider(other.gameObject(), false);
    DisableScissors();
    if (auto* animator = NailAnimator ? NailAnimator->GetComponent<Animator>() : nullptr)
        animator->SetTrigger(cut->trigger);
    StartRoutine(WaitForAnimToEnd(cut->seconds));
}

bool NailCut::Hidden() const {
    auto* box = gameObject()->GetComponent<BoxCollider2D>();
    return box && !box->Enabled();
}

void NailCut::DisableScissors() {
    EnableCollider(gameObject(), false);
    // Made transparent instead of inactive, so the object can still run the routine that is
    // started next.
    if (auto* sprite = gameObject()->GetComponent<SpriteRenderer>()) sprite->color = {0, 0, 0, 0};
}

// Counts when the cut begins, not when it ends, because DisableAnimChi::ActivateScissors reads
// count during the animation and must already see 10 on the last tip.
Routine NailCut::WaitForAnimToEnd(float timer) {
    ++count;
    co_await WaitForSeconds(timer);
    if (count >= TIPS)
        StartRoutine(FillStage(NextLvlImg, CUT_TARGET,
                               [this] { HandOver(ActivateNext.Get(), gameObject()); }));
}

}  // namespace velmora
