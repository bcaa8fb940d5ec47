#pragma once
// Text drawn with the game's font through SDL_ttf. A run of text is rendered once in white and
// kept as a texture keyed by (text, size, wrap width, alignment); the colour is applied when the
// run is drawn, so a label fading in or out does not render its glyphs again every frame.
#include <SDL.h>

#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/render_types.h"

namespace velmora {

class TextCache {
  public:
    static constexpr size_t MAX_RUNS = 512;
    static constexpr size_t MAX_BYTES = size_t(64) << 20;
    static constexpr int MEASURE_SIZE_PX = 32;  // any size: a glyph is there at every size

    struct Run {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    // fontFile is a path to a TrueType/OpenType file; the renderer must outlive the cache.
    TextCache(SDL_Renderer* renderer, std::string fontFile);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The text rendered white at sizePx, lines broken at wrapWidth (0: only at newlines) and
    // aligned within the run; null for empty text or an unusable font. Valid until the next Get().
    const Run* Get(const std::string& text, int sizePx, int wrapWidth, TextAlign align);

    size_t RenderCount() const { return renderCount; }
    // The characters of the text the font has no glyph for (each time one appears); all of
    // them when the font cannot be opened. Newlines are not drawn and never missing.
    std::vector<char32_t> MissingGlyphs(const std::string& text);

  private:
    struct Entry {
        std::string key;
        Run run;
        size_t bytes;
    };

    struct FontSizes;
    void EvictBeyondBounds();

    SDL_Renderer* renderer;
    std::unique_ptr<FontSizes> fonts;  // one opened font per pixel size
    std::list<Entry> entries;          // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> byKey;
    size_t bytes = 0;
    size_t renderCount = 0;
};

}  // namespace velmora
