#pragma once
// Reads the fields of one JSON object of a scene file, adding a fault for each thing wrong
// with it, keyed by its path below the component ("clips/2/length"). Fields are optional: an
// absent one leaves its value alone.
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/content/component_readers.h"
#include "platform/core/math.h"

namespace velmora {

struct FloatRange;

class JsonFields {
  public:
    // where is the object's key path ("clips/2"); "" for the component itself.
    JsonFields(const nlohmann::json& object, std::string where, std::vector<FieldError>& faults);

    // No fault in this object (or below it) so far.
    bool Ok() const { return faults.size() == faultsBefore; }
    void Bool(const std::string& key, bool& out);
    void Int(const std::string& key, int& out, int minimum);
    void Float(const std::string& key, float& out);
    void String(const std::string& key, std::string& out);
    void Color(const std::string& key, velmora::Color& out);
    // A number (min = max) or [min, max] with min <= max.
    void Range(const std::string& key, FloatRange& out);
    // The array under key; nullptr when it is absent or (with a fault) not an array.
    const nlohmann::json* Array(const std::string& key);
    // The value under key; nullptr when it is absent.
    const nlohmann::json* Value(const std::string& key);
    // The key path of an array item: where/key/index.
    std::string Item(const std::string& key, size_t index) const;
    void Fail(const std::string& key, const std::string& message);
    // A fault for each key that was never asked for (a misspelt field); the result is Ok().
    bool Finish();

  private:
    const nlohmann::json* Take(const std::string& key);

    const nlohmann::json& object;
    std::string where;
    std::vector<FieldError>& faults;
    size_t faultsBefore;
    std::set<std::string> asked;
};

// The faults one a line, as "key: message".
std::string JoinFaults(const std::vector<FieldError>& faults);

}  // namespace velmora
