/*
 * Checks asset files for damage and excess before the game loads them, and describes the first
 * problem found as text, empty when there is none. CheckContentFiles walks the content folders and
 * hands each file to CheckAssetFile, which picks the kind by extension, tests the size, and then
 * looks at the bytes. SVG pictures go through CheckSvg, while the other kinds only need the right
 * first bytes.
 */
#include "platform/content/asset_file_check.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string_view>

#include "platform/content/svg_size.h"
#include "platform/core/svg_cost.h"

namespace velmora {
namespace {

// Enough for an SVG's root element and any file's header; the same again from the end.
constexpr std::streamsize LOOK_BYTES = 16384;

struct Ends {
    std::string head, tail;
};

// Head and tail overlap in a file shorter than twice LOOK_BYTES: at 20000 bytes the head is 0 to
// 16383 and the tail 3616 to 19999. Up to 16384 bytes, both hold the whole file. Because size
// bounds both lengths, the seek offset cannot go below zero.
Ends ReadEnds(const std::filesystem::path& file, std::uintmax_t size) {
    Ends ends;
    std::ifstream in(file, std::ios::binary);
    ends.head.resize(size_t(std::min<std::uintmax_t>(size, LOOK_BYTES)));
    in.read(ends.head.data(), std::streamsize(ends.head.size()));
    const std::uintmax_t tailBytes = std::min<std::uintmax_t>(size, LOOK_BYTES);
    ends.tail.resize(size_t(tailBytes));
    in.seekg(std::streamoff(size - tailBytes));
    in.read(ends.tail.data(), std::streamsize(ends.tail.size()));
    return ends;
}

std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Rounds up, so 1 byte gives "1 MB" and 1048577 bytes give "2 MB". A file just over a limit of
// whole megabytes is thus reported with a larger number than the limit.
std::string Megabytes(std::uintmax_t bytes) {
    return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MB";
}

std::string CheckSvg(const std::filesystem::path& file, const Ends& ends) {
    if (ends.head.find("<svg") == std::string::npos)
        return "it is not an SVG picture (no <svg> element at its start)";
    std::string_view tail(ends.tail);
    const size_t last = tail.find_last_not_of(" \t\r\n");
    // The end tag is sought without its '>', since white space may stand between the name and the
    // bracket. It may lie anywhere in the tail, so a comment after it is accepted as long as the
    // text ends with '>'.
    if (last == std::string_view::npos || tail[last] != '>' ||
        tail.rfind("</svg") == std::string_view::npos)
        return "it is cut short (it does not end with </svg>)";
    // The whole file is read only once the cheap tests on its ends have passed; CheckAssetFile has
    // already limited its size.
    if (std::string costly = CheckSvgCost(ReadWhole(file)); !costly.empty()) return costly;
    // A picture whose size cannot be read is not refused here; one side over the limit is enough
    // to refuse it.
    if (auto size = ReadSvgSize(file); size && (size->x > MAX_SVG_SIDE || size->y > MAX_SVG_SIDE))
        return "it declares " + std::to_string(size->x) + " x " + std::to_string(size->y) +
               " pixels, more than the " + std::to_string(int(MAX_SVG_SIDE)) +
               " a side that the game draws";
    return {};
}

bool StartsWith(const std::string& head, std::string_view magic, size_t at = 0) {
    // The length test comes first because substr throws when at lies beyond the end of the head.
    return head.size() >= at + magic.size() &&
           std::string_view(head).substr(at, magic.size()) == magic;
}

struct Kind {
    std::string_view extension;
    std::string_view what;  // "a WAV sound", for the message
    std::uintmax_t maxBytes;
};

// Extensions are written in lower case with their dot, as CheckAssetFile looks them up after
// lowering the file's own.
constexpr Kind KINDS[] = {
    {".svg", "an SVG picture", MAX_SVG_BYTES}, {".wav", "a WAV sound", MAX_SOUND_BYTES},
    {".ogg", "an Ogg sound", MAX_SOUND_BYTES}, {".ttf", "a font", MAX_FONT_BYTES},
    {".otf", "a font", MAX_FONT_BYTES},        {".png", "a PNG picture", MAX_PNG_BYTES},
};

// Whether the first bytes are those of the kind's files.
bool HasMagic(std::string_view extension, const std::string& head) {
    // Bytes 4 to 7 of a RIFF file hold its length, which differs from file to file, so they are
    // skipped.
    if (extension == ".wav") return StartsWith(head, "RIFF") && StartsWith(head, "WAVE", 8);
    if (extension == ".ogg") return StartsWith(head, "OggS");
    if (extension == ".png") return StartsWith(head, "\x89PNG\r\n\x1a\n");
    // The explicit length 4 matters: this signature contains zero bytes, and a view made from the
    // bare literal would stop at the zero, leaving a prefix that matches any file.
    if (extension == ".ttf" || extension == ".otf")
        return StartsWith(head, std::string_view("\0\1\0\0", 4)) || StartsWith(head, "OTTO") ||
               StartsWith(head, "true") || StartsWith(head, "ttcf");
    return true;
}

}  // namespace

std::string CheckAssetFile(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    const Kind* kind = std::find_if(std::begin(KINDS), std::end(KINDS),
                                    [&](const Kind& k) { return k.extension == extension; });
    // A file of a kind not in the table yields no complaint.
    if (kind == std::end(KINDS)) return {};
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return "cannot read it: " + ec.message();
    if (size == 0) return "the file is empty";
    // Tested before any content is read, so an oversized file is turned away from its size alone.
    if (size > kind->maxBytes)
        return "the file is " + Megabytes(size) + ", more than the " + Megabytes(kind->maxBytes) +
               " that " + std::string(kind->what) + " may be";
    const Ends ends = ReadEnds(file, size);
    if (extension == ".svg") return CheckSvg(file, ends);
    if (!HasMagic(extension, ends.head))
        return "it is not " + std::string(kind->what) + " (its first bytes are not one's)";
    return {};
}

std::vector<Fault> CheckContentFiles(const std::filesystem::path& contentDir) {
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"art", "audio", "fonts"}) {
        // Each folder has its own error code, so a missing one is skipped and the others are still
        // walked.
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(contentDir / folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (std::error_code entry; it->is_regular_file(entry)) files.push_back(it->path());
    }
    // Sorted across all three folders, so the order of faults does not depend on the file system.
    std::sort(files.begin(), files.end());
    std::vector<Fault> faults;
    for (const auto& file : files)
        if (std::string wrong = CheckAssetFile(file); !wrong.empty())
            faults.push_back({file.string(), 0, 0, "", "", wrong});
    return faults;
}

}  // namespace velmora
