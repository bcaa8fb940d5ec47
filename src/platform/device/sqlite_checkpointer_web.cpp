// Browser form of the store's checkpoints: there is no thread to take them, and the store is a
// few pages, so a passive checkpoint runs right after each write (well under a millisecond) and
// the browser's copy of the data folder follows.
#include "platform/core/log.h"
#include "platform/device/browser_storage.h"
#include "platform/device/sqlite_checkpointer.h"
#include "platform/device/sqlite_support.h"

namespace velmora {

std::unique_ptr<SqliteCheckpointer> SqliteCheckpointer::Start(const std::filesystem::path& file) {
    auto db = OpenSqlite(file, SQLITE_OPEN_READWRITE);
    if (!db) {
        Log::Warning("prefs", "no checkpoints for " + file.string() + ": " + db.Error());
        return nullptr;
    }
    sqlite3_db_config(db.Value().get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (auto read = Exec(db.Value().get(), "SELECT count(*) FROM sqlite_schema"); !read) {
        Log::Warning("prefs", "no checkpoints for " + file.string() + ": " + read.Error());
        return nullptr;
    }
    return std::unique_ptr<SqliteCheckpointer>(new SqliteCheckpointer(std::move(db).Value()));
}

SqliteCheckpointer::SqliteCheckpointer(SqliteDb connection) : db(std::move(connection)) {}

SqliteCheckpointer::~SqliteCheckpointer() = default;

void SqliteCheckpointer::NoteWrite() {
    Checkpoint();
    NoteBrowserStorageWrite();
}

void SqliteCheckpointer::Checkpoint() {
    const int rc =
        sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY && !warned) {
        warned = true;
        Log::Warning("prefs", "checkpoint failed: " + SqliteError(db.get()));
    }
}

}  // namespace velmora
