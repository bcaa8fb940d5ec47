#pragma once
// User-interface components on a canvas of 1920x1080 reference pixels.
//
// Objects under a Canvas are placed in reference pixels: the local position is the offset of
// the rectangle's centre from the parent's centre, y up; RectTransform gives the size.
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace velmora {

class Behaviour;

class Canvas : public ComponentOf<Canvas> {
  public:
    // Canvases sort among the world's sprites by layer and order.
    std::string sortingLayer = "Ui";
    int sortingOrder = 0;
    std::string TypeName() const override { return "Canvas"; }
};

class RectTransform : public ComponentOf<RectTransform> {
  public:
    Vec2 size{100, 100};
    // Where the element keeps to when the view is larger than the 1920x1080 frame: -1 the left
    // (bottom) edge, 1 the right (top) edge, 0 the centre, for x and y. An anchored element moves
    // with its edge of the view's safe area, its children with it.
    Vec2 anchor{0, 0};
    // Grows with the whole view (a dimming backdrop that must cover the bleed beyond the frame).
    bool stretch = false;
    std::string TypeName() const override { return "RectTransform"; }
};

// Shows an alpha change over real or game time without touching the image's own colour.
struct CrossFade {
    float from = 1, to = 1, duration = 0, elapsed = 0;
    bool realTime = true;
    bool active = false;
};

class Image : public ComponentOf<Image> {
  public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };
    std::string sprite;
    Color color;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // 0 left or bottom, 1 right or top
    bool raycastTarget = true;
    bool preserveAspect = false;
    // Pointer hits where the sprite's alpha is below this are ignored (0: the whole rectangle).
    float alphaHitTestMinimumThreshold = 0;

    float FillAmount() const { return fillAmount; }
    // Clamped to 0..1, as the bar relies on.
    void SetFillAmount(float value) { fillAmount = value < 0 ? 0 : (value > 1 ? 1 : value); }
    // Fades the drawn alpha to target over duration seconds (real time when ignoreTimeScale).
    void CrossFadeAlpha(float target, float duration, bool ignoreTimeScale);
    float FadeAlpha() const { return fadeAlpha; }
    void AdvanceFade(float gameDelta, float realDelta);
    std::string TypeName() const override { return "Image"; }

  private:
    float fillAmount = 1;
    float fadeAlpha = 1;
    CrossFade fade;
};

class Text : public ComponentOf<Text> {
  public:
    enum class Align { Left, Center, Right };
    // The name of its words in the string tables (platform/core/words.h); text is what that key
    // reads in the language in use, or what code put there.
    std::string key;
    std::string text;
    float fontSize = 48;
    Color color{0.2f, 0.15f, 0.3f, 1};
    Align alignment = Align::Center;
    std::string TypeName() const override { return "Text"; }
};

// The argument a bound handler is called with: none, an int, a float or a string.
using MethodArg = std::variant<std::monostate, int, float, std::string>;

struct ButtonBinding {
    Ref<Behaviour> target;
    std::string method;
    MethodArg arg;
};

class Button : public ComponentOf<Button> {
  public:
    bool interactable = true;
    // Handlers bound in the scene file, called by name through the reflection registry.
    std::vector<ButtonBinding> bindings;

    // Listeners added by code; they are called after the bindings.
    void AddListener(std::function<void()> fn) { listeners.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners.clear(); }
    // Something that must agree before a click acts (a grown-up's gate): it is handed the
    // click's action and runs it once it agrees, or never. Empty: clicks act at once.
    using ClickGuard = std::function<void(std::function<void()> act)>;
    void SetClickGuard(ClickGuard guard) { clickGuard = std::move(guard); }
    bool Guarded() const { return static_cast<bool>(clickGuard); }
    // A press and a release over this interactable button.
    void Click();
    std::string TypeName() const override { return "Button"; }

  private:
    // The bindings, then the listeners.
    void Act();
    std::vector<std::function<void()>> listeners;
    ClickGuard clickGuard;
};

}  // namespace velmora
