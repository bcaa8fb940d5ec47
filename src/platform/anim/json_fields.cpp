/*
 * Reads the members of one JSON object into typed variables and collects what is wrong as faults
 * keyed by path, instead of stopping at the first. Each getter looks its key up through Take,
 * which also notes that the key was asked for; an absent key leaves the caller's variable at its
 * default. Finish then reports the keys that nobody asked for, so it must be called after the last
 * getter.
 */
#include "platform/anim/json_fields.h"

#include <cstdint>

#include "platform/anim/particle_system.h"
#include "platform/core/field_codec.h"

namespace velmora {

JsonFields::JsonFields(const nlohmann::json& object, std::string where,
                       std::vector<FieldError>& faults)
    : object(object), where(std::move(where)), faults(faults), faultsBefore(faults.size()) {
    // The parameter has been moved from by now, so the path is taken from the member. This is the
    // one fault for a non-object: Take then finds nothing and Finish skips its loop.
    if (!object.is_object()) faults.push_back({this->where, "expected an object"});
}

const nlohmann::json* JsonFields::Take(const std::string& key) {
    // Noted even when the key is absent or its value turns out bad, so a bad value is not reported
    // as an unknown key too.
    asked.insert(key);
    if (!object.is_object() || !object.contains(key)) return nullptr;
    return &object.at(key);
}

const nlohmann::json* JsonFields::Value(const std::string& key) { return Take(key); }

void JsonFields::Bool(const std::string& key, bool& out) {
    const nlohmann::json* j = Take(key);
    if (!j) return;
    if (!j->is_boolean()) return Fail(key, "expected true or false");
    out = j->get<bool>();
}

void JsonFields::Int(const std::string& key, int& out, int minimum) {
    const nlohmann::json* j = Take(key);
    if (!j) return;
    if (!j->is_number_integer()) return Fail(key, "expected a whole number");
    // Read wide and compared before narrowing, so 3000000000 is refused rather than wrapped into
    // an int.
    long long value = j->get<long long>();
    if (value < minimum || value > INT32_MAX)
        return Fail(key, "expected a whole number from " + std::to_string(minimum));
    out = static_cast<int>(value);
}

void JsonFields::Float(const std::string& key, float& out) {
    const nlohmann::json* j = Take(key);
    if (!j) return;
    if (!j->is_number()) return Fail(key, "expected a number");
    if (std::string problem = FloatProblem(*j); !problem.empty()) return Fail(key, problem);
    out = j->get<float>();
}

void JsonFields::String(const std::string& key, std::string& out) {
    const nlohmann::json* j = Take(key);
    if (!j) return;
    if (!j->is_string()) return Fail(key, "expected a string");
    out = j->get<std::string>();
}

void JsonFields::Color(const std::string& key, velmora::Color& out) {
    const nlohmann::json* j = Take(key);
    if (!j) return;
    // Read into a local so that a fault leaves out untouched. The type is qualified because the
    // method's own name hides it in here.
    velmora::Color read;
    std::string fault = FieldCodec<velmora::Color>::Read(*j, read, ResolveContext{});
    if (!fault.empty()) return Fail(key, fault);
    out = read;
}

void JsonFields::Range(const std::string& key, FloatRange& out) {
    const nlohmann::json* j = Take(key);
    if (!j) return;
    if (j->is_number()) {
        if (std::string problem = FloatProblem(*j); !problem.empty()) return Fail(key, problem);
        // A plain number is a range of no width: 2 gives min 2 and max 2.
        out.min = out.max = j->get<float>();
        return;
    }
    if (!j->is_array() || j->size() != 2) return Fail(key, "expected a number or [min, max]");
    FloatRange read;
    if (std::string problem = ReadFloats(*j, &read.min, 2, 2); !problem.empty())
        return Fail(key, problem);
    // Equal ends are fine; [3, 1] is refused rather than swapped.
    if (read.min > read.max) return Fail(key, "min is above max");
    out = read;
}

// Returns nullptr both for an absent key and for a value that is no array, but only the latter is
// a fault. Callers that need the array must report its absence themselves.
const nlohmann::json* JsonFields::Array(const std::string& key) {
    const nlohmann::json* j = Take(key);
    if (j && !j->is_array()) {
        Fail(key, "expected an array");
        return nullptr;
    }
    return j;
}

// Builds the path that a nested reader takes as its own where: "tracks" and 2 inside "clips/0"
// give "clips/0/tracks/2".
std::string JsonFields::Item(const std::string& key, size_t index) const {
    return (where.empty() ? "" : where + "/") + key + "/" + std::to_string(index);
}

void JsonFields::Fail(const std::string& key, const std::string& message) {
    faults.push_back({where.empty() ? key : where + "/" + key, message});
}

bool JsonFields::Finish() {
    if (object.is_object())
        for (auto& [key, value] : object.items())
            if (!asked.contains(key)) Fail(key, "unknown key");
    return Ok();
}

std::string JoinFaults(const std::vector<FieldError>& faults) {
    std::string out;
    // A fault of the top-level value itself has an empty key and is written without the colon.
    for (const FieldError& f : faults)
        out += (out.empty() ? "" : "\n") + (f.key.empty() ? f.message : f.key + ": " + f.message);
    return out;
}

}  // namespace velmora
