/*
 * Drives the desktop's implementation of the Android calls the way the game would, then reads back
 * what it recorded. Two helpers play out a photo share and a media registration; the calls land in
 * the fixture's recorder as JSON entries with a name and arguments, and the tests compare their
 * names, order and contents. The fixture builds a temporary device folder in which /mnt/sdcard
 * stands for the sdcard directory, so the photo has a device path for the bridge and a real path
 * on disk.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/device/desktop_android_bridge.h"
#include "platform/device/support/device_files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// The photo share the way the game drives it: intent, extras, the file's URI only if the file
// is there, then the activity.
void SharePhoto(AndroidBridge& android, const std::string& path, const std::string& name) {
    IntentRef intent = android.NewIntent();
    android.SetAction(intent, android.IntentConstant(IntentField::ActionSend));
    android.SetType(intent, "image/*");
    android.PutExtra(intent, android.IntentConstant(IntentField::ExtraSubject), "Velmora");
    android.PutExtra(intent, android.IntentConstant(IntentField::ExtraTitle), name);
    android.PutExtra(intent, android.IntentConstant(IntentField::ExtraText),
                     "Look how I treated feet");
    FileRef file = android.NewFile(path);
    // The URI is made before the existence check, so Uri.fromFile is recorded even for a missing
    // photo; only the stream extra depends on the answer.
    UriRef uri = android.UriFromFile(file);
    if (android.FileExists(file)) {
        android.PutExtra(intent, android.IntentConstant(IntentField::ExtraStream), uri);
    }
    android.StartActivity(android.CurrentActivity(), intent);
}

// The media registration: the scanner from API 19 on, the mounted broadcast before.
void RegisterPhoto(AndroidBridge& android, const std::string& path) {
    // 18 is the last level that takes the broadcast path and 19 the first that takes the scanner.
    if (android.ApiLevel() > 18) {
        android.ScanFile(android.GetApplicationContext(android.CurrentActivity()), {path});
        return;
    }
    // The activity and the URI get statements of their own because C++ leaves the order of
    // argument evaluation open, while the API 18 case expects currentActivity, Uri.parse,
    // Intent.getStatic and new Intent in exactly that order.
    ActivityRef activity = android.CurrentActivity();
    UriRef uri = android.ParseUri("file://" + path);
    IntentRef intent =
        android.NewIntent(android.IntentConstant(IntentField::ActionMediaMounted), uri);
    android.SendBroadcast(activity, intent);
}

// Reduces the recorded calls to their names in the order they were made, so a whole sequence can
// be compared at once.
std::vector<std::string> CallNames(const DeviceRecorder& recorder) {
    std::vector<std::string> names;
    for (const auto& call : recorder.CallsOf("android")) names.push_back(call["call"]);
    return names;
}

// Lists the paths below root. Directory iteration has no fixed order, so the list is sorted to
// make two snapshots comparable; it notes paths, not file contents.
std::vector<fs::path> Tree(const fs::path& root) {
    std::vector<fs::path> paths;
    for (const auto& entry : fs::recursive_directory_iterator(root)) paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    return paths;
}

class AndroidBridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The log is shared by the whole process, so TearDown has to switch the echo back on for
        // the tests that follow.
        Log::SetEcho(false);
        fs::create_directories(dir / "sdcard/DCIM/Velmora");
        // The bytes are no real image: these tests depend on the file's name and presence alone.
        test::WriteText(dir / "sdcard/DCIM/Velmora/Velmora 2024-05-01-101500.png", "png");
    }
    void TearDown() override { Log::SetEcho(true); }

    // Members are built in the order they are declared, and storage is made from dir's path, so
    // dir must stay above it.
    test::TempDir dir{"device"};
    Storage storage = Storage::ForDataDir(dir.Path());
    DeviceRecorder recorder;
    // The same file that SetUp writes, under the path the device would use.
    const std::string photo = "/mnt/sdcard/DCIM/Velmora/Velmora 2024-05-01-101500.png";
};

// A photo share hands the photo's file to the front end (the desktop shows its folder, the page
// offers the file); a share without a picture (or of a file gone) hands nothing.
TEST_F(AndroidBridgeTest, APhotoShareOffersThePhotosFile) {
    struct Case {
        std::string path;
        bool shown;
    };
    for (const Case& c :
         {Case{photo, true}, Case{"/mnt/sdcard/DCIM/Velmora/gone.png", false}, Case{"", false}}) {
        // A new bridge for each case, with its own photo offer that fills this round's list.
        DesktopAndroidBridge android(storage, recorder);
        std::vector<fs::path> shown;
        android.SetPhotoOffer([&](const fs::path& file) { shown.push_back(file); });
        SharePhoto(android, c.path, "Velmora.png");
        // The count is read straight after the share, so the offer has to be made before
        // StartActivity returns.
        EXPECT_EQ(shown.size(), c.shown ? 1u : 0u) << c.path;
        if (c.shown) {
            // The offer carries the real path below the temporary folder, not the /mnt/sdcard path
            // that was shared.
            EXPECT_EQ(shown[0].parent_path(), dir / "sdcard/DCIM/Velmora");
            EXPECT_EQ(shown[0].filename(), fs::path(photo).filename());
        }
    }
}

TEST_F(AndroidBridgeTest, APhotoShareMakesTheSameCallsAsOnAndroidAndWritesNothing) {
    DesktopAndroidBridge android(storage, recorder);
    // Taken after the bridge is built, so the comparison at the end covers the share alone.
    const auto before = Tree(dir.Path());
    SharePhoto(android, photo, "Velmora 2024-05-01-101500.png");

    const std::vector<std::string> expected = {
        "new Intent",       "Intent.getStatic", "setAction",        "setType",
        "Intent.getStatic", "putExtra",         "Intent.getStatic", "putExtra",
        "Intent.getStatic", "putExtra",         "new File",         "Uri.fromFile",
        "File.exists",      "Intent.getStatic", "putExtra",         "currentActivity",
        "startActivity"};
    EXPECT_EQ(CallNames(recorder), expected);
    // startActivity is the last call of a share, so the last entry holds the finished intent.
    const auto started = recorder.CallsOf("android").back()["args"]["intent"];
    // Comparing parsed JSON ignores key order and spacing, but an extra or missing key still
    // fails. The stream is recorded as an object with a uri, which keeps it apart from the text
    // extras.
    EXPECT_EQ(started, nlohmann::json::parse(R"({
        "action": "android.intent.action.SEND", "type": "image/*", "data": "", "flags": 0,
        "extras": {
            "android.intent.extra.SUBJECT": "Velmora",
            "android.intent.extra.TITLE": "Velmora 2024-05-01-101500.png",
            "android.intent.extra.TEXT": "Look how I treated feet",
            "android.intent.extra.STREAM":
                {"uri": "file:///mnt/sdcard/DCIM/Velmora/Velmora 2024-05-01-101500.png"}}})"));
    EXPECT_EQ(Tree(dir.Path()), before);
}

TEST_F(AndroidBridgeTest, AMissingPhotoIsSharedWithoutThePicture) {
    DesktopAndroidBridge android(storage, recorder);
    SharePhoto(android, "/mnt/sdcard/DCIM/Velmora/gone.png", "gone.png");
    const auto calls = recorder.CallsOf("android");
    const auto exists = std::find_if(calls.begin(), calls.end(),
                                     [](const auto& c) { return c["call"] == "File.exists"; });
    ASSERT_NE(exists, calls.end());
    // The answer of a call is recorded among its arguments, under result.
    EXPECT_EQ((*exists)["args"]["result"], false);
    const auto extras = calls.back()["args"]["intent"]["extras"];
    EXPECT_FALSE(extras.contains("android.intent.extra.STREAM"));
    EXPECT_EQ(extras["android.intent.extra.TITLE"], "gone.png");
}

TEST_F(AndroidBridgeTest, MediaRegistrationFollowsTheApiLevel) {
    struct Case {
        int apiLevel;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {30,
         {"Build.VERSION.SDK_INT", "currentActivity", "getApplicationContext",
          "MediaScannerConnection.scanFile"}},
        {19,
         {"Build.VERSION.SDK_INT", "currentActivity", "getApplicationContext",
          "MediaScannerConnection.scanFile"}},
        {18,
         {"Build.VERSION.SDK_INT", "currentActivity", "Uri.parse", "Intent.getStatic", "new Intent",
          "sendBroadcast"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.apiLevel);
        // The recorder is shared by all cases and CallNames returns everything in it, so leftovers
        // of the previous level would break the comparison.
        recorder.Clear();
        DesktopAndroidBridge android(storage, recorder, c.apiLevel);
        RegisterPhoto(android, photo);
        EXPECT_EQ(CallNames(recorder), c.calls);
        const auto last = recorder.CallsOf("android").back()["args"];
        if (c.apiLevel > 18) {
            EXPECT_EQ(last["paths"], nlohmann::json::array({photo}));
            // last is const, and reading a const JSON object by key requires the key to exist, so
            // the nulls must be recorded explicitly rather than left out.
            EXPECT_TRUE(last["mimeTypes"].is_null());
            EXPECT_TRUE(last["callback"].is_null());
        } else {
            EXPECT_EQ(last["intent"]["action"], "android.intent.action.MEDIA_MOUNTED");
            EXPECT_EQ(last["intent"]["data"], "file://" + photo);
        }
    }
}

TEST_F(AndroidBridgeTest, AChooserWrapsTheIntentAsItStoodAndFlagsAddUp) {
    DesktopAndroidBridge android(storage, recorder);
    IntentRef intent = android.NewIntent();
    android.SetAction(intent, android.IntentConstant(IntentField::ActionSend));
    android.SetType(intent, "text/plain");
    android.AddFlags(intent, FLAG_GRANT_READ_URI_PERMISSION);
    android.AddFlags(intent, FLAG_ACTIVITY_NEW_TASK);
    android.SetData(intent, android.ParseUri("https://velmora.example"));
    IntentRef chooser = android.CreateChooser(intent, "Share with");
    // Changed after wrapping: the chooser must still describe text/plain, which shows it holds the
    // intent's state from the moment CreateChooser was called.
    android.SetType(intent, "changed/after");

    const auto described = android.DescribeIntent(chooser);
    EXPECT_EQ(described["action"], "android.intent.action.CHOOSER");
    EXPECT_EQ(described["extras"]["android.intent.extra.TITLE"], "Share with");
    const auto wrapped = described["extras"]["android.intent.extra.INTENT"];
    EXPECT_EQ(wrapped["type"], "text/plain");
    // The second AddFlags must keep the bit set by the first, so both are expected.
    EXPECT_EQ(wrapped["flags"], FLAG_GRANT_READ_URI_PERMISSION | FLAG_ACTIVITY_NEW_TASK);
    EXPECT_EQ(wrapped["data"], "https://velmora.example");
}

TEST_F(AndroidBridgeTest, AnUnknownHandleIsLoggedAndRecorded) {
    // Emptied first so that the error found below can only come from this test.
    Log::Clear();
    DesktopAndroidBridge android(storage, recorder);
    // This bridge has handed out no intent, so 99 names nothing. The call is still recorded, with
    // a null intent, and the error names both the call and the handle.
    android.StartActivity(android.CurrentActivity(), IntentRef{99});
    EXPECT_TRUE(recorder.CallsOf("android").back()["args"]["intent"].is_null());
    EXPECT_TRUE(test::LogHas(LogLevel::Error, "android", {"startActivity", "#99"}));
}

TEST_F(AndroidBridgeTest, AFileOutsideTheDeviceRootNeverExists) {
    // The file really is on the disk, so a false answer below comes from where it lies and not
    // from its absence.
    test::WriteText(dir / "outside", "x");
    DesktopAndroidBridge android(storage, recorder);
    EXPECT_FALSE(android.FileExists(android.NewFile((dir / "outside").string())));
    // From sdcard/DCIM two steps up lead back to the temporary folder, so this device path names
    // the same outside file.
    EXPECT_FALSE(android.FileExists(android.NewFile("/mnt/sdcard/DCIM/../../outside")));
    EXPECT_TRUE(android.FileExists(android.NewFile(photo)));
}

}  // namespace
}  // namespace velmora
