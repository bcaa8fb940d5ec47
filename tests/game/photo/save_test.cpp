// Taking, storing and sharing a photo in a small preview scene: the timeline of one photo, the
// file, the media registration by API level and the share intent.
#include "photo/save.h"

#include <gtest/gtest.h>

#include "photo/photo_files.h"
#include "photo_world.h"
#include "platform/core/ui.h"
#include "platform/render/png_codec.h"

namespace velmora::testing {
namespace {

// A preview scene with just the objects that Save switches. Save sits on the Camera object beside
// the Image it hides, the flash starts inactive, and the controls and the share button are the two
// entries of ObjectsToDisable. The cross-promotion button lies under the controls but is also
// handed over on its own, which lets it stay hidden when its parent returns.
struct Preview : PhotoWorld {
    Save* save = nullptr;
    GameObject *controls, *cross, *share, *flash;

    explicit Preview(int apiLevel = DesktopAndroidBridge::DEFAULT_API_LEVEL)
        : PhotoWorld(apiLevel) {
        Load([this](Scene& s) {
            Layer(s, "Feet", 1)->GetComponent<SpriteRenderer>()->sprite = "art/feet/feet.svg";
            GameObject* canvas = s.CreateObject("Canvas");
            canvas->AddComponent<Canvas>();
            controls = s.CreateObject("Controls", canvas);
            cross = s.CreateObject("CrossPromo", controls);
            share = s.CreateObject("Share", canvas);
            flash = s.CreateObject("Flash", canvas);
            flash->SetActive(false);
            GameObject* camera = s.CreateObject("Camera", canvas);
            camera->AddComponent<Image>();
            save = camera->AddComponent<Save>();
            save->CrossBtn = cross, save->FlashLight = flash,
            save->ObjectsToDisable = {controls, share};
        });
    }
    // Reads the component's enabled flag, not the object's active flag, because Save lives on that
    // same object.
    bool ImageShown() { return save->gameObject()->GetComponent<Image>()->Enabled(); }
    // A fatal assertion in a helper ends only the helper, so a test that goes on to index Photos()
    // has to check the count itself.
    void WaitForWrite() {
        ASSERT_TRUE(UntilWritten([&] { return !Photos().empty(); }));
    }
};

TEST(Save, OnePhotoHidesTheControlsFlashesAndBringsThemBackAtSixTenths) {
    Preview w;
    // Starts from a size other than 5, so that the last check proves Save sets the value.
    w.engine.MainCamera().orthographicSize = 4;
    w.save->SaveImg();
    EXPECT_FALSE(w.controls->ActiveSelf());
    EXPECT_FALSE(w.share->ActiveSelf());
    // ActiveSelf is the object's own flag and ignores the parent, so this shows the button was
    // switched off itself and not just covered by the hidden controls.
    EXPECT_FALSE(w.cross->ActiveSelf());
    EXPECT_FALSE(w.ImageShown());
    w.driver.Frames(1);
    EXPECT_FALSE(w.flash->ActiveSelf()) << "the picture is taken before the flash";
    w.driver.Frames(9);  // 0.167 s
    EXPECT_TRUE(w.flash->ActiveSelf());
    EXPECT_FALSE(w.controls->ActiveSelf());
    w.driver.Frames(26);  // 0.6 s
    EXPECT_TRUE(w.controls->ActiveSelf());
    EXPECT_TRUE(w.share->ActiveSelf());
    EXPECT_TRUE(w.ImageShown());
    EXPECT_FALSE(w.flash->ActiveSelf());
    EXPECT_FALSE(w.cross->ActiveSelf()) << "the cross-promotion button stays hidden";
    EXPECT_FLOAT_EQ(w.engine.MainCamera().orthographicSize, 5);
}

TEST(Save, ThePhotoIsAnRgbPngOfTheScreenAtSceneStartInTheGamesFolder) {
    Preview w;
    // Resized after the scene has loaded at 320 x 180; the photo must keep the earlier size.
    w.engine.MainCamera().SetScreenSize(640, 360);
    // Rules out a leftover folder, so the photo found later also proves that the folder gets
    // created.
    ASSERT_FALSE(std::filesystem::exists(w.PhotoDir()));
    w.save->SaveImg();
    w.WaitForWrite();
    std::vector<std::filesystem::path> photos = w.Photos();
    ASSERT_EQ(photos.size(), 1u);
    std::string name = photos[0].filename().string();
    EXPECT_TRUE(name.starts_with("Velmora 20")) << name;
    EXPECT_TRUE(name.ends_with(".png")) << name;
    // The moment of the photo is not known to the test, so only the length is compared: 8
    // characters of prefix, 17 of date and time and 4 of extension make 29.
    EXPECT_EQ(name.size(), std::string("Velmora 2026-12-23-104628.png").size()) << name;
    PngImage png = ReadPngFile(photos[0].string());
    EXPECT_EQ(png.image.width, 320) << "the size when the preview started";
    EXPECT_EQ(png.image.height, 180);
    // Photos() lists files on the host while Save reports the device path, so only the file name
    // is common to both.
    EXPECT_EQ(w.save->LastPhotoPath(), "/mnt/sdcard/DCIM/Velmora/" + name);
}

TEST(Save, PhotoNamesCarryTheLocalTimeToTheSecondAndTheSameNameReplacesTheFile) {
    Preview w;
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so 126 and 2 stand for March 2026.
    local.tm_year = 126, local.tm_mon = 2, local.tm_mday = 4, local.tm_hour = 17, local.tm_min = 6,
    local.tm_sec = 7;
    // A negative value lets mktime work out whether daylight saving applies; a fixed one could
    // shift the hour in some time zones.
    local.tm_isdst = -1;
    EXPECT_EQ(PhotoFileName(w.engine, std::mktime(&local)), "Velmora 2026-03-04-170607.png");

    auto* camera = w.engine.Service<PhotoCamera>();
    // This test writes through the camera service without Save, so the folder is not there yet.
    std::filesystem::create_directories(w.PhotoDir());
    const std::string path = "/mnt/sdcard/DCIM/Velmora/Velmora 2026-03-04-170607.png";
    // Waiting on get() finishes this write before the next one starts, so the 96-pixel photo is
    // certain to be the later.
    EXPECT_EQ(camera->WritePng(camera->Capture(64, 36), path).get(), "");
    EXPECT_EQ(camera->WritePng(camera->Capture(96, 54), path).get(), "");
    ASSERT_EQ(w.Photos().size(), 1u);
    EXPECT_EQ(ReadPngFile(w.Photos()[0].string()).image.width, 96) << "the later photo";
    EXPECT_FALSE(camera->WritePng(camera->Capture(8, 8), "/mnt/sdcard/../etc/x.png").get().empty())
        << "a path outside the device's storage is refused";
}

TEST(Save, TheMediaLibraryHearsOfThePhotoByScannerOrBroadcastNeverBoth) {
    struct Case {
        int api;
        const char* expected;
        const char* never;
    };
    // 19 and 18 lie on either side of the switch from broadcast to scanner.
    for (Case c : {Case{30, "MediaScannerConnection.scanFile", "sendBroadcast"},
                   Case{19, "MediaScannerConnection.scanFile", "sendBroadcast"},
                   Case{18, "sendBroadcast", "MediaScannerConnection.scanFile"}}) {
        Preview w(c.api);
        w.save->SaveImg();
        w.WaitForWrite();
        // The file can appear before the media call is recorded, and the API level query is
        // recorded as a call too. Waiting goes on until something other than that query comes
        // last.
        w.UntilWritten([&] {
            return !w.AndroidCalls().empty() && w.AndroidCalls().back() != "Build.VERSION.SDK_INT";
        });
        // Gives a second or wrong registration time to show up before the calls are counted.
        w.driver.Frames(3);
        std::vector<std::string> calls = w.AndroidCalls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), c.expected), 1) << c.api;
        EXPECT_EQ(std::count(calls.begin(), calls.end(), c.never), 0) << c.api;
    }
}

