#pragma once
// Draws the live scene through a Renderer. World sprites and canvases are sorted by sorting
// layer, then order, then hierarchy order (so with the default layers every canvas comes after
// the world); a canvas draws its images and texts in hierarchy order. The main camera is
// orthographic, 100 pixels per world unit at the reference resolution, and the camera's view is
// fitted into the target, with black bars beyond 21:9 or 4:3 that nothing draws over.
//
// A frame is prepared (the list of what to draw, and its fingerprint) before it is drawn, so a
// window can leave the screen as it is when the fingerprint has not changed.
#include <cstdint>
#include <string>
#include <vector>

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
    // Draws the prepared list.
    void Draw();
    // Starts rasterising, on background jobs, the art a scene just built will draw in its
    // first frame (see SvgCache::Prefetch); the scene need not be live yet. alsoNextScenes
    // adds the art of the scenes a direct load from it reaches (SceneManager::LeadsFrom).
    void PrefetchArt(Engine& engine, const Scene& scene, bool alsoNextScenes = false);

    // Lets the engine's user interface ignore presses on transparent parts of images (their
    // alpha hit-test threshold), reading the pictures this renderer draws.
    void ServeAlphaHitTests(Engine& engine);

    // How many sprites, images and texts the last Render drew (for tests and the state dump).
    int LastDrawCount() const { return int(items.size()); }

  private:
    struct Item {
        enum class Kind { Sprite, Filled, Rect, Text } kind;
        std::string what;  // the sprite's path or the text
        PixelRect rect;
        Rgba tint;
        bool flipX = false;
        RasterFit fit = RasterFit::Stepped;
        float fillAmount = 1;
        FillMethod method = FillMethod::Horizontal;
        FillOrigin origin = FillOrigin::Left;
        TextStyle style;
    };

    void ListArt(Engine& engine, const Scene& scene);  // adds what the scene draws to items
    void AddGroups(Engine& engine, const std::vector<DrawGroup>& groups);
    void AddWorldSprite(Engine& engine, GameObject& object);
    void AddParticles(Engine& engine, GameObject& object);
    void AddCanvas(Engine& engine, GameObject& canvas);
    void AddUiElement(Engine& engine, GameObject& object);
    void DrawItem(const Item& item);
    uint64_t Fingerprint() const;

    Renderer& renderer;
    Rgba background{0, 0, 0, 1};
    PixelRect viewport;
    std::vector<Item> items;
    SteadySizes steadySizes;
    bool listingEverything = false;  // inactive objects too: a scene's art is being prefetched
};

}  // namespace velmora
