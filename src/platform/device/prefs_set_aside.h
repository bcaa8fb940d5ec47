#pragma once
// Internal: moving a damaged store file, and the files SQLite keeps beside it, out of the way
// under a name of their own, so the old data is kept for a look later and never overwritten.
#include <filesystem>

#include "platform/device/device_result.h"

namespace velmora {

// Moves FILE (and FILE-wal, FILE-shm, FILE-journal if present) to FILE.damaged-YYYYMMDD-HHMMSS
// (local time), adding -2, -3, ... when that name is taken. Gives the new name of FILE.
DeviceResult<std::filesystem::path> SetAsideDamagedStore(const std::filesystem::path& file);

}  // namespace velmora
