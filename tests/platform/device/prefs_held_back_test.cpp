// Changes made while another program holds the store file: the game never waits for it, and
// every change reaches the file once it is let go, whether that is during play or at quit.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/core/log.h"
#include "platform/device/prefs_read_only.h"
#include "platform/device/sqlite_preference_store.h"
#include "platform/device/support/device_files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Another program with a write transaction open on the store, as the sqlite3 shell keeps one
// between BEGIN IMMEDIATE and COMMIT.
class Holder {
  public:
    explicit Holder(const fs::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
    }
    ~Holder() { LetGo(); }
    void LetGo() {
        if (!db) return;
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        db = nullptr;
    }

  private:
    sqlite3* db = nullptr;
};

class HeldBackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        auto opened = SqlitePreferenceStore::Open(file);
        ASSERT_TRUE(opened) << opened.Error();
        store = std::move(opened).Value();
        store->SetInt("LevelUnloced", 2);
        store->SetInt("Music", 1);
    }
    void TearDown() override { Log::SetEcho(true); }

    // What the file holds, read by another connection.
    std::map<std::string, int> InTheFile() {
        auto values = ReadStoreValues(file);
        EXPECT_TRUE(values) << values.Error();
        return values ? values.Value() : std::map<std::string, int>{};
    }

    test::TempDir dir{"device"};
    fs::path file = dir / PREFS_FILE_NAME;
    std::unique_ptr<SqlitePreferenceStore> store;
};

TEST_F(HeldBackTest, ChangesMadeWhileTheFileIsHeldReachItWhenItIsLetGo) {
    Holder holder(file);
    store->SetInt("LevelUnloced", 5);
    store->DeleteKey("Music");
    store->SetInt("Sound", 0);
    EXPECT_EQ(store->GetInt("LevelUnloced", 0), 5) << "the game goes on with the new value";
    EXPECT_TRUE(test::LogHas(LogLevel::Error, "prefs", {"\"LevelUnloced\"", "held back"}));
    holder.LetGo();
    store->WaitUntilWritten();
    EXPECT_EQ(InTheFile(), (std::map<std::string, int>{{"LevelUnloced", 5}, {"Sound", 0}}));
    EXPECT_TRUE(test::LogHas(LogLevel::Info, "prefs", {"takes writes again", "held back since"}));
}

// A later change to a held key must not be overtaken by the older one on its way to the file.
TEST_F(HeldBackTest, TheLatestChangeOfAKeyWins) {
    Holder holder(file);
    store->SetInt("LevelUnloced", 3);
    store->SetInt("LevelUnloced", 4);
    store->DeleteKey("LevelUnloced");
    store->SetInt("LevelUnloced", 6);
    holder.LetGo();
    store->WaitUntilWritten();
    store->SetInt("Music", 0);  // written at once again, nothing being held
    EXPECT_EQ(InTheFile(), (std::map<std::string, int>{{"LevelUnloced", 6}, {"Music", 0}}));
}

TEST_F(HeldBackTest, QuittingWritesWhatIsHeldOnceTheFileIsLetGo) {
    Holder holder(file);
    store->SetInt("LevelUnloced", 5);
    holder.LetGo();
    store.reset();
    EXPECT_EQ(InTheFile().at("LevelUnloced"), 5);
}

// Quitting waits a bounded time, then names what the file never took.
TEST_F(HeldBackTest, QuittingWhileTheFileIsStillHeldNamesWhatIsLost) {
    Holder holder(file);
    store->SetInt("LevelUnloced", 5);
    store.reset();
    holder.LetGo();
    EXPECT_TRUE(test::LogHas(
        LogLevel::Error, "prefs",
        {file.string(), "still refused writes at quit", "1 changes", "lost", "LevelUnloced"}));
    EXPECT_EQ(InTheFile().at("LevelUnloced"), 2);
}

}  // namespace
}  // namespace velmora
