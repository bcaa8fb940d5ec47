// The browser fetches a language's font from the page's fonts/ folder the first time it is
// asked for, and writes it where the game reads the content; until then it is on its way.
#include <emscripten.h>

#include <filesystem>

#include "platform/render/late_font.h"

namespace velmora {
namespace {

// 1 on its way, -1 it could not come, 0 where there is no page to fetch from (node). Kept from
// the formatter, which would split JavaScript's === and =>.
// clang-format off
EM_JS(int, velmora_fetch_font, (const char* path), {
    if (typeof fetch === 'undefined' || typeof window === 'undefined') return 0;
    const file = UTF8ToString(path);
    const name = file.split('/').pop();
    const fonts = Module.velmoraFonts = Module.velmoraFonts || {};
    if (fonts[name]) return fonts[name] === 'failed' ? -1 : 1;
    fonts[name] = 'coming';
    fetch('fonts/' + name)
        .then((response) => {
            if (!response.ok) throw new Error('HTTP ' + response.status);
            return response.arrayBuffer();
        })
        .then((bytes) => {
            FS.mkdirTree(file.substring(0, file.lastIndexOf('/')));
            FS.writeFile(file, new Uint8Array(bytes));
            fonts[name] = 'here';
        })
        .catch((error) => {
            console.warn('velmora: the font ' + name + ' did not come (' + error + ')');
            fonts[name] = 'failed';
        });
    return 1;
});
// clang-format on

}  // namespace

FontState LateFontState(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) return FontState::Ready;
    return velmora_fetch_font(path.c_str()) == 1 ? FontState::Coming : FontState::Missing;
}

}  // namespace velmora
