/*
 * Checks that SqlitePreferenceStore keeps its values through a restart, a kill and awkward keys,
 * and that its background thread moves them on into the database file. A change goes first to the
 * write-ahead log beside the database, where other connections see it at once, and reaches the
 * main file at a checkpoint. The tests therefore look from three sides: through a second store on
 * the same file, through a copy of the main file without its log, and at the size of the log.
 */
#include "platform/device/sqlite_preference_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <thread>

#include "platform/core/log.h"
#include "platform/device/support/device_files.h"

namespace velmora {
namespace {

class SqliteStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
    }
    void TearDown() override { Log::SetEcho(true); }

    // Each call opens a connection of its own, also while another store is open on the file.
    // ASSERT cannot be used in a function that returns a value, so a failure is recorded and null
    // comes back.
    std::unique_ptr<SqlitePreferenceStore> OpenStore() {
        auto opened = SqlitePreferenceStore::Open(file);
        EXPECT_TRUE(opened) << opened.Error();
        return opened ? std::move(opened).Value() : nullptr;
    }

    test::TempDir dir{"device"};
    std::filesystem::path file = dir / PREFS_FILE_NAME;
};

// Keys that would break a store that spliced them into its SQL.
const std::map<std::string, int> AWKWARD_VALUES = {
    {"Music", 1},
    {"LevelUnloced", 7},
    {"NailColorFirstNail1", 0},
    {"Robert'); DROP TABLE prefs;--", 42},
    {"quote\"and\\slash", -5},
    {"ünïcödé ключ", INT_MAX},
    {"", INT_MIN},
    {std::string("nul\0inside", 10), 3},
};

TEST_F(SqliteStoreTest, KeepsEveryValueAcrossARestart) {
    {
        // The inner scope closes the store before the file is opened again.
        auto store = OpenStore();
        for (const auto& [key, value] : AWKWARD_VALUES) store->SetInt(key, value);
        store->SetInt("FootRingSpot1", 2);
        store->SetInt("Music", 0);
        store->DeleteKey("FootRingSpot1");
        // Deleting a key that was never set must do nothing and, as the last check shows, log
        // nothing.
        store->DeleteKey("NeverThere");
    }
    auto reopened = OpenStore();
    auto expected = AWKWARD_VALUES;
    expected["Music"] = 0;
    EXPECT_EQ(reopened->All(), expected);
    EXPECT_FALSE(reopened->HasKey("FootRingSpot1"));
    EXPECT_EQ(reopened->GetInt("FootRingSpot1", -1), -1);
    EXPECT_EQ(reopened->GetInt("Music", 1), 0);
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(SqliteStoreTest, EachChangeIsInTheFileWhenTheCallReturns) {
    auto game = OpenStore();
    game->SetInt("Sound", 1);
    // The first store is still open, so the value can only come from what it has already
    // committed, not from work done when it closes.
    EXPECT_EQ(OpenStore()->GetInt("Sound", -1), 1);
    game->SetInt("Sound", 0);
    EXPECT_EQ(OpenStore()->GetInt("Sound", -1), 0);
    game->DeleteKey("Sound");
    EXPECT_FALSE(OpenStore()->HasKey("Sound"));
}

// The child sets and deletes, then is killed the moment the calls return.
TEST_F(SqliteStoreTest, ChangesSurviveTheGameBeingKilled) {
    // This temporary store closes at the end of the statement, before the fork: an SQLite
    // connection must not be carried into a child process.
    OpenStore()->SetInt("Gone", 9);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto opened = SqlitePreferenceStore::Open(file);
        if (!opened) _exit(2);
        opened.Value()->SetInt("LevelUnloced", 4);
        opened.Value()->DeleteKey("Gone");
        // SIGKILL cannot be caught, so no destructor runs and nothing gets a last chance to be
        // written. The exit codes 2 and 3 only show in the failure message.
        raise(SIGKILL);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    auto after = OpenStore();
    EXPECT_EQ(after->GetInt("LevelUnloced", 0), 4);
    EXPECT_FALSE(after->HasKey("Gone"));
}

// Reads the value from the database file alone, as it stands without its log.
std::optional<int> ValueInMainFile(const std::filesystem::path& file, const std::string& key,
                                   const std::filesystem::path& scratch) {
    std::error_code error;
    // Only the main file is copied. Without its -wal beside it, SQLite sees just what a checkpoint
    // has already moved over.
    std::filesystem::copy_file(file, scratch, std::filesystem::copy_options::overwrite_existing,
                               error);
    sqlite3* db = nullptr;
    std::optional<int> value;
    if (!error &&
        sqlite3_open_v2(scratch.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        // Before the first checkpoint the copy may not even have the table; preparing then fails
        // and the result stays empty.
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &statement,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int(statement, 0);
        }
        // Finalizing and closing accept null, so these calls also serve the paths where the copy,
        // the opening or the preparing failed.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

TEST_F(SqliteStoreTest, TheBackgroundThreadMovesWritesIntoTheDatabaseFile) {
    auto store = OpenStore();
    store->SetInt("Checkpointed", 5);
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite-wal"));
    // The thread checkpoints a moment after the write: wait for the value to reach the file.
    std::optional<int> seen;
    while (!seen) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Each round takes a fresh copy over the last one; an empty result means not there yet.
        seen = ValueInMainFile(file, "Checkpointed", dir / "copy.sqlite");
    }
    EXPECT_EQ(seen, 5);
}

TEST_F(SqliteStoreTest, WritingTheSameValueAgainChangesNothing) {
    auto store = OpenStore();
    store->SetInt("Music", 1);
    // The first write has already reached the log, so an unchanged size afterwards shows that the
    // 20 repeats added nothing to it.
    const auto walSize = std::filesystem::file_size(dir / "prefs.sqlite-wal");
    for (int i = 0; i < 20; ++i) store->SetInt("Music", 1);
    EXPECT_EQ(std::filesystem::file_size(dir / "prefs.sqlite-wal"), walSize);
    EXPECT_EQ(OpenStore()->GetInt("Music", 0), 1);
}

}  // namespace
}  // namespace velmora
