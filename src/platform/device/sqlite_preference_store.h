#pragma once
// The preference store on SQLite: one file in the game's data folder, every set and delete
// committed (in the kernel's hands) before the call returns, reads served from memory.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/core/preference_store.h"
#include "platform/device/device_result.h"

struct sqlite3;
struct sqlite3_stmt;

namespace velmora {

inline constexpr const char* PREFS_FILE_NAME = "prefs.sqlite";

struct SqliteCloser {
    void operator()(sqlite3* db) const;
};
struct SqliteFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};
using SqliteDb = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

class SqliteCheckpointer;
class HeldBackWrites;

class SqlitePreferenceStore : public PreferenceStore {
  public:
    // Opens the store file, creating it when missing. A damaged file (not a database, corrupt,
    // not laid out as a store, unreadable, not a file) is moved aside under a new name, logged,
    // and replaced by an empty store. Fails only when no usable store can be had here.
    static DeviceResult<std::unique_ptr<SqlitePreferenceStore>> Open(
        const std::filesystem::path& file);
    ~SqlitePreferenceStore() override;

    int GetInt(const std::string& key, int defaultValue) const override;
    // Committed to the file before it returns; survives the game being killed right after.
    // A change the file refuses (another program holds it, the disk is full) never waits: it is
    // kept in memory, tried again every second off the frame and at quit (held_back_writes.h).
    void SetInt(const std::string& key, int value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    std::map<std::string, int> All() const override;

    const std::filesystem::path& File() const { return file; }
    // Waits until every held-back change is in the file (for tests).
    void WaitUntilWritten();

  private:
    SqlitePreferenceStore(std::filesystem::path file, SqliteDb db,
                          std::map<std::string, int> values);
    void Write(const std::string& key);
    DeviceStatus WriteKey(const std::string& key);

    std::filesystem::path file;
    SqliteDb db;
    SqliteStatement upsert;
    SqliteStatement remove;
    std::map<std::string, int> values;
    std::unique_ptr<SqliteCheckpointer> checkpointer;
    std::unique_ptr<HeldBackWrites> heldBack;  // goes first: it tells the checkpointer
};

// The game's store in its data folder. When the file may be read but not written (read-only,
// a full disk) its values are read into a store in memory that keeps the run's changes; when the
// folder cannot be made or the file cannot be used, the game goes on with an empty store in
// memory. Either is said once in the log.
std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::filesystem::path& dataDir);

}  // namespace velmora
