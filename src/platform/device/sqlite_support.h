#pragma once
// Internal helpers of the SQLite store: statements, errors and the store's layout.
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/device/device_result.h"
#include "platform/device/sqlite_preference_store.h"

namespace velmora {

// The layout of a store file; a file with another layout is not ours.
inline constexpr int PREFS_SCHEMA_VERSION = 1;
inline constexpr int PREFS_APPLICATION_ID = 0x564d5046;  // "VMPF"
inline constexpr const char* PREFS_TABLE = "prefs";
// How long opening the store waits for another program that holds the file. The game's writes
// in play never wait: a refused one is held back and retried off the frame (held_back_writes.h).
inline constexpr int PREFS_BUSY_TIMEOUT_MS = 1000;

// A change to one key: its new value, or none when the key was deleted.
using PrefsChange = std::optional<int>;
using PrefsChanges = std::map<std::string, PrefsChange>;

// Opens a connection; flags as sqlite3_open_v2.
DeviceResult<SqliteDb> OpenSqlite(const std::filesystem::path& file, int flags);
DeviceResult<SqliteStatement> Prepare(sqlite3* db, const std::string& sql);
// Runs statements that return no rows the caller needs.
DeviceStatus Exec(sqlite3* db, const std::string& sql);
// Writes every change in one transaction: all of them or, on failure, none.
DeviceStatus WriteChanges(sqlite3* db, const PrefsChanges& changes);
// The message SQLite gives for the connection's last error, with its code.
std::string SqliteError(sqlite3* db);

}  // namespace velmora
