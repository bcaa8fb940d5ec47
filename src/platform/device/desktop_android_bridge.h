#pragma once
// The desktop form of the Android bridge: it keeps the Java objects the game builds as plain
// values, records every call in order and logs what Android would have been asked to do.
// It writes no file: a share on the desktop is a log line and a record, and a shared photo's
// file goes to the hook the front end gives (the desktop shows its folder, the page offers it).
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/device/android_bridge.h"
#include "platform/device/device_recorder.h"
#include "platform/device/storage.h"

namespace velmora {

class DesktopAndroidBridge : public AndroidBridge {
  public:
    // A current Android version: the game registers photos with the media scanner there.
    static constexpr int DEFAULT_API_LEVEL = 30;

    // Storage and recorder must outlive the bridge; File.exists looks below the storage.
    DesktopAndroidBridge(const Storage& storage, DeviceRecorder& recorder,
                         int apiLevel = DEFAULT_API_LEVEL);

    // Called with the file of a photo that a share sends (one that exists below the storage).
    void SetPhotoOffer(std::function<void(const std::filesystem::path&)> offer) {
        offerPhoto = std::move(offer);
    }

    int ApiLevel() override;
    ActivityRef CurrentActivity() override;
    ContextRef GetApplicationContext(ActivityRef activity) override;
    std::string IntentConstant(IntentField field) override;
    IntentRef NewIntent() override;
    IntentRef NewIntent(const std::string& action, UriRef data) override;
    void SetAction(IntentRef intent, const std::string& action) override;
    void SetType(IntentRef intent, const std::string& type) override;
    void SetData(IntentRef intent, UriRef data) override;
    void AddFlags(IntentRef intent, int flags) override;
    void PutExtra(IntentRef intent, const std::string& name, const std::string& value) override;
    void PutExtra(IntentRef intent, const std::string& name, UriRef value) override;
    IntentRef CreateChooser(IntentRef target, const std::string& title) override;
    UriRef ParseUri(const std::string& text) override;
    FileRef NewFile(const std::string& path) override;
    bool FileExists(FileRef file) override;
    UriRef UriFromFile(FileRef file) override;
    void ScanFile(ContextRef context, const std::vector<std::string>& paths) override;
    void SendBroadcast(ActivityRef activity, IntentRef intent) override;
    void StartActivity(ActivityRef activity, IntentRef intent) override;

    // The intent as it stands: {"action", "type", "data", "flags", "extras"}; null if unknown.
    nlohmann::json DescribeIntent(IntentRef intent) const;

  private:
    struct Intent {
        std::string action;
        std::string type;
        std::string data;
        int flags = 0;
        nlohmann::json extras = nlohmann::json::object();
    };

    int NextId() { return nextId++; }
    Intent* FindIntent(IntentRef intent, const char* call);
    std::string UriText(UriRef uri) const;
    std::string FilePath(FileRef file) const;
    void Record(const char* call, nlohmann::json args);
    void OfferSharedPhoto(const Intent& intent);

    const Storage& storage;
    DeviceRecorder& recorder;
    int apiLevel;
    int nextId = 1;
    ActivityRef activity;
    ContextRef applicationContext;
    std::map<int, Intent> intents;
    std::map<int, std::string> uris;
    std::map<int, std::string> files;
    std::function<void(const std::filesystem::path&)> offerPhoto;
};

}  // namespace velmora
