/*
 * Reads a clip's bytes after checking its path. The path is judged on its spelling alone, before
 * the disk is touched; then a folder or a file that cannot be opened is turned away with its own
 * message.
 */
#include "platform/audio/clip_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace velmora {
namespace {

// Why the path cannot name a clip inside the root; empty when it can.
std::string PathProblem(const std::filesystem::path& path) {
    if (path.empty()) return "no clip path given";
    // On Windows a path such as C:clip.wav is not absolute but has a root name, and joining it
    // could drop the content root.
    if (path.is_absolute() || path.has_root_name())
        return "a clip path must be relative to the content folder";
    for (const auto& part : path) {
        // Whole parts are compared, so a/../b.wav is refused while a..b.wav passes.
        if (part == "..") return "a clip path must not leave the content folder";
    }
    return {};
}

}  // namespace

ClipFile ReadClipFile(const std::filesystem::path& root, const std::string& path) {
    ClipFile file;
    std::filesystem::path relative(path);
    file.fullPath = (root / relative).string();
    if (std::string problem = PathProblem(relative); !problem.empty()) {
        file.error = path + ": " + problem;
        return file;
    }
    std::error_code code;
    // With the error code a failed check does not throw; it counts as no folder, and the open
    // below reports the problem.
    if (std::filesystem::is_directory(file.fullPath, code)) {
        file.error = file.fullPath + ": is a folder, not a sound file";
        return file;
    }
    std::ifstream in(file.fullPath, std::ios::binary);
    if (!in) {
        file.error = file.fullPath + ": cannot open: " + std::strerror(errno);
        return file;
    }
    file.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) file.error = file.fullPath + ": cannot read: " + std::strerror(errno);
    return file;
}

}  // namespace velmora
