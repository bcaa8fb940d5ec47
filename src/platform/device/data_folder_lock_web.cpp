// Browser form of the data folder's lock: the page's data folder lives in the tab's own
// memory, so no other copy of the game can write it. What two tabs share is the browser's
// storage behind it, which is the page's to keep to one tab (docs/device.md, "One game per data
// folder").
#include "platform/device/data_folder_lock.h"

namespace velmora {

DeviceResult<std::unique_ptr<DataFolderLock>> DataFolderLock::Take(const std::filesystem::path&) {
    return DeviceResult<std::unique_ptr<DataFolderLock>>::Ok(
        std::unique_ptr<DataFolderLock>(new DataFolderLock(0)));
}

DataFolderLock::~DataFolderLock() = default;

}  // namespace velmora
