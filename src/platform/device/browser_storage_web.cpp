#include "platform/device/browser_storage.h"

#include <emscripten.h>

namespace velmora {

// The page (web/velmora.js) owns the copying; without it (the unit tests under node) the
// data folder lives in memory only.
EM_JS(void, velmora_note_storage_write, (), {
    if (typeof Module.velmoraStorageWritten === 'function') Module.velmoraStorageWritten();
});

void NoteBrowserStorageWrite() { velmora_note_storage_write(); }

}  // namespace velmora
