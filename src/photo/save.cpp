#include "photo/save.h"

#include <chrono>

#include "photo/photo_files.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/ui.h"
#include "platform/device/android_bridge.h"
#include "platform/device/file_system.h"
#include "shell/sound_manager.h"

namespace velmora {

VELMORA_BEHAVIOUR(Save, t) {
    t.Field("CrossBtn", &Save::CrossBtn);
    t.Field("MainCamera", &Save::MainCamera);
    t.Field("FlashLight", &Save::FlashLight);
    t.Field("ObjectsToDisable", &Save::ObjectsToDisable);
    t.Method("SaveImg", &Save::SaveImg);
    t.Method("ShareImage", &Save::ShareImage);
}

namespace {
constexpr float FLASH_SECONDS = 0.3f;
constexpr float SHARE_DELAY = 0.6f;
constexpr float CAMERA_SIZE = 5;
constexpr int SHUTTER_EFFECT = 8;
}  // namespace

void Save::Awake() {
    width = GetEngine().MainCamera().ScreenWidth();
    height = GetEngine().MainCamera().ScreenHeight();
    myFolderLocation = PhotoFolder(GetEngine());
}

void Save::SaveImg() { TakeSnap(); }

void Save::ShareImage() { StartRoutine(SaveAndShare()); }

int Save::ApiLvl() {
    AndroidBridge* android = GetEngine().Service<AndroidBridge>();
    return android ? android->ApiLevel() : 0;
}

void Save::TakeSnap() {
    for (const Ref<GameObject>& object : ObjectsToDisable) {
        if (CrossBtn) CrossBtn->SetActive(false);
        if (object) object->SetActive(false);
    }
    ShowOwnImage(false);
    StartRoutine(PhotoOn(FLASH_SECONDS));
    StartRoutine(TakePhoto());
}

void Save::ShowOwnImage(bool shown) {
    if (auto* image = gameObject()->GetComponent<Image>()) image->SetEnabled(shown);
}

Routine Save::TakePhoto() {
    co_await WaitForEndOfFrame{};
    auto* camera = GetEngine().Service<PhotoCamera>();
    auto* files = GetEngine().Service<FileSystem>();
    if (!camera || !files) {
        Log::Warning("photo", "no camera or file system on this device: no photo taken");
        co_return;
    }
    screenshot = camera->Capture(width, height);
    if (screenshot.rgba.empty()) {
        Log::Error("photo", "the picture could not be taken");
        co_return;
    }
    DeviceResult<bool> exists = files->DirectoryExists(myFolderLocation);
    if (!exists.IsOk() || !exists.Value()) {
        if (DeviceStatus made = files->CreateDirectory(myFolderLocation); !made.IsOk()) {
            Log::Error("photo", made.Error());
            co_return;
        }
    }
    screenShotName = PhotoFileName(
        GetEngine(), std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
    myScreenshotLocation = myFolderLocation + screenShotName;
    std::shared_future<std::string> written =
        camera->WritePng(std::move(screenshot), myScreenshotLocation);
    lastWrite = written;
    // The media library hears of the photo once the whole file is there.
    while (written.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        co_await WaitForNextFrame{};
    if (const std::string& error = written.get(); !error.empty()) {
        Log::Error("photo", error);
        co_return;
    }
    if (AndroidBridge* android = GetEngine().Service<AndroidBridge>())
        RegisterPhoto(*android, myScreenshotLocation);
}

// The flash, the controls' return and the share wait in real time: a photo must end, and its
// controls come back, even when game time stands still.
Routine Save::PhotoOn(float timer) {
    co_await WaitForSecondsRealtime(timer * 0.5f);
    if (FlashLight) FlashLight->SetActive(true);
    co_await WaitForSecondsRealtime(timer * 0.5f);
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayOneShotSound(SHUTTER_EFFECT);
    StartRoutine(PhotoOff(FLASH_SECONDS));
}

Routine Save::PhotoOff(float timer) {
    co_await WaitForSecondsRealtime(timer);
    GetEngine().MainCamera().orthographicSize = CAMERA_SIZE;
    for (const Ref<GameObject>& object : ObjectsToDisable)
        if (object) object->SetActive(true);
    ShowOwnImage(true);
    if (FlashLight) FlashLight->SetActive(false);
}

bool Save::WriteFinished() const {
    return !lastWrite.valid() ||
           lastWrite.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

Routine Save::SaveAndShare() {
    lastWrite = {};
    myScreenshotLocation.clear();
    TakeSnap();
    co_await WaitForSecondsRealtime(SHARE_DELAY);
    // Sharing waits for this press's own file, never an older one.
    while (!WriteFinished()) co_await WaitForNextFrame{};
    AndroidBridge* android = GetEngine().Service<AndroidBridge>();
    if (android && !myScreenshotLocation.empty())
        SharePhoto(*android, myScreenshotLocation, screenShotName);
}

}  // namespace velmora