TEST(Save, ShareTakesANewPhotoAndSendsItWithTheInvitation) {
    Preview w;
    w.save->ShareImage();
    // 30 frames are 0.5 s, still short of the 0.6 s mark.
    w.driver.Frames(30);
    EXPECT_TRUE(w.LastStarted().is_null()) << "nothing is sent before 0.6 s";
    // Uses real pauses as well as frames, because the photo is written on another thread.
    ASSERT_TRUE(w.UntilWritten([&] { return !w.LastStarted().is_null(); }));
    nlohmann::json intent = w.LastStarted()["intent"];
    std::string name = std::filesystem::path(w.save->LastPhotoPath()).filename().string();
    EXPECT_EQ(intent["action"], "android.intent.action.SEND");
    EXPECT_EQ(intent["type"], "image/*");
    EXPECT_EQ(intent["extras"]["android.intent.extra.SUBJECT"], "Velmora");
    EXPECT_EQ(intent["extras"]["android.intent.extra.TITLE"], name);
    EXPECT_EQ(intent["extras"]["android.intent.extra.TEXT"],
              "Look how I treated and decorated feet using Velmora game. You can do it too, just "
              "download for free.");
    // The device path begins with a slash, so the address has three after the scheme.
    EXPECT_EQ(intent["extras"]["android.intent.extra.STREAM"]["uri"],
              "file://" + w.save->LastPhotoPath());
    // Sharing must send the photo it took and not take a second one.
    EXPECT_EQ(w.Photos().size(), 1u);
}

TEST(Save, WithoutACameraNoPhotoIsTakenAndTheControlsStillComeBack) {
    Preview w;
    w.engine.SetService<PhotoCamera>(nullptr);
    w.save->SaveImg();
    // 40 frames are about 0.67 s, just past the moment when the controls return.
    w.driver.Frames(40);
    EXPECT_TRUE(w.Photos().empty());
    EXPECT_TRUE(w.controls->ActiveSelf());
    EXPECT_TRUE(w.ImageShown());
}

}  // namespace
}  // namespace velmora::testing
