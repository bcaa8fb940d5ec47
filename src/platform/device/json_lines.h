#pragma once
// JSON parsing that remembers on which line every value stands, so that settings files can
// report a wrong value with its line, not only a syntax error.
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/core/json_pointer.h"
#include "platform/device/device_result.h"

namespace velmora {

struct JsonWithLines {
    nlohmann::json value;
    // JSON pointer ("" for the root, "/ads/adMob/appId") -> 1-based line. For an object member
    // it is the line of its key.
    std::map<std::string, int> lines;

    // The line of the value at the pointer, else of its nearest parent that has one.
    int LineOf(const std::string& pointer) const;
};

// Fails with "line L: what was wrong".
DeviceResult<JsonWithLines> ParseJsonWithLines(std::string_view text);

}  // namespace velmora
