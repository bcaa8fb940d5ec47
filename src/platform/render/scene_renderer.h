#pragma once
// Draws the live scene through a Renderer. World sprites and canvases are sorted by sorting
// layer, then order, then hierarchy order (so with the default layers every canvas comes after
// the world); a canvas draws its images and texts in hierarchy order. The main camera is
// orthographic, 100 pixels per world unit at the reference resolution, and the camera's view is
// fitted into the target, with black bars beyond 2.4:1 or 4:3 that nothing draws over.
//
// A frame is prepared (the list of what to draw, and its fingerprint) before it is drawn, so a
// window can leave the screen as it is when the fingerprint has not changed, and redraw only
// what changed when it has.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/damage_region.h"
#include "platform/render/draw_item.h"
#include "platform/render/render_types.h"
#include "platform/render/renderer.h"
#include "platform/render/steady_sizes.h"

namespace velmora {

class Engine;
class GameObject;
class Scene;
struct DrawGroup;

class SceneRenderer {
  public:
    // The renderer must outlive this object.
    explicit SceneRenderer(Renderer& renderer) : renderer(renderer) {}

    // The colour of the view behind every sprite (the bars stay black).
    void SetBackground(Rgba colour) { background = colour; }

    // Prepares and draws one frame of the engine's live objects onto the renderer's current
    // target, whose size should be the camera's screen size; with includeUi false only the
    // world is drawn.
    void Render(Engine& engine, bool includeUi = true);
    // Lists what the frame would draw; the fingerprint of the list (equal lists, equal prints).
    uint64_t Prepare(Engine& engine, bool includeUi = true);
    // Draws the prepared list whole.
    void Draw();
    // Draws the prepared list over the last frame Draw or DrawChanges drew on the same target,
    // redrawing only where the two lists differ (every item added, removed or changed damages
    // its old and new pixels, and everything over the damage is drawn again, in order, clipped
    // to it). The whole list is drawn when nothing is known of the target's pixels, when the
    // view or its colour changed, or when the damage covers most of the view.
    void DrawChanges();
    // Whether every picture of the prepared list can be drawn now without waiting for a job
    // still making its raster (never blocks; see frame_hold.h).
    bool ArtReady() const;
    // Starts rasterising, on background jobs, the art a scene just built will draw in its
    // first frame (see SvgCache::Prefetch); the scene need not be live yet. alsoNextScenes
    // adds the art of the scenes a direct load from it reaches (SceneManager::LeadsFrom).
    void PrefetchArt(Engine& engine, const Scene& scene, bool alsoNextScenes = false);

    // Lets the engine's user interface ignore presses on transparent parts of images (their
    // alpha hit-test threshold), reading the pictures this renderer draws.
    void ServeAlphaHitTests(Engine& engine);

    // Whether the last Draw or DrawChanges drew the whole list (for tests and the frame log).
    bool LastDrawnWhole() const { return drawnWhole; }
    // How many sprites, images and texts the last Render drew (for tests and the state dump).
    int LastDrawCount() const { return int(items.size()); }

  private:
    using Item = velmora::DrawItem;

    void ListArt(Engine& engine, const Scene& scene);  // adds what the scene draws to items
    void AddGroups(Engine& engine, const std::vector<DrawGroup>& groups);
    void AddWorldSprite(Engine& engine, GameObject& object);
    void AddParticles(Engine& engine, GameObject& object);
    void AddCanvas(Engine& engine, GameObject& canvas);
    void AddUiElement(Engine& engine, GameObject& object);
    void DrawOne(const Item& item);
    uint64_t Fingerprint() const;
    // Where an item lies, a pixel wider on each side and inside the view: its whole rectangle,
    // and the part of it that its visible pixels may change.
    struct Place {
        PixelBox whole;
        PixelBox ink;
        PixelBox replaced;  // what the item draws over whatever lay below (most items: none)
    };
    std::vector<Place> PlacesOfItems();
    DamageRegion Damage(const std::vector<Place>& places);
    void RememberDrawn(const std::vector<Place>& places);

    Renderer& renderer;
    Rgba background{0, 0, 0, 1};
    PixelRect viewport;
    std::vector<Item> items;
    SteadySizes steadySizes;
    bool listingEverything = false;  // inactive objects too: a scene's art is being prefetched

    // What the target holds: the last list drawn on it, the pixels each item changed, the view.
    struct Drawn {
        std::vector<Item> items;
        std::vector<PixelBox> inks;
        PixelRect viewport;
        Rgba background;
        RenderTargetId target;
        int width = 0;
        int height = 0;
        int fontGeneration = 0;
    };
    std::optional<Drawn> drawn;
    bool drawnWhole = true;
};

}  // namespace velmora
