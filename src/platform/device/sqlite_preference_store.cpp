#include "platform/device/sqlite_preference_store.h"

#include "platform/core/log.h"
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
}

// The checkpointer goes first, so the game's connection is the last and folds the log in.
SqlitePreferenceStore::~SqlitePreferenceStore() {
    checkpointer.reset();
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
    // The game goes on with the value even if the disk refuses it; the log says so.
    values[key] = value;
    if (!upsert) return;
    sqlite3_bind_text(upsert.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert.get(), 2, value);
    Run(upsert.get(), "store \"" + key + "\"");
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
    if (values.erase(key) == 0 || !remove) return;
    sqlite3_bind_text(remove.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    Run(remove.get(), "delete \"" + key + "\"");
}

bool SqlitePreferenceStore::Run(sqlite3_stmt* statement, const std::string& what) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc != SQLITE_DONE) {
        Log::Error("prefs",
                   "cannot " + what + " in " + file.string() + ": " + SqliteError(db.get()));
        return false;
    }
    if (checkpointer) checkpointer->NoteWrite();
    return true;
}

}  // namespace velmora
