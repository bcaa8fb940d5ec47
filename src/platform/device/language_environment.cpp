/*
 * Gathers tags from the locale variables, most wanted first; a tag named by several variables
 * appears several times.
 */
#include <string>

#include "platform/device/device_languages.h"

namespace velmora {

std::vector<std::string> LanguagesFromEnvironment(
    const std::function<const char*(const char*)>& getenv) {
    std::vector<std::string> tags;
    auto add = [&tags](const std::string& tag) {
        // The prefix test drops forms with an encoding too, such as "C.UTF-8".
        if (!tag.empty() && tag != "C" && tag != "POSIX" && !tag.starts_with("C."))
            tags.push_back(tag);
    };
    if (const char* list = getenv("LANGUAGE")) {
        std::string rest = list;
        // "pt_BR::en" adds pt_BR, skips the empty piece and leaves "en" for the call after the
        // loop.
        for (size_t colon; (colon = rest.find(':')) != std::string::npos;
             rest = rest.substr(colon + 1))
            add(rest.substr(0, colon));
        add(rest);
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = getenv(name)) add(value);
    return tags;
}

}  // namespace velmora
