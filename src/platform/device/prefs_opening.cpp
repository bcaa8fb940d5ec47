// Opening the preference store: telling a damaged file from one that is only busy or out of
// reach, setting a damaged one aside, and falling back to memory when nothing else works.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/core/log.h"
#include "platform/device/prefs_read_only.h"
#include "platform/device/prefs_set_aside.h"
#include "platform/device/sqlite_support.h"

namespace velmora {
namespace {

enum class Verdict {
    Usable,      // the store can be used as it is (or is empty and gets its table)
    Damaged,     // the file is not a usable store: set it aside and start afresh
    Unavailable  // the file may be fine but cannot be used now (busy, folder read-only, ...)
};

struct Attempt {
    Verdict verdict = Verdict::Usable;
    std::string reason;
    SqliteDb db;
    std::map<std::string, int> values;
};

Attempt Fail(Verdict verdict, std::string reason) {
    Attempt attempt;
    attempt.verdict = verdict;
    attempt.reason = std::move(reason);
    return attempt;
}

// Codes that say the bytes are wrong, as opposed to the file being locked or out of reach.
bool MeansDamaged(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// A file that is there but is no regular file, or that we may not read and write.
std::string CheckFileItself(const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status)) return "";
    if (!std::filesystem::is_regular_file(status)) return "it is not a regular file";
    if (access(file.c_str(), R_OK) != 0 && (errno == EACCES || errno == EPERM)) {
        return std::string("it cannot be read: ") + std::strerror(errno);
    }
    return "";
}

struct Rows {
    int rc = SQLITE_OK;
    std::vector<std::vector<std::string>> rows;
};

Rows Query(sqlite3* db, const std::string& sql) {
    Rows result;
    sqlite3_stmt* raw = nullptr;
    result.rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr);
    SqliteStatement statement(raw);
    if (result.rc != SQLITE_OK) return result;
    while ((result.rc = sqlite3_step(raw)) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(raw); ++i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, i));
            row.emplace_back(text ? text : "");
        }
        result.rows.push_back(std::move(row));
    }
    if (result.rc == SQLITE_DONE) result.rc = SQLITE_OK;
    return result;
}

constexpr const char* LOG_COMPANIONS[] = {"-wal", "-shm"};

// The suffixes of the log files that lie beside the store now.
std::vector<std::string> CompanionsPresent(const std::filesystem::path& file) {
    std::vector<std::string> present;
    std::error_code error;
    for (const char* suffix : LOG_COMPANIONS)
        if (std::filesystem::exists(file.string() + suffix, error)) present.push_back(suffix);
    return present;
}

// The log files that looking at a damaged file made are ours, not its: they do not go aside
// with it.
void RemoveCompanionsMadeSince(const std::filesystem::path& file,
                               const std::vector<std::string>& before) {
    std::error_code error;
    for (const char* suffix : LOG_COMPANIONS)
        if (std::find(before.begin(), before.end(), suffix) == before.end())
            std::filesystem::remove(file.string() + suffix, error);
}

Attempt FromQueryError(sqlite3* db, int rc) {
    return Fail(MeansDamaged(rc) ? Verdict::Damaged : Verdict::Unavailable, SqliteError(db));
}

// What a readable store holds that this game does not use, in one phrase; empty when nothing.
std::string Oddities(sqlite3* db, const Rows& objects, const std::string& version) {
    std::vector<std::string> odd;
    for (const auto& object : objects.rows) {
        if (object != std::vector<std::string>{"table", PREFS_TABLE})
            odd.push_back("the " + object[0] + " \"" + object[1] + "\"");
    }
    if (version != std::to_string(PREFS_SCHEMA_VERSION))
        odd.push_back("layout version " + version + " (this game writes " +
                      std::to_string(PREFS_SCHEMA_VERSION) + ")");
    auto strays = Query(db,
                        "SELECT quote(key) FROM prefs WHERE typeof(key) != 'text' OR "
                        "typeof(value) != 'integer' OR value NOT BETWEEN -2147483648 AND "
                        "2147483647 ORDER BY key LIMIT 11");
    if (!strays.rows.empty()) {
        std::string keys;
        for (size_t i = 0; i < strays.rows.size(); ++i)
            keys += (i ? ", " : "") + (i == 10 ? std::string("...") : strays.rows[i][0]);
        odd.push_back("values that are not whole numbers under " + keys);
    }
    std::string said;
    for (size_t i = 0; i < odd.size(); ++i) said += (i ? "; " : "") + odd[i];
    return said;
}

