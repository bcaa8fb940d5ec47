#pragma once
// Reading one attribute out of an element's text, for the few places that look into an SVG
// before a rasteriser does (its declared size, what its <use> elements reach).
#include <string>
#include <string_view>

namespace velmora {

// The value of the attribute called name (or prefix:name, as xlink:href) in the text of one
// start tag, quoted with ' or "; "" when it is absent or its quotes are not closed.
std::string XmlAttribute(std::string_view tag, std::string_view name);

}  // namespace velmora
