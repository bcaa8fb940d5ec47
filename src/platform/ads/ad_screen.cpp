#include "platform/ads/ad_screen.h"

#include "platform/core/engine.h"
#include "platform/core/ui.h"

namespace velmora {
namespace {

constexpr float SCREEN_W = 1920, SCREEN_H = 1080;
// A smart banner on a landscape phone is 32 dp high: about 96 px of the 1080 reference.
constexpr float BANNER_H = 96;
const Color AD_BACKGROUND{0.16f, 0.12f, 0.32f, 1};
const Color BANNER_BACKGROUND{1.0f, 0.93f, 0.62f, 1};
const Color CLOSE_BACKGROUND{0.95f, 0.35f, 0.45f, 1};
const Color LIGHT_TEXT{1, 1, 1, 1};
const Color DARK_TEXT{0.25f, 0.18f, 0.35f, 1};

// Anchors that keep the banner on the view's bottom edge and the close button in its corner.
constexpr Vec2 BOTTOM{0, -1}, TOP_RIGHT{1, 1};

GameObject* Child(GameObject& parent, const std::string& name, Vec2 position, Vec2 size,
                  Vec2 anchor = {0, 0}) {
    GameObject* o = parent.GetEngine().ActiveScene().CreateObject(name, &parent);
    o->SetLocalPosition({position.x, position.y, 0});
    auto* rect = o->AddComponent<RectTransform>();
    rect->size = size;
    rect->anchor = anchor;
    return o;
}

Image* Panel(GameObject& o, Color colour) {
    auto* image = o.AddComponent<Image>();
    image->color = colour;
    return image;
}

Text* Label(GameObject& o, const std::string& text, float fontSize, Color colour) {
    auto* label = o.AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = colour;
    return label;
}

}  // namespace

void AdScreen::Attach(GameObject& host) {
    if (root) return;
    GameObject* canvas = Child(host, "AdScreen", {0, 0}, {SCREEN_W, SCREEN_H});
    auto* c = canvas->AddComponent<Canvas>();
    c->sortingLayer = SORTING_LAYER;
    c->sortingOrder = SORTING_ORDER;
    root = canvas;
    BuildBanner(*canvas);
    BuildFullScreen(*canvas);
    input = &host.GetEngine().GetInput();
    input->SetBackKeyTaker(this, [this] { return TakeBackKey(); });
}

AdScreen::~AdScreen() {
    // A screen that goes before its engine leaves no taker behind; with the engine already
    // gone (root no longer live) there is nothing to tell.
    if (input && root) input->SetBackKeyTaker(this, nullptr);
}

void AdScreen::BuildBanner(GameObject& canvas) {
    GameObject* b =
        Child(canvas, "TestBanner", {0, -(SCREEN_H - BANNER_H) / 2}, {SCREEN_W, BANNER_H}, BOTTOM);
    Panel(*b, BANNER_BACKGROUND);
    Label(*Child(*b, "Label", {0, 0}, {SCREEN_W, BANNER_H}), "", 36, DARK_TEXT);
    b->SetActive(false);
    banner = b;
}

void AdScreen::BuildFullScreen(GameObject& canvas) {
    GameObject* f = Child(canvas, "TestInterstitial", {0, 0}, {SCREEN_W, SCREEN_H});
    f->GetComponent<RectTransform>()->stretch = true;  // a full-screen page covers the whole view
    Panel(*f, AD_BACKGROUND);  // catches every press, so the game underneath is not played
    Label(*Child(*f, "Title", {0, 300}, {1600, 120}), "", 80, LIGHT_TEXT);
    Label(*Child(*f, "Detail", {0, 190}, {1600, 80}), "", 40, LIGHT_TEXT);
    GameObject* picture = Child(*f, "Picture", {0, -80}, {384, 384});
    Panel(*picture, Color::White(1))->preserveAspect = true;
    GameObject* close = Child(*f, "Close", {800, 430}, {220, 110}, TOP_RIGHT);
    Panel(*close, CLOSE_BACKGROUND);
    Label(*Child(*close, "Label", {0, 0}, {220, 110}), "Close", 48, LIGHT_TEXT);
    close->AddComponent<Button>()->AddListener([this] {
        if (closeAction) closeAction();
    });
    f->SetActive(false);
    fullScreen = f;
}

int AdScreen::ShowFullScreen(const std::string& title, const std::string& detail,
                             const std::string& picture, std::function<void()> onClose) {
    closeAction = std::move(onClose);
    ++showings;
    GameObject* f = fullScreen.Get();
    if (!f) return showings;
    f->FindChild("Title")->GetComponent<Text>()->text = title;
    f->FindChild("Detail")->GetComponent<Text>()->text = detail;
    GameObject* p = f->FindChild("Picture");
    p->GetComponent<Image>()->sprite = picture;
    p->SetActive(!picture.empty());
    f->SetActive(true);
    return showings;
}

void AdScreen::CloseFullScreen() {
    closeAction = nullptr;
    if (GameObject* f = fullScreen.Get()) f->SetActive(false);
}

void AdScreen::CloseFullScreen(int showing) {
    if (showing == showings) CloseFullScreen();
}

bool AdScreen::FullScreenShown() const {
    GameObject* f = fullScreen.Get();
    return f && f->ActiveSelf();
}

bool AdScreen::TakeBackKey() {
    if (!FullScreenShown()) return false;
    if (closeAction) closeAction();
    return true;
}

void AdScreen::SetBanner(bool visible, const std::string& label) {
    GameObject* b = banner.Get();
    if (!b) return;
    b->FindChild("Label")->GetComponent<Text>()->text = label;
    b->SetActive(visible);
}

bool AdScreen::BannerShown() const {
    GameObject* b = banner.Get();
    return b && b->ActiveSelf();
}

}  // namespace velmora
