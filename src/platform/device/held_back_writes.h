#pragma once
// Internal: the store's changes that its file refused (another program holds it, the disk is
// full). They are kept and tried again off the frame until the file takes them, and once more
// at quit, so that a frame never waits for the file and nothing the game was told is stored
// is lost when the lock goes or room comes back.
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/device/sqlite_support.h"

namespace velmora {

// How often held-back changes are tried again, and how long quitting waits for the file.
inline constexpr std::chrono::milliseconds HELD_BACK_RETRY{1000};
inline constexpr std::chrono::milliseconds HELD_BACK_QUIT_WAIT{3000};

class HeldBackWrites {
  public:
    // `written` is called (from the retrying thread) after each write that the file took.
    HeldBackWrites(std::filesystem::path file, std::function<void()> written);
    // Gives the file at most HELD_BACK_QUIT_WAIT to take what is held; names in the log what
    // it did not take.
    ~HeldBackWrites();
    HeldBackWrites(const HeldBackWrites&) = delete;

    // Whether a change waits. While one does every new change joins it, so that the file never
    // gets an older value after a newer one.
    bool Any() const;
    // Keeps the change (the latest per key wins) for the next try; never waits for the file.
    // `why` is the refusal, said in the log when the first change is held.
    void Hold(const std::string& key, PrefsChange change, const std::string& why);
    // Waits until nothing is held: the file has taken every change (for tests).
    void WaitUntilWritten();

  private:
    void Run();
    bool TryWrite(std::unique_lock<std::mutex>& lock);
    void SayLost();

    const std::filesystem::path file;
    const std::function<void()> written;
    SqliteDb db;  // the retrying thread's own connection, opened at its first try
    mutable std::mutex mutex;
    std::condition_variable wake;  // something to hold, or stopping
    std::condition_variable done;  // nothing is held any more
    PrefsChanges held;
    std::chrono::system_clock::time_point heldSince;
    std::chrono::steady_clock::time_point giveUpAt;  // set when stopping
    bool stopping = false;
    std::thread thread;  // started with the first change held
};

}  // namespace velmora
