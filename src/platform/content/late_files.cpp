/*
 * Reads the list once, when constructed, while Awaited looks at the disk on each call, so a path
 * stops being awaited as soon as its file exists.
 */
#include "platform/content/late_files.h"

#include <fstream>

namespace velmora {

LateFiles::LateFiles(std::filesystem::path contentRoot) : root(std::move(contentRoot)) {
    std::ifstream in(root / LIST_NAME);
    for (std::string line; std::getline(in, line);) {
        // getline leaves the '\r' of a CRLF ending in place, and with it no path would match.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) listed.insert(line);
    }
}

bool LateFiles::Awaited(const std::string& path) const {
    if (!listed.count(path)) return false;
    std::error_code ec;
    return !std::filesystem::exists(root / path, ec);
}

}  // namespace velmora
