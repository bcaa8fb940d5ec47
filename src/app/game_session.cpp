#include "app/game_session.h"

#include <unistd.h>

#include "app/audio_state.h"
#include "app/content_hookup.h"
#include "platform/core/frame_driver.h"
#include "platform/core/log.h"
#include "platform/device/desktop_android_bridge.h"
#include "platform/device/file_system.h"
#include "platform/device/sqlite_preference_store.h"
#include "shell/const.h"

namespace velmora {
namespace {

std::filesystem::path ProgramDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path(ec) : exe.parent_path();
}

Storage ChooseStorage(const Options& options) {
    if (!options.dataDir.empty()) return Storage::ForDataDir(options.dataDir);
    return Storage::ForDesktop(DesktopEnvironment::FromProcess());
}

}  // namespace

std::filesystem::path ChooseContentDir(const Options& options) {
    if (!options.contentDir.empty()) return options.contentDir;
#ifdef VELMORA_SOURCE_DIR
    std::filesystem::path source = std::filesystem::path(VELMORA_SOURCE_DIR) / "content";
    if (std::filesystem::is_directory(source)) return source;
#endif
    return ProgramDir() / "content";
}

void RemoveGameData(const std::filesystem::path& dataDir) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(dataDir / (std::string(PREFS_FILE_NAME) + suffix), ec);
    std::filesystem::remove_all(Storage::ForDataDir(dataDir).CameraDir().parent_path(), ec);
}

GameSession::GameSession(const Options& opts)
    : options(opts), contentDir(ChooseContentDir(opts)), storage(ChooseStorage(opts)) {
    if (options.fresh) RemoveGameData(storage.DataDir());
    engine = std::make_unique<Engine>(OpenPreferenceStore(storage.DataDir()),
                                      options.seedGiven ? options.seed : static_cast<unsigned>(getpid()));
    engine->MainCamera().SetScreenSize(options.width, options.height);

    BuildSettings settings = ReadBuildSettings(contentDir / "build.json");
    Const::UseProductName(settings.productName);
    ApplicationOptions appOptions;
    appOptions.headless = options.headless;
    appOptions.hasDisplay = HasDesktopDisplay();
    engine->SetService(std::make_shared<Application>(settings, recorder, appOptions));
    engine->SetService(std::make_shared<FileSystem>(storage, recorder));
    engine->SetService<AndroidBridge>(std::make_shared<DesktopAndroidBridge>(storage, recorder));

    audio = CreateAudioDevice(options.headless, contentDir.string());
    engine->SetService(audio);
    engine->AddLateSystem([this] { audio->Advance(engine->Time().unscaledDeltaTime); });
}

GameSession::~GameSession() {
    // Behaviours' sources stop their voices as they go, so the engine goes before the device.
    engine.reset();
}

std::string GameSession::Start() {
    std::string error = LoadGameContent(contentDir, *engine);
    if (!error.empty()) return error;
    if (engine->Scenes().SceneCount() == 0) return "the content has no scenes";
    engine->Scenes().LoadScene(0);
    engine->RunFrame(FrameDriver::FRAME_SECONDS);
    return {};
}

DumpProviders GameSession::Providers() {
    DumpProviders providers;
    providers.audio = [this] { return AudioState(*audio); };
    providers.device = [this] { return recorder.Calls(); };
    return providers;
}

}  // namespace velmora
