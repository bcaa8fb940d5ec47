/*
 * Checks file access through device paths, which are mapped to folders under a temporary data
 * directory on the host. The tests call FileSystem with paths below /mnt/sdcard and then inspect
 * the matching host folder directly, so a wrong mapping shows up as a missing file. Much of the
 * attention goes to writes: they replace the whole file or leave the old one as it was, with no
 * temporary file remaining. Results carry either a value or an error text, and the calls are also
 * kept in the recorder.
 */
#include "platform/device/file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <set>

#include "platform/device/support/device_files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

class FileSystemTest : public ::testing::Test {
  protected:
    // Subfolders and dot files are included, so a leftover temporary file makes the comparison
    // fail. A set is used because directory iteration has no defined order.
    std::set<std::string> NamesIn(const fs::path& folder) {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    test::TempDir dir{"device"};
    // Members are initialised in the order they are declared: storage needs dir, and files needs
    // both storage and recorder, so these lines must keep their order.
    Storage storage = Storage::ForDataDir(dir.Path());
    DeviceRecorder recorder;
    FileSystem files{storage, recorder};
    // The same folder seen from both sides: the device path given to FileSystem and the host path
    // where the test looks for the result.
    const std::string photos = "/mnt/sdcard/DCIM/Velmora/";
    const fs::path photosHost = dir / "sdcard/DCIM/Velmora";
};

TEST_F(FileSystemTest, CreatesTheFolderWithItsParentsAndSeesIt) {
    // A missing folder is a successful answer of false, not an error, so Value() can be read.
    EXPECT_FALSE(files.DirectoryExists(photos).Value());
    ASSERT_TRUE(files.CreateDirectory(photos));
    EXPECT_TRUE(fs::is_directory(photosHost));
    EXPECT_TRUE(files.DirectoryExists(photos).Value());
    EXPECT_TRUE(files.CreateDirectory(photos)) << "an existing folder is fine";

    // A regular file in the middle of the path can't be turned into a folder, and the error has to
    // name it.
    test::WriteText(dir / "sdcard/DCIM/blocked", "a file");
    auto blocked = files.CreateDirectory("/mnt/sdcard/DCIM/blocked/inner");
    ASSERT_FALSE(blocked);
    EXPECT_NE(blocked.Error().find("blocked"), std::string::npos) << blocked.Error();
}

TEST_F(FileSystemTest, WritesReplaceTheWholeFileAndLeaveNoTemporaryFile) {
    ASSERT_TRUE(files.CreateDirectory(photos));
    const std::string photo = photos + "Velmora 2024-05-01-101500.png";
    ASSERT_TRUE(files.WriteAllBytes(photo, test::Bytes("first photo, rather long")));
    // The second content is shorter than the first, so a write that did not drop the old tail
    // would be noticed.
    ASSERT_TRUE(files.WriteAllBytes(photo, test::Bytes("second")));
    EXPECT_EQ(test::ReadBytes(photosHost / "Velmora 2024-05-01-101500.png"), test::Bytes("second"));
    ASSERT_TRUE(files.WriteAllBytes(photos + "empty", {}));
    EXPECT_EQ(fs::file_size(photosHost / "empty"), 0u);
    EXPECT_EQ(NamesIn(photosHost),
              (std::set<std::string>{"Velmora 2024-05-01-101500.png", "empty"}));
}

TEST_F(FileSystemTest, AFailedWriteLeavesTheOldFileAndNothingElse) {
    ASSERT_TRUE(files.CreateDirectory(photos));
    const fs::path target = photosHost / "photo.png";
    test::WriteText(target, "the old photo");

    struct Case {
        const char* name;
        std::string path;
        const char* error;
    };
    // The target name is taken by a folder, so the new file can't replace it.
    fs::create_directory(photosHost / "a folder");
    // The first row also shows that a write does not create missing folders; CreateDirectory has
    // to come first.
    const Case cases[] = {
        {"missing folder", "/mnt/sdcard/DCIM/Nowhere/photo.png", "does not exist"},
        {"a folder in the way", photos + "a folder", "cannot replace"},
        {"path outside the root", "/mnt/sdcard/DCIM/../../escape.png", "\"..\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto written = files.WriteAllBytes(c.path, test::Bytes("new bytes"));
        ASSERT_FALSE(written);
        EXPECT_NE(written.Error().find(c.error), std::string::npos) << written.Error();
    }
    EXPECT_FALSE(fs::exists(dir.Path().parent_path() / "escape.png"));
    EXPECT_EQ(test::ReadBytes(target), test::Bytes("the old photo"));
    EXPECT_EQ(NamesIn(photosHost), (std::set<std::string>{"photo.png", "a folder"}));
}

// A disk that fills up half way through: the size limit makes the kernel refuse the rest.
TEST_F(FileSystemTest, AWriteCutShortHalfWayLeavesTheOldFile) {
    ASSERT_TRUE(files.CreateDirectory(photos));
    const fs::path target = photosHost / "photo.png";
    test::WriteText(target, "the old photo");

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Exceeding the size limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write call returns an error instead, and that is the path under test.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, so the process may raise it again afterwards. Of the 100000
    // bytes written below, at most the first 4096 fit in the file.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    auto written = files.WriteAllBytes(photos + "photo.png", std::vector<std::uint8_t>(100000, 7));
    // The limit and the signal handler belong to the whole process. They are restored before the
    // first assertion, because a failed ASSERT leaves the test at once and would carry them into
    // later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);

    ASSERT_FALSE(written);
    EXPECT_EQ(test::ReadBytes(target), test::Bytes("the old photo"));
    EXPECT_EQ(NamesIn(photosHost), std::set<std::string>{"photo.png"});
}

// Sets access and modification time alike, down to the nanosecond. A failed ASSERT returns from
// this helper only, not from the calling test.
void SetModified(const fs::path& file, time_t seconds, long nanoseconds) {
    const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

TEST_F(FileSystemTest, ListsTheFilesOfAFolderWithSubSecondTimes) {
    ASSERT_TRUE(files.CreateDirectory(photos));
    test::WriteText(photosHost / "older.png", "a");
    test::WriteText(photosHost / "newer.png", "b");
    test::WriteText(photosHost / "notes.txt", "files other than photos count too");
    // The folder ends up with five entries, of which three must be listed: a name with this
    // temporary prefix and the subfolder are left out.
    test::WriteText(photosHost / ".velmora-writing-crashed.png.1.0", "left by a crash");
    fs::create_directory(photosHost / "subfolder");
    // The two photos differ by a single nanosecond, so times rounded to microseconds or seconds
    // would make them equal. The notes file lies just under the next full second, which checks
    // that seconds and fraction are combined properly.
    SetModified(photosHost / "older.png", 1714550000, 100000000);
    SetModified(photosHost / "newer.png", 1714550000, 100000001);
    SetModified(photosHost / "notes.txt", 1714549999, 999999999);

    auto listed = files.ListFiles(photos);
    ASSERT_TRUE(listed) << listed.Error();
    std::map<std::string, FileEntry> byName;
    for (const auto& entry : listed.Value()) byName[entry.name] = entry;
    // Indexing the map with an unknown name would quietly add an empty entry, so the count is
    // settled before the lookups.
    ASSERT_EQ(byName.size(), 3u);
    using std::chrono::nanoseconds;
    EXPECT_EQ(byName["older.png"].lastWriteTime.time_since_epoch(),
              nanoseconds(1714550000100000000));
    EXPECT_EQ(byName["newer.png"].lastWriteTime.time_since_epoch(),
              nanoseconds(1714550000100000001));
    EXPECT_LT(byName["notes.txt"].lastWriteTime, byName["older.png"].lastWriteTime);
    EXPECT_EQ(byName["older.png"].devicePath, photos + "older.png");
    EXPECT_EQ(byName["older.png"].hostPath, photosHost / "older.png");

    // Without a trailing slash on the folder, the separator still has to appear in each entry's
    // device path.
    EXPECT_EQ(files.ListFiles("/mnt/sdcard/DCIM/Velmora")
                  .Value()
                  .front()
                  .devicePath.rfind("/mnt/sdcard/DCIM/Velmora/", 0),
              0u);
    // A folder that does not exist is an error, so callers can tell it from an empty one.
    auto missing = files.ListFiles("/mnt/sdcard/DCIM/Missing/");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.Error().find("Missing"), std::string::npos);
}

TEST_F(FileSystemTest, RecordsEveryCallInOrder) {
    // The results are ignored here, since a call is recorded whatever its outcome.
    files.DirectoryExists(photos);
    files.CreateDirectory(photos);
    files.WriteAllBytes(photos + "a.png", test::Bytes("abc"));
    files.ListFiles(photos);
    files.WriteAllBytes("/etc/passwd", test::Bytes("x"));
    const auto calls = recorder.CallsOf("fs");
    ASSERT_EQ(calls.size(), 5u);
    const char* expected[] = {"DirectoryExists", "CreateDirectory", "WriteAllBytes", "ListFiles",
                              "WriteAllBytes"};
    for (size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i]["call"], expected[i]);
    // Only the number of bytes is recorded, 3 for "abc", not the content.
    EXPECT_EQ(calls[2]["args"], (nlohmann::json{{"path", photos + "a.png"}, {"bytes", 3}}));
    EXPECT_EQ(calls[4]["args"]["path"], "/etc/passwd");
}

}  // namespace
}  // namespace velmora
