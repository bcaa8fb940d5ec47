/*
 * Assembles one run of the game and brings it to its first scene. The constructor chooses the
 * storage, creates the engine over the preference store, and then registers the device, photo,
 * advertising and audio services, several of which need the engine to exist. Start must follow: it
 * loads the scene list, settles the language and runs one frame to bring up scene 0. The recorder
 * is shared by the device services and the advertising, and Providers later reads it for the state
 * dump.
 */
#include "app/game_session.h"

#include <unistd.h>

#include <vector>

#include "app/audio_state.h"
#include "app/content_hookup.h"
#include "app/photo_camera_service.h"
#include "common/const.h"
#include "photo/save.h"
#include "platform/ads/desktop_ads.h"
#include "platform/anim/anim_systems.h"
#include "platform/core/frame_driver.h"
#include "platform/core/log.h"
#include "platform/core/words.h"
#include "platform/device/desktop_android_bridge.h"
#include "platform/device/device_languages.h"
#include "platform/device/file_system.h"
#include "platform/device/sqlite_preference_store.h"

namespace velmora {
namespace {

// Whether the scene holds the photo camera's controls (the preview of the decorated feet).
bool HasPhotoCamera(const Scene& scene) {
    // The callback returns nothing, so a hit cannot end the visit; once found is true, the lookup
    // is merely skipped.
    bool found = false;
    for (const auto& root : scene.Roots())
        root->Visit([&found](GameObject& o) { found = found || o.GetComponent<Save>(); });
    return found;
}

std::filesystem::path ProgramDir() {
    std::error_code ec;
    // On Linux this link points to the running program. Where it cannot be read, the current
    // folder stands in for the program's.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path(ec) : exe.parent_path();
}

Storage ChooseStorage(const Options& options) {
    if (!options.dataDir.empty()) return Storage::ForDataDir(options.dataDir);
    return Storage::ForDesktop(DesktopEnvironment::FromProcess());
}

// Whether the path lies in the folder or below it.
bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& folder) {
    // Taken relative to /a/data, the path /a/data/camera gives "camera" and is within, while
    // /a/other gives "../other" and is not. An empty result, as when one path is absolute and the
    // other relative, counts as outside.
    const auto relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

std::filesystem::path DataDirFor(const Options& options) {
    return ChooseStorage(options).DataDir();
}

std::filesystem::path DefaultContentDir(const std::filesystem::path& sourceTree) {
    std::error_code ec;
    if (!sourceTree.empty() && std::filesystem::is_directory(sourceTree / "content", ec))
        return sourceTree / "content";
    return ProgramDir() / "content";
}

std::string RemoveGameData(const std::filesystem::path& dataDir) {
    std::vector<std::filesystem::path> paths;
    // SQLite keeps a write-ahead log, shared memory and a rollback journal beside the database.
    // They go with it, since a leftover one could be applied to the new store.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        paths.push_back(dataDir / (std::string(PREFS_FILE_NAME) + suffix));
    paths.push_back(Storage::ForDataDir(dataDir).CameraDir().parent_path());
    for (const auto& path : paths) {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
        // Stops at the first path that cannot be removed, so the later ones may still be there. A
        // path that does not exist counts as removed.
        if (ec && ec != std::errc::no_such_file_or_directory)
            return "cannot remove " + path.string() + ": " + ec.message();
    }
    return {};
}

GameSession::GameSession(const Options& opts, bool ownsDataDir)
    : options(opts), contentDir(opts.contentDir), storage(ChooseStorage(opts)) {
    // Has to come before the preference store is opened in the same folder.
    if (options.fresh) RemoveGameData(storage.DataDir());
    // Without a given seed the process id is used, so runs usually differ; a given seed makes the
    // random numbers repeatable.
    engine = std::make_unique<Engine>(
        OpenPreferenceStore(storage.DataDir()),
        options.seedGiven ? options.seed : static_cast<unsigned>(getpid()));
    engine->MainCamera().SetScreenSize(options.width, options.height);

    BuildSettings settings = ReadBuildSettings(contentDir / "build.json");
    Const::UseProductName(settings.productName);
    ApplicationOptions appOptions;
    appOptions.headless = options.headless;
    appOptions.hasDisplay = HasDesktopDisplay();
    auto app = std::make_shared<Application>(settings, recorder, appOptions);
    engine->SetService(app);
    engine->SetService(std::make_shared<FileSystem>(storage, recorder));
    auto android = std::make_shared<DesktopAndroidBridge>(storage, recorder);
    android->SetPhotoOffer([app](const std::filesystem::path& photo) { app->OfferPhoto(photo); });
    engine->SetService<AndroidBridge>(android);
    // A headless run hands a photo's result over a set number of frames after the press, so a
    // script plays the same every time, and writes the file on the jobs meanwhile.
    photos = std::make_shared<PhotoCameraService>(
        *engine, storage, [this] { return RenderOptions(); }, SharedBackgroundJobs(),
        options.headless ? PhotoCameraService::HandOver::AfterFrames
                         : PhotoCameraService::HandOver::WhenWritten);
    engine->SetService<PhotoCamera>(photos);
    // Results held back by AfterFrames are handed over from this late system, so a windowed run
    // does without it.
    if (options.headless) engine->AddLateSystem([this] { photos->HandOverDueResults(); });
    if (options.headless && !options.draw) photos->PrepareForScenes(HasPhotoCamera);
    // Without the lock, another running game may still be writing its temporary files, so none are
    // removed. The job holds copies of both paths and not this, so it does not depend on the
    // session still existing. The camera folder gets a pass of its own when it lies outside the
    // data folder.
    if (ownsDataDir) {
        SharedBackgroundJobs().Post([data = storage.DataDir(), camera = storage.CameraDir()] {
            RemoveStaleTempFiles(data);
            if (!IsWithin(camera, data)) RemoveStaleTempFiles(camera);
        });
    }

    DesktopAdsOptions ads;
    ads.headless = options.headless;
    ads.contentDir = contentDir;
    ads.dataDir = storage.DataDir();
    InstallDesktopAds(*engine, recorder, ads);
    // The fill was checked with the command line; the networks take it before their first load.
    if (std::string error = SetAdFill(*engine, options.adFill); !error.empty())
        Log::Error("app", "--ads: " + error);

    audio = CreateAudioDevice(options.headless, contentDir.string());
    engine->SetService(audio);
    RegisterAnimSystems(*engine);
    // Unscaled time keeps the sound advancing while the game's own time is slowed or stopped.
    engine->AddLateSystem([this] { audio->Advance(engine->Time().unscaledDeltaTime); });
}

GameSession::~GameSession() {
    // Behaviours' sources stop their voices as they go, so the engine goes before the device.
    engine.reset();
}

std::string GameSession::Start() {
    GameContent content = LoadGameContent(contentDir, *engine);
    if (!content.error.empty()) return content.error;
    fontFile = content.fontFile;
    // The language is in use before the first scene loads, so the behaviours created there already
    // find it.
    if (std::string error = ChooseLanguage(); !error.empty()) return error;
    if (engine->Scenes().SceneCount() == 0) return "the content has no scenes";
    engine->Scenes().LoadScene(0);
    // The load takes effect while a frame runs, so one is run here; the active scene's build index
    // then shows whether scene 0 really came up.
    engine->RunFrame(FrameDriver::FRAME_SECONDS);
    if (engine->Scenes().ActiveScene().buildIndex != 0)
        return "the first scene, " + engine->Scenes().NameOf(0) +
               ", did not load (its faults are in the log above)";
    return {};
}

std::string GameSession::ChooseLanguage() {
    Words* words = engine->Service<Words>();
    // With no Words service there is no language to choose, which is not an error.
    if (!words) return {};
    // Only an explicit --lang without a near table is refused. A stored choice or a device
    // language is left for Pick to settle.
    if (!options.language.empty() && words->Nearest({options.language}).empty()) {
        std::string shipped;
        for (const WordTable& table : words->Tables()) shipped += " " + table.code;
        return "--lang " + options.language + ": no table for that language (shipped:" + shipped +
               ")";
    }
    words->Use(words->Pick(options.language, engine->Prefs().GetInt(Const::LANGUAGE, 0),
                           DeviceLanguages()));
    Log::Info("app", "playing in " + words->Current().name + " (" + words->Current().code + ")");
    return {};
}

RendererOptions GameSession::RenderOptions() const {
    RendererOptions render;
    render.contentRoot = contentDir.string();
    // An empty name, as before Start or when the content names no font, leaves the renderer's
    // default in place.
    if (!fontFile.empty()) render.fontFile = fontFile;
    return render;
}

std::function<std::string(const std::string&)> GameSession::AdFillSetter() {
    // The returned function reaches the engine through this, so it must not be called after the
    // session is gone.
    return [this](const std::string& fill) { return SetAdFill(*engine, fill); };
}

DumpProviders GameSession::Providers() {
    DumpProviders providers;
    // These run when a dump is taken, not here, and need the session alive. Reading the audio
    // state also clears the players' journals, so each dump shows just what was played since the
    // one before.
    providers.audio = [this] { return AudioState(*audio); };
    providers.ads = [this] { return AdsState(*engine); };
    providers.device = [this] { return recorder.Calls(); };
    return providers;
}

}  // namespace velmora
