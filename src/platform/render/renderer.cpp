/*
 * Draws sprites, partly filled sprites, rectangles and text through one SDL renderer, into a
 * window, an off-screen surface or a target texture. A sprite call drops what cannot be seen,
 * takes a texture from the SVG or PNG cache, sets tint and blending on it and copies it to a
 * rectangle snapped to whole pixels. Tint and blend mode stay on a cached texture between draws,
 * so they are set anew before it is copied. The current target decides where drawing goes, and the
 * output size and ReadPixels follow it. The caches hold textures of this renderer and go before it
 * does.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/render/fill_geometry.h"
#include "platform/render/late_font.h"

namespace velmora {
namespace {

// Out-of-range channels are clamped first, so they cannot wrap in the byte; 0.5 becomes 127.5 and
// rounds to 128.
Uint8 ToByte(float channel) { return Uint8(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); }

void ApplyTint(SDL_Texture* texture, Rgba tint, bool colour) {
    if (colour) {
        SDL_SetTextureColorMod(texture, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
    } else {
        // Resets the colour an earlier draw may have left on the texture; alpha still applies.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
    }
    SDL_SetTextureAlphaMod(texture, ToByte(tint.a));
}

bool Drawable(PixelRect rect, float alpha) { return rect.w > 0 && rect.h > 0 && alpha > 0; }

// Edges snap to whole pixels, so the software and accelerated backends agree on where they fall.
SDL_FRect ToSdl(PixelRect r) {
    // The size is the distance between rounded edges, not the rounded size: x 0.4 and w 10.2 give
    // 0 to 11, so 11 wide. Rectangles that share an edge therefore meet without a gap.
    float x0 = std::round(r.x), y0 = std::round(r.y);
    return {x0, y0, std::round(r.x + r.w) - x0, std::round(r.y + r.h) - y0};
}

// Callers pass TextAlign and TextVerticalAlign as numbers, so the order of those enums matters.
// The middle is floored to a whole pixel: space 101 and used 50 give 25. Content larger than the
// space gets a negative offset and sticks out on both sides.
float AlignedOffset(float space, float used, int place) {
    // place: 0 start, 1 middle, 2 end
    return place == 0 ? 0 : place == 1 ? std::floor((space - used) / 2) : space - used;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* r, SDL_Surface* s, bool isSoftware, const RendererOptions& options)
    : renderer(r),
      surface(s),
      software(isSoftware),
      contentRoot(options.contentRoot),
      defaultFont(options.fontFile),
      brokenPictureArt(options.brokenPictureArt) {
    svgs = std::make_unique<SvgCache>(renderer, options.contentRoot, options.svgBudgetBytes);
    pngs = std::make_unique<PngTextures>(
        renderer, options.contentRoot,
        options.decodePicturesInBackground ? &SharedBackgroundJobs() : nullptr);
    // The empty name selects defaultFont and creates texts, which PlaceText uses without a check.
    UseFont("");
    scaledCopies = std::make_unique<ScaledCopies>(renderer);
}

std::unique_ptr<Renderer> Renderer::ForWindow(SDL_Window* window, const RendererOptions& options,
                                              std::string& error) {
    const Uint32 accelerated =
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE;
    bool isSoftware = false;
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, accelerated);
    if (!r) {
        Log::Info("render", std::string("no accelerated renderer (") + SDL_GetError() +
                                "), drawing in software");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        isSoftware = true;
    }
    if (!r) {
        error = std::string("cannot create a renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) == 0) {
        // The first attempt may also yield a renderer that reports itself as software, so the
        // flags are checked as well.
        isSoftware = isSoftware || (info.flags & SDL_RENDERER_SOFTWARE);
        Log::Info("render", std::string("renderer: ") + info.name);
    }
    RendererOptions windowOptions = options;
    // A window must keep drawing while pictures decode, so this overrides the caller's option.
    windowOptions.decodePicturesInBackground = true;
    return std::unique_ptr<Renderer>(new Renderer(r, nullptr, isSoftware, windowOptions));
}

std::unique_ptr<Renderer> Renderer::Offscreen(int width, int height, const RendererOptions& options,
                                              std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "off-screen size must be positive, got " + std::to_string(width) + "x" +
                std::to_string(height);
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
    if (!r) {
        // The message is taken before the surface is freed, while SDL still holds the error of the
        // failed call.
        error = std::string("cannot create an off-screen renderer: ") + SDL_GetError();
        if (s) SDL_FreeSurface(s);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(r, s, true, options));
}

// Textures belong to the SDL renderer, so the caches and targets go first. The surface goes last,
// because the off-screen renderer draws into it.
Renderer::~Renderer() {
    scaledCopies.reset();
    texts.reset();
    pngs.reset();
    svgs.reset();
    for (auto& [id, target] : targets) SDL_DestroyTexture(target.texture);
    SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
}

int Renderer::OutputWidth() const {
    // A target reports the size it was created with; SDL is asked for the screen.
    if (!current.IsScreen()) return targets.at(current.value).width;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return w;
}

int Renderer::OutputHeight() const {
    if (!current.IsScreen()) return targets.at(current.value).height;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return h;
}

void Renderer::BeginFrame(Rgba clear) {
    SDL_SetRenderDrawColor(renderer, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b),
                           ToByte(clear.a));
    SDL_RenderClear(renderer);
}

// Picks the cache by path. The result is null while a PNG is being decoded, and the caller then
// draws nothing; once its file has failed, the broken-picture art is returned at the same size.
SDL_Texture* Renderer::SpriteTexture(const std::string& path, PixelRect dst, RasterFit fit) {
    // An exact raster is made at the snapped size, so the copy is one to one.
    SDL_FRect snapped = ToSdl(dst);
    bool exact = fit == RasterFit::Exact;
    float w = exact ? snapped.w : dst.w, h = exact ? snapped.h : dst.h;
    if (!PngTextures::IsPngPath(path)) return svgs->Texture(path, w, h, fit);
    SDL_Texture* picture = pngs->Texture(path, w, h);
    if (picture || !pngs->Failed(path)) return picture;
    return svgs->Texture(brokenPictureArt, w, h);
}

void Renderer::Preload(const std::string& path, float width, float height) {
    if (PngTextures::IsPngPath(path)) pngs->Preload(path, width, height);
}

std::optional<PixelSize> Renderer::PictureSize(const std::string& path) {
    return PngTextures::IsPngPath(path) ? pngs->Size(path) : svgs->IntrinsicSize(path);
}

float Renderer::PictureAlphaAt(const std::string& path, float u, float v) {
    // Pictures from PNG files are photos: opaque, hit on their whole rectangle.
    return PngTextures::IsPngPath(path) ? 1 : svgs->AlphaAt(path, u, v);
}

// A copy replaces what lies beneath it only when neither the tint nor the raster lets anything
// through; otherwise it is blended. DrawTiles and DrawFilled pass in the opacity of the whole
// raster for its tiles. A placeholder keeps its own colours and takes just the tint's alpha.
void Renderer::PrepareCopy(SDL_Texture* texture, Rgba tint, bool opaque) {
    ApplyTint(texture, tint, !svgs->IsPlaceholder(texture));
    bool replaces = tint.a >= 1 && (opaque || svgs->IsOpaque(texture));
    SDL_SetTextureBlendMode(texture, replaces ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void Renderer::DrawSprite(const std::string& path, PixelRect dst, Rgba tint, bool flipX,
                          RasterFit fit) {
    if (!Drawable(dst, tint.a)) return;
    SDL_FRect d = ToSdl(dst);
    SDL_Texture* texture = SpriteTexture(path, dst, fit);
    if (!texture) return;
    texture = FadedOneToOne(path, texture, d, tint);
    // A raster held in several tiles is looked up by its first texture and drawn piece by piece.
    if (const std::vector<RasterTile>* tiles = svgs->Tiles(texture)) {
        DrawTiles(texture, *tiles, d, tint, flipX);
        return;
    }
    PrepareCopy(texture, tint);
    Copy(texture, nullptr, d, flipX);
}

void Renderer::Copy(SDL_Texture* texture, const SDL_Rect* src, SDL_FRect d, bool flipX) {
    int w = 0, h = 0;
    if (src) {
        w = src->w, h = src->h;
    } else {
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    }
    // Counts copies whose source and destination sizes differ, the ones SDL has to scale.
    if (float(w) != d.w || float(h) != d.h) ++scaledCopyCount;
    if (flipX) {
        SDL_RenderCopyExF(renderer, texture, src, &d, 0, nullptr, SDL_FLIP_HORIZONTAL);
    } else {
        SDL_RenderCopyF(renderer, texture, src, &d);
    }
}

// Scales tile edges, not tile sizes, so neighbours share a rounded edge. With a 300 wide raster
// drawn 200 wide, the tile from 100 to 200 covers 67 to 133 and the next starts at 133. Mirrored,
// a tile 100 wide at 0 moves to 200 in the raster, and Copy flips its content.
void Renderer::DrawTiles(SDL_Texture* first, const std::vector<RasterTile>& tiles, SDL_FRect d,
                         Rgba tint, bool flipX) {
    PixelSize size = svgs->RasterSize(first);
    float sx = d.w / float(size.width), sy = d.h / float(size.height);
    bool opaque = svgs->IsOpaque(first);
    for (const RasterTile& tile : tiles) {
        // A mirrored raster's tile lies as far from the right edge as it lies from the left.
        int x = flipX ? size.width - tile.part.x - tile.part.w : tile.part.x;
        SDL_FRect part{d.x + std::round(float(x) * sx), d.y + std::round(float(tile.part.y) * sy),
                       0, 0};
        part.w = d.x + std::round(float(x + tile.part.w) * sx) - part.x;
        part.h = d.y + std::round(float(tile.part.y + tile.part.h) * sy) - part.y;
        PrepareCopy(tile.texture, tint, opaque);
        Copy(tile.texture, nullptr, part, flipX);
    }
}

void Renderer::PrefetchSprite(const std::string& path, PixelRect dst) {
    if (PngTextures::IsPngPath(path) || dst.w <= 0 || dst.h <= 0) return;
    // Uses the snapped size, as SpriteTexture does for an exact raster, so the later draw asks for
    // the same one.
    SDL_FRect d = ToSdl(dst);
    svgs->Prefetch(path, int(d.w), int(d.h));
}

// True also means there is nothing to wait for: an empty rectangle, a stepped raster, or a PNG
// picture, even one still being decoded.
bool Renderer::SpriteReady(const std::string& path, PixelRect dst, RasterFit fit) const {
    // Only exact rasters are made ahead.
    if (fit != RasterFit::Exact || PngTextures::IsPngPath(path) || dst.w <= 0 || dst.h <= 0)
        return true;
    SDL_FRect d = ToSdl(dst);
    return svgs->Ready(path, {int(d.w), int(d.h)});
}

void Renderer::DrawFilled(const std::string& path, PixelRect dst, Rgba tint, float fillAmount,
                          FillMethod method, FillOrigin origin, RasterFit fit) {
    if (!Drawable(dst, tint.a)) return;
    FilledPart part = ComputeFilledPart(dst, fillAmount, method, origin);
    if (part.empty) return;
    // The raster is made for the whole rectangle, so a growing bar keeps one texture.
    SDL_Texture* texture = SpriteTexture(path, dst, fit);
    if (!texture) return;
    PixelSize size = svgs->RasterSize(texture);
    // The part's source is in fractions of the raster: at a width of 200, a source from 0 to 0.25
    // takes columns 0 to 50. A sliver of 0.002 is 0.4 of a column, rounds to nothing and is not
    // drawn.
    int x0 = int(std::lround(part.source.x * size.width));
    int y0 = int(std::lround(part.source.y * size.height));
    int x1 = int(std::lround((part.source.x + part.source.w) * size.width));
    int y1 = int(std::lround((part.source.y + part.source.h) * size.height));
    if (x1 <= x0 || y1 <= y0) return;
    SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
    SDL_FRect d = ToSdl(part.destination);
    const std::vector<RasterTile>* tiles = svgs->Tiles(texture);
    if (!tiles) {
        PrepareCopy(texture, tint);
        Copy(texture, &src, d, false);
        return;
    }
    // Each tile's share of the part, placed where it falls in the part's rectangle.
    float sx = d.w / float(src.w), sy = d.h / float(src.h);
    for (const RasterTile& tile : *tiles) {
        SDL_Rect cut{};
        // Tiles outside the filled part have no share in it.
        if (!SDL_IntersectRect(&src, &tile.part, &cut)) continue;
        // As in DrawTiles, both edges are rounded from the part's origin, so the shares join
        // without seams.
        SDL_FRect at{d.x + std::round(float(cut.x - src.x) * sx),
                     d.y + std::round(float(cut.y - src.y) * sy), 0, 0};
        at.w = d.x + std::round(float(cut.x + cut.w - src.x) * sx) - at.x;
        at.h = d.y + std::round(float(cut.y + cut.h - src.y) * sy) - at.y;
        // The cut is in raster coordinates while the copy needs the tile's own: a cut at 120 in a
        // tile starting at 100 begins at 20.
        SDL_Rect inTile{cut.x - tile.part.x, cut.y - tile.part.y, cut.w, cut.h};
        PrepareCopy(tile.texture, tint, svgs->IsOpaque(texture));
        Copy(tile.texture, &inTile, at, false);
    }
}

void Renderer::DrawRect(PixelRect rect, Rgba color) {
    if (!Drawable(rect, color.a)) return;
    // An opaque colour needs no blending, so it simply overwrites.
    SDL_SetRenderDrawBlendMode(renderer, color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b),
                           ToByte(color.a));
    SDL_FRect r = ToSdl(rect);
    SDL_RenderFillRectF(renderer, &r);
}

const TextCache::Run* Renderer::PlaceText(const std::string& text, PixelRect rect,
                                          const TextStyle& style, SDL_FRect& placed) {
    // No text while the language's font is on its way: a moment later, never boxes.
    if (style.color.a <= 0 || text.empty() || fontComing) return nullptr;
    // 0 stands for no wrapping, so a rectangle narrower than a pixel is raised to 1 to keep
    // wrapping on.
    int wrapWidth = style.wrap ? std::max(1, int(rect.w)) : 0;
    const TextCache::Run* run =
        texts->Get(text, int(std::lround(style.sizePx)), wrapWidth, style.align);
    if (!run) return nullptr;
    float x = rect.x + AlignedOffset(rect.w, float(run->width), int(style.align));
    float y = rect.y + AlignedOffset(rect.h, float(run->height), int(style.verticalAlign));
    // The position is rounded and the run's own size kept, so the text is copied unscaled.
    placed = {std::round(x), std::round(y), float(run->width), float(run->height)};
    return run;
}

// Switches the font at once or, while its file is on the way, keeps the old cache and holds text
// back. Nothing here waits for the file: a later call has to ask again for the font to take
// effect. fontGeneration rises when a wait starts, when it is called off and when a new cache is
// made.
void Renderer::UseFont(const std::string& fontFile) {
    // A font already found missing maps straight to the default, so its warning is not repeated on
    // the next call.
    const std::string& wanted =
        fontFile.empty() || fontFile == missingFont ? defaultFont : fontFile;
    if (texts && wanted == fontInUse) {
        // The font in use was asked for again while another was coming; its cache is still there,
        // so text can return at once.
        if (fontComing) ++fontGeneration;
        fontComing = false;
        return;
    }
    bool rooted = contentRoot.empty() || wanted.starts_with('/');
    const std::string path = rooted ? wanted : contentRoot + "/" + wanted;
    // The default font and the very first one are loaded without asking for their state. This also
    // ends the recursion from the Missing case.
    if (texts && wanted != defaultFont) {
        switch (LateFontState(path)) {
            case FontState::Ready:
                break;
            case FontState::Coming:
                // Repeated calls during one wait leave the generation alone.
                if (!fontComing) ++fontGeneration;
                fontComing = true;
                return;
            case FontState::Missing:
                Log::Warning("render", path + ": no such font; the game's own font draws instead");
                missingFont = wanted;
                UseFont(defaultFont);
                return;
        }
    }
    fontInUse = wanted;
    fontComing = false;
    ++fontGeneration;
    texts = std::make_unique<TextCache>(renderer, path);
}

void Renderer::DrawText(const std::string& text, PixelRect rect, const TextStyle& style) {
    SDL_FRect d{};
    const TextCache::Run* run = PlaceText(text, rect, style, d);
    if (!run) return;
    ApplyTint(run->texture, style.color, true);
    SDL_RenderCopyF(renderer, run->texture, nullptr, &d);
}

PixelRect Renderer::Snapped(PixelRect rect) {
    SDL_FRect d = ToSdl(rect);
    return {d.x, d.y, d.w, d.h};
}

void Renderer::SetClip(std::optional<PixelRect> clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    // Rounds outwards so partly covered pixels stay visible: x 10.4 and w 5.2 give 10 to 16. A
    // negative size becomes 0.
    int x0 = int(std::floor(clip->x)), y0 = int(std::floor(clip->y));
    int x1 = int(std::ceil(clip->x + clip->w)), y1 = int(std::ceil(clip->y + clip->h));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(renderer, &r);
}

void Renderer::EndFrame() {
    // Off-screen frames have no window to show; ReadPixels fetches them.
    if (!surface) SDL_RenderPresent(renderer);
}

RenderTargetId Renderer::CreateTarget(int width, int height) {
    SDL_Texture* texture = width > 0 && height > 0
                               ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                   SDL_TEXTUREACCESS_TARGET, width, height)
                               : nullptr;
    if (!texture) {
        Log::Warning("render", "cannot create a " + std::to_string(width) + "x" +
                                   std::to_string(height) + " target: " + SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    uint32_t id = nextTargetId++;
    // Recorded before the clearing below, because SetTarget looks the id up here.
    targets[id] = {texture, width, height};
    // A fresh target's pixels are undefined in SDL; clear them so nothing old shows through.
    RenderTargetId previous = current;
    SetTarget({id});
    BeginFrame({0, 0, 0, 0});
    SetTarget(previous);
    return {id};
}

void Renderer::DestroyTarget(RenderTargetId target) {
    auto found = targets.find(target.value);
    if (found == targets.end()) return;
    // Leaves the target before its texture is destroyed, so drawing and the output size do not
    // refer to one that is gone.
    if (current.value == target.value) SetTarget({});
    SDL_DestroyTexture(found->second.texture);
    targets.erase(found);
}

// On an unknown id or an SDL failure it returns false and current stays as it was; current changes
// after SDL has accepted the switch.
bool Renderer::SetTarget(RenderTargetId target) {
    SDL_Texture* texture = nullptr;
    if (!target.IsScreen()) {
        auto found = targets.find(target.value);
        if (found == targets.end()) return false;
        texture = found->second.texture;
    }
    if (SDL_SetRenderTarget(renderer, texture) != 0) {
        Log::Warning("render", std::string("cannot switch the render target: ") + SDL_GetError());
        return false;
    }
    current = target;
    return true;
}

RgbaImage Renderer::ReadPixels() {
    RgbaImage image;
    image.width = OutputWidth();
    image.height = OutputHeight();
    // Widening before the multiplication keeps large sizes from overflowing int.
    image.pixels.resize(size_t(image.width) * image.height * 4);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                             image.width * 4) != 0) {
        Log::Warning("render", std::string("cannot read the pixels back: ") + SDL_GetError());
        // A failed read gives an image for which Empty() is true, not a half-filled one.
        return {};
    }
    return image;
}

}  // namespace velmora