// Reads, never writes: a file we end up setting aside stays exactly as it was found. Only a
// file SQLite cannot read, or one without a preference table, is not a store; anything else it
// holds is left as it is, named in the log, and every value that can be read is kept.
Attempt Inspect(sqlite3* db, const std::filesystem::path& file, bool& fresh) {
    auto check = Query(db, "PRAGMA quick_check");
    if (check.rc != SQLITE_OK) return FromQueryError(db, check.rc);
    if (check.rows.empty() || check.rows[0][0] != "ok") {
        return Fail(Verdict::Damaged, "the integrity check found: " +
                                          (check.rows.empty() ? "nothing" : check.rows[0][0]));
    }
    auto objects = Query(db, "SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%'");
    auto version = Query(db, "PRAGMA user_version");
    if (objects.rc != SQLITE_OK) return FromQueryError(db, objects.rc);
    if (version.rc != SQLITE_OK) return FromQueryError(db, version.rc);
    fresh = objects.rows.empty() && version.rows[0][0] == "0";
    if (fresh) return {};
    auto columns = Query(db, "SELECT name, type, pk FROM pragma_table_info('prefs')");
    if (columns.rc != SQLITE_OK) return FromQueryError(db, columns.rc);
    const std::vector<std::vector<std::string>> ourColumns = {{"key", "TEXT", "1"},
                                                              {"value", "INTEGER", "0"}};
    if (columns.rows.empty())
        return Fail(Verdict::Damaged, "it is a database, but holds no preference table");
    if (columns.rows != ourColumns)
        return Fail(Verdict::Damaged,
                    "it is a database, but its preference table is laid out "
                    "otherwise");
    if (std::string odd = Oddities(db, objects, version.rows[0][0]); !odd.empty()) {
        Log::Warning("prefs", "the preference store " + file.string() + " holds " + odd +
                                  "; those are left as they are and not read, and every other "
                                  "value is kept");
    }
    return {};
}

// WAL with synchronous=NORMAL: a commit is in the log (the kernel's hands) when the call
// returns, so it survives the game being killed; docs/device.md says why that is enough.
DeviceStatus SetUpJournal(sqlite3* db, bool fresh) {
    auto mode = Query(db, "PRAGMA journal_mode=WAL");
    if (mode.rc != SQLITE_OK) return DeviceStatus::Fail(SqliteError(db));
    if (mode.rows.empty() || mode.rows[0][0] != "wal") {
        return DeviceStatus::Fail("the file cannot use a write-ahead log");
    }
    if (auto done = Exec(db, "PRAGMA synchronous=NORMAL; PRAGMA journal_size_limit=1048576");
        !done) {
        return done;
    }
    // Checkpoints run on the background thread, never inside a SetInt.
    sqlite3_wal_autocheckpoint(db, 0);
    if (!fresh) return DeviceOk();
    return Exec(db,
                "BEGIN IMMEDIATE;"
                "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL,"
                " value INTEGER NOT NULL) WITHOUT ROWID;"
                "PRAGMA user_version=" +
                    std::to_string(PREFS_SCHEMA_VERSION) +
                    ";"
                    "PRAGMA application_id=" +
                    std::to_string(PREFS_APPLICATION_ID) +
                    ";"
                    "COMMIT;");
}

