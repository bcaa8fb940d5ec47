#include "platform/device/support/temp_dir.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/core/log.h"

namespace velmora::test {

TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "velmora-device-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path = pattern;
}

TempDir::~TempDir() {
    std::error_code error;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(path, error);
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
    WriteBytes(file, Bytes(text));
}

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

bool LogHas(LogLevel level, const std::string& subsystem, const std::vector<std::string>& parts) {
    for (const auto& line : Log::Lines()) {
        if (line.level != level || line.subsystem != subsystem) continue;
        bool all = true;
        for (const auto& part : parts) all = all && line.message.find(part) != std::string::npos;
        if (all) return true;
    }
    return false;
}

}  // namespace velmora::test
