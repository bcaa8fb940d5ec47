#pragma once
// Draws the live scene through a Renderer. World sprites and canvases are sorted by sorting
// layer, then order, then hierarchy order (so with the default layers every canvas comes after
// the world); a canvas draws its images and texts in hierarchy order. The main camera is
// orthographic, 100 pixels per world unit at the reference resolution, and the camera's view is
// fitted into the target, with black bars beyond 21:9 or 4:3 that nothing draws over.
#include "platform/render/render_types.h"
#include "platform/render/renderer.h"

namespace velmora {

class Engine;
class GameObject;

class SceneRenderer {
  public:
    // The renderer must outlive this object.
    explicit SceneRenderer(Renderer& renderer) : renderer(renderer) {}

    // The colour of the view behind every sprite (the bars stay black).
    void SetBackground(Rgba colour) { background = colour; }

    // Draws one frame of the engine's live objects onto the renderer's current target, whose
    // size should be the camera's screen size; with includeUi false only the world is drawn.
    void Render(Engine& engine, bool includeUi = true);

    // Lets the engine's user interface ignore presses on transparent parts of images (their
    // alpha hit-test threshold), reading the pictures this renderer draws.
    void ServeAlphaHitTests(Engine& engine);

    // How many sprites, images and texts the last Render drew (for tests and the state dump).
    int LastDrawCount() const { return drawCount; }

  private:
    void DrawWorldSprite(Engine& engine, GameObject& object);
    void DrawParticles(Engine& engine, GameObject& object);
    void DrawCanvas(Engine& engine, GameObject& canvas);
    void DrawUiElement(Engine& engine, GameObject& object);

    Renderer& renderer;
    Rgba background{0, 0, 0, 1};
    int drawCount = 0;
};

}  // namespace velmora
