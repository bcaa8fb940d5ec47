#include "platform/device/sqlite_preference_store.h"

#include "platform/core/log.h"
#include "platform/device/held_back_writes.h"
#include "platform/device/sqlite_checkpointer.h"
#include "platform/device/sqlite_support.h"

namespace velmora {
namespace {

// SQLite's own default, for when no background thread can take the checkpoints over.
constexpr int FALLBACK_AUTOCHECKPOINT_PAGES = 1000;

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path f, SqliteDb connection,
                                             std::map<std::string, int> loaded)
    : file(std::move(f)), db(std::move(connection)), values(std::move(loaded)) {
    auto up = Prepare(db.get(),
                      "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                      "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    auto down = Prepare(db.get(), "DELETE FROM prefs WHERE key = ?1");
    if (up) upsert = std::move(up).Value();
    if (down) remove = std::move(down).Value();
    if (!upsert || !remove) {
        Log::Error("prefs",
                   "cannot prepare the writes of " + file.string() + ": " + SqliteError(db.get()));
    }
    checkpointer = SqliteCheckpointer::Start(file);
    // Without the background thread the log would only grow; SQLite folds it in as it goes.
    if (!checkpointer) sqlite3_wal_autocheckpoint(db.get(), FALLBACK_AUTOCHECKPOINT_PAGES);
    // With it, every sync is the thread's: the game's commits only hand their pages to the
    // kernel, so no write waits for the disk inside a frame (docs/device.md: what a crash loses).
    else if (auto off = Exec(db.get(), "PRAGMA synchronous=OFF"); !off)
        Log::Warning("prefs", "commits keep their syncs: " + off.Error());
    // A write in play never waits for another program holding the file: a refused one is
    // held back and tried again on a thread of its own.
    sqlite3_busy_timeout(db.get(), 0);
    heldBack = std::make_unique<HeldBackWrites>(file, [this] {
        if (checkpointer) checkpointer->NoteWrite();
    });
}

// The checkpointer goes first, so the game's connection is the last and folds the log in.
SqlitePreferenceStore::~SqlitePreferenceStore() {
    heldBack.reset();
    checkpointer.reset();
    // The last checkpoint, on close, is the game connection's own: it syncs like the thread's.
    Exec(db.get(), "PRAGMA synchronous=NORMAL");
    upsert.reset();
    remove.reset();
    db.reset();
}

int SqlitePreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto found = values.find(key);
    return found == values.end() ? defaultValue : found->second;
}

bool SqlitePreferenceStore::HasKey(const std::string& key) const { return values.count(key) != 0; }

std::map<std::string, int> SqlitePreferenceStore::All() const { return values; }

void SqlitePreferenceStore::SetInt(const std::string& key, int value) {
    auto found = values.find(key);
    if (found != values.end() && found->second == value) return;
    values[key] = value;
    Write(key);
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
    if (values.erase(key) == 0) return;
    Write(key);
}

void SqlitePreferenceStore::WaitUntilWritten() { heldBack->WaitUntilWritten(); }

// The game goes on with the value in memory even when the file refuses it. Once one change is
// held back, every later one joins it, so the file never takes them out of order.
void SqlitePreferenceStore::Write(const std::string& key) {
    if (!upsert || !remove) return;
    auto found = values.find(key);
    const PrefsChange change =
        found != values.end() ? PrefsChange(found->second) : PrefsChange(std::nullopt);
    if (heldBack->Any()) {
        heldBack->Hold(key, change, "");
        return;
    }
    if (auto stored = WriteKey(key); !stored) heldBack->Hold(key, change, stored.Error());
}

DeviceStatus SqlitePreferenceStore::WriteKey(const std::string& key) {
    auto found = values.find(key);
    sqlite3_stmt* statement = found != values.end() ? upsert.get() : remove.get();
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (found != values.end()) sqlite3_bind_int(statement, 2, found->second);
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc != SQLITE_DONE) return DeviceStatus::Fail(SqliteError(db.get()));
    if (checkpointer) checkpointer->NoteWrite();
    return DeviceOk();
}

}  // namespace velmora
