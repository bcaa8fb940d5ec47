// The browser's way to open an address: a new tab, so the game's page stays where it is. A
// store's market address becomes the store's web page, which a browser can show.
#include <emscripten.h>

#include "platform/core/log.h"
#include "platform/device/application.h"
#include "platform/device/web_address.h"

namespace velmora {
namespace {

EM_JS(void, velmora_open_tab, (const char* url), {
    window.open(UTF8ToString(url), '_blank', 'noopener');
});

}  // namespace

// The page is the browser: there is always somewhere to open an address.
bool HasDesktopDisplay() { return true; }

UrlOpening Application::Launch(const std::string& url) {
    const std::string address = BrowserAddress(url);
    velmora_open_tab(address.c_str());
    Log::Info("application", "opened " + address + " in a new tab");
    return UrlOpening::Launched;
}

}  // namespace velmora
