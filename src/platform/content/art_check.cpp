/*
 * Scans SVG text for shape tags that carry their own opacity attribute and returns a warning for
 * each. CheckArt gathers the .svg files below the art folder and passes each one's text to
 * CheckArtText, which uses plain string searches rather than an XML parser.
 */
#include "platform/content/art_check.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <sstream>

namespace velmora {
namespace {

constexpr std::array<std::string_view, 7> SHAPES{"path",    "circle",   "ellipse", "rect",
                                                 "polygon", "polyline", "line"};

bool IsShape(std::string_view tag) {
    return std::find(SHAPES.begin(), SHAPES.end(), tag) != SHAPES.end();
}

// Whether a tag's attributes hold opacity itself (fill-opacity and stroke-opacity do not count).
bool CarriesOpacity(std::string_view attributes) {
    for (size_t at = attributes.find("opacity"); at != std::string_view::npos;
         at = attributes.find("opacity", at + 1)) {
        // The name must follow white space, so the match inside fill-opacity, which follows a
        // hyphen, is passed over and the search goes on.
        bool ownName = at > 0 && std::isspace(static_cast<unsigned char>(attributes[at - 1]));
        // The 7 is the length of "opacity"; white space before the equals sign is allowed.
        size_t after = attributes.find_first_not_of(" \t\r\n", at + 7);
        if (ownName && after != std::string_view::npos && attributes[after] == '=') return true;
    }
    return false;
}

}  // namespace

std::vector<Fault> CheckArtText(const std::string& text, const std::string& file) {
    std::vector<Fault> warnings;
    int line = 1;
    size_t counted = 0;
    for (size_t open = text.find('<'); open != std::string::npos; open = text.find('<', open + 1)) {
        // The slash ends a name as well, so "</path>" gives an empty tag and is no shape, while
        // "<path/>" gives "path". As '>' is in the set too, nameEnd never lies beyond close, and
        // the attribute length below cannot go negative.
        size_t nameEnd = text.find_first_of(" \t\r\n/>", open + 1);
        size_t close = text.find('>', open);
        if (nameEnd == std::string::npos || close == std::string::npos) break;
        std::string_view tag(text.data() + open + 1, nameEnd - open - 1);
        if (!IsShape(tag)) continue;
        if (!CarriesOpacity(std::string_view(text.data() + nameEnd, close - nameEnd))) continue;
        // Only the newlines since the last warning are counted, so the text is not recounted from
        // its start. With three newlines before the first hit and two more before the second, the
        // lines are 4 and 6.
        line += int(std::count(text.begin() + long(counted), text.begin() + long(open), '\n'));
        counted = open;
        warnings.push_back({file, line, 0, "", "",
                            "<" + std::string(tag) +
                                "> carries opacity, which librsvg draws through a layer of its "
                                "own: give it fill-opacity and stroke-opacity instead "
                                "(tools/art/convert_opacity.py)"});
    }
    return warnings;
}

std::vector<Fault> CheckArt(const std::filesystem::path& contentDir) {
    std::vector<std::filesystem::path> files;
    // A missing art folder sets ec, so the loop does not run and the result is empty.
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(contentDir / "art", ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        // The error-code form: a link that loops or leads nowhere is no art, not an abort.
        if (std::error_code entry; it->is_regular_file(entry) && it->path().extension() == ".svg")
            files.push_back(it->path());
    // Directory iteration has no fixed order; sorting keeps the warnings in the same order from
    // run to run.
    std::sort(files.begin(), files.end());
    std::vector<Fault> warnings;
    for (const auto& path : files) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        for (Fault& w : CheckArtText(text.str(), path.string())) warnings.push_back(std::move(w));
    }
    return warnings;
}

}  // namespace velmora
