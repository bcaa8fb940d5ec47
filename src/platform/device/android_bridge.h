#pragma once
// What the game does through Android, one method per Java call, so that the order of calls the
// game makes is the order an Android port makes and a test can compare the two.
// Java objects are handles; the bridge owns the objects for the rest of the run.
#include <string>
#include <vector>

namespace velmora {

template <typename Tag>
struct JavaRef {
    int id = 0;
    bool IsSet() const { return id != 0; }
};
using ActivityRef = JavaRef<struct ActivityTag>;
using ContextRef = JavaRef<struct ContextTag>;
using IntentRef = JavaRef<struct IntentTag>;
using UriRef = JavaRef<struct UriTag>;
using FileRef = JavaRef<struct FileTag>;

// The android.content.Intent constants the game reads.
enum class IntentField {
    ActionSend,
    ActionMediaMounted,
    ExtraSubject,
    ExtraTitle,
    ExtraText,
    ExtraStream
};

// The Java name ("ACTION_SEND") and the value Android gives it ("android.intent.action.SEND").
const char* IntentFieldName(IntentField field);
const char* IntentFieldValue(IntentField field);

// Intent flags the game may add (values as Android defines them).
inline constexpr int FLAG_GRANT_READ_URI_PERMISSION = 0x00000001;
inline constexpr int FLAG_ACTIVITY_NEW_TASK = 0x10000000;

class AndroidBridge {
  public:
    virtual ~AndroidBridge() = default;

    // android.os.Build.VERSION.SDK_INT.
    virtual int ApiLevel() = 0;
    // The engine's host activity (its static "currentActivity").
    virtual ActivityRef CurrentActivity() = 0;
    virtual ContextRef GetApplicationContext(ActivityRef activity) = 0;

    // A static field of android.content.Intent.
    virtual std::string IntentConstant(IntentField field) = 0;
    // new Intent() and new Intent(action, uri).
    virtual IntentRef NewIntent() = 0;
    virtual IntentRef NewIntent(const std::string& action, UriRef data) = 0;
    virtual void SetAction(IntentRef intent, const std::string& action) = 0;
    virtual void SetType(IntentRef intent, const std::string& type) = 0;
    virtual void SetData(IntentRef intent, UriRef data) = 0;
    virtual void AddFlags(IntentRef intent, int flags) = 0;
    virtual void PutExtra(IntentRef intent, const std::string& name, const std::string& value) = 0;
    virtual void PutExtra(IntentRef intent, const std::string& name, UriRef value) = 0;
    // Intent.createChooser(target, title).
    virtual IntentRef CreateChooser(IntentRef target, const std::string& title) = 0;

    // Uri.parse(text); new java.io.File(path); File.exists(); Uri.fromFile(file).
    virtual UriRef ParseUri(const std::string& text) = 0;
    virtual FileRef NewFile(const std::string& path) = 0;
    virtual bool FileExists(FileRef file) = 0;
    virtual UriRef UriFromFile(FileRef file) = 0;

    // MediaScannerConnection.scanFile(context, paths, null, null).
    virtual void ScanFile(ContextRef context, const std::vector<std::string>& paths) = 0;
    virtual void SendBroadcast(ActivityRef activity, IntentRef intent) = 0;
    virtual void StartActivity(ActivityRef activity, IntentRef intent) = 0;
};

}  // namespace velmora
