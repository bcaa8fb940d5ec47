#include <emscripten.h>

#include "platform/device/browser_storage.h"

namespace velmora {

// The page (web/page.js) owns the copying; without it (the unit tests under node) the
// data folder lives in memory only.
// Kept from the formatter, which would split JavaScript's ===.
// clang-format off
EM_JS(void, velmora_note_storage_write, (), {
    if (typeof Module.velmoraStorageWritten === 'function') Module.velmoraStorageWritten();
});
// clang-format on

void NoteBrowserStorageWrite() { velmora_note_storage_write(); }

}  // namespace velmora
