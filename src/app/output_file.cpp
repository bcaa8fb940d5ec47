/*
 * Refuses a path that holds anything but a regular file, and otherwise makes the folder it will
 * stand in.
 */
#include "app/output_file.h"

#include <filesystem>

namespace velmora {

std::string PrepareOutputFile(const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path path(file);
    // Does not follow links, so a symbolic link is refused even when it leads to a regular file.
    fs::file_status status = fs::symlink_status(path, ec);
    if (fs::exists(status) && !fs::is_regular_file(status))
        return "cannot write " + file + ": it is not a regular file";
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    return {};
}

}  // namespace velmora
