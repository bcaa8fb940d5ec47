/*
 * Wraps the SQLite C calls so that handles have owners and failures become results carrying
 * SQLite's own message. Error text is read from the connection right after the failing call,
 * because a later call on it can replace the text.
 */
#include "platform/device/sqlite_support.h"

namespace velmora {

void SqliteCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqliteFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

std::string SqliteError(sqlite3* db) {
    // sqlite3_open_v2 leaves the handle null when it cannot allocate one, so there is no
    // connection to ask.
    if (!db) return "out of memory";
    return std::string(sqlite3_errmsg(db)) + " (code " +
           std::to_string(sqlite3_extended_errcode(db)) + ")";
}

DeviceResult<SqliteDb> OpenSqlite(const std::filesystem::path& file, int flags) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    // Ownership is taken before the result is checked: a failed open usually still yields a
    // handle, which must be closed after its message is read.
    SqliteDb db(raw);
    if (rc != SQLITE_OK) return DeviceResult<SqliteDb>::Fail(SqliteError(raw));
    sqlite3_extended_result_codes(raw, 1);
    return DeviceResult<SqliteDb>::Ok(std::move(db));
}

DeviceResult<SqliteStatement> Prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* raw = nullptr;
    // Compiles just the first statement in the text. The persistent flag tells SQLite that the
    // statement will be kept and reused, as the store does with its upsert and delete.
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

}  // namespace velmora
