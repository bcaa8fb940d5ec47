/*
 * Creates the folder with mkdtemp, sends both kinds of write through the byte overload, and cleans
 * up in the destructor without throwing.
 */
#include "support/temp_dir.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

namespace velmora::test {

TempDir::TempDir(const std::string& purpose) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("velmora-" + purpose + "-XXXXXX")).string();
    // mkdtemp replaces the trailing X characters in place, so pattern must be writable and holds
    // the real folder name afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    path = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Deleting entries needs write and search permission on their folder, so the owner's rights
    // come back before remove_all.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path, ignored);
}

void TempDir::Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::filesystem::path file = path / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void TempDir::Write(const std::string& name, const std::string& text) const {
    Write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

}  // namespace velmora::test
