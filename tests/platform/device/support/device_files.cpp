/*
 * Moves whole files between disk and memory as raw bytes, and searches the shared log for a line
 * that matches a level, a subsystem and some pieces of text. Text goes through the same byte path
 * as binary data, so no line endings are translated.
 */
#include "platform/device/support/device_files.h"

#include <fstream>
#include <iterator>

#include "platform/core/log.h"

namespace velmora::test {

// A file that can't be opened gives an empty vector, the same result as an empty file.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what the file held. The folder must exist already, and the stream closes on return, so
// the content can be read back right after.
void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
    WriteBytes(file, Bytes(text));
}

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The parts may appear in any order but must share one line. With no parts, a line of the right
// level and subsystem is enough.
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
