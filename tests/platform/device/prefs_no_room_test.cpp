// A store the disk will not take writes for: a read-only store or folder, a disk full at the
// start or filling in play. The child keeps their progress: nothing is set aside as damaged,
// the run's changes are kept in memory, and the log says so once.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/core/log.h"
#include "platform/device/prefs_read_only.h"
#include "platform/device/sqlite_preference_store.h"
#include "platform/device/support/device_files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// A small memory file system of its own, where a full disk and a read-only one are real (needs
// the right to mount: root, as in the build machines' containers).
class SmallDisk {
  public:
    explicit SmallDisk(const fs::path& where) : path(where) {
        fs::create_directories(path);
        mounted = mount("velmora-test", path.c_str(), "tmpfs", 0, "size=2m") == 0;
    }
    ~SmallDisk() {
        if (mounted) umount2(path.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return mounted; }
    bool MakeReadOnly() {
        return mount("velmora-test", path.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "") == 0;
    }
    // Fills what room is left with a file of its own.
    void Fill() {
        std::ofstream filler(path / "filler", std::ios::binary);
        std::string block(4096, 'x');
        while (filler.write(block.data(), block.size())) {
        }
    }
    void Empty() { fs::remove(path / "filler"); }

    const fs::path path;

  private:
    bool mounted = false;
};

class NoRoomTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a small disk here (needs root)";
    }
    void TearDown() override { Log::SetEcho(true); }

    void MakeStoreWithProgress() {
        auto store = OpenPreferenceStore(disk.path);
        store->SetInt("LevelUnloced", 5);
        store->SetInt("Music", 0);
    }
    size_t LogLines(LogLevel level) {
        size_t count = 0;
        for (const auto& entry : Log::Lines())
            if (entry.level == level && entry.subsystem == "prefs") ++count;
        return count;
    }

    test::TempDir dir{"device"};
    SmallDisk disk{dir / "disk"};
};

TEST_F(NoRoomTest, AReadOnlyStoreIsReadAndTheRunsChangesStayInMemory) {
    MakeStoreWithProgress();
    ASSERT_TRUE(disk.MakeReadOnly());
    auto store = OpenPreferenceStore(disk.path);
    EXPECT_EQ(store->GetInt("LevelUnloced", 0), 5) << "the child's progress was lost";
    store->SetInt("LevelUnloced", 6);
    store->SetInt("Sound", 1);
    EXPECT_EQ(store->GetInt("LevelUnloced", 0), 6);
    EXPECT_TRUE(test::LogHas(LogLevel::Warning, "prefs",
                             {"read-only", "2 values are read", "kept in memory only"}));
    EXPECT_EQ(LogLines(LogLevel::Warning) + LogLines(LogLevel::Error), 1u) << "said once";
    for (const auto& entry : fs::directory_iterator(disk.path))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos);
}

TEST_F(NoRoomTest, AFullDiskAtTheStartStillShowsTheProgress) {
    MakeStoreWithProgress();
    disk.Fill();
    auto store = OpenPreferenceStore(disk.path);
    EXPECT_EQ(store->GetInt("LevelUnloced", 0), 5);
    store->SetInt("LevelUnloced", 6);
    EXPECT_EQ(store->GetInt("LevelUnloced", 0), 6);
    store.reset();
    disk.Empty();
    EXPECT_EQ(OpenPreferenceStore(disk.path)->GetInt("LevelUnloced", 0), 5)
        << "nothing of the store was lost or set aside";
}

TEST_F(NoRoomTest, ADiskThatFillsInPlayKeepsTheValuesAndWritesThemWhenItHasRoom) {
    auto store = OpenPreferenceStore(disk.path);
    store->SetInt("Music", 1);
    disk.Fill();
    for (int i = 0; i < 200; ++i) store->SetInt("FootRingSpot" + std::to_string(i), i);
    store->DeleteKey("Music");
    EXPECT_EQ(store->GetInt("FootRingSpot199", 0), 199);
    EXPECT_FALSE(store->HasKey("Music"));
    EXPECT_EQ(LogLines(LogLevel::Error), 1u) << "said once, not at every write";
    disk.Empty();
    // No later write is needed: the held-back changes are tried again on their own.
    auto* sqlite = dynamic_cast<SqlitePreferenceStore*>(store.get());
    ASSERT_NE(sqlite, nullptr);
    sqlite->WaitUntilWritten();
    auto inFile = ReadStoreValues(disk.path / PREFS_FILE_NAME);
    ASSERT_TRUE(inFile) << inFile.Error();
    EXPECT_EQ(inFile.Value().size(), 200u);
    EXPECT_EQ(inFile.Value().count("Music"), 0u);
    store->SetInt("Sound", 1);
    store.reset();
    auto reopened = OpenPreferenceStore(disk.path);
    EXPECT_EQ(reopened->GetInt("FootRingSpot199", 0), 199);
    EXPECT_EQ(reopened->GetInt("Sound", 0), 1);
    EXPECT_FALSE(reopened->HasKey("Music"));
}

TEST_F(NoRoomTest, RoomMadeJustBeforeQuitStillGetsEveryChange) {
    auto store = OpenPreferenceStore(disk.path);
    store->SetInt("Music", 1);
    disk.Fill();
    for (int i = 0; i < 300; ++i) store->SetInt("FootRingSpot" + std::to_string(i), i);
    disk.Empty();
    store.reset();
    auto reopened = OpenPreferenceStore(disk.path);
    EXPECT_EQ(reopened->All().size(), 301u);
    EXPECT_EQ(reopened->GetInt("FootRingSpot299", 0), 299);
}

}  // namespace
}  // namespace velmora
