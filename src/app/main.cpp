// The game's entry point: reads the command line and runs the window, a headless script, the
// built-in player or the content check.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/autoplay.h"
#include "app/content_hookup.h"
#include "app/frame_meter.h"
#include "app/game_session.h"
#include "app/headless_runner.h"
#include "app/offscreen_view.h"
#include "app/options.h"
#include "app/window_front_end.h"
#include "platform/core/log.h"
#include "platform/device/data_folder_lock.h"

namespace velmora {
namespace {

// Opens the script before anything of the player's is touched; an error message or empty.
std::string OpenScript(const std::string& name, std::ifstream& file) {
    if (name.empty() || name == "-") return {};
    // A folder opens like a file here and reads as empty: a run of nothing that succeeds.
    if (std::error_code ec; std::filesystem::is_directory(name, ec))
        return "the script " + name + " is a folder";
    file.open(name);
    return file ? std::string() : "cannot read the script " + name;
}

int RunScript(GameSession& session, const Options& options, std::istream& script) {
    std::string error = session.Start();
    if (!error.empty()) {
        std::cerr << "velmora: the game cannot start: " << error << "\n";
        return 1;
    }
    std::unique_ptr<FrameMeter> meter = OpenFrameLog(session.GetEngine(), options.frameLog, error);
    if (!error.empty()) {
        std::cerr << "velmora: " << error << "\n";
        return 1;
    }
    std::unique_ptr<OffscreenView> view =
        OffscreenView::Create(session.GetEngine(), session.RenderOptions(), error);
    if (!view) Log::Warning("app", "no screenshots in this run: " + error);
    if (view && options.draw) {
        view->DrawEveryFrame(&session.Photos(), [&meter](double ms) {
            if (meter) meter->AddIdle(ms);
        });
    }
    RunnerHooks hooks;
    hooks.dump = session.Providers();
    hooks.setAdFill = session.AdFillSetter();
    hooks.startingAdFill = options.adFill;
    if (view) hooks.screenshot = [&view](const std::string& f) { return view->Screenshot(f); };
    HeadlessRunner runner(session.GetEngine(), hooks, std::cout, std::cerr, options.keepGoing);
    const int status = runner.Run(script);
    if (std::string logError = meter ? meter->CloseLog() : ""; !logError.empty()) {
        std::cerr << "velmora: " << logError << "\n";
        return 1;
    }
    return status;
}

int RunWindowed(GameSession& session) {
    std::string error = session.Start();
    if (!error.empty()) {
        std::cerr << "velmora: the game cannot start: " << error << "\n";
        return 1;
    }
    return RunWindow(session);
}

#ifndef VELMORA_SOURCE_DIR
#define VELMORA_SOURCE_DIR ""
#endif

int Run(Options options) {
    if (options.contentDir.empty())
        options.contentDir = DefaultContentDir(VELMORA_SOURCE_DIR).string();
    if (options.check) return CheckGameContent(options.contentDir, std::cout);
    if (options.headless && options.scriptFile.empty() && !options.autoplay) {
        std::cerr << "velmora: --headless wants --script FILE, --script - or --autoplay\n";
        return 2;
    }
    // Faulty content could leave a scene half built mid-game; it is named before the player's
    // data is opened, so that nothing of theirs is touched by a game that cannot run.
    if (std::vector<std::string> faults = ContentFaults(options.contentDir); !faults.empty()) {
        std::cerr << "velmora: the game cannot start: its content has faults:\n";
        for (const std::string& fault : faults) std::cerr << fault << "\n";
        return 1;
    }
    // Headless runs repeat exactly unless a seed says otherwise.
    if (options.headless && !options.seedGiven) options.seedGiven = true;
    std::ifstream scriptFile;
    if (std::string error = OpenScript(options.scriptFile, scriptFile); !error.empty()) {
        std::cerr << "velmora: " << error << "\n";
        return 2;
    }
    // Held until the game ends: a second copy on the same folder would roll progress back.
    auto folderLock = DataFolderLock::Take(DataDirFor(options));
    if (!folderLock) {
        std::cerr << "velmora: the game cannot start: " << folderLock.Error() << "\n";
        return 1;
    }
    // A fresh start that keeps the old store would be a quiet lie (a read-only folder).
    if (options.fresh) {
        if (std::string error = RemoveGameData(DataDirFor(options)); !error.empty()) {
            std::cerr << "velmora: --fresh cannot empty the data folder: " << error << "\n";
            return 1;
        }
    }
    GameSession session(options, folderLock.Value()->Held());
    if (options.autoplay && !options.window) return PlayBuiltIn(session, std::cout);
    if (options.headless)
        return RunScript(session, options, options.scriptFile == "-" ? std::cin : scriptFile);
    return RunWindowed(session);
}

}  // namespace
}  // namespace velmora

// Help that was asked for goes to standard output with status 0. After a mistake the same text
// follows the error on standard error, with status 2.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    velmora::OptionsResult parsed = velmora::ParseOptions(args);
    if (!parsed.options) {
        if (!parsed.help) std::cerr << "velmora: " << parsed.error << "\n";
        (parsed.help ? std::cout : std::cerr) << velmora::UsageText("velmora");
        return parsed.help ? 0 : 2;
    }
    return velmora::Run(*parsed.options);
}
