/*
 * Checks where the game's files go on a desktop: the data folder, the pictures folder, and the
 * host path that stands for a device path under /mnt/sdcard. Each test feeds a made-up environment
 * or data folder into Storage and compares the resulting paths, mostly from tables of cases. Apart
 * from the user-dirs.dirs files, which are written to temporary folders, the paths are just
 * computed and need not exist.
 */
#include "platform/device/storage.h"

#include <gtest/gtest.h>

#include "platform/device/support/device_files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

TEST(StorageTest, DataFolderFollowsTheXdgDataHome) {
    struct Case {
        const char* xdgDataHome;
        const char* expected;
    };
    // An empty value counts as unset, so it gives the same folder below the home as the relative
    // one.
    const Case cases[] = {
        {"", "/home/kid/.local/share/velmora"},
        {"/srv/data", "/srv/data/velmora"},
        {"relative/data", "/home/kid/.local/share/velmora"},  // not absolute: ignored
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdgDataHome);
        // The config folder does not exist, so no user-dirs.dirs file plays a part in these cases.
        DesktopEnvironment environment{"/home/kid", c.xdgDataHome, "/nonexistent-config"};
        EXPECT_EQ(Storage::ForDesktop(environment).DataDir(), fs::path(c.expected));
    }
}

TEST(StorageTest, PicturesFolderComesFromUserDirs) {
    struct Case {
        const char* file;  // user-dirs.dirs content; nullptr: no file
        const char* expected;
    };
    // The third case puts a commented-out entry and another folder's entry before the real one, so
    // a plain search for the variable's name would stop at the wrong line. The last has spaces
    // around the name, the equals sign and the value, and one inside the quotes that must be kept.
    const Case cases[] = {
        {nullptr, "/home/kid/Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/kid/Bilder"},
        {"# XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_PICTURES_DIR=\"/media/photos\"\n",
         "/media/photos"},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", "/home/kid/Pictures"},    // "$HOME" means disabled
        {"XDG_PICTURES_DIR=\"Pictures\"\n", "/home/kid/Pictures"},  // relative: ignored
        {"  XDG_PICTURES_DIR = \"$HOME/My Photos\"  \n", "/home/kid/My Photos"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "(no file)");
        // A new folder for each case keeps one case's file from being read by the next, which
        // matters most for the case without a file.
        test::TempDir config{"device"};
        if (c.file) test::WriteText(config / "user-dirs.dirs", c.file);
        DesktopEnvironment environment{"/home/kid", "", config.Path().string()};
        EXPECT_EQ(DesktopPicturesDir(environment), fs::path(c.expected));
        // The camera folder of a desktop storage is the pictures folder itself, so both calls must
        // agree.
        EXPECT_EQ(Storage::ForDesktop(environment).CameraDir(), fs::path(c.expected));
    }
}

TEST(StorageTest, DevicePathsMapBelowTheirRoots) {
    const DesktopEnvironment environment{"/home/kid", "", "/nonexistent-config"};
    const Storage desktop = Storage::ForDesktop(environment);
    // With an explicit data folder, DCIM stays below its sdcard folder and does not go to the
    // user's pictures.
    const Storage explicitData = Storage::ForDataDir("/tmp/run");
    struct Case {
        const Storage* storage;
        const char* devicePath;
        const char* expected;  // empty: rejected
        const char* error;     // part of the rejection message
    };
    // DCIM is matched as a whole, case-sensitive path component after doubled slashes and "." are
    // dropped: DCIMX and dcim land in the data folder's sdcard. A ".." is refused wherever it
    // stands, even where the result would still be inside the root, as in DCIM/Velmora/.. here.
    const Case cases[] = {
        {&desktop, "/mnt/sdcard/DCIM/Velmora/Velmora 2024-05-01-101500.png",
         "/home/kid/Pictures/Velmora/Velmora 2024-05-01-101500.png", ""},
        {&desktop, "/mnt/sdcard/DCIM/Velmora/", "/home/kid/Pictures/Velmora", ""},
        {&desktop, "/mnt/sdcard/DCIM", "/home/kid/Pictures", ""},
        {&desktop, "/mnt/sdcard/Notes/a.txt", "/home/kid/.local/share/velmora/sdcard/Notes/a.txt",
         ""},
        {&desktop, "/mnt/sdcard/DCIMX/a.png", "/home/kid/.local/share/velmora/sdcard/DCIMX/a.png",
         ""},
        {&desktop, "/mnt/sdcard//DCIM/./Velmora", "/home/kid/Pictures/Velmora", ""},
        {&desktop, "/mnt/sdcard/dcim/a.png", "/home/kid/.local/share/velmora/sdcard/dcim/a.png",
         ""},
        {&explicitData, "/mnt/sdcard/DCIM/Velmora/a.png", "/tmp/run/sdcard/DCIM/Velmora/a.png", ""},
        {&explicitData, "/mnt/sdcard/Other/b", "/tmp/run/sdcard/Other/b", ""},
        {&desktop, "/mnt/sdcard/DCIM/../../../etc/passwd", "", "\"..\""},
        {&desktop, "/mnt/sdcard/DCIM/Velmora/..", "", "\"..\""},
        {&explicitData, "/mnt/sdcard/../run/x", "", "\"..\""},
        {&desktop, "/etc/passwd", "", "not below /mnt/sdcard/"},
        {&desktop, "/mnt/sdcardevil/x", "", "not below /mnt/sdcard/"},
        {&desktop, "mnt/sdcard/DCIM/x", "", "not below /mnt/sdcard/"},
        {&desktop, "", "", "not below /mnt/sdcard/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.devicePath);
        auto mapped = c.storage->MapDevicePath(c.devicePath);
        // An empty expected path selects the rejection branch, where the message must contain the
        // case's error text.
        if (*c.expected) {
            ASSERT_TRUE(mapped) << mapped.Error();
            EXPECT_EQ(mapped.Value(), fs::path(c.expected));
        } else {
            ASSERT_FALSE(mapped);
            EXPECT_NE(mapped.Error().find(c.error), std::string::npos) << mapped.Error();
        }
    }
    // The length 19 counts the 13 characters up to "a", the NUL and the 5 after it. Without it the
    // view would end at the NUL and look like a valid path. The message must name the NUL although
    // the path also holds "..".
    auto withNul = desktop.MapDevicePath(std::string_view("/mnt/sdcard/a\0/../b", 19));
    ASSERT_FALSE(withNul);
    EXPECT_NE(withNul.Error().find("NUL"), std::string::npos);
}

TEST(StorageTest, AnExplicitDataFolderIsMadeAbsolute) {
    const Storage storage = Storage::ForDataDir("run-data/./x");
    EXPECT_TRUE(storage.DataDir().is_absolute());
    // The relative folder is resolved against the current directory and its "./" removed, so
    // run-data/./x becomes run-data/x below it.
    EXPECT_EQ(storage.DataDir(), (fs::current_path() / "run-data/x").lexically_normal());
    EXPECT_EQ(storage.CameraDir(), storage.DataDir() / "sdcard" / "DCIM");
}

}  // namespace
}  // namespace velmora
