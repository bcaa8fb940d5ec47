// Taking, storing and sharing a photo in a small preview scene: the timeline of one photo, the
// file, the media registration by API level and the share intent.
#include "photo/save.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "photo/photo_files.h"
#include "photo_world.h"
#include "platform/content/word_tables.h"
#include "platform/core/ui.h"
#include "platform/render/png_codec.h"

namespace velmora::testing {
namespace {

// Pixels lie row after row, four bytes each: in a picture 320 wide, (160, 90) starts at byte (90 *
// 320 + 160) * 4 = 115840. Nothing checks the range, so x and y must lie inside the picture.
std::array<int, 4> PixelAt(const RgbaImage& image, int x, int y) {
    const uint8_t* p = &image.pixels[(size_t(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

struct Preview : PhotoWorld {
    Save* save = nullptr;
    // These have no value until the build function given to Load fills them in, so nothing may
    // read them before that.
    GameObject *controls, *cross, *share, *flash, *saved, *notKept;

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
            // The flash and both signs start inactive, so a test that finds one active knows it
            // was switched on during the photo.
            flash->SetActive(false);
            // Opaque red and blue differ from each other and from the test backgrounds, black and
            // green, so one pixel is enough to tell what a photo caught.
            saved = Sign(s, canvas, "Saved", Color{1, 0, 0, 1});
            notKept = Sign(s, canvas, "NotKept", Color{0, 0, 1, 1});
            GameObject* camera = s.CreateObject("Camera", canvas);
            camera->AddComponent<Image>();
            save = camera->AddComponent<Save>();
            // The cross-promotion button is a child of the controls, yet it is wired separately:
            // it must stay hidden when its parent comes back, which is why the tests read
            // ActiveSelf of each object.
            save->CrossBtn = cross, save->FlashLight = flash,
            save->ObjectsToDisable = {controls, share};
            save->SavedSign = saved, save->NotKeptSign = notKept;
        });
    }
    // A sign that fills the whole view in one colour, so a photo that caught it shows.
    static GameObject* Sign(Scene& s, GameObject* canvas, const char* name, Color colour) {
        GameObject* sign = s.CreateObject(name, canvas);
        sign->AddComponent<RectTransform>()->size = {1920, 1080};
        sign->AddComponent<Image>()->color = colour;
        sign->SetActive(false);
        return sign;
    }
    // The button's picture is hidden by disabling its Image component, not by deactivating the
    // object, so this asks the component.
    bool ImageShown() { return save->gameObject()->GetComponent<Image>()->Enabled(); }
    // Returns once a file is in the folder, which can be before the result has reached Save; a
    // test that needs LastPhotoPath must wait for that as well. A failed ASSERT here leaves this
    // helper only, and the calling test runs on.
    void WaitForWrite() {
        ASSERT_TRUE(UntilWritten([&] { return !Photos().empty(); }));
    }
};

TEST(Save, OnePhotoHidesTheControlsFlashesAndBringsThemBackAtSixTenths) {
    Preview w;
    // Any size but 5 would do: the last check can then tell that the photo's end sets 5 and does
    // not merely leave the size alone.
    w.engine.MainCamera().orthographicSize = 4;
    w.save->SaveImg();
    EXPECT_FALSE(w.controls->ActiveSelf());
    EXPECT_FALSE(w.share->ActiveSelf());
    EXPECT_FALSE(w.cross->ActiveSelf());
    EXPECT_FALSE(w.ImageShown());
    w.driver.Frames(1);
    EXPECT_FALSE(w.flash->ActiveSelf()) << "the picture is taken before the flash";
    // The frame counts add up at 60 frames a second: 1 + 9 = 10 frames is 0.167 s, and 26 more
    // make 36, which is 0.6 s.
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

TEST(Save, ThePhotoIsAnRgbPngOfTheViewWithoutBarsInTheGamesFolder) {
    struct Case {
        // The photo's size follows from the two limits: at 480x180 the width is cut to 2.4 * 180 =
        // 432, and at 240x240 the height is cut to 240 * 3 / 4 = 180. The other three shapes lie
        // within the limits and keep their full size.
        int width, height, photoWidth, photoHeight;
    };
    // The view widens up to 2.4:1 and grows up to 4:3; only beyond are there bars to leave out.
    for (Case c : {Case{320, 180, 320, 180}, Case{400, 180, 400, 180}, Case{480, 180, 432, 180},
                   Case{320, 240, 320, 240}, Case{240, 240, 240, 180}}) {
        // Each case gets a world with a folder of its own, so the photo folder does not exist yet
        // and exactly one photo can be expected.
        Preview w;
        w.engine.MainCamera().SetScreenSize(c.width, c.height);
        ASSERT_FALSE(std::filesystem::exists(w.PhotoDir()));
        w.save->SaveImg();
        w.WaitForWrite();
        std::vector<std::filesystem::path> photos = w.Photos();
        ASSERT_EQ(photos.size(), 1u);
        std::string name = photos[0].filename().string();
        EXPECT_TRUE(name.starts_with("Velmora 20")) << name;
        // The time of the press is not known here, so the length stands in for the format; a
        // counter such as " 2" would make the name too long.
        EXPECT_EQ(name.size(), std::string("Velmora 2026-12-23-104628.png").size()) << name;
        PngImage png = ReadPngFile(photos[0].string());
        EXPECT_EQ(png.image.width, c.photoWidth) << c.width << "x" << c.height;
        EXPECT_EQ(png.image.height, c.photoHeight) << c.width << "x" << c.height;
        ASSERT_TRUE(w.UntilWritten([&] { return !w.save->LastPhotoPath().empty(); }));
        // The game is told the path as the device sees it, while the file itself lies in the
        // world's temporary folder; only the file name is common to both.
        EXPECT_EQ(w.save->LastPhotoPath(), "/mnt/sdcard/DCIM/Velmora/" + name);
    }
}

TEST(Save, PhotoNamesCarryTheLocalTimeToTheSecond) {
    Preview w;
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 2 mean March 2026.
    local.tm_year = 126, local.tm_mon = 2, local.tm_mday = 4, local.tm_hour = 17, local.tm_min = 6,
    local.tm_sec = 7;
    // -1 lets mktime find out whether daylight saving applies; a fixed value could shift the hour
    // in some time zones.
    local.tm_isdst = -1;
    EXPECT_EQ(PhotoFileName(w.engine, std::mktime(&local)), "Velmora 2026-03-04-170607.png");
}

// Three presses within 0.13 s, and ten 0.7 s apart: every photo is kept, and the media
// library hears of each once, under its own path.
TEST(Save, PressesInTheSameSecondKeepEveryPhotoAndRegisterEachOnce) {
    struct Case {
        int presses, framesApart;
    };
    // Presses 4 frames apart fall inside the 36 frames of the photo before; 42 frames apart, each
    // photo's 0.6 s are over before the next press.
    for (Case c : {Case{3, 4}, Case{10, 42}}) {
        Preview w;
        for (int i = 0; i < c.presses; ++i) {
            w.save->SaveImg();
            w.driver.Frames(c.framesApart);
        }
        ASSERT_TRUE(w.UntilWritten([&] { return int(w.Photos().size()) == c.presses; }))
            << c.presses << " presses left " << w.Photos().size() << " photos";
        auto scans = [&] {
            std::vector<std::string> calls = w.AndroidCalls();
            return std::count(calls.begin(), calls.end(), "MediaScannerConnection.scanFile");
        };
        // The outcome is not checked here because the count below judges it; the two extra frames
        // then give a surplus scan time to show up.
        w.UntilWritten([&] { return scans() >= c.presses; });
        w.driver.Frames(2);
        EXPECT_EQ(scans(), c.presses) << "once per photo";
        std::set<std::string> registered, kept;
        for (const auto& call : w.recorder.CallsOf("android"))
            if (call["call"] == "MediaScannerConnection.scanFile")
                registered.insert(call["args"]["paths"][0].get<std::string>());
        for (const auto& photo : w.Photos())
            kept.insert("/mnt/sdcard/DCIM/Velmora/" + photo.filename().string());
        // Equal sets together with the equal count rule out a path scanned twice: with 3 presses,
        // 3 scans have to cover 3 different files.
        EXPECT_EQ(registered, kept) << c.presses;
    }
    Preview w;
    // No frame runs between these presses, unlike in the cases above.
    for (int i = 0; i < 3; ++i) w.save->SaveImg();
    ASSERT_TRUE(w.UntilWritten([&] { return w.Photos().size() == 3u; }));
    std::set<std::string> names;
    for (const auto& photo : w.Photos()) names.insert(photo.filename().string());
    // A counter lengthens the name by two characters, so the shortest name is the one without a
    // counter. Dropping the 4 characters of ".png" gives the stem: "Velmora 2026-03-04-170607"
    // leads to "Velmora 2026-03-04-170607 2.png".
    const std::string first = *std::min_element(
        names.begin(), names.end(), [](auto& a, auto& b) { return a.size() < b.size(); });
    const std::string stem = first.substr(0, first.size() - 4);
    EXPECT_EQ(names, (std::set<std::string>{first, stem + " 2.png", stem + " 3.png"}))
        << "presses in one frame share the second and take counters";
}

TEST(Save, TheMediaLibraryHearsOfThePhotoByScannerOrBroadcastNeverBoth) {
    struct Case {
        int api;
        const char* expected;
        const char* never;
    };
    // 19 and 18 are the two sides of the switch: from 19 on the scanner is expected, at 18 the
    // broadcast.
    for (Case c : {Case{30, "MediaScannerConnection.scanFile", "sendBroadcast"},
                   Case{19, "MediaScannerConnection.scanFile", "sendBroadcast"},
                   Case{18, "sendBroadcast", "MediaScannerConnection.scanFile"}}) {
        Preview w(c.api);
        w.save->SaveImg();
        w.WaitForWrite();
        w.UntilWritten([&] {
            // Reading the API level is recorded as a call too, so a list that ends with it does
            // not show yet that the photo was registered.
            return !w.AndroidCalls().empty() && w.AndroidCalls().back() != "Build.VERSION.SDK_INT";
        });
        // A few frames more, so that a second registration by the other route would be recorded
        // before the counts.
        w.driver.Frames(3);
        std::vector<std::string> calls = w.AndroidCalls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), c.expected), 1) << c.api;
        EXPECT_EQ(std::count(calls.begin(), calls.end(), c.never), 0) << c.api;
    }
}

TEST(Save, ShareTakesANewPhotoAndSendsItWithTheInvitation) {
    Preview w;
    std::vector<Fault> faults;
    // The invitation's text comes from the shipped word tables, which this small world does not
    // load by itself.
    w.engine.SetService(std::make_shared<Words>(
        ReadWordTables(std::filesystem::path(VELMORA_SOURCE_DIR) / "content", faults)));
    w.save->ShareImage();
    w.driver.Frames(30);
    EXPECT_TRUE(w.LastStarted().is_null()) << "nothing is sent before 0.6 s";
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
    EXPECT_EQ(intent["extras"]["android.intent.extra.STREAM"]["uri"],
              "file://" + w.save->LastPhotoPath());
    EXPECT_EQ(w.Photos().size(), 1u);
}

TEST(Save, WithoutACameraNoPhotoIsTakenTheControlsComeBackAndTheChildIsTold) {
    Preview w;
    w.engine.SetService<PhotoCamera>(nullptr);
    w.save->SaveImg();
    // 40 frames are 0.67 s, just past the 0.6 s at which the controls return.
    w.driver.Frames(40);
    EXPECT_TRUE(w.Photos().empty());
    EXPECT_TRUE(w.controls->ActiveSelf());
    EXPECT_TRUE(w.ImageShown());
    EXPECT_TRUE(w.notKept->ActiveSelf());
    EXPECT_FALSE(w.saved->ActiveSelf());
}

TEST(Save, APhotoThatCannotBeKeptIsStillSharedWithTheTextButNoPicture) {
    Preview w;
    std::filesystem::create_directories(w.PhotoDir().parent_path());
    // A plain file under the folder's name makes it impossible to create the folder or write into
    // it. The temporary stream closes at the end of this statement, so the file is in place before
    // the share begins.
    std::ofstream(w.PhotoDir()) << "a file where the photo folder should be";
    w.save->ShareImage();
    ASSERT_TRUE(w.UntilWritten([&] { return !w.LastStarted().is_null(); }));
    nlohmann::json extras = w.LastStarted()["intent"]["extras"];
    EXPECT_FALSE(extras.contains("android.intent.extra.STREAM"));
    EXPECT_EQ(extras["android.intent.extra.SUBJECT"], "Velmora");
    // The title still carries the photo's name although nothing was kept and LastPhotoPath stays
    // empty.
    EXPECT_TRUE(extras["android.intent.extra.TITLE"].get<std::string>().starts_with("Velmora 20"));
    EXPECT_TRUE(extras.contains("android.intent.extra.TEXT"));
    EXPECT_TRUE(w.notKept->ActiveSelf()) << "the child sees that the photo was not kept";
    EXPECT_FALSE(w.saved->ActiveSelf());
    EXPECT_EQ(w.save->LastPhotoPath(), "");
}

TEST(Save, SavedShowsAfterTheFlashGoesAwayAndIsNeverInAPhoto) {
    Preview w;
    w.save->SaveImg();
    w.driver.Frames(30);  // 0.5 s: the flash is still on
    EXPECT_FALSE(w.saved->ActiveSelf());
    ASSERT_TRUE(w.UntilWritten([&] { return w.saved->ActiveSelf(); }));
    EXPECT_TRUE(w.controls->ActiveSelf());
    EXPECT_FALSE(w.notKept->ActiveSelf());

    // This press comes while the sign still fills the view, so the second photo would be red if
    // the sign were hidden any later than the picture is taken.
    w.save->SaveImg();
    EXPECT_FALSE(w.saved->ActiveSelf()) << "a new photo hides the sign at once";
    ASSERT_TRUE(w.UntilWritten([&] { return w.Photos().size() == 2u; }));
    for (const auto& photo : w.Photos()) {
        PngImage png = ReadPngFile(photo.string());
        // (160, 90) is the middle of the 320x180 photo, which the sign would cover.
        EXPECT_NE(PixelAt(png.image, 160, 90), (std::array<int, 4>{255, 0, 0, 255}))
            << photo << " caught the sign";
    }
    w.driver.Frames(120);
    EXPECT_FALSE(w.saved->ActiveSelf()) << "the sign goes after a moment";
}

// In a window the photo is the frame the window has just drawn, read back before it is shown.
TEST(Save, InAWindowThePhotoIsTheFrameJustDrawn) {
    Preview w;
    // FrameDrawn is called on the concrete service, so the pointer has to be cast from the
    // PhotoCamera interface; the engine's service stays the owner.
    auto* camera = dynamic_cast<PhotoCameraService*>(w.engine.Service<PhotoCamera>());
    std::string error;
    RendererOptions options;
    options.contentRoot = std::string(VELMORA_SOURCE_DIR) + "/content";
    auto window = Renderer::Offscreen(320, 180, options, error);
    ASSERT_TRUE(window) << error;
    SceneRenderer scene(*window);
    scene.SetBackground({0, 1, 0, 1});  // the off-screen photo renderer draws black
    w.engine.SetRenderer([&] {
        // The scene must be drawn before FrameDrawn, which takes the photo from what the window's
        // renderer holds at that moment.
        scene.Render(w.engine);
        camera->FrameDrawn(*window);
    });
    w.save->SaveImg();
    w.WaitForWrite();
    PngImage png = ReadPngFile(w.Photos()[0].string());
    // A pixel near the corner shows the background: green proves the window's frame was used,
    // black would mean a separate drawing.
    EXPECT_EQ(PixelAt(png.image, 2, 2), (std::array<int, 4>{0, 255, 0, 255}));
    // The callback refers to the local window and scene, which are destroyed before the world, so
    // it is removed while they still exist.
    w.engine.SetRenderer(nullptr);
}

}  // namespace
}  // namespace velmora::testing
