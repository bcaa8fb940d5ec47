#pragma once
// The preference store on SQLite: one file in the game's data folder, every set and delete
// committed (in the kernel's hands) before the call returns, reads served from memory.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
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
    // A change the disk refuses (full) is kept in memory and written with the next write that
    // the disk takes.
    void SetInt(const std::string& key, int value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    std::map<std::string, int> All() const override;

    const std::filesystem::path& File() const { return file; }

  private:
    SqlitePreferenceStore(std::filesystem::path file, SqliteDb db,
                          std::map<std::string, int> values);
    void Write(const std::string& key);
    bool WriteKey(const std::string& key);

    std::filesystem::path file;
    SqliteDb db;
    SqliteStatement upsert;
    SqliteStatement remove;
    std::map<std::string, int> values;
    std::set<std::string> unsaved;  // changed here, refused by the disk so far
    bool refused = false;           // the disk refuses writes; said once in the log
    std::unique_ptr<SqliteCheckpointer> checkpointer;
};

// The game's store in its data folder. When the file may be read but not written (read-only,
// a full disk) its values are read into a store in memory that keeps the run's changes; when the
// folder cannot be made or the file cannot be used, the game goes on with an empty store in
// memory. Either is said once in the log.
std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::filesystem::path& dataDir);

}  // namespace velmora
