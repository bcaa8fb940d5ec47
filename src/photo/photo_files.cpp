/*
 * Builds photo names and drives the Android bridge for the two things done with a kept photo.
 * RegisterPhoto picks one announcement by API level, while SharePhoto fills a send intent extra by
 * extra before starting an activity with it.
 */
#include "photo/photo_files.h"

#include "common/const.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/words.h"
#include "platform/device/android_bridge.h"
#include "platform/device/application.h"

namespace velmora {

VELMORA_WORDS_USED(SHARE_TEXT);

namespace {
constexpr int FIRST_SCANNER_API = 19;

}  // namespace

std::string PhotoFileName(const Engine& engine, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    // The stamp is 17 characters with a four-digit year, so it fits with its terminator.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
    return ProductName(engine) + " " + stamp + ".png";
}

void RegisterPhoto(AndroidBridge& android, const std::string& path) {
    if (android.ApiLevel() >= FIRST_SCANNER_API) {
        ActivityRef activity = android.CurrentActivity();
        ContextRef context = android.GetApplicationContext(activity);
        android.ScanFile(context, {path});
        // Returning here keeps the older broadcast from following the scan.
        return;
    }
    ActivityRef activity = android.CurrentActivity();
    UriRef uri = android.ParseUri("file://" + path);
    IntentRef intent = android.NewIntent("android.intent.action.MEDIA_MOUNTED", uri);
    android.SendBroadcast(activity, intent);
}

void SharePhoto(AndroidBridge& android, const std::string& path, const std::string& name,
                const std::string& text) {
    Log::Info("photo", "Path: " + path);
    IntentRef intent = android.NewIntent();
    android.SetAction(intent, android.IntentConstant(IntentField::ActionSend));
    // The type stays an image type even when no picture gets attached below.
    android.SetType(intent, "image/*");
    android.PutExtra(intent, android.IntentConstant(IntentField::ExtraSubject),
                     Const::SHARE_IMAGE_SUBJECT);
    android.PutExtra(intent, android.IntentConstant(IntentField::ExtraTitle), name);
    android.PutExtra(intent, android.IntentConstant(IntentField::ExtraText), text);
    FileRef file = android.NewFile(path);
    UriRef uri = android.UriFromFile(file);
    bool exists = android.FileExists(file);
    Log::Info("photo", std::string("File exist : ") + (exists ? "True" : "False"));
    // A missing file costs only the picture: the intent still starts with subject, title and text.
    if (exists) android.PutExtra(intent, android.IntentConstant(IntentField::ExtraStream), uri);
    android.StartActivity(android.CurrentActivity(), intent);
}

}  // namespace velmora
