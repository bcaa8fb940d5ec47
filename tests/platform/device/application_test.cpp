/*
 * Checks how addresses and folders are passed to an external opener program, and how quitting and
 * the build's identity are reported. The result depends on the address, on whether there is a
 * display and the run is not headless, and on whether the program starts. Tests choose the opener
 * themselves, often a small shell script that writes down what it received, so no real browser is
 * needed. An opener runs as a separate process, so a test must wait for its file or for
 * WaitForOpeners before judging what it did.
 */
#include "platform/device/application.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "platform/core/log.h"
#include "platform/device/support/device_files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

class ApplicationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
    }
    void TearDown() override { Log::SetEcho(true); }

    // Each call builds a new Application, but all of them write to the fixture's one recorder, so
    // counts of calls add up across them within a test.
    Application Make(bool headless, bool hasDisplay, std::string opener = "xdg-open") {
        return Application(BuildSettings{}, recorder, {headless, hasDisplay, std::move(opener)});
    }

    DeviceRecorder recorder;
};

TEST_F(ApplicationTest, OnlyWebAndStoreAddressesAreOpened) {
    struct Case {
        const char* url;
        UrlOpening expected;
    };
    // Accepted are http, https and market in either letter case, with something after the scheme.
    // Other schemes, spaces, line breaks and text in front of the scheme are refused.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.velmorakidsstudio.velmora",
         UrlOpening::RecordedOnly},
        {"http://velmora.example/privacy", UrlOpening::RecordedOnly},
        {"market://details?id=com.velmorakidsstudio.velmora", UrlOpening::RecordedOnly},
        {"HTTPS://VELMORA.EXAMPLE/", UrlOpening::RecordedOnly},
        {"javascript:alert(1)", UrlOpening::Rejected},
        {"file:///etc/passwd", UrlOpening::Rejected},
        {"intent://details#Intent;end", UrlOpening::Rejected},
        {"https://velmora.example/a b", UrlOpening::Rejected},
        {"https://velmora.example/\nsecond line", UrlOpening::Rejected},
        {"--help https://velmora.example", UrlOpening::Rejected},
        {"https://", UrlOpening::Rejected},
        {"", UrlOpening::Rejected},
    };
    // Headless, so an accepted address comes back as RecordedOnly and no browser opens on the
    // machine running the tests.
    Application application = Make(true, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(application.OpenUrl(c.url), c.expected);
    }
    const auto calls = recorder.CallsOf("application");
    // Refused addresses are recorded as well, unchanged and in order, so there is one entry for
    // each case.
    ASSERT_EQ(calls.size(), std::size(cases));
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i]["call"], "OpenUrl");
        EXPECT_EQ(calls[i]["args"]["url"], cases[i].url);
    }
}

TEST_F(ApplicationTest, WithoutADisplayNothingIsStarted) {
    test::TempDir dir{"device"};
    const fs::path marker = dir / "started";
    const fs::path opener = dir / "opener";
    test::WriteText(opener, "#!/bin/sh\ntouch '" + marker.string() + "'\n");
    // Without the execute bit the script could not run at all, and the missing marker would prove
    // nothing.
    chmod(opener.c_str(), 0755);
    // The two reasons not to start anything are tried apart: first no display, then headless
    // although there is a display.
    EXPECT_EQ(Make(false, false, opener).OpenUrl("https://velmora.example"),
              UrlOpening::RecordedOnly);
    EXPECT_EQ(Make(true, true, opener).OpenUrl("https://velmora.example"),
              UrlOpening::RecordedOnly);
    // There is no event to wait for when nothing should happen, so a wrongly started script gets
    // 200 ms to leave its marker.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(marker));
}

// A stand-in for xdg-open that writes how many arguments it got and the first one into seen.
fs::path RecordingOpener(const test::TempDir& dir, const fs::path& seen) {
    const fs::path opener = dir / "opener";
    // The script writes to a .part file and then renames it, so seen appears only when complete.
    // WaitForFile looks at existence alone and could otherwise let the test read a half-written
    // file. For one argument the content is "1", a newline, the argument and a newline.
    test::WriteText(opener, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + seen.string() +
                                ".part'\nmv '" + seen.string() + ".part' '" + seen.string() +
                                "'\n");
    chmod(opener.c_str(), 0755);
    return opener;
}

