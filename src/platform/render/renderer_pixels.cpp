// What the renderer tells about the pixels an item changes, for drawing only what changed, and
// the canvas a window's frames are drawn into.
#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/render/renderer.h"

namespace velmora {

// Asks PlaceText for the same placement DrawText uses, so the bounds follow alignment and wrapping
// without being worked out twice.
std::optional<PixelRect> Renderer::TextBounds(const std::string& text, PixelRect rect,
                                              const TextStyle& style) {
    SDL_FRect d{};
    if (!PlaceText(text, rect, style, d)) return std::nullopt;
    return PixelRect{d.x, d.y, d.w, d.h};
}

PixelRect Renderer::SpriteInk(const std::string& path, PixelRect dst, bool flipX, RasterFit fit) {
    // The ink is measured inside the snapped rectangle, and that rectangle is the answer whenever
    // the inked texels are unknown.
    PixelRect whole = Snapped(dst);
    SDL_FRect d{whole.x, whole.y, whole.w, whole.h};
    if (PngTextures::IsPngPath(path) || d.w <= 0 || d.h <= 0) return whole;
    SDL_Texture* texture = SpriteTexture(path, dst, fit);
    std::optional<PixelBox> texels = svgs->InkedTexels(texture);
    if (!texels) return whole;
    if (texels->Empty()) return {};
    auto [tw, th] = svgs->RasterSize(texture);
    float sx = d.w / float(tw), sy = d.h / float(th);
    // Mirroring swaps the ink's edges. For a raster 100 texels wide with ink from 10 to 30, drawn
    // mirrored at width 200, sx is 2 and the ink runs from 140 to 180. The margin of 3 then widens
    // it to 137 and 183.
    float x0 = float(flipX ? tw - texels->x1 : texels->x0) * sx;
    float x1 = float(flipX ? tw - texels->x0 : texels->x1) * sx;
    // A scaled texel blends into its neighbours' pixels.
    float mx = sx == 1 ? 0 : std::ceil(sx) + 1, my = sy == 1 ? 0 : std::ceil(sy) + 1;
    // Rounds outwards, then clamps to the snapped rectangle, so the margin cannot report pixels
    // beyond it.
    float left = std::max(d.x, std::floor(d.x + x0) - mx);
    float top = std::max(d.y, std::floor(d.y + float(texels->y0) * sy) - my);
    float right = std::min(d.x + d.w, std::ceil(d.x + x1) + mx);
    float bottom = std::min(d.y + d.h, std::ceil(d.y + float(texels->y1) * sy) + my);
    return {left, top, right - left, bottom - top};
}

SDL_Texture* Renderer::OneToOne(const std::string& path, SDL_Texture* texture, SDL_FRect d) {
    if (!software || svgs->IsPlaceholder(texture) || svgs->Tiles(texture)) return texture;
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    if (float(w) == d.w && float(h) == d.h) return texture;
    // Null comes back for a size past MAX_PIXELS or a texture that could not be made; the raster
    // itself is then returned and gets scaled at the draw.
    SDL_Texture* copy = scaledCopies->Get(path, texture, int(d.w), int(d.h));
    return copy ? copy : texture;
}

SDL_Texture* Renderer::FadedOneToOne(const std::string& path, SDL_Texture* raster, SDL_FRect d,
                                     Rgba& tint) {
    SDL_Texture* texture = OneToOne(path, raster, d);
    if (!software || tint.a >= 1 || svgs->IsPlaceholder(raster) || PngTextures::IsPngPath(path) ||
        svgs->Tiles(raster))
        return texture;
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    if (float(w) != d.w || float(h) != d.h) return texture;  // too large for a copy
    // An alpha of 0.5 gives step 8 and a faded copy. One of 0.98 rounds to step 16, where the
    // plain copy is already right and only tint's alpha has to become 1.
    int level = ScaledCopies::FadeLevel(tint.a);
    if (level < ScaledCopies::FADE_LEVELS) {
        texture = scaledCopies->GetFaded(path, raster, w, h, level);
        // No faded copy, for instance past MAX_FADED_PIXELS: tint keeps its alpha, so the plain
        // copy is faded by modulation when drawn.
        if (!texture) return OneToOne(path, raster, d);
    }
    tint.a = 1;  // the copy carries it
    return texture;
}

bool Renderer::ClipsExactly(const std::string& path, PixelRect dst, RasterFit fit) {
    if (!software) return true;
    PixelRect snapped = Snapped(dst);
    SDL_FRect d{snapped.x, snapped.y, snapped.w, snapped.h};
    SDL_Texture* texture = SpriteTexture(path, dst, fit);
    if (!texture) return true;  // nothing is drawn
    // Compares what OneToOne would hand to the draw, not the first raster: a raster that got a
    // scaled copy counts as exact, one too large for a copy does not.
    auto [w, h] = svgs->RasterSize(OneToOne(path, texture, d));
    return float(w) == d.w && float(h) == d.h;
}

// DrawChanges leaves out the items below replaced pixels, so every doubtful case must answer
// empty; claiming pixels that really blend would leave things below undrawn.
PixelRect Renderer::ReplacedPixels(const std::string& path, PixelRect dst, Rgba tint, bool flipX,
                                   RasterFit fit) {
    // A mirrored copy goes through a turned surface on the software backend: left out.
    if (flipX || tint.a < 1 || PngTextures::IsPngPath(path)) return {};
    PixelRect snapped = Snapped(dst);
    if (snapped.w <= 0 || snapped.h <= 0) return {};
    SDL_FRect d{snapped.x, snapped.y, snapped.w, snapped.h};
    SDL_Texture* texture = SpriteTexture(path, dst, fit);
    if (!texture) return {};
    // PrepareCopy draws an opaque raster with no blending, so every pixel of it is replaced.
    return svgs->IsOpaque(OneToOne(path, texture, d)) ? snapped : PixelRect{};
}

bool Renderer::UseCanvas() {
    // The screen must be current before its size is read, else OutputWidth and OutputHeight would
    // measure the canvas left from the last frame.
    SetTarget({});
    int w = OutputWidth(), h = OutputHeight();
    auto found = targets.find(canvas.value);
    if (found != targets.end() && found->second.width == w && found->second.height == h) {
        SetTarget(canvas);
        return false;
    }
    // The canvas is missing or has another size than the screen. Its id is reset as well, so a
    // failure below leaves no stale id behind.
    DestroyTarget(canvas);
    canvas = {};
    // After one failure no canvas is tried again; the screen, made current above, stays the
    // target.
    if (canvasFailed) return true;
    canvas = CreateTarget(w, h);
    if (canvas.IsScreen()) {
        canvasFailed = true;
        Log::Warning("render", "no canvas for the frames: every frame is drawn whole");
        return true;
    }
    // The copy onto the screen replaces the screen's pixels.
    SDL_SetTextureBlendMode(targets.at(canvas.value).texture, SDL_BLENDMODE_NONE);
    SetTarget(canvas);
    return true;
}

void Renderer::ShowCanvas() {
    auto found = targets.find(canvas.value);
    // Without a canvas the frame was drawn straight onto the screen, so there is nothing to copy.
    if (found == targets.end()) return;
    SetTarget({});
    // A clip still set on the screen would cut the copy and leave old pixels around it.
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderCopy(renderer, found->second.texture, nullptr, nullptr);
}

}  // namespace velmora
