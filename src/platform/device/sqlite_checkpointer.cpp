#include "platform/device/sqlite_checkpointer.h"

#include "platform/core/log.h"
#include "platform/device/sqlite_support.h"

namespace velmora {

std::unique_ptr<SqliteCheckpointer> SqliteCheckpointer::Start(const std::filesystem::path& file) {
    auto db = OpenSqlite(file, SQLITE_OPEN_READWRITE);
    if (!db) {
        Log::Warning("prefs", "no background checkpoints for " + file.string() + ": " + db.Error());
        return nullptr;
    }
    // This connection never writes rows, and must never be the one that folds the log on close.
    sqlite3_db_config(db.Value().get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db.Value().get(), PREFS_BUSY_TIMEOUT_MS);
    // Each checkpoint syncs the log before it copies it and the file after: the game's own
    // connection never syncs, so these are what make its commits last through a power cut.
    if (auto synced = Exec(db.Value().get(), "PRAGMA synchronous=NORMAL"); !synced) {
        Log::Warning("prefs",
                     "no background checkpoints for " + file.string() + ": " + synced.Error());
        return nullptr;
    }
    // A connection only learns that the file keeps a log once it has read it; until then its
    // checkpoints do nothing.
    if (auto read = Exec(db.Value().get(), "SELECT count(*) FROM sqlite_schema"); !read) {
        Log::Warning("prefs",
                     "no background checkpoints for " + file.string() + ": " + read.Error());
        return nullptr;
    }
    return std::unique_ptr<SqliteCheckpointer>(new SqliteCheckpointer(std::move(db).Value()));
}

SqliteCheckpointer::SqliteCheckpointer(SqliteDb connection)
    : db(std::move(connection)), thread([this] { Run(); }) {}

SqliteCheckpointer::~SqliteCheckpointer() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    thread.join();
}

void SqliteCheckpointer::NoteWrite() {
    {
        std::lock_guard lock(mutex);
        pending = true;
    }
    wake.notify_one();
}

void SqliteCheckpointer::Run() {
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, [this] { return pending || stopping; });
        if (stopping) return;
        wake.wait_for(lock, CHECKPOINT_DELAY, [this] { return stopping; });
        if (stopping) return;
        pending = false;
        lock.unlock();
        Checkpoint();
        lock.lock();
    }
}

// A passive checkpoint copies what it can without waiting for the game's connection.
void SqliteCheckpointer::Checkpoint() {
    int logFrames = 0;
    int copiedFrames = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                             &logFrames, &copiedFrames);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY && !warned) {
        warned = true;
        Log::Warning("prefs", "background checkpoint failed: " + SqliteError(db.get()));
    }
}

}  // namespace velmora
