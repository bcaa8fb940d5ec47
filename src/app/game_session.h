#pragma once
// One run of the game: the engine with its preference store, random seed and screen size, and
// the device services it reaches (storage, file system, Android bridge, application, sound),
// each recording what it was asked so the state dump can show it.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/options.h"
#include "app/state_dump.h"
#include "platform/audio/audio_device.h"
#include "platform/core/engine.h"
#include "platform/device/application.h"
#include "platform/device/device_recorder.h"
#include "platform/device/storage.h"
#include "platform/render/renderer.h"

namespace velmora {

// The content folder when --content is not given: the source tree's content/ when it is there,
// else content/ beside the program.
std::filesystem::path DefaultContentDir(const std::filesystem::path& sourceTree);
// The data folder the options name: --data, else the desktop's.
std::filesystem::path DataDirFor(const Options& options);
// Removes the data folder's files that --fresh removes: the preference store and the device's
// files. What could not be removed, or empty when all of it went.
std::string RemoveGameData(const std::filesystem::path& dataDir);

class PhotoCameraService;

class GameSession {
  public:
    // Opens the data folder (emptied first with --fresh), the store, the engine and every device
    // service; no scene is loaded until Start. `ownsDataDir`: this process holds the folder's
    // lock, so the temporary files in it are left over from games that are gone.
    explicit GameSession(const Options& options, bool ownsDataDir = false);
    ~GameSession();
    GameSession(const GameSession&) = delete;

    Engine& GetEngine() { return *engine; }
    AudioDevice& Audio() { return *audio; }
    DeviceRecorder& Recorder() { return recorder; }
    // The photo camera, which a window hands the frames it draws.
    PhotoCameraService& Photos() { return *photos; }
    const Storage& GetStorage() const { return storage; }
    const std::filesystem::path& ContentDir() const { return contentDir; }
    const Options& GetOptions() const { return options; }
    // The content's font for the renderer, content-relative; known once Start has run.
    const std::string& FontFile() const { return fontFile; }
    // The renderer's settings for this content: its folder and font.
    RendererOptions RenderOptions() const;

    // Loads the content's scene list and the first scene; an error message, empty on success.
    std::string Start();
    // What the audio and device services report, for the state dump.
    DumpProviders Providers();
    // Tells the advertising networks which of them fill; an error message, empty on success.
    std::function<std::string(const std::string&)> AdFillSetter();

  private:
    // Puts the language in use (--lang, the stored choice, the device); an error for a --lang
    // that no table is near.
    std::string ChooseLanguage();
    Options options;
    std::filesystem::path contentDir;
    std::string fontFile;
    Storage storage;
    DeviceRecorder recorder;
    std::shared_ptr<AudioDevice> audio;
    std::shared_ptr<PhotoCameraService> photos;
    std::unique_ptr<Engine> engine;
};

}  // namespace velmora
