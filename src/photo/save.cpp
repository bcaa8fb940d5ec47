#include "photo/save.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "common/sound_manager.h"
#include "photo/photo_files.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/ui.h"
#include "platform/core/words.h"
#include "platform/device/android_bridge.h"
#include "platform/device/file_system.h"

namespace velmora {

VELMORA_BEHAVIOUR(Save, t) {
    t.Field("CrossBtn", &Save::CrossBtn);
    t.Field("MainCamera", &Save::MainCamera);
    t.Field("FlashLight", &Save::FlashLight);
    t.Field("ObjectsToDisable", &Save::ObjectsToDisable);
    t.Field("SavedSign", &Save::SavedSign);
    t.Field("NotKeptSign", &Save::NotKeptSign);
    t.Method("SaveImg", &Save::SaveImg);
    t.Method("ShareImage", &Save::ShareImage);
}

namespace {
constexpr float FLASH_SECONDS = 0.3f;
constexpr float SHARE_DELAY = 0.6f;
constexpr float CAMERA_SIZE = 5;
constexpr int SHUTTER_EFFECT = 8;
// A sign waits until the controls are back after the flash, then stays this long.
constexpr float SIGN_DELAY = 0.6f;
constexpr float SIGN_SECONDS = 1.2f;

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

// The photo's size is the view's as it is drawn when the photo is taken (see PhotoCamera).
void Save::Awake() { myFolderLocation = PhotoFolder(GetEngine()); }

void Save::SaveImg() { TakeSnap(); }

void Save::ShareImage() { StartRoutine(SaveAndShare()); }

// Returns 0 where there is no Android bridge, which is below any real API level.
int Save::ApiLvl() {
    AndroidBridge* android = GetEngine().Service<AndroidBridge>();
    return android ? android->ApiLevel() : 0;
}

std::shared_ptr<Save::Shot> Save::TakeSnap() {
    for (const Ref<GameObject>& object : ObjectsToDisable) {
        if (CrossBtn) CrossBtn->SetActive(false);
        Show(object, false);
    }
    HideSigns();
    ShowOwnImage(false);
    if (auto* camera = GetEngine().Service<PhotoCamera>()) camera->WantFrame();
    auto shot = std::make_shared<Shot>();
    shot->name = PhotoFileName(
        GetEngine(), std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
    shot->pressedAt = Time().realTime;
    ++capturesDue;
    StartRoutine(PhotoOn(FLASH_SECONDS));
    StartRoutine(TakePhoto(shot));
    return shot;
}

void Save::ShowOwnImage(bool shown) {
    if (auto* image = gameObject()->GetComponent<Image>()) image->SetEnabled(shown);
}

void Save::HideSigns() {
    ++signShown;
    Show(SavedSign, false);
    Show(NotKeptSign, false);
}

Routine Save::TakePhoto(std::shared_ptr<Shot> shot) {
    co_await WaitForEndOfFrame{};
    auto* camera = GetEngine().Service<PhotoCamera>();
    auto* files = GetEngine().Service<FileSystem>();
    PhotoPicture picture = camera ? camera->Capture() : PhotoPicture{};
    --capturesDue;
    if (!camera || !files) {
        Finish(*shot, {"", "no camera or file system on this device: no photo taken"});
        co_return;
    }
    if (picture.rgba.empty()) {
        Finish(*shot, {"", "the picture could not be taken"});
        co_return;
    }
    DeviceResult<bool> exists = files->DirectoryExists(myFolderLocation);
    if (!exists.IsOk() || !exists.Value()) {
        if (DeviceStatus made = files->CreateDirectory(myFolderLocation); !made.IsOk()) {
            Finish(*shot, {"", made.Error()});
            co_return;
        }
    }
    std::shared_future<KeptPhoto> kept =
        camera->Keep(std::move(picture), myFolderLocation, shot->name);
    while (kept.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        co_await WaitForNextFrame{};
    Finish(*shot, kept.get());
}

// The media library hears of each photo once, under the path its own file got.
void Save::Finish(Shot& shot, const KeptPhoto& kept) {
    shot.done = true;
    shot.path = kept.path;
    const float delay = std::max(0.0f, SIGN_DELAY - float(Time().realTime - shot.pressedAt));
    if (kept.path.empty()) {
        Log::Error("photo", "the photo was not kept: " + kept.error);
        StartRoutine(ShowSign(NotKeptSign, delay));
        return;
    }
    myScreenshotLocation = kept.path;
    screenShotName = std::filesystem::path(kept.path).filename().string();
    if (AndroidBridge* android = GetEngine().Service<AndroidBridge>())
        RegisterPhoto(*android, kept.path);
    StartRoutine(ShowSign(SavedSign, delay));
}

Routine Save::ShowSign(Ref<GameObject> sign, float delay) {
    if (delay > 0) co_await WaitForSecondsRealtime(delay);
    // A photo about to be taken must not catch the sign.
    while (capturesDue > 0) co_await WaitForNextFrame{};
    const int mine = ++signShown;
    Show(sign, true);
    co_await WaitForSecondsRealtime(SIGN_SECONDS);
    if (mine == signShown) Show(sign, false);
}

// The flash, the controls' return and the share wait in real time: a photo must end, and its
// controls come back, even when game time stands still.
Routine Save::PhotoOn(float timer) {
    co_await WaitForSecondsRealtime(timer * 0.5f);
    Show(FlashLight, true);
    co_await WaitForSecondsRealtime(timer * 0.5f);
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayOneShotSound(SHUTTER_EFFECT);
    StartRoutine(PhotoOff(FLASH_SECONDS));
}

Routine Save::PhotoOff(float timer) {
    co_await WaitForSecondsRealtime(timer);
    GetEngine().MainCamera().orthographicSize = CAMERA_SIZE;
    for (const Ref<GameObject>& object : ObjectsToDisable) Show(object, true);
    ShowOwnImage(true);
    Show(FlashLight, false);
}

// Shares this press's own photo, never an older one; when it could not be kept the share goes
// without a picture (and the child has seen the sign saying so).
Routine Save::SaveAndShare() {
    std::shared_ptr<Shot> shot = TakeSnap();
    co_await WaitForSecondsRealtime(SHARE_DELAY);
    while (!shot->done) co_await WaitForNextFrame{};
    const std::string name =
        shot->path.empty() ? shot->name : std::filesystem::path(shot->path).filename().string();
    if (AndroidBridge* android = GetEngine().Service<AndroidBridge>())
        SharePhoto(*android, shot->path, name, Say(GetEngine(), SHARE_TEXT));
}

}  // namespace velmora
