// Reading a store the game may not write: a read-only file or folder, a full disk. The child's
// progress is read so they keep seeing it; nothing is written, so nothing there can be harmed.
#include "platform/device/prefs_read_only.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/device/sqlite_support.h"

namespace velmora {
namespace {

// A "file:" address with every byte but the plain ones escaped, for the immutable open.
std::string FileUri(const std::filesystem::path& file) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

bool RefusesWrites(const std::filesystem::path& path) {
    return access(path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EPERM || errno == EROFS);
}

}  // namespace

DeviceResult<std::map<std::string, int>> ReadStoreRows(sqlite3* db) {
    using Result = DeviceResult<std::map<std::string, int>>;
    auto statement = Prepare(db,
                             "SELECT key, value FROM prefs WHERE typeof(key) = 'text' AND "
                             "typeof(value) = 'integer' AND value BETWEEN -2147483648 AND "
                             "2147483647");
    if (!statement) return Result::Fail(statement.Error());
    std::map<std::string, int> values;
    sqlite3_stmt* raw = statement.Value().get();
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        values[std::string(key, sqlite3_column_bytes(raw, 0))] = sqlite3_column_int(raw, 1);
    }
    if (rc != SQLITE_DONE) return Result::Fail(SqliteError(db));
    return Result::Ok(std::move(values));
}

std::string WhyStoreIsReadOnly(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return "";
    if (RefusesWrites(file)) return std::string("the file is read-only: ") + std::strerror(errno);
    const auto folder =
        file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    if (RefusesWrites(folder))
        return std::string("its folder is read-only: ") + std::strerror(errno);
    return "";
}

DeviceResult<std::map<std::string, int>> ReadStoreValues(const std::filesystem::path& file) {
    using Result = DeviceResult<std::map<std::string, int>>;
    auto opened = OpenSqlite(file, SQLITE_OPEN_READONLY);
    std::string failure = opened ? "" : opened.Error();
    int primary = SQLITE_CANTOPEN;
    if (opened) {
        sqlite3_busy_timeout(opened.Value().get(), PREFS_BUSY_TIMEOUT_MS);
        auto values = ReadStoreRows(opened.Value().get());
        if (values) return values;
        failure = values.Error();
        primary = sqlite3_errcode(opened.Value().get()) & 0xff;
    }
    // Where the log's shared memory cannot be made (a read-only folder, a full disk) the file is
    // read as it stands; that is sound only while no one writes it and no log holds newer values.
    std::error_code error;
    const auto logSize = std::filesystem::file_size(file.string() + "-wal", error);
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || (!error && logSize > 0))
        return Result::Fail(failure);
    auto immutable = OpenSqlite(FileUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    if (!immutable) return Result::Fail(immutable.Error());
    return ReadStoreRows(immutable.Value().get());
}

}  // namespace velmora