// The opener runs apart from the game, so the test waits for the file it writes, however long a
// busy machine takes to start it.
void WaitForFile(const fs::path& file) {
    while (!fs::exists(file)) std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// The address reaches the browser as one argument, exactly as given: nothing in it is run.
TEST_F(ApplicationTest, TheBrowserGetsTheAddressAsItsOnlyArgument) {
    test::TempDir dir{"device"};
    const fs::path seen = dir / "seen";
    const fs::path opener = RecordingOpener(dir, seen);
    const fs::path pwned = dir / "pwned";
    // Read by a shell, the semicolon, the $( ) and the backticks would each create the pwned file.
    // ${IFS} takes the place of spaces because an address with a space is refused before any
    // opener starts.
    const std::string url = "https://velmora.example/?a=1;touch${IFS}" + pwned.string() +
                            "&b=$(touch${IFS}" + pwned.string() + ")`touch${IFS}" + pwned.string() +
                            "`'\"";

    EXPECT_EQ(Make(false, true, opener).OpenUrl(url), UrlOpening::Launched);
    WaitForFile(seen);
    // The leading 1 is the argument count, so an address split in two fails here even if its first
    // part looks right.
    EXPECT_EQ(test::ReadBytes(seen), test::Bytes("1\n" + url + "\n"));
    EXPECT_FALSE(fs::exists(pwned));
}

TEST_F(ApplicationTest, AFolderIsShownWithItsPathAsTheOnlyArgumentAndOnlyWithADisplay) {
    test::TempDir dir{"device"};
    const fs::path seen = dir / "seen";
    const fs::path opener = RecordingOpener(dir, seen);
    const fs::path pwned = dir / "pwned";
    // The folder is never created, as only its path is passed on. Unlike an address it may contain
    // spaces, which would become several arguments if the path were split.
    const fs::path folder = dir / ("Velmora $(touch " + pwned.string() + ");`touch x`");

    EXPECT_EQ(Make(true, true, opener).OpenFolder(folder), UrlOpening::RecordedOnly);
    EXPECT_EQ(Make(false, false, opener).OpenFolder(folder), UrlOpening::RecordedOnly);
    EXPECT_FALSE(fs::exists(seen)) << "nothing starts headless or without a display";
    EXPECT_EQ(Make(false, true, opener).OpenFolder(folder), UrlOpening::Launched);
    WaitForFile(seen);
    EXPECT_EQ(test::ReadBytes(seen), test::Bytes("1\n" + folder.string() + "\n"));
    EXPECT_FALSE(fs::exists(pwned));
    // All three attempts are recorded, whether or not an opener was started.
    EXPECT_EQ(recorder.CallsOf("application").size(), 3u);
}

TEST_F(ApplicationTest, AMissingBrowserProgramIsLogged) {
    // A program that cannot be started is known at once, through the return value; one that starts
    // and then fails still returns Launched.
    EXPECT_EQ(Make(false, true, "/nonexistent/velmora-opener").OpenUrl("https://velmora.example"),
              UrlOpening::LaunchFailed);
    EXPECT_TRUE(test::LogHas(LogLevel::Error, "application", {"/nonexistent/velmora-opener"}));
}

TEST_F(ApplicationTest, QuitIsAFlagForTheFrontEnd) {
    Application application = Make(true, false);
    EXPECT_FALSE(application.QuitRequested());
    application.Quit();
    EXPECT_TRUE(application.QuitRequested());
    // Only Quit leaves an entry; the two QuitRequested calls add none.
    ASSERT_EQ(recorder.CallsOf("application").size(), 1u);
    EXPECT_EQ(recorder.CallsOf("application")[0]["call"], "Quit");
}

TEST_F(ApplicationTest, IdentityComesFromTheBuildFileAndFaultsAreLogged) {
    test::TempDir dir{"device"};
    test::WriteText(dir / "build.json",
                    "{\n  \"productName\": \"Velmora Deluxe\",\n  \"identifier\": 5\n}\n");
    Application application(ReadBuildSettings(dir / "build.json"), recorder, {});
    EXPECT_EQ(application.ProductName(), "Velmora Deluxe");
    // Each faulty setting falls back to its own default while the valid product name is kept.
    EXPECT_EQ(application.Identifier(), BuildSettings().identifier);
    EXPECT_EQ(application.CompanyName(), BuildSettings().companyName);
    EXPECT_TRUE(test::LogHas(LogLevel::Error, "build",
                             {"build.json: line 3: identifier must be a string"}));
    EXPECT_TRUE(test::LogHas(LogLevel::Error, "build", {"missing setting companyName"}));
}

// Sharing shows the photos' folder; where that cannot be done the folder is told to the game,
// once, whichever way the opening failed: the opener program ends with a failure (xdg-open with
// no file manager), it cannot start, or there is no display.
TEST_F(ApplicationTest, AFolderThatCouldNotBeShownIsToldToTheGameOnce) {
    struct Case {
        const char* what;
        bool headless, hasDisplay;
        const char* opener;
        bool toldAfter;  // the folder is told to the game
    };
    // true and false are the standard commands that do nothing but end with success or failure, so
    // they play a working and a failing opener without a script.
    const Case cases[] = {
        {"the opener succeeds", false, true, "true", false},
        {"the opener ends with a failure", false, true, "false", true},
        {"the opener cannot start", false, true, "velmora-no-such-opener", true},
        {"no display", false, false, "true", true},
        {"headless", true, true, "true", true},
    };
    const fs::path folder = fs::temp_directory_path();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Application application = Make(c.headless, c.hasDisplay, c.opener);
        application.OpenFolder(folder);
        // The opener's exit status arrives only after OpenFolder has returned; asking for the
        // folder before that could miss a failure. The 30 seconds are an upper limit, not a fixed
        // delay.
        ASSERT_TRUE(application.WaitForOpeners(std::chrono::seconds(30)));
        const auto told = application.TakeFolderNotShown();
        EXPECT_EQ(told.has_value(), c.toldAfter);
        if (told) {
            EXPECT_EQ(*told, folder);
        }
        // Taking the folder also clears it, so a second request must come back empty in every
        // case.
        EXPECT_FALSE(application.TakeFolderNotShown()) << "told twice";
    }
}

// An address the browser could not open is no folder: the game is not told of it.
TEST_F(ApplicationTest, AFailedAddressIsNotToldAsAFolder) {
    Application application = Make(false, true, "false");
    // Launched says only that the program started; its failing exit is seen later, by the wait
    // below.
    EXPECT_EQ(application.OpenUrl("https://velmora.example/"), UrlOpening::Launched);
    ASSERT_TRUE(application.WaitForOpeners(std::chrono::seconds(30)));
    EXPECT_FALSE(application.TakeFolderNotShown());
}

}  // namespace
}  // namespace velmora
