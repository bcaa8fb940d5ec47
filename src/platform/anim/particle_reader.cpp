// Reads a particle system's settings from a scene file.
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/anim/anim_json.h"
#include "platform/anim/json_fields.h"
#include "platform/anim/particle_system.h"

namespace velmora {
namespace {

using Limits = ParticleLimits;

// to_string gives six decimals, so 3600 arrives as "3600.000000". Cutting after the last character
// that is not '0' leaves "3600.", because the point stops the search before the whole number's own
// zeros; then the point goes too.
std::string AtMost(float most) {
    std::string text = std::to_string(most);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return "at most " + text;
}

// A value equal to the limit passes. The value itself is not clamped: the fault makes the whole
// read fail instead.
void Bound(JsonFields& fields, const std::string& key, float value, float most) {
    if (value > most) fields.Fail(key, AtMost(most) + " (more would take the frame or the memory)");
}

// Needs read.duration to be filled in already, as burst times are checked against it. Too many
// bursts is one fault, and the items are still read so that their own faults are listed as well.
void ReadBursts(JsonFields& fields, ParticleSettings& read, std::vector<FieldError>& faults) {
    const nlohmann::json* bursts = fields.Array("bursts");
    if (bursts && bursts->size() > size_t(Limits::MAX_BURSTS))
        fields.Fail("bursts", AtMost(Limits::MAX_BURSTS) + " bursts");
    for (size_t i = 0; bursts && i < bursts->size(); ++i) {
        JsonFields burst((*bursts)[i], fields.Item("bursts", i), faults);
        ParticleBurst b;
        burst.Float("time", b.time);
        // The end is excluded: with a duration of 5, a burst at 5 is refused, since EmitSpan would
        // never reach it within the cycle.
        if (b.time < 0 || b.time >= read.duration)
            burst.Fail("time", "outside the cycle (0 up to the duration)");
        burst.Int("count", b.count, 0);
        Bound(burst, "count", float(b.count), float(Limits::MAX_BURST));
        // Finish judges this burst alone, so one bad burst does not keep later ones from being
        // read. Its faults go into the shared list, which makes the outer Finish fail too.
        if (burst.Finish()) read.bursts.push_back(b);
    }
}

void ReadMaterials(JsonFields& fields, ParticleSettings& read) {
    const nlohmann::json* materials = fields.Array("materials");
    for (size_t i = 0; materials && i < materials->size(); ++i) {
        if ((*materials)[i].is_string())
            read.materials.push_back((*materials)[i].get<std::string>());
        else
            fields.Fail("materials/" + std::to_string(i), "expected a sprite path");
    }
}

void ReadEmission(JsonFields& fields, ParticleSettings& read) {
    fields.Bool("playOnAwake", read.playOnAwake);
    fields.Bool("loop", read.loop);
    fields.Float("duration", read.duration);
    // Written as a negated >= so that NaN, which fails every comparison, is refused as well.
    if (!(read.duration >= Limits::MIN_DURATION))
        fields.Fail("duration", "expected at least 0.01 seconds");
    Bound(fields, "duration", read.duration, Limits::MAX_DURATION);
    fields.Float("rateOverTime", read.rateOverTime);
    if (read.rateOverTime < 0) fields.Fail("rateOverTime", "expected 0 or more");
    Bound(fields, "rateOverTime", read.rateOverTime, Limits::MAX_RATE);
    fields.Int("maxParticles", read.maxParticles, 0);
    // The conversion to float cannot hide an excess: whole numbers are exact up to 16777216, far
    // above this limit.
    Bound(fields, "maxParticles", float(read.maxParticles), float(Limits::MAX_PARTICLES));
}

void ReadStart(JsonFields& fields, ParticleSettings& read) {
    fields.Range("startLifetime", read.startLifetime);
    // Checking one end is enough, because Range accepts a pair only when min <= max. The lower
    // limit is tested on min and the upper one on max.
    if (!(read.startLifetime.min > 0)) fields.Fail("startLifetime", "expected more than 0 seconds");
    Bound(fields, "startLifetime", read.startLifetime.max, Limits::MAX_LIFETIME);
    fields.Range("startSpeed", read.startSpeed);
    // Speeds may be negative, so the end farther from zero counts: -20000 to 5 is tested as 20000
    // and refused.
    Bound(fields, "startSpeed",
          std::max(std::abs(read.startSpeed.min), std::abs(read.startSpeed.max)),
          Limits::MAX_DISTANCE);
    fields.Range("startSize", read.startSize);
    if (read.startSize.min < 0) fields.Fail("startSize", "expected 0 or more");
    Bound(fields, "startSize", read.startSize.max, Limits::MAX_DISTANCE);
    fields.Color("startColor", read.startColor);
    fields.Float("direction", read.direction);
    fields.Float("spread", read.spread);
    fields.Float("radius", read.radius);
    // A negative radius within the limit is accepted; Spawn then places particles at the emitter,
    // as it does for 0.
    Bound(fields, "radius", std::abs(read.radius), Limits::MAX_DISTANCE);
}

void ReadOverLifetime(JsonFields& fields, ParticleSettings& read) {
    fields.Float("gravity", read.gravity);
    fields.Float("endSizeMultiplier", read.endSizeMultiplier);
    fields.Float("endAlphaMultiplier", read.endAlphaMultiplier);
    fields.Bool("worldSpace", read.worldSpace);
    fields.Bool("unscaledTime", read.unscaledTime);
}

void ReadDrawing(JsonFields& fields, ParticleSettings& read) {
    fields.String("material", read.material);
    ReadMaterials(fields, read);
    fields.String("layer", read.sortingLayer);
    // The lowest 32-bit value as minimum leaves negative orders allowed.
    fields.Int("order", read.sortingOrder, INT32_MIN);
}

}  // namespace

// Everything is read into a separate settings object and copied over at the end, so a failed read
// leaves the system as it was. Fields absent from the JSON get the defaults of ParticleSettings,
// not the system's present values; enabled is the exception and keeps its current state.
bool ReadParticleSystem(const nlohmann::json& j, ParticleSystem& system,
                        std::vector<FieldError>& faults) {
    ParticleSettings read;
    JsonFields fields(j, "", faults);
    std::string type;
    bool enabled = system.Enabled();
    // The value is not used here, but asking for the key keeps Finish from reporting it as
    // unknown.
    fields.String("type", type);
    fields.Bool("enabled", enabled);
    ReadEmission(fields, read);
    ReadStart(fields, read);
    ReadOverLifetime(fields, read);
    ReadDrawing(fields, read);
    // Must come after ReadEmission, which sets the duration that bursts are checked against.
    ReadBursts(fields, read, faults);
    if (!fields.Finish()) return false;
    // Assigns the settings base alone, so the running state, live particles included, carries on
    // under the new settings.
    static_cast<ParticleSettings&>(system) = std::move(read);
    system.SetEnabled(enabled);
    return true;
}

// The list starts empty, so error describes this read alone; it is overwritten on success too.
bool ReadParticleSystem(const nlohmann::json& j, ParticleSystem& system, std::string& error) {
    std::vector<FieldError> faults;
    bool read = ReadParticleSystem(j, system, faults);
    error = JoinFaults(faults);
    return read;
}

}  // namespace velmora
