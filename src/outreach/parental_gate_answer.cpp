/*
 * Registers a gate key's number, correctness flag and label by name for reflection.
 */
#include "outreach/parental_gate_answer.h"

namespace velmora {

VELMORA_BEHAVIOUR(ParentalGateAnswer, t) {
    t.Field("number", &ParentalGateAnswer::number);
    t.Field("correct", &ParentalGateAnswer::correct);
    t.Field("Label", &ParentalGateAnswer::Label);
}

}  // namespace velmora
