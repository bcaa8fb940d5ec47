// Reads a particle system's settings from a scene file.
#include <cstdint>

#include "platform/anim/anim_json.h"
#include "platform/anim/json_fields.h"
#include "platform/anim/particle_system.h"

namespace velmora {
namespace {

// Needs read.duration, so ReadEmission has to run first. Each burst gets its own reader on the
// shared fault list: a fault in burst 0 does not keep burst 1 from being added, but it does make
// the outer Finish fail.
void ReadBursts(JsonFields& fields, ParticleSettings& read, std::vector<FieldError>& faults) {
    const nlohmann::json* bursts = fields.Array("bursts");
    for (size_t i = 0; bursts && i < bursts->size(); ++i) {
        JsonFields burst((*bursts)[i], fields.Item("bursts", i), faults);
        ParticleBurst b;
        burst.Float("time", b.time);
        // The end is excluded because EmitSpan leaves out the end of its span: with a duration of
        // 5, a burst at 5 would never fire, while one at 0 fires as each cycle starts.
        if (b.time < 0 || b.time >= read.duration)
            burst.Fail("time", "outside the cycle (0 up to the duration)");
        burst.Int("count", b.count, 0);
        if (burst.Finish()) read.bursts.push_back(b);
    }
}

void ReadMaterials(JsonFields& fields, ParticleSettings& read) {
    const nlohmann::json* materials = fields.Array("materials");
    for (size_t i = 0; materials && i < materials->size(); ++i) {
        // A wrong entry is faulted under its index, as "materials/1", and the loop goes on so that
        // later ones are reported too.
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
    // Also runs on the default when the key is absent or not a number; the default of 5 passes, so
    // a mistyped duration adds no second fault here.
    if (!(read.duration > 0)) fields.Fail("duration", "expected more than 0 seconds");
    fields.Float("rateOverTime", read.rateOverTime);
    if (read.rateOverTime < 0) fields.Fail("rateOverTime", "expected 0 or more");
    fields.Int("maxParticles", read.maxParticles, 0);
}

void ReadStart(JsonFields& fields, ParticleSettings& read) {
    fields.Range("startLifetime", read.startLifetime);
    // Range lets no min above max through, so testing min covers the whole range.
    if (!(read.startLifetime.min > 0)) fields.Fail("startLifetime", "expected more than 0 seconds");
    fields.Range("startSpeed", read.startSpeed);
    fields.Range("startSize", read.startSize);
    if (read.startSize.min < 0) fields.Fail("startSize", "expected 0 or more");
    fields.Color("startColor", read.startColor);
    fields.Float("direction", read.direction);
    fields.Float("spread", read.spread);
    fields.Float("radius", read.radius);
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
    // INT32_MIN as the minimum admits the whole int range, negative orders included.
    fields.Int("order", read.sortingOrder, INT32_MIN);
}

}  // namespace

bool ReadParticleSystem(const nlohmann::json& j, ParticleSystem& system,
                        std::vector<FieldError>& faults) {
    // Starts from the defaults and not from system, so an absent key resets its setting; enabled
    // alone keeps the system's present state.
    ParticleSettings read;
    JsonFields fields(j, "", faults);
    std::string type;
    bool enabled = system.Enabled();
    // Asked for so that Finish knows the key; the value itself is not used.
    fields.String("type", type);
    fields.Bool("enabled", enabled);
    ReadEmission(fields, read);
    ReadStart(fields, read);
    ReadOverLifetime(fields, read);
    ReadDrawing(fields, read);
    ReadBursts(fields, read, faults);
    if (!fields.Finish()) return false;
    // Reached only without faults, so a failed read leaves system untouched. The cast assigns just
    // the settings part: live particles and the place in the cycle stay as they are.
    static_cast<ParticleSettings&>(system) = std::move(read);
    system.SetEnabled(enabled);
    return true;
}

bool ReadParticleSystem(const nlohmann::json& j, ParticleSystem& system, std::string& error) {
    std::vector<FieldError> faults;
    bool read = ReadParticleSystem(j, system, faults);
    // Without faults this empties error, replacing any earlier text.
    error = JoinFaults(faults);
    return read;
}

}  // namespace velmora
