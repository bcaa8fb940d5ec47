// The game's entry point in the browser page. The page (web/page.js) mounts the browser's
// storage at /data, the content is at /content, and it calls main with "--data /data" (and
// "--fresh" when a test asks for a fresh start). The session lives as long as the page.
#include <emscripten.h>

#include <iostream>

#include "app/game_session.h"
#include "app/options.h"
#include "app/window_front_end.h"
#include "platform/core/background_jobs_web.h"
#include "platform/device/browser_storage.h"

namespace {

// Kept from the formatter, which would split JavaScript's ===.
// clang-format off
EM_JS(void, velmora_cannot_start, (const char* message), {
    if (typeof Module.velmoraCannotStart === 'function')
        Module.velmoraCannotStart(UTF8ToString(message));
});
// clang-format on

void CannotStart(const std::string& message) {
    std::cerr << "velmora: " << message << "\n";
    velmora_cannot_start(message.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    velmora::OptionsResult parsed = velmora::ParseOptions(args);
    if (!parsed.options) {
        CannotStart("the page started the game wrongly: " + parsed.error);
        return 2;
    }
    // Jobs write the photos and the reminder: the browser's copy of the data folder follows.
    velmora::SetAfterEachBackgroundJob(velmora::NoteBrowserStorageWrite);
    velmora::Options options = *parsed.options;
    if (options.contentDir.empty()) options.contentDir = "/content";
    auto* session = new velmora::GameSession(options);
    if (std::string error = session->Start(); !error.empty()) {
        CannotStart("the game cannot start: " + error);
        return 1;
    }
    // Never returns: the page's frames run the game from here on.
    return velmora::RunWindow(*session);
}
