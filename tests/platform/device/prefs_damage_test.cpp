/*
 * Puts damaged, odd, locked and unreachable preference files in the store's place and checks what
 * OpenPreferenceStore makes of each. A file that cannot serve as a store is renamed with a time
 * stamp, together with its companions, and a fresh store takes its place. One that is merely odd
 * stays in use, and one that is locked or cannot be made gives a store in memory. Two tables drive
 * the first two groups, each row in a folder of its own, and the log is cleared before each row so
 * that its lines belong to that row.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <functional>
#include <random>

#include "platform/core/log.h"
#include "platform/device/sqlite_preference_store.h"
#include "platform/device/support/device_files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// sqlite3_open creates a missing file, so this both builds foreign databases from nothing and
// alters a store that is already there. A failed ASSERT returns from this helper only; the calling
// test goes on.
void RunSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

std::vector<std::uint8_t> RandomBytes(size_t count) {
    // The fixed seed gives the same bytes in every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<std::uint8_t> bytes(count);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

// A real store file with one value, made and closed by the store itself.
void MakeGoodStore(const fs::path& file) {
    // The store closes when this function returns, so callers can cut, lock or alter the file
    // without an open connection on it.
    auto store = SqlitePreferenceStore::Open(file);
    ASSERT_TRUE(store);
    store.Value()->SetInt("LevelUnloced", 3);
}

// The files in the folder whose names start with the prefix.
std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // rfind from position 0 can match only at the very start, which makes it a prefix test.
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    // Directory order is arbitrary. Sorted, a bare name comes before the same name with "-wal" or
    // "-shm" added, so the first entry is the set-aside store itself.
    std::sort(found.begin(), found.end());
    return found;
}

class DamagedStoreTest : public ::testing::Test {
  protected:
    // The log is shared by the whole process: lines of an earlier test would otherwise satisfy or
    // spoil the checks here.
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
    }
    void TearDown() override { Log::SetEcho(true); }

    test::TempDir dir{"device"};
    fs::path file = dir / PREFS_FILE_NAME;
};

// One way to spoil the store: make puts the damage at the given path, where nothing exists yet,
// and reason must turn up in the error line.
struct Damage {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;       // part of the log line
    bool regularFile = true;  // false: compare the kind of file, not its bytes
};

const std::vector<Damage> DAMAGES = {
    {"random bytes", [](const fs::path& f) { test::WriteBytes(f, RandomBytes(8192)); },
     "not a database"},
    {"truncated header",
     [](const fs::path& f) {
         const fs::path good = f.string() + ".good";
         MakeGoodStore(good);
         auto bytes = test::ReadBytes(good);
         // Forty bytes keep SQLite's 16-byte signature but cut its 100-byte header short, so this
         // case is told apart from the random bytes and has a reason of its own.
         bytes.resize(40);
         test::WriteBytes(f, bytes);
         fs::remove(good);
     },
     "malformed"},
    {"another program's database",
     [](const fs::path& f) { RunSql(f, "CREATE TABLE scores (name TEXT, points INTEGER)"); },
     "holds no preference table"},
    {"a prefs table of another shape",
     [](const fs::path& f) { RunSql(f, "CREATE TABLE prefs (k, v); PRAGMA user_version=1"); },
     "laid out otherwise"},
    {"a folder in place of the file", [](const fs::path& f) { fs::create_directory(f); },
     "not a regular file", false},
    {"a pipe in place of the file", [](const fs::path& f) { mkfifo(f.c_str(), 0644); },
     "not a regular file", false},
    {"an unreadable file",
     [](const fs::path& f) {
         MakeGoodStore(f);
         chmod(f.c_str(), 0);
     },
     "cannot be read"},
};

TEST_F(DamagedStoreTest, IsSetAsideWithItsCompanionsAndTheGameStartsEmpty) {
    for (const auto& damage : DAMAGES) {
        SCOPED_TRACE(damage.name);
        // Compared as std::string, because == on two char pointers would compare addresses.
        if (std::string(damage.name) == "an unreadable file" && geteuid() == 0) {
            continue;  // root reads every file; the other cases still run
        }
        test::TempDir caseDir{"device"};
        const fs::path store = caseDir / PREFS_FILE_NAME;
        Log::Clear();
        damage.make(store);
        // Written after the damage, for every kind of it, so that there is always a companion that
        // has to move along with the store.
        test::WriteText(store.string() + "-wal", "left-over log");
        // Only regular files are read: a folder has no bytes, and opening a pipe that nobody
        // writes to would block the test.
        const auto before =
            damage.regularFile ? test::ReadBytes(store) : std::vector<std::uint8_t>{};
        const auto kind = fs::symlink_status(store).type();

        auto opened = OpenPreferenceStore(caseDir.Path());
        // The cast tells a fresh store on disk from the fallback in memory, which would also be
        // empty.
        ASSERT_NE(dynamic_cast<SqlitePreferenceStore*>(opened.get()), nullptr);
        EXPECT_TRUE(opened->All().empty());
        opened->SetInt("Music", 1);

        // The file and its -wal (SQLite may have added a -shm, which goes along too).
        auto moved = FilesStartingWith(caseDir.Path(), "prefs.sqlite.damaged-");
        ASSERT_GE(moved.size(), 2u);
        const fs::path aside = moved[0];
        EXPECT_EQ(test::ReadBytes(aside.string() + "-wal"), test::Bytes("left-over log"));
        for (const auto& path : moved) {
            // What remains after the store's new name must be a companion's ending, so a companion
            // moved under a different stamp or number fails here.
            const auto suffix = path.string().substr(aside.string().size());
            EXPECT_TRUE(suffix.empty() || suffix == "-wal" || suffix == "-shm") << path;
        }
        EXPECT_EQ(fs::symlink_status(aside).type(), kind);
        if (damage.regularFile) {
            // The unreadable case keeps its mode 0 through the move; the bytes can be compared
            // only once reading is allowed again.
            chmod(aside.c_str(), 0644);
            EXPECT_EQ(test::ReadBytes(aside), before);
        }
        EXPECT_TRUE(test::LogHas(LogLevel::Error, "prefs",
                                 {store.string(), aside.string(), damage.reason}));
        // Closed first, so that the value read next comes from the file through a new connection
        // and shows that the replacement store lasts.
        opened.reset();
        EXPECT_EQ(OpenPreferenceStore(caseDir.Path())->GetInt("Music", 0), 1);
    }
}

// Local time in the form the set-aside names use, such as 20270102-101500. The test of taken names
// works only while this matches the store's own stamp.
std::string StampAt(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Looking at a damaged file must not leave log files of its own beside it where it is set aside.
TEST_F(DamagedStoreTest, TheCheckLeavesNoLogFilesBesideTheSetAsideStore) {
    // WAL mode is recorded in the database file itself, so a later connection that reads it may
    // create a -wal and a -shm. The last connection to close removes them, hence the check that
    // none is there at the start.
    RunSql(file, "PRAGMA journal_mode=WAL; CREATE TABLE scores (name TEXT, points INTEGER)");
    ASSERT_FALSE(fs::exists(file.string() + "-wal"));

    auto opened = OpenPreferenceStore(dir.Path());
    opened->SetInt("Music", 1);

    std::string moved;
    for (const auto& path : FilesStartingWith(dir.Path(), "prefs.sqlite.damaged-"))
        moved += path.filename().string() + " ";
    EXPECT_EQ(moved.find("-wal"), std::string::npos) << moved;
    EXPECT_EQ(moved.find("-shm"), std::string::npos) << moved;
    // Without this the two checks above would also pass if nothing had been moved.
    EXPECT_NE(moved, "") << "the foreign database was set aside";
}

// A store with something this game does not know in it is still the child's progress: every
// value that can be read is kept, the rest is named and left as it is.
struct Oddity {
    const char* name;
    const char* sql;   // run on a good store holding LevelUnloced 3
    const char* said;  // part of the warning
};

// 9999999999 is a whole number but larger than an int can hold (2147483647), so 'Big' is named
// along with the text and the fraction. The warning lists the keys in sorted order, not in the
// order of the INSERT.
const std::vector<Oddity> ODDITIES = {
    {"a value that is not a whole number",
     "INSERT INTO prefs VALUES ('Music', 'seven'), ('Sound', 1.5), ('Big', 9999999999)",
     "not whole numbers under 'Big', 'Music', 'Sound'"},
    {"another layout version", "PRAGMA user_version=7", "layout version 7"},
    {"an extra table", "CREATE TABLE scores (name TEXT)", "the table \"scores\""},
    {"an extra index", "CREATE INDEX by_value ON prefs (value)", "the index \"by_value\""},
};

TEST_F(DamagedStoreTest, AStoreWithSomethingUnknownKeepsEveryReadableValue) {
    for (const auto& oddity : ODDITIES) {
        SCOPED_TRACE(oddity.name);
        test::TempDir caseDir{"device"};
        const fs::path store = caseDir / PREFS_FILE_NAME;
        Log::Clear();
        MakeGoodStore(store);
        RunSql(store, oddity.sql);

        auto opened = OpenPreferenceStore(caseDir.Path());
        ASSERT_NE(dynamic_cast<SqlitePreferenceStore*>(opened.get()), nullptr);
        EXPECT_EQ(opened->GetInt("LevelUnloced", 0), 3) << "the child's progress was lost";
        EXPECT_TRUE(test::LogHas(LogLevel::Warning, "prefs", {store.string(), oddity.said}));
        EXPECT_TRUE(FilesStartingWith(caseDir.Path(), "prefs.sqlite.damaged-").empty());
        opened->SetInt("LevelUnloced", 4);
        // In the first row this replaces the text 'seven'; in the others it adds a new key.
        opened->SetInt("Music", 1);
        opened.reset();
        auto reopened = OpenPreferenceStore(caseDir.Path());
        EXPECT_EQ(reopened->GetInt("LevelUnloced", 0), 4);
        EXPECT_EQ(reopened->GetInt("Music", 0), 1) << "a value the game writes replaces an odd one";
    }
}

// Names already taken (by an earlier damage in the same second) are never overwritten.
TEST_F(DamagedStoreTest, ATakenNameGetsANumberAndIsNotOverwritten) {
    const std::time_t now = std::time(nullptr);
    std::vector<fs::path> blockers;
    // The clock may pass into the next second before the store is opened, so the names for both
    // seconds are taken.
    for (std::time_t when : {now, now + 1}) {
        blockers.push_back(file.string() + ".damaged-" + StampAt(when));
        test::WriteText(blockers.back(), "earlier damage");
        test::WriteText(blockers.back().string() + "-wal", "earlier log");
    }
    test::WriteText(file, "not a store");

    OpenPreferenceStore(dir.Path());

    for (const auto& blocker : blockers) {
        EXPECT_EQ(test::ReadBytes(blocker), test::Bytes("earlier damage"));
        EXPECT_EQ(test::ReadBytes(blocker.string() + "-wal"), test::Bytes("earlier log"));
    }
    // Either second may have been the one used, so the "-2" name is looked for after both stamps.
    const bool movedToSecond =
        fs::exists(blockers[0].string() + "-2") || fs::exists(blockers[1].string() + "-2");
    EXPECT_TRUE(movedToSecond);
    const auto aside = fs::exists(blockers[0].string() + "-2") ? blockers[0].string() + "-2"
                                                               : blockers[1].string() + "-2";
    EXPECT_EQ(test::ReadBytes(aside), test::Bytes("not a store"));
}

// Another program holding the file is no damage: the file stays where it is.
TEST_F(DamagedStoreTest, ABusyFileIsLeftAloneAndTheGameUsesMemory) {
    RunSql(file,
           "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
           "WITHOUT ROWID; PRAGMA user_version=1; INSERT INTO prefs VALUES ('Music', 1)");
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    // RunSql left this file in SQLite's default rollback journal, where an exclusive transaction
    // shuts out readers too. In WAL mode reading would still work and the file would not count as
    // busy.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    auto opened = OpenPreferenceStore(dir.Path());
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    EXPECT_NE(dynamic_cast<MemoryPreferenceStore*>(opened.get()), nullptr);
    EXPECT_TRUE(FilesStartingWith(dir.Path(), "prefs.sqlite.damaged-").empty());
    EXPECT_TRUE(test::LogHas(LogLevel::Error, "prefs", {file.string(), "in memory"}));
    // With the lock gone the same file opens as usual and still holds its value.
    EXPECT_EQ(OpenPreferenceStore(dir.Path())->GetInt("Music", 0), 1);
}

// The parent of the data folder is a regular file, so making the folder fails even for root, and
// no permissions need changing.
TEST_F(DamagedStoreTest, ADataFolderThatCannotBeMadeFallsBackToMemory) {
    test::WriteText(dir / "blocker", "a file where a folder should be");
    const fs::path dataDir = dir / "blocker" / "velmora";

    auto opened = OpenPreferenceStore(dataDir);
    ASSERT_NE(dynamic_cast<MemoryPreferenceStore*>(opened.get()), nullptr);
    opened->SetInt("Sound", 1);
    EXPECT_EQ(opened->GetInt("Sound", 0), 1);
    EXPECT_TRUE(test::LogHas(LogLevel::Error, "prefs", {dataDir.string(), "in memory"}));
}

}  // namespace
}  // namespace velmora
