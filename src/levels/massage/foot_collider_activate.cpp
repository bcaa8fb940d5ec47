/*
 * A pointer press on this object switches Foot's collider on, and the release switches it off
 * again.
 */
#include "levels/massage/foot_collider_activate.h"

#include "levels/stage_progress.h"

namespace velmora {

VELMORA_BEHAVIOUR(FootColliderActivate, t) { t.Field("Foot", &FootColliderActivate::Foot); }

void FootColliderActivate::OnPointerDown() { EnableCollider(Foot.Get()); }
void FootColliderActivate::OnPointerUp() { EnableCollider(Foot.Get(), false); }

}  // namespace velmora
