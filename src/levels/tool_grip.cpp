/*
 * Forwards press, drag and release from a still picture to the active behaviours of the tool it
 * stands for, provided the tool was offered when the press began.
 */
#include "levels/tool_grip.h"

#include "platform/core/physics.h"

namespace velmora {

VELMORA_BEHAVIOUR(ToolGrip, t) { t.Field("Tool", &ToolGrip::Tool); }

bool ToolGrip::Offered() const {
    GameObject* tool = Tool.Get();
    auto* box = tool ? tool->GetComponent<BoxCollider2D>() : nullptr;
    return tool && tool->ActiveInHierarchy() && box && box->Enabled();
}

void ToolGrip::PassOn(void (Behaviour::*hook)()) {
    GameObject* tool = Tool.Get();
    if (!tool) return;
    // The loop runs over a copy, so a hook that changes the tool's component list cannot upset it.
    for (auto& component : std::vector(tool->Components()))
        if (auto* b = dynamic_cast<Behaviour*>(component.get()); b && b->IsActiveAndEnabled())
            (b->*hook)();
}

void ToolGrip::OnPointerDown() {
    // Decided once per press.
    holding = Offered();
    if (holding) PassOn(&Behaviour::OnPointerDown);
}

void ToolGrip::OnPointerDrag() {
    if (holding) PassOn(&Behaviour::OnPointerDrag);
}

void ToolGrip::OnPointerUp() {
    if (holding) PassOn(&Behaviour::OnPointerUp);
    holding = false;
}

}  // namespace velmora
