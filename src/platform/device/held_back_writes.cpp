/*
 * Retries refused preference changes on a thread that starts with the first one held. Hold puts
 * the change in the map and wakes Run, which calls TryWrite and after a refusal waits before the
 * next try. The mutex guards the map and the stopping state but is let go during the SQLite work,
 * so Hold and Any do not wait for the file. The destructor sets a deadline, wakes the thread and
 * joins it.
 */
#include "platform/device/held_back_writes.h"

#include <algorithm>
#include <ctime>

#include "platform/core/log.h"

namespace velmora {
namespace {

// At quit the file is tried more often, so that a lock let go just before is noticed at once.
constexpr std::chrono::milliseconds QUIT_RETRY{100};
// The retrying thread may wait this long for the file at each try; it never holds up a frame.
constexpr int RETRY_BUSY_TIMEOUT_MS = 100;
// The log names at most this many of the keys it could not write.
constexpr size_t KEYS_NAMED = 10;

std::string ClockTime(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

}  // namespace

HeldBackWrites::HeldBackWrites(std::filesystem::path f, std::function<void()> onWritten)
    : file(std::move(f)), written(std::move(onWritten)) {}

HeldBackWrites::~HeldBackWrites() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
        // Set under the same lock as stopping, so Run never sees the one without the other.
        giveUpAt = std::chrono::steady_clock::now() + HELD_BACK_QUIT_WAIT;
    }
    wake.notify_all();
    if (thread.joinable()) thread.join();
}

bool HeldBackWrites::Any() const {
    std::lock_guard lock(mutex);
    return !held.empty();
}

void HeldBackWrites::Hold(const std::string& key, PrefsChange change, const std::string& why) {
    std::lock_guard lock(mutex);
    // Only the first change of a spell is logged; heldSince then stands until the map has emptied.
    if (held.empty()) {
        heldSince = std::chrono::system_clock::now();
        Log::Error("prefs", "cannot store \"" + key + "\" in " + file.string() + ": " + why +
                                "; the change is held back and tried again every second and "
                                "at quit, with every change after it");
    }
    held[key] = change;
    if (!thread.joinable()) thread = std::thread([this] { Run(); });
    wake.notify_all();
}

void HeldBackWrites::WaitUntilWritten() {
    std::unique_lock lock(mutex);
    done.wait(lock, [this] { return held.empty(); });
}

void HeldBackWrites::Run() {
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, [this] { return !held.empty() || stopping; });
        // Reached with an empty map only when stopping, so quitting with nothing held ends at
        // once.
        if (held.empty()) return;
        if (TryWrite(lock)) continue;
        const auto now = std::chrono::steady_clock::now();
        // Checked after a failed try, so what is held gets at least one more try at quit.
        if (stopping && now >= giveUpAt) {
            SayLost();
            return;
        }
        const bool wasStopping = stopping;
        // The cap puts the last try on the deadline: 2950 ms into a 3000 ms wait, the next comes
        // after 50 ms, not 100.
        const auto next = stopping ? std::min(now + QUIT_RETRY, giveUpAt) : now + HELD_BACK_RETRY;
        // Wakes early only when quitting begins; a further Hold does not bring the retry forward.
        wake.wait_until(lock, next, [&] { return stopping != wasStopping; });
    }
}

// Writes a copy of what is held with the lock let go; a change made meanwhile stays held.
bool HeldBackWrites::TryWrite(std::unique_lock<std::mutex>& lock) {
    const PrefsChanges tried = held;
    lock.unlock();
    if (!db) {
        if (auto opened = OpenSqlite(file, SQLITE_OPEN_READWRITE); opened) {
            db = std::move(opened).Value();
            sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            sqlite3_busy_timeout(db.get(), RETRY_BUSY_TIMEOUT_MS);
        }
    }
    const bool stored = db && WriteChanges(db.get(), tried);
    // Called without the lock, so the callback may use Any or Hold without deadlock.
    if (stored) written();
    lock.lock();
    if (!stored) return false;
    for (const auto& [key, change] : tried) {
        auto now = held.find(key);
        // If 3 was written while Hold changed the key to 5, the two differ and 5 stays for the
        // next try.
        if (now != held.end() && now->second == change) held.erase(now);
    }
    if (held.empty()) {
        Log::Info("prefs", file.string() + " takes writes again: the changes held back since " +
                               ClockTime(heldSince) + " are written");
        done.notify_all();
    }
    return true;
}

void HeldBackWrites::SayLost() {
    std::string keys;
    size_t named = 0;
    for (const auto& entry : held) {
        // With twelve keys, ten are named and the eleventh becomes the dots.
        if (named++ == KEYS_NAMED) {
            keys += ", ...";
            break;
        }
        keys += (keys.empty() ? "" : ", ") + entry.first;
    }
    Log::Error("prefs",
               file.string() + " still refused writes at quit: " + std::to_string(held.size()) +
                   " changes held back since " + ClockTime(heldSince) + " are lost (" + keys + ")");
}

}  // namespace velmora
