#pragma once
// Internal: moves the store's write-ahead log into the database file from a background thread,
// on its own connection, so that no checkpoint pause falls inside a frame.
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/device/sqlite_preference_store.h"

namespace velmora {

// Writes come in bursts (a scene start, a finished stage); one checkpoint serves a burst.
inline constexpr std::chrono::milliseconds CHECKPOINT_DELAY{200};

class SqliteCheckpointer {
  public:
    // Opens the thread's connection; nullptr (logged) when it cannot.
    static std::unique_ptr<SqliteCheckpointer> Start(const std::filesystem::path& file);
    // Stops the thread; a checkpoint in progress finishes first.
    ~SqliteCheckpointer();

    // Tells the thread that the log has grown; never waits for a checkpoint.
    void NoteWrite();

  private:
    explicit SqliteCheckpointer(SqliteDb db);
    void Run();
    void Checkpoint();

    SqliteDb db;
    std::mutex mutex;
    std::condition_variable wake;
    bool pending = false;
    bool stopping = false;
    bool warned = false;
    std::thread thread;
};

}  // namespace velmora
