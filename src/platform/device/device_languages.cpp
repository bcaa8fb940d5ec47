/*
 * Feeds the process's own environment to LanguagesFromEnvironment, which picks out the tags.
 */
#include "platform/device/device_languages.h"

#include <cstdlib>

namespace velmora {

std::vector<std::string> DeviceLanguages() {
    return LanguagesFromEnvironment([](const char* name) { return std::getenv(name); });
}

}  // namespace velmora