Attempt TryOpen(const std::filesystem::path& file) {
    if (auto why = CheckFileItself(file); !why.empty()) return Fail(Verdict::Damaged, why);
    auto opened = OpenSqlite(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!opened) return Fail(Verdict::Unavailable, "cannot open it: " + opened.Error());
    Attempt attempt;
    attempt.db = std::move(opened).Value();
    sqlite3* db = attempt.db.get();
    // Until the file is known to be ours, closing must not fold a log into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, PREFS_BUSY_TIMEOUT_MS);
    bool fresh = false;
    if (auto inspected = Inspect(db, file, fresh); inspected.verdict != Verdict::Usable)
        return inspected;
    if (auto prepared = SetUpJournal(db, fresh); !prepared) {
        return Fail(Verdict::Unavailable, "cannot prepare it: " + prepared.Error());
    }
    auto loaded = ReadStoreRows(db);
    if (!loaded) return Fail(Verdict::Unavailable, "cannot read it: " + loaded.Error());
    attempt.values = std::move(loaded).Value();
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return attempt;
}

}  // namespace

DeviceResult<std::unique_ptr<SqlitePreferenceStore>> SqlitePreferenceStore::Open(
    const std::filesystem::path& file) {
    using Result = DeviceResult<std::unique_ptr<SqlitePreferenceStore>>;
    const std::string name = "the preference store " + file.string();
    const auto companions = CompanionsPresent(file);
    Attempt attempt = TryOpen(file);
    if (attempt.verdict == Verdict::Damaged) {
        attempt.db.reset();
        RemoveCompanionsMadeSince(file, companions);
        auto moved = SetAsideDamagedStore(file);
        if (!moved) {
            return Result::Fail(name + " is damaged (" + attempt.reason +
                                ") and could not be set aside: " + moved.Error());
        }
        Log::Error("prefs", name + " is damaged (" + attempt.reason + "); it was moved to " +
                                moved.Value().string() +
                                " and the game starts with an empty store");
        attempt = TryOpen(file);
    }
    if (attempt.verdict != Verdict::Usable) return Result::Fail(name + ": " + attempt.reason);
    return Result::Ok(std::unique_ptr<SqlitePreferenceStore>(
        new SqlitePreferenceStore(file, std::move(attempt.db), std::move(attempt.values))));
}

std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::filesystem::path& dataDir) {
    const std::string fallback = "; preferences are kept in memory for this run only";
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error || !std::filesystem::is_directory(dataDir)) {
        const std::string why = error ? error.message() : "a file of that name is in the way";
        Log::Error("prefs",
                   "cannot create the data folder " + dataDir.string() + ": " + why + fallback);
        return std::make_unique<MemoryPreferenceStore>();
    }
    const auto file = dataDir / PREFS_FILE_NAME;
    // A store that may be read but not written is no damage: the child keeps their progress.
    if (std::string why = WhyStoreIsReadOnly(file); !why.empty())
        return KeptInMemory(file, why, true);
    auto opened = SqlitePreferenceStore::Open(file);
    if (!opened) return KeptInMemory(file, opened.Error(), false);
    return std::move(opened).Value();
}

std::unique_ptr<PreferenceStore> KeptInMemory(const std::filesystem::path& file,
                                              const std::string& why, bool readOnly) {
    const std::string what = readOnly ? "the preference store " + file.string() + ": " + why : why;
    std::error_code error;
    auto values = std::filesystem::exists(file, error)
                      ? ReadStoreValues(file)
                      : DeviceResult<std::map<std::string, int>>::Fail("no file");
    if (!values) {
        Log::Error("prefs", what + "; preferences are kept in memory for this run only");
        return std::make_unique<MemoryPreferenceStore>();
    }
    Log::Warning("prefs", what + "; its " + std::to_string(values.Value().size()) +
                              " values are read, and this run's changes are kept in memory only");
    return std::make_unique<MemoryPreferenceStore>(std::move(values).Value());
}

}  // namespace velmora
