#pragma once
// Draws the game through SDL's renderer API, in draw items that know nothing of the scene graph.
// Sprites are SVG art, or PNG pictures when their path ends in ".png" (see png_textures.h); a
// window decodes those on the background jobs and draws nothing in their place until they are
// ready.
// A renderer draws into a window (accelerated with vsync where the machine has it, else SDL's
// software backend) or, for headless runs and tests, into an off-screen picture with the
// software backend. Items are drawn in call order onto the current target: the screen or an
// off-screen target made with CreateTarget.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/render/picture_preload.h"
#include "platform/render/png_textures.h"
#include "platform/render/render_types.h"
#include "platform/render/scaled_copies.h"
#include "platform/render/svg_cache.h"
#include "platform/render/text_cache.h"

namespace velmora {

struct RendererOptions {
    std::string contentRoot = "content";                   // art paths are relative to it
    std::string fontFile = "fonts/ComicNeue-Regular.otf";  // relative to contentRoot, or absolute
    size_t svgBudgetBytes = SvgCache::DEFAULT_BUDGET_BYTES;
    // PNG pictures decoded on the background jobs (a window's frames go on meanwhile) rather
    // than when first drawn (an off-screen frame, such as a screenshot, shows them at once).
    bool decodePicturesInBackground = false;
    // Drawn in place of a PNG picture whose file is missing or damaged.
    std::string brokenPictureArt = "art/photo/photo_broken.svg";
};

// Names an off-screen target; the default value names the screen. Reads as gone once destroyed.
struct RenderTargetId {
    uint32_t value = 0;
    bool IsScreen() const { return value == 0; }
};

class Renderer : public PicturePreload {
  public:
    // For a window the caller created (and keeps alive longer than the renderer); null and a
    // message in error when SDL can make no renderer for it.
    static std::unique_ptr<Renderer> ForWindow(SDL_Window* window, const RendererOptions& options,
                                               std::string& error);
    // An off-screen picture of width x height pixels drawn by the software backend.
    static std::unique_ptr<Renderer> Offscreen(int width, int height,
                                               const RendererOptions& options, std::string& error);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool IsSoftware() const { return software; }
    // Size in pixels of the current target.
    int OutputWidth() const;
    int OutputHeight() const;

    // Clears the whole current target (clip rectangle included) to the colour.
    void BeginFrame(Rgba clearColor);
    // The picture stretched over dst, colour and alpha multiplied by tint, mirrored if flipX.
    // Opaque art under an opaque tint is copied without blending.
    void DrawSprite(const std::string& path, PixelRect dst, Rgba tint, bool flipX = false,
                    RasterFit fit = RasterFit::Stepped);
    // The first fillAmount (0..1) of the picture from the origin edge, cut rather than squeezed.
    void DrawFilled(const std::string& path, PixelRect dst, Rgba tint, float fillAmount,
                    FillMethod method, FillOrigin origin, RasterFit fit = RasterFit::Stepped);
    // Starts rasterising the art for a later DrawSprite/DrawFilled at dst with RasterFit::Exact.
    void PrefetchSprite(const std::string& path, PixelRect dst);
    // Whether drawing the sprite now would wait for a job still making its raster (never blocks).
    bool SpriteReady(const std::string& path, PixelRect dst, RasterFit fit) const;
    // Makes up to maxTiles textures of art whose rasters were made ahead (SvgCache).
    size_t UploadMadeAhead(size_t maxTiles) { return svgs->UploadMadeAhead(maxTiles); }
    // An opaque colour replaces what is there; a translucent one blends over it.
    void DrawRect(PixelRect rect, Rgba color);
    // The text placed in rect by the style's alignment; lines wrap at rect.w when style.wrap.
    void DrawText(const std::string& text, PixelRect rect, const TextStyle& style);
    // Text is drawn with this font from now on (a language's own; empty: the options' font).
    // The runs of the font before are dropped: a language changes seldom.
    void UseFont(const std::string& fontFile);
    // Counts the changes of the font text is drawn with (a new font, one on its way, its coming):
    // a frame drawn with another generation is drawn again whole.
    int FontGeneration() const { return fontGeneration; }
    // The characters of the text the font in use cannot draw (they would show as boxes).
    std::vector<char32_t> MissingGlyphs(const std::string& text) {
        return texts->MissingGlyphs(text);
    }
    // Later items draw only inside clip (output pixels); std::nullopt draws everywhere again.
    void SetClip(std::optional<PixelRect> clip);

    // The pixels an item drawn at rect covers: its edges snapped to whole pixels.
    static PixelRect Snapped(PixelRect rect);
    // The pixels DrawText covers (text is not clipped to its rectangle); empty when it draws
    // nothing.
    std::optional<PixelRect> TextBounds(const std::string& text, PixelRect rect,
                                        const TextStyle& style);
    // The pixels DrawSprite(path, dst, .., flipX, fit) may change: those its raster's visible
    // texels fall on, with a margin for scaling; its whole rectangle where that is not known.
    PixelRect SpriteInk(const std::string& path, PixelRect dst, bool flipX, RasterFit fit);
    // Whether a sprite drawn under a clip rectangle gives, inside it, exactly the pixels of the
    // sprite drawn whole. Accelerated backends clip after sampling, so always; the software
    // backend only for a picture copied one to one (a scaled copy is resampled from the part
    // the clip leaves).
    bool ClipsExactly(const std::string& path, PixelRect dst, RasterFit fit);
    // The pixels DrawSprite(path, dst, tint, flipX, fit) replaces whatever lay below (an opaque
    // raster drawn unfaded replaces its whole snapped rectangle); empty when it blends.
    PixelRect ReplacedPixels(const std::string& path, PixelRect dst, Rgba tint, bool flipX,
                             RasterFit fit);
    // How many pictures were copied at another size than their own since the renderer was made
    // (each is resampled by the backend: on the software one, a temporary surface of the drawn
    // size where it crosses the target's edge); for tests and the frame log.
    size_t ScaledCopyCount() const { return scaledCopyCount; }
    // Shows the frame in the window; nothing for an off-screen renderer.
    void EndFrame();

