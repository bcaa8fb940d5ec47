// Registers the test behaviours, so that animation events can reach them by name.
#include "platform/anim/anim_world.h"

namespace velmora::testing {

VELMORA_BEHAVIOUR(EventProbe, t) {
    t.Method("Tap", &EventProbe::Tap);
    t.Method("Count", &EventProbe::Count);
    t.Method("Level", &EventProbe::Level);
    t.Method("Say", &EventProbe::Say);
    t.Method("Hide", &EventProbe::Hide);
    t.Method("Jump", &EventProbe::Jump);
}

VELMORA_BEHAVIOUR(QuietProbe, t) { t.Method("Hum", &QuietProbe::Hum); }

}  // namespace velmora::testing
