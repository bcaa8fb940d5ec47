/*
 * Finds the size of an SVG by scanning the text at the head of the file for its root tag, without
 * parsing the XML. Width and height are used when both give pixels, otherwise the last two numbers
 * of the viewBox. SvgSizes puts a cache by path on top.
 */
#include "platform/content/svg_size.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/core/xml_attribute.h"

namespace velmora {
namespace {

// The root element's attributes come in the first few kilobytes.
constexpr std::streamsize HEAD_BYTES = 16384;

// A length in pixels: a plain number or one ending in "px"; other units say nothing of pixels.
std::optional<float> Pixels(const std::string& value) {
    if (value.empty()) return std::nullopt;
    char* end = nullptr;
    float v = std::strtof(value.c_str(), &end);
    // What strtof left unread is the unit: "24px" gives 24 and "px", while "100%" leaves "%" and
    // is refused.
    std::string_view unit(end);
    if (end == value.c_str() || v <= 0 || !(unit.empty() || unit == "px")) return std::nullopt;
    return v;
}

}  // namespace

std::optional<Vec2> ReadSvgSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string head(HEAD_BYTES, '\0');
    in.read(head.data(), HEAD_BYTES);
    // A file shorter than the limit ends the read early, so the string is cut to the bytes that
    // came.
    head.resize(static_cast<size_t>(in.gcount()));
    size_t start = head.find("<svg");
    // The name must end right after "<svg", so a longer tag name that begins the same is passed
    // over.
    while (start != std::string::npos && start + 4 < head.size() && head[start + 4] != ' ' &&
           head[start + 4] != '\n' && head[start + 4] != '\t' && head[start + 4] != '\r' &&
           head[start + 4] != '>')
        start = head.find("<svg", start + 1);
    if (start == std::string::npos) return std::nullopt;
    size_t end = head.find('>', start);
    if (end == std::string::npos) return std::nullopt;
    std::string_view tag(head.data() + start, end - start);
    auto w = Pixels(XmlAttribute(tag, "width")), h = Pixels(XmlAttribute(tag, "height"));
    if (w && h) return Vec2{*w, *h};
    std::string viewBox = XmlAttribute(tag, "viewBox");
    // Numbers may be parted by commas or spaces: "0,0,24,32" becomes "0 0 24 32" and gives 24 by
    // 32.
    std::replace(viewBox.begin(), viewBox.end(), ',', ' ');
    std::istringstream box(viewBox);
    float x, y, bw, bh;
    if (box >> x >> y >> bw >> bh && bw > 0 && bh > 0) return Vec2{bw, bh};
    return std::nullopt;
}

std::optional<Vec2> SvgSizes::Of(const std::string& contentPath) {
    auto it = known.find(contentPath);
    // A failed read is stored as nullopt too, so that file is not opened again.
    if (it == known.end())
        it = known.emplace(contentPath, ReadSvgSize(contentDir / contentPath)).first;
    return it->second;
}

}  // namespace velmora
