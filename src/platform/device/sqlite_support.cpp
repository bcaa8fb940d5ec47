/*
 * Wraps SQLite's C calls in owning handles and DeviceResult values, so callers test a result
 * instead of a return code. OpenSqlite yields the connection the other helpers borrow, and
 * WriteChanges combines Prepare and Exec to put a batch through one transaction. Error text is
 * read from the connection, so it must be taken before a later call replaces it.
 */
#include "platform/device/sqlite_support.h"

namespace velmora {

void SqliteCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqliteFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

std::string SqliteError(sqlite3* db) {
    if (!db) return "out of memory";
    return std::string(sqlite3_errmsg(db)) + " (code " +
           std::to_string(sqlite3_extended_errcode(db)) + ")";
}

DeviceResult<SqliteDb> OpenSqlite(const std::filesystem::path& file, int flags) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    // Owned before rc is checked, because a failed open usually still hands back a handle that
    // must be closed.
    SqliteDb db(raw);
    if (rc != SQLITE_OK) return DeviceResult<SqliteDb>::Fail(SqliteError(raw));
    // Codes now carry detail above the low byte: 517 & 0xff gives 5, SQLITE_BUSY.
    sqlite3_extended_result_codes(raw, 1);
    return DeviceResult<SqliteDb>::Ok(std::move(db));
}

DeviceResult<SqliteStatement> Prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    SqliteStatement statement(raw);
    if (rc != SQLITE_OK) return DeviceResult<SqliteStatement>::Fail(SqliteError(db));
    return DeviceResult<SqliteStatement>::Ok(std::move(statement));
}

DeviceStatus Exec(sqlite3* db, const std::string& sql) {
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        return DeviceStatus::Fail(SqliteError(db));
    }
    return DeviceOk();
}

DeviceStatus WriteChanges(sqlite3* db, const PrefsChanges& changes) {
    // Takes the write lock up front, so a held file fails here with nothing to roll back.
    if (auto begun = Exec(db, "BEGIN IMMEDIATE"); !begun) return begun;
    auto upsert = Prepare(db,
                          "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                          "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    auto remove = Prepare(db, "DELETE FROM prefs WHERE key = ?1");
    std::string failure = !upsert ? upsert.Error() : !remove ? remove.Error() : "";
    for (auto change = changes.begin(); failure.empty() && change != changes.end(); ++change) {
        // Tests whether a value is present, not what it is: 0 is still stored, and only an empty
        // optional deletes.
        sqlite3_stmt* statement = change->second ? upsert.Value().get() : remove.Value().get();
        const std::string& key = change->first;
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (change->second) sqlite3_bind_int(statement, 2, *change->second);
        if (sqlite3_step(statement) != SQLITE_DONE) failure = SqliteError(db);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    if (failure.empty()) {
        auto committed = Exec(db, "COMMIT");
        if (committed) return committed;
        failure = committed.Error();
    }
    // Also reached when COMMIT fails, which can leave the transaction open. The result is ignored
    // because SQLite may already have rolled back by itself.
    Exec(db, "ROLLBACK");
    return DeviceStatus::Fail(failure);
}

}  // namespace velmora
