#pragma once
// Internal: reading the preference store's values, also where it may be read but not written.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/core/preference_store.h"
#include "platform/device/device_result.h"

struct sqlite3;

namespace velmora {

// Every whole-number value of an open store's table.
DeviceResult<std::map<std::string, int>> ReadStoreRows(sqlite3* db);
// Why the store file cannot be written (the file or its folder read-only); empty when it can,
// or when there is no file.
std::string WhyStoreIsReadOnly(const std::filesystem::path& file);
// Every value of a store file, read without writing anything beside it; fails while another
// program holds the file.
DeviceResult<std::map<std::string, int>> ReadStoreValues(const std::filesystem::path& file);
// A store in memory holding what the file holds (empty when it cannot be read), said once in
// the log with why: nothing of this run is written to the file.
std::unique_ptr<PreferenceStore> KeptInMemory(const std::filesystem::path& file,
                                              const std::string& why, bool readOnly);

}  // namespace velmora
