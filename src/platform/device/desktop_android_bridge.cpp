/*
 * Plays the part of Android's Java calls on a desktop: it records each call with its arguments and
 * results, and keeps just enough state to answer later ones. Intents, URIs and files are handed
 * out as numbered references, and their contents stay in maps looked up by that number. An intent
 * is built up by the setters and turned into JSON when it is broadcast or started. Nothing is
 * launched, but starting an intent that shares a photo passes the picture's real path to
 * offerPhoto when that is set.
 */
#include "platform/device/desktop_android_bridge.h"

#include <filesystem>

#include "platform/core/log.h"

namespace velmora {
namespace {

constexpr const char* SERVICE = "android";
constexpr const char* ACTION_CHOOSER = "android.intent.action.CHOOSER";
constexpr const char* EXTRA_INTENT = "android.intent.extra.INTENT";

}  // namespace

// The activity and the application context get their ids once, here, so that every later call
// reports the same two.
DesktopAndroidBridge::DesktopAndroidBridge(const Storage& s, DeviceRecorder& r, int level)
    : storage(s), recorder(r), apiLevel(level) {
    activity.id = NextId();
    applicationContext.id = NextId();
}

void DesktopAndroidBridge::Record(const char* call, nlohmann::json args) {
    recorder.Record(SERVICE, call, std::move(args));
}

int DesktopAndroidBridge::ApiLevel() {
    Record("Build.VERSION.SDK_INT", {{"result", apiLevel}});
    return apiLevel;
}

ActivityRef DesktopAndroidBridge::CurrentActivity() {
    Record("currentActivity", {{"activity", activity.id}});
    return activity;
}

ContextRef DesktopAndroidBridge::GetApplicationContext(ActivityRef host) {
    Record("getApplicationContext", {{"activity", host.id}, {"context", applicationContext.id}});
    return applicationContext;
}

std::string DesktopAndroidBridge::IntentConstant(IntentField field) {
    const std::string value = IntentFieldValue(field);
    Record("Intent.getStatic", {{"class", "android.content.Intent"},
                                {"field", IntentFieldName(field)},
                                {"result", value}});
    return value;
}

IntentRef DesktopAndroidBridge::NewIntent() {
    IntentRef intent{NextId()};
    intents[intent.id] = Intent{};
    Record("new Intent", {{"intent", intent.id}});
    return intent;
}

IntentRef DesktopAndroidBridge::NewIntent(const std::string& action, UriRef data) {
    IntentRef intent{NextId()};
    // The empty middle value is the type, which SetType may fill in later. The URI is kept as
    // text, not as a reference.
    intents[intent.id] = Intent{action, "", UriText(data)};
    Record("new Intent", {{"intent", intent.id}, {"action", action}, {"uri", UriText(data)}});
    return intent;
}

// Like the other setters, this records the call before looking the intent up, so a call on an
// unknown intent still shows in the record; it then logs an error and changes nothing.
void DesktopAndroidBridge::SetAction(IntentRef intent, const std::string& action) {
    Record("setAction", {{"intent", intent.id}, {"action", action}});
    if (auto* found = FindIntent(intent, "setAction")) found->action = action;
}

void DesktopAndroidBridge::SetType(IntentRef intent, const std::string& type) {
    Record("setType", {{"intent", intent.id}, {"type", type}});
    if (auto* found = FindIntent(intent, "setType")) found->type = type;
}

void DesktopAndroidBridge::SetData(IntentRef intent, UriRef data) {
    Record("setData", {{"intent", intent.id}, {"uri", UriText(data)}});
    if (auto* found = FindIntent(intent, "setData")) found->data = UriText(data);
}

void DesktopAndroidBridge::AddFlags(IntentRef intent, int flags) {
    Record("addFlags", {{"intent", intent.id}, {"flags", flags}});
    // Adds to the flags already set: 1 followed by 2 leaves 3.
    if (auto* found = FindIntent(intent, "addFlags")) found->flags |= flags;
}

void DesktopAndroidBridge::PutExtra(IntentRef intent, const std::string& name,
                                    const std::string& value) {
    Record("putExtra", {{"intent", intent.id}, {"name", name}, {"value", value}});
    // A second extra of the same name replaces the first.
    if (auto* found = FindIntent(intent, "putExtra")) found->extras[name] = value;
}

void DesktopAndroidBridge::PutExtra(IntentRef intent, const std::string& name, UriRef value) {
    Record("putExtra", {{"intent", intent.id}, {"name", name}, {"uri", UriText(value)}});
    if (auto* found = FindIntent(intent, "putExtra")) {
        // Wrapped in an object to tell a URI from plain text; OfferSharedPhoto looks for this
        // "uri" key.
        found->extras[name] = {{"uri", UriText(value)}};
    }
}

IntentRef DesktopAndroidBridge::CreateChooser(IntentRef target, const std::string& title) {
    IntentRef chooser{NextId()};
    Intent wrapped{ACTION_CHOOSER};
    // A snapshot of the target as it is now: later changes to the target do not reach the chooser.
    // An unknown target is stored as null.
    wrapped.extras[EXTRA_INTENT] = DescribeIntent(target);
    wrapped.extras[IntentFieldValue(IntentField::ExtraTitle)] = title;
    intents[chooser.id] = std::move(wrapped);
    Record("Intent.createChooser",
           {{"target", target.id}, {"title", title}, {"intent", chooser.id}});
    // Called only for the error it logs when the target is unknown; the chooser is made either
    // way.
    FindIntent(target, "Intent.createChooser");
    return chooser;
}

UriRef DesktopAndroidBridge::ParseUri(const std::string& text) {
    UriRef uri{NextId()};
    uris[uri.id] = text;
    Record("Uri.parse", {{"text", text}, {"uri", uri.id}});
    return uri;
}

FileRef DesktopAndroidBridge::NewFile(const std::string& path) {
    FileRef file{NextId()};
    // Only the path is remembered; the disk is not touched until FileExists.
    files[file.id] = path;
    Record("new File", {{"path", path}, {"file", file.id}});
    return file;
}

bool DesktopAndroidBridge::FileExists(FileRef file) {
    const std::string path = FilePath(file);
    // The path is one as the device would see it, so Storage turns it into a path on this machine
    // first. A path it cannot map counts as not existing, with a warning.
    auto mapped = storage.MapDevicePath(path);
    std::error_code error;
    // False for a folder. The error code form reports a failure as false instead of throwing.
    const bool exists = mapped && std::filesystem::is_regular_file(mapped.Value(), error);
    if (!mapped) Log::Warning(SERVICE, "File.exists: " + mapped.Error());
    Record("File.exists", {{"file", file.id}, {"path", path}, {"result", exists}});
    return exists;
}

UriRef DesktopAndroidBridge::UriFromFile(FileRef file) {
    const std::string path = FilePath(file);
    UriRef uri{NextId()};
    uris[uri.id] = "file://" + std::string(path.rfind('/', 0) == 0 ? "" : "/") + path;
    Record("Uri.fromFile", {{"file", file.id}, {"uri", uri.id}, {"text", uris[uri.id]}});
    return uri;
}

void DesktopAndroidBridge::ScanFile(ContextRef context, const std::vector<std::string>& paths) {
    // The two nulls are recorded as JSON null, standing for arguments passed without a value.
    Record(
        "MediaScannerConnection.scanFile",
        {{"context", context.id}, {"paths", paths}, {"mimeTypes", nullptr}, {"callback", nullptr}});
    for (const auto& path : paths) Log::Info(SERVICE, "media scanner would register " + path);
}

void DesktopAndroidBridge::SendBroadcast(ActivityRef host, IntentRef intent) {
    // Described once so that the record and the log show the same state; an unknown intent is
    // recorded as null.
    const auto described = DescribeIntent(intent);
    Record("sendBroadcast", {{"activity", host.id}, {"intent", described}});
    if (FindIntent(intent, "sendBroadcast")) Log::Info(SERVICE, "broadcast " + described.dump());
}

void DesktopAndroidBridge::StartActivity(ActivityRef host, IntentRef intent) {
    const auto described = DescribeIntent(intent);
    Record("startActivity", {{"activity", host.id}, {"intent", described}});
    if (const Intent* found = FindIntent(intent, "startActivity")) {
        Log::Info(SERVICE, "an activity would start for " + described.dump());
        OfferSharedPhoto(*found);
    }
}

// Acts only on a SEND intent whose stream extra is a file URI leading to an existing file;
// anything else is passed over silently. The intent's own action counts, so a chooser wrapped
// around a SEND intent does not qualify.
void DesktopAndroidBridge::OfferSharedPhoto(const Intent& intent) {
    constexpr std::string_view FILE_SCHEME = "file://";
    if (!offerPhoto || intent.action != "android.intent.action.SEND") return;
    auto stream = intent.extras.find("android.intent.extra.STREAM");
    // An extra stored as plain text has no "uri" key and is turned away here, before the lookup
    // below.
    if (stream == intent.extras.end() || !stream->contains("uri")) return;
    const std::string uri = (*stream)["uri"].get<std::string>();
    if (!uri.starts_with(FILE_SCHEME)) return;
    auto mapped = storage.MapDevicePath(uri.substr(FILE_SCHEME.size()));
    std::error_code error;
    if (mapped && std::filesystem::is_regular_file(mapped.Value(), error))
        offerPhoto(mapped.Value());
}

nlohmann::json DesktopAndroidBridge::DescribeIntent(IntentRef intent) const {
    auto found = intents.find(intent.id);
    // Gives JSON null without logging; callers also use FindIntent, which reports the unknown id.
    if (found == intents.end()) return nullptr;
    const Intent& value = found->second;
    return {{"action", value.action},
            {"type", value.type},
            {"data", value.data},
            {"flags", value.flags},
            {"extras", value.extras}};
}

// The call's name is used only in the error message, to show which step was given an unknown
// intent.
DesktopAndroidBridge::Intent* DesktopAndroidBridge::FindIntent(IntentRef intent, const char* call) {
    auto found = intents.find(intent.id);
    if (found != intents.end()) return &found->second;
    Log::Error(SERVICE, std::string(call) + ": no intent #" + std::to_string(intent.id));
    return nullptr;
}

// An unknown id gives an empty string with no log entry, unlike FindIntent; FilePath does the
// same.
std::string DesktopAndroidBridge::UriText(UriRef uri) const {
    auto found = uris.find(uri.id);
    return found == uris.end() ? "" : found->second;
}

std::string DesktopAndroidBridge::FilePath(FileRef file) const {
    auto found = files.find(file.id);
    return found == files.end() ? "" : found->second;
}

}  // namespace velmora
