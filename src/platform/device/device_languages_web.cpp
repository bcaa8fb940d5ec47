// The browser's languages: the page's ?lang=CODE first (a grown-up's or a test's choice), then
// navigator.languages, most wanted first.
#include <emscripten.h>

#include <algorithm>
#include <cstring>

#include "platform/device/device_languages.h"

namespace velmora {
namespace {

// One tag a line, written into out (size bytes); how many bytes they take. 0 where there is no
// page (the unit tests under node). Kept from the formatter, which would split JavaScript's ===.
// clang-format off
EM_JS(int, velmora_page_languages, (char* out, int size), {
    if (typeof navigator === 'undefined') return 0;
    const tags = [];
    if (typeof location !== 'undefined') {
        const asked = new URLSearchParams(location.search).get('lang');
        if (asked) tags.push(asked);
    }
    const listed = navigator.languages || [navigator.language || ''];
    for (let i = 0; i < listed.length; ++i) tags.push(listed[i]);
    const joined = tags.join(String.fromCharCode(10));
    stringToUTF8(joined, out, size);
    return lengthBytesUTF8(joined);
});
// clang-format on

}  // namespace

std::vector<std::string> DeviceLanguages() {
    std::vector<std::string> tags;
    char joined[1024] = {};
    int length = velmora_page_languages(joined, sizeof joined);
    // A list too long for the buffer is cut at a whole tag: the first ones are the most wanted.
    std::string rest(joined, std::min<size_t>(std::strlen(joined), sizeof joined - 1));
    if (length >= static_cast<int>(sizeof joined)) rest = rest.substr(0, rest.rfind('\n'));
    for (size_t end; !rest.empty(); rest = end == std::string::npos ? "" : rest.substr(end + 1)) {
        end = rest.find('\n');
        if (std::string tag = rest.substr(0, end); !tag.empty()) tags.push_back(tag);
    }
    return tags;
}

}  // namespace velmora