    // A window's frames are drawn into a canvas of the screen's size that keeps its pixels from
    // frame to frame (a window's own buffers do not), so a frame can redraw only what changed,
    // then copied onto the screen. UseCanvas makes it the current target, made anew when the
    // screen's size changed; true when its pixels are not the last frame's, so the frame must
    // be drawn whole. Without a canvas (none could be made) the screen stays the target and
    // every frame is drawn whole.
    bool UseCanvas();
    // Copies the canvas onto the screen and makes the screen the current target, so what is
    // drawn next (an overlay) lies over this frame only.
    void ShowCanvas();

    // A new off-screen target with transparent black pixels; the screen's id when none can be made.
    RenderTargetId CreateTarget(int width, int height);
    // Frees the target; if it was current, drawing goes to the screen again.
    void DestroyTarget(RenderTargetId target);
    // Makes later items and ReadPixels use the target; false (nothing changed) for a gone target.
    bool SetTarget(RenderTargetId target);
    RenderTargetId CurrentTarget() const { return current; }
    // The current target's pixels as they are now.
    RgbaImage ReadPixels();

    // A sprite's own size in pixels (SVG or PNG); empty when its file cannot be used.
    std::optional<PixelSize> PictureSize(const std::string& path);
    // A sprite's alpha at u, v (0..1, v down), for hit tests; 1 where nothing is known.
    float PictureAlphaAt(const std::string& path, float u, float v);

    // Starts decoding a PNG picture before it is drawn (see PicturePreload); nothing for art.
    void Preload(const std::string& path, float width, float height) override;
    // PNG pictures asked for and still being decoded.
    size_t PicturesPending() const { return pngs->Pending(); }

    // The renderer's own caches of rasterised art and text; they live as long as it does.
    SvgCache& Svgs() { return *svgs; }
    TextCache& Texts() { return *texts; }

  private:
    struct Target {
        SDL_Texture* texture;
        int width;
        int height;
    };

    Renderer(SDL_Renderer* renderer, SDL_Surface* surface, bool software,
             const RendererOptions& options);
    // The texture for a sprite path drawn at dst: SVG art (an exact raster at dst's snapped
    // size), a PNG picture or the placeholder.
    SDL_Texture* SpriteTexture(const std::string& path, PixelRect dst, RasterFit fit);
    // Where DrawText puts the text's run (null when nothing is drawn).
    const TextCache::Run* PlaceText(const std::string& text, PixelRect rect, const TextStyle& style,
                                    SDL_FRect& placed);
    // On the software backend, a raster or picture drawn at another size than its own is
    // replaced by a copy scaled to the drawn size d (up to ScaledCopies::MAX_PIXELS), so it is
    // copied one to one.
    SDL_Texture* OneToOne(const std::string& path, SDL_Texture* texture, SDL_FRect d);
    // OneToOne for a sprite drawn with tint: a small one fading out on the software backend is a
    // copy carrying its alpha, and tint's alpha becomes 1.
    SDL_Texture* FadedOneToOne(const std::string& path, SDL_Texture* raster, SDL_FRect d,
                               Rgba& tint);
    // Sets the tint and, for opaque pictures (opaque: a tile of an opaque raster) under an
    // opaque tint, copying without blending.
    void PrepareCopy(SDL_Texture* texture, Rgba tint, bool opaque = false);
    // Copies src of the texture (all of it when null) onto d, counting it when it is scaled.
    void Copy(SDL_Texture* texture, const SDL_Rect* src, SDL_FRect d, bool flipX);
    // A raster kept in tiles (its first texture given), each tile copied onto its part of d.
    void DrawTiles(SDL_Texture* first, const std::vector<RasterTile>& tiles, SDL_FRect d, Rgba tint,
                   bool flipX);

    SDL_Renderer* renderer;
    SDL_Surface* surface;  // the picture of an off-screen renderer, else null
    bool software;
    std::unique_ptr<SvgCache> svgs;
    std::unique_ptr<PngTextures> pngs;
    std::unique_ptr<TextCache> texts;
    std::string contentRoot;
    std::string defaultFont;
    std::string fontInUse;
    std::string missingFont;  // a language's font that is not there (drawn with the default)
    bool fontComing = false;
    int fontGeneration = 0;
    std::unique_ptr<ScaledCopies> scaledCopies;
    std::string brokenPictureArt;
    std::unordered_map<uint32_t, Target> targets;
    uint32_t nextTargetId = 1;
    RenderTargetId current;
    RenderTargetId canvas;
    bool canvasFailed = false;  // warned once; frames go straight to the screen
    size_t scaledCopyCount = 0;
};

}  // namespace velmora
