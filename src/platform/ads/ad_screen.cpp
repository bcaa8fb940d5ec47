#include "platform/ads/ad_screen.h"

#include "platform/core/engine.h"
#include "platform/core/ui.h"

namespace velmora {
namespace {

constexpr float SCREEN_W = 1920, SCREEN_H = 1080;
// A smart banner on a landscape phone is 32 dp high: about 96 px of the 1080 reference.
constexpr float BANNER_H = 96;
const Color PAGE_BACKGROUND{1.0f, 0.79f, 0.87f, 1};  // the soft pink of the game's walls
const Color BANNER_BACKGROUND{1.0f, 0.93f, 0.62f, 1};
const Color DARK_TEXT{0.23f, 0.16f, 0.29f, 1};  // the art's outline colour
// The game's board and close button: the test pages stand in for the networks' own and should
// look at home in the game they cover.
const char* const BOARD_ART = "art/common/panel.svg";
const char* const CLOSE_ART = "art/common/btn_close.svg";
constexpr Vec2 BOARD_SIZE{1200, 840};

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

Image* Art(GameObject& o, const std::string& sprite) {
    auto* image = o.AddComponent<Image>();
    image->sprite = sprite;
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
    Panel(*f, PAGE_BACKGROUND);  // catches every press, so the game underneath is not played
    // The page is drawn as the game's own boards are: the board, dark words on it, and a round
    // close button in the view's corner.
    Art(*Child(*f, "Board", {0, 0}, BOARD_SIZE), BOARD_ART);
    Label(*Child(*f, "Title", {0, 300}, {1000, 110}), "", 80, DARK_TEXT);
    Label(*Child(*f, "Detail", {0, 200}, {1000, 70}), "", 40, DARK_TEXT);
    GameObject* picture = Child(*f, "Picture", {0, -90}, {384, 384});
    Panel(*picture, Color::White(1))->preserveAspect = true;
    GameObject* close = Child(*f, "Close", {835, 415}, {150, 150}, TOP_RIGHT);
    Art(*close, CLOSE_ART);
    close->AddComponent<Button>()->AddListener([this] {
        if (closeAction) closeAction();
    });
    f->SetActive(false);
    fullScreen = f;
}

int AdScreen::ShowFullScreen(const std::string& title, const std::string& detail,
                             const std::string& picture, std::function<void()> onClose) {
    closeAction = std::move(onClose);
    // Counted even when there is no page to draw, so callers get a distinct number either way.
    // Showing over an open page replaces its content and action and makes its number stale.
    ++showings;
    GameObject* f = fullScreen.Get();
    if (!f) return showings;
    f->FindChild("Title")->GetComponent<Text>()->text = title;
    f->FindChild("Detail")->GetComponent<Text>()->text = detail;
    GameObject* p = f->FindChild("Picture");
    p->GetComponent<Image>()->sprite = picture;
    // An empty path hides the picture object, which would otherwise stay as a plain white panel.
    p->SetActive(!picture.empty());
    f->SetActive(true);
    return showings;
}

// Drops the action without running it; closing from code therefore does not notify the page's
// owner.
void AdScreen::CloseFullScreen() {
    closeAction = nullptr;
    if (GameObject* f = fullScreen.Get()) f->SetActive(false);
}

void AdScreen::CloseFullScreen(int showing) {
    // If a timer was set for showing 3 and showing 4 is now up, the numbers differ and the newer
    // page stays.
    if (showing == showings) CloseFullScreen();
}

bool AdScreen::FullScreenShown() const {
    GameObject* f = fullScreen.Get();
    return f && f->ActiveSelf();
}

bool AdScreen::TakeBackKey() {
    if (!FullScreenShown()) return false;
    // The key is consumed even when the page has no action, so it cannot act on the game
    // underneath.
    if (closeAction) closeAction();
    return true;
}

void AdScreen::SetBanner(bool visible, const std::string& label) {
    // Without a built or living banner object the request is dropped, and BannerShown reports
    // false.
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
