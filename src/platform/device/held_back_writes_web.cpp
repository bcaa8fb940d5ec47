// Browser form of the held-back changes: the page has no threads, and its store lives in
// memory where no other program can hold it, so a held change is tried again with each later
// one and once more when the store closes.
#include "platform/core/log.h"
#include "platform/device/held_back_writes.h"

namespace velmora {

HeldBackWrites::HeldBackWrites(std::filesystem::path f, std::function<void()> onWritten)
    : file(std::move(f)), written(std::move(onWritten)) {}

HeldBackWrites::~HeldBackWrites() {
    std::unique_lock lock(mutex);
    if (!held.empty() && !TryWrite(lock)) SayLost();
}

bool HeldBackWrites::Any() const { return !held.empty(); }

void HeldBackWrites::Hold(const std::string& key, PrefsChange change, const std::string& why) {
    std::unique_lock lock(mutex);
    const bool first = held.empty();
    held[key] = change;
    if (!first) {
        TryWrite(lock);
        return;
    }
    heldSince = std::chrono::system_clock::now();
    Log::Error("prefs", "cannot store \"" + key + "\" in " + file.string() + ": " + why +
                            "; the change is held back and tried again with every change after "
                            "it and when the game closes");
}

void HeldBackWrites::WaitUntilWritten() {
    std::unique_lock lock(mutex);
    if (!held.empty()) TryWrite(lock);
}

void HeldBackWrites::Run() {}

bool HeldBackWrites::TryWrite(std::unique_lock<std::mutex>&) {
    if (!db) {
        if (auto opened = OpenSqlite(file, SQLITE_OPEN_READWRITE); opened) {
            db = std::move(opened).Value();
            sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        }
    }
    if (!db || !WriteChanges(db.get(), held)) return false;
    held.clear();
    written();
    Log::Info("prefs", file.string() + " takes writes again: every held-back change is written");
    return true;
}

void HeldBackWrites::SayLost() {
    Log::Error("prefs", file.string() + " still refused writes when the game closed: " +
                            std::to_string(held.size()) + " changes are lost");
}

}  // namespace velmora
