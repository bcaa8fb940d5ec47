/*
 * Reads component fields from JSON and checks them on the way. Each reader returns an empty string
 * on success or else the text of the problem, so callers test for empty. Colours go through
 * ReadFloats, which relies on FloatProblem for each item; templates are looked up by name through
 * the context.
 */
#include "platform/core/field_codec.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace velmora {

std::string FloatProblem(const nlohmann::json& j) {
    if (!j.is_number()) return "expected float";
    double value = j.get<double>();
    // Checked as a double, because converting a value such as 1e39 to float would be undefined.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        return "the number " + j.dump() + " is beyond the range of a float";
    return {};
}

std::string IntProblem(const nlohmann::json& j) {
    if (!j.is_number_integer()) return "expected int";
    // Unsigned values are compared as unsigned: read as signed, one above the 64-bit signed
    // maximum could turn negative and seem to fit. A number written as 3.0 is no integer and is
    // refused above.
    bool fits = j.is_number_unsigned()
                    ? j.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max())
                    : j.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                          j.get<std::int64_t>() <= std::numeric_limits<int>::max();
    return fits ? std::string() : "the number " + j.dump() + " is beyond the range of an int";
}

// The caller's out must have room for maxCount floats. On a bad item, those before it have already
// been written.
std::string ReadFloats(const nlohmann::json& j, float* out, size_t minCount, size_t maxCount) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
        return "expected an array of " + std::to_string(minCount) +
               (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers";
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return "item " + std::to_string(i) + " is not a number";
        if (std::string problem = FloatProblem(j[i]); !problem.empty())
            return "item " + std::to_string(i) + ": " + problem;
        out[i] = j[i].get<float>();
    }
    return {};
}

std::string FieldCodec<Color>::Read(const nlohmann::json& j, Color& c, const ResolveContext&) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        unsigned r, g, b, a = 255;
        // The length is checked too, since %2x also accepts a single digit. "#ff8000" reads as
        // 255, 128, 0 and keeps the alpha of 255.
        bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3) ||
                  (s.size() == 9 && std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4);
        if (!ok) return "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"";
        c = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return {};
    }
    // Read into a local, so a failure leaves c as it was; three numbers keep the alpha of 1.
    // ReadFloats fills r, g, b and a through one pointer, so they must stay in that order.
    Color read{0, 0, 0, 1};
    if (std::string problem = ReadFloats(j, &read.r, 3, 4); !problem.empty()) return problem;
    // A channel past 0..1 draws as nothing sensible (and a huge one overflows the tint's maths).
    const float channels[] = {read.r, read.g, read.b, read.a};
    for (size_t i = 0; i < 4; ++i)
        if (!(channels[i] >= 0 && channels[i] <= 1))
            return "item " + std::to_string(i) + ": a colour channel goes from 0 to 1, got " +
                   j[i].dump();
    c = read;
    return {};
}

std::string FieldCodec<Template>::Read(const nlohmann::json& j, Template& t,
                                       const ResolveContext& ctx) {
    // Cleared first, so after a failed read the field is empty rather than holding its old
    // template. Null is valid and means none.
    t.object = nullptr;
    if (j.is_null()) return {};
    if (!j.is_string()) return "expected a template name";
    GameObject* found = ctx.findTemplate ? ctx.findTemplate(j.get<std::string>()) : nullptr;
    if (!found) return "no template \"" + j.get<std::string>() + "\" in the scene";
    t.object = found;
    return {};
}

nlohmann::json FieldCodec<Template>::Write(const Template& t) {
    GameObject* o = t.object.Get();
    // An empty or expired reference is written as null, which Read accepts.
    return o ? nlohmann::json(o->Name()) : nlohmann::json();
}

}  // namespace velmora
