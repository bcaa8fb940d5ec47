#pragma once
// One game per data folder: two copies writing one store would roll each other's progress
// back. The running game holds a lock on a file in its data folder that the system lets go
// when the game ends, however it ends, so there is never a stale file to delete by hand.
#include <filesystem>
#include <memory>

#include "platform/device/device_result.h"

namespace velmora {

inline constexpr const char* DATA_FOLDER_LOCK_NAME = "velmora.lock";

class DataFolderLock {
  public:
    // Takes the lock of the folder (made when missing). Fails, saying so plainly, only when
    // another copy of the game holds it; a folder where no lock can be made (read-only) gives
    // a lock that holds nothing, said in the log, for such a folder is never written.
    static DeviceResult<std::unique_ptr<DataFolderLock>> Take(const std::filesystem::path& folder);
    // Lets the lock go.
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;

    // Whether this process holds the folder: only then is every temporary file in it known to
    // be left over from a game that is gone.
    bool Held() const { return descriptor >= 0; }

  private:
    explicit DataFolderLock(int descriptor) : descriptor(descriptor) {}
    int descriptor;
};

}  // namespace velmora
