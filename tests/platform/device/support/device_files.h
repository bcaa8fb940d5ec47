#pragma once
// Reading and writing whole files, and looking through the log, for the device tests; their
// folders come from the shared TempDir.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "support/temp_dir.h"

namespace velmora::test {

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
void WriteText(const std::filesystem::path& file, const std::string& text);
std::vector<std::uint8_t> Bytes(const std::string& text);

// Whether some log line of the subsystem at the level contains every one of the parts.
bool LogHas(LogLevel level, const std::string& subsystem, const std::vector<std::string>& parts);

}  // namespace velmora::test
