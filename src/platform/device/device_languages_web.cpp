// The browser's languages: the page's ?lang=CODE first (a grown-up's or a test's choice), then
// navigator.languages, most wanted first.
#include <emscripten.h>

#include <cstdlib>

#include "platform/device/device_languages.h"

namespace velmora {
namespace {

// One tag a line; empty where there is no page (the unit tests under node).
EM_JS(char*, velmora_page_languages, (), {
    if (typeof navigator == = 'undefined') return 0;
    const tags = [];
    if (typeof location != = 'undefined') {
        const asked = new URLSearchParams(location.search).get('lang');
        if (asked) tags.push(asked);
    }
    for (const tag of navigator.languages || [navigator.language || '']) tags.push(tag);
    return stringToNewUTF8(tags.join('\n'));
});

}  // namespace

std::vector<std::string> DeviceLanguages() {
    std::vector<std::string> tags;
    char* joined = velmora_page_languages();
    if (!joined) return tags;
    std::string rest = joined;
    std::free(joined);
    for (size_t end; !rest.empty(); rest = end == std::string::npos ? "" : rest.substr(end + 1)) {
        end = rest.find('\n');
        if (std::string tag = rest.substr(0, end); !tag.empty()) tags.push_back(tag);
    }
    return tags;
}

}  // namespace velmora
