#pragma once
// Whether a language's font file is there to draw with. On the desktop every font is in the
// content; the browser's first download leaves the languages' fonts out and fetches the one in
// use when it is first asked for (late_font_web.cpp), so a page in English never downloads the
// Japanese glyphs.
#include <string>

namespace velmora {

enum class FontState {
    Ready,   // the file is there
    Coming,  // on its way: draw no text yet rather than boxes
    Missing  // not there and not coming: draw with the game's own font
};

FontState LateFontState(const std::string& path);

}  // namespace velmora
