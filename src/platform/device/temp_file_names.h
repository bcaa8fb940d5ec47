#pragma once
// Internal: the name prefix of the temporary files an atomic write makes beside its target.
#include <string_view>

namespace velmora {

inline constexpr std::string_view TEMP_FILE_PREFIX = ".velmora-writing-";

}  // namespace velmora
