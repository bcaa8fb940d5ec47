/*
 * Registers the probe's fields and handlers under the names that content uses for them, and leaves
 * out calls, the record the handlers append to.
 */
#include "support/content_probe.h"

namespace velmora::testing {

VELMORA_BEHAVIOUR(ContentProbe, t) {
    t.Field("Count", &ContentProbe::Count);
    t.Field("Speed", &ContentProbe::Speed);
    t.Field("Label", &ContentProbe::Label);
    t.Field("Tint", &ContentProbe::Tint);
    t.Field("Spot", &ContentProbe::Spot);
    t.Field("Target", &ContentProbe::Target);
    t.Field("Fill", &ContentProbe::Fill);
    t.Field("Items", &ContentProbe::Items);
    t.Field("Art", &ContentProbe::Art);
    t.Field("Click", &ContentProbe::Click);
    t.Field("Pictures", &ContentProbe::Pictures);
    t.Field("Model", &ContentProbe::Model);
    // Each handler notes its name and argument: Pick with 3 leaves "Pick 3", Scale with 0.5 leaves
    // "Scale 0.500000".
    t.Method("Press", &ContentProbe::Press);
    t.Method("Pick", &ContentProbe::Pick);
    t.Method("Scale", &ContentProbe::Scale);
    t.Method("Say", &ContentProbe::Say);
}

}  // namespace velmora::testing
