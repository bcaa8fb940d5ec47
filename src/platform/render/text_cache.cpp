/*
 * Turns a text request into a white SDL texture and hands the same texture back while the request
 * repeats. Get looks the request up by a composed key, and on a miss takes a font from FontSizes,
 * renders, uploads and files the run at the front of a list ordered by last use. EvictBeyondBounds
 * then drops runs from the back of that list. The list, the key map and the byte total describe
 * the same set of runs and must change together.
 */
#include "platform/render/text_cache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>

#include "platform/core/log.h"

namespace velmora {
namespace {

constexpr int MAX_FONT_PX = 512;

// The return after the switch serves a value outside the three named alignments, which falls back
// to left.
int TtfAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

struct TextCache::FontSizes {
    std::string file;
    bool ttfReady = false;
    bool warned = false;
    std::map<int, TTF_Font*> bySize;

    // The font at a pixel size, opened on first use; null (reported once) when it cannot be.
    TTF_Font* At(int sizePx) {
        // A failed open is stored as null too, so that size is not tried again; warned is shared
        // by all sizes, so a bad file is reported once and not once per size.
        auto found = bySize.find(sizePx);
        if (found != bySize.end()) return found->second;
        TTF_Font* font = ttfReady ? TTF_OpenFont(file.c_str(), sizePx) : nullptr;
        if (!font && !warned) {
            warned = true;
            Log::Warning("render", file + ": cannot open the font: " + TTF_GetError());
        }
        bySize[sizePx] = font;
        return font;
    }

    // Fonts must be closed while SDL_ttf is still running, so TTF_Quit comes last, and only to
    // balance a TTF_Init that succeeded.
    ~FontSizes() {
        for (auto& [size, font] : bySize) {
            if (font) TTF_CloseFont(font);
        }
        if (ttfReady) TTF_Quit();
    }
};

TextCache::TextCache(SDL_Renderer* r, std::string file)
    : renderer(r), fonts(std::make_unique<FontSizes>()) {
    fonts->file = std::move(file);
    fonts->ttfReady = TTF_Init() == 0;
    if (!fonts->ttfReady) {
        Log::Warning("render", std::string("cannot start SDL_ttf: ") + TTF_GetError());
    }
}

TextCache::~TextCache() {
    for (auto& entry : entries) SDL_DestroyTexture(entry.run.texture);
}

std::vector<char32_t> TextCache::MissingGlyphs(const std::string& text) {
    std::vector<char32_t> missing;
    TTF_Font* font = fonts->At(MEASURE_SIZE_PX);
    for (size_t i = 0; i < text.size();) {
        // UTF-8: the lead byte says how many continuation bytes follow.
        unsigned char lead = static_cast<unsigned char>(text[i]);
        int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        // Keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
        // further bytes. For C3 A9, C3 gives 3, and 3 shifted by six with 0x29 added gives U+00E9.
        // The loop below stops at the end of the text, so a cut-off sequence is not read past.
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += extra + 1;
        if (code == U'\n') continue;
        if (!font || !TTF_GlyphIsProvided32(font, code)) missing.push_back(code);
    }
    return missing;
}

const TextCache::Run* TextCache::Get(const std::string& text, int sizePx, int wrapWidth,
                                     TextAlign align) {
    if (text.empty()) return nullptr;
    sizePx = std::clamp(sizePx, 1, MAX_FONT_PX);
    wrapWidth = std::max(0, wrapWidth);
    // The zero byte keeps the text apart from the numbers: without it "1" at size 12 and "11" at
    // size 2 would both begin "112,". Size and width are clamped first, so requests that render
    // alike share one key.
    std::string key = text + '\0' + std::to_string(sizePx) + ',' + std::to_string(wrapWidth) + ',' +
                      std::to_string(int(align));
    auto found = byKey.find(key);
    if (found != byKey.end()) {
        // Splicing moves the node without copying it, so the iterator in byKey stays valid.
        entries.splice(entries.begin(), entries, found->second);
        return &found->second->run;
    }
    TTF_Font* font = fonts->At(sizePx);
    if (!font) return nullptr;
    // The alignment is a setting of the shared font object, so it is set before each render;
    // another run may have changed it.
    TTF_SetFontWrappedAlign(font, TtfAlign(align));
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(),
                                                          SDL_Color{255, 255, 255, 255}, wrapWidth);
    if (!surface) return nullptr;
    ++renderCount;
    Run run{SDL_CreateTextureFromSurface(renderer, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!run.texture) return nullptr;
    SDL_SetTextureBlendMode(run.texture, SDL_BLENDMODE_BLEND);
    size_t runBytes = size_t(run.width) * run.height * 4;
    entries.push_front({std::move(key), run, runBytes});
    // key was moved into the entry just above, so the map must take it from there.
    byKey[entries.front().key] = entries.begin();
    bytes += runBytes;
    EvictBeyondBounds();
    return &entries.front().run;
}

void TextCache::EvictBeyondBounds() {
    // The newest run stays even if it alone exceeds MAX_BYTES, because Get is about to return a
    // pointer to it.
    while ((entries.size() > MAX_RUNS || bytes > MAX_BYTES) && entries.size() > 1) {
        Entry& oldest = entries.back();
        SDL_DestroyTexture(oldest.run.texture);
        bytes -= oldest.bytes;
        // The map entry goes before pop_back, which destroys the key that oldest refers to.
        byKey.erase(oldest.key);
        entries.pop_back();
    }
}

}  // namespace velmora
