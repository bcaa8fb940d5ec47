// The browser's way to open an address: a new tab, so the game's page stays where it is. A
// store's market address becomes the store's web page, which a browser can show.
#include <emscripten.h>

#include "platform/core/log.h"
#include "platform/device/application.h"
#include "platform/device/web_address.h"

namespace velmora {
namespace {

// 0 where there is no page to open a tab from (the unit tests under node).
// Kept from the formatter, which would split JavaScript's ===.
// clang-format off
EM_JS(int, velmora_open_tab, (const char* url), {
    if (typeof window === 'undefined') return 0;
    window.open(UTF8ToString(url), '_blank', 'noopener');
    return 1;
});
// clang-format on

// The page offers the photo (web/page.js): 0 where there is no page (the unit tests under node).
// Kept from the formatter, which would split JavaScript's ===.
// clang-format off
EM_JS(int, velmora_offer_photo, (const char* path), {
    if (typeof window === 'undefined' || typeof window.velmoraOfferPhoto !== 'function') return 0;
    const file = UTF8ToString(path);
    window.velmoraOfferPhoto(FS.readFile(file), file.split('/').pop());
    return 1;
});
// clang-format on

}  // namespace

// The photos stay in the browser's storage, where the child cannot reach them: the page gives
// the device its own copy of the one shared.
UrlOpening Application::OfferPhoto(const std::filesystem::path& photo) {
    recorder.Record("application", "OfferPhoto", {{"path", photo.string()}});
    if (!velmora_offer_photo(photo.c_str())) {
        Log::Info("application", "no page to offer " + photo.string() + " from");
        return UrlOpening::RecordedOnly;
    }
    Log::Info("application", "offered " + photo.filename().string() + " to the device");
    return UrlOpening::Launched;
}

// The page is the browser: there is always somewhere to open an address.
bool HasDesktopDisplay() { return true; }

// A folder (the photos') has no page of its own: the photos stay in the browser's storage.
UrlOpening Application::Launch(const std::string& url) {
    if (!IsOpenableAddress(url, {"http", "https", "market"})) {
        Log::Info("application",
                  "the page cannot show " + url + ": it is in the browser's storage");
        return UrlOpening::RecordedOnly;
    }
    const std::string address = BrowserAddress(url);
    if (!velmora_open_tab(address.c_str())) {
        Log::Error("application", "cannot open " + address + ": no browser page");
        return UrlOpening::LaunchFailed;
    }
    Log::Info("application", "opened " + address + " in a new tab");
    return UrlOpening::Launched;
}

}  // namespace velmora
