// Every screen of the shipped game at every screen shape the view follows, read from the state
// dump's rectangles: no picture or button is drawn over a label or a title, no two buttons'
// rectangles overlap (a press on the edge of one would land on the other), and no outline of the
// background's art (a flower, a bulb) runs behind a label's words.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/sprite_renderer.h"
#include "platform/render/png_codec.h"
#include "support/shipped_game.h"

namespace velmora::testing {
namespace {

struct ScreenShape {
    const char* name;
    int width, height;
};
const ScreenShape SHAPES[] = {{"4:3", 1440, 1080},    {"16:10", 1728, 1080}, {"16:9", 1920, 1080},
                              {"19.5:9", 2340, 1080}, {"21:9", 2520, 1080},  {"2.4:1", 2592, 1080}};

// How to reach each screen from the splash.
struct Screen {
    const char* name;
    const char* scene;   // opened by name, or nullptr to stay on the splash
    const char* script;  // then played
};
const Screen SCREENS[] = {
    {"splash", nullptr, "until StartButton.active timeout 10\n"},
    {"start menu", "StartScene", ""},
    {"start menu, side menu open", "StartScene", "click @UiStart.OnMenuPress\nwait 0.8\n"},
    {"gallery", "GaleryScene", "wait 0.5\n"},
    {"level selection", "ChooseLevelScene", "wait 0.5\n"},
    {"foot wash", "FootWashScene", ""},
    {"smelly foot", "SmellyFootScene", ""},
    {"pedicure", "PedicureScene", ""},
    {"fish spa", "FishSpaScene", ""},
    {"essential oils", "EssentialOilsScene", ""},
    {"massage", "FootMassageScene", ""},
    {"decoration", "FootDecorationScene", ""},
    {"decoration, panel open", "FootDecorationScene",
     "until RingIcon.active timeout 10\nclick RingIcon\nwait 0.6\n"},
};

struct Box {
    float x, y, w, h;
};

struct Item {
    std::string path;
    Box rect;
    std::pair<int, int> canvas;  // the canvas's sorting layer and order: later ones draw over
    int order;                   // place in the dump: later ones on one canvas draw over
    bool label, picture, button;
    int outlinePixels = 0;  // a label's: pixels of the background's outline behind its words
};

// How deep two rectangles overlap, in pixels (0 when they do not): the smaller of the overlap's
// width and height, so rectangles that only touch count as apart.
float Overlap(const Box& a, const Box& b) {
    float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? std::min(w, h) : 0;
}

bool Under(const std::string& path, const std::string& root) {
    return path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
           path[root.size()] == '/';
}

std::string Describe(const Item& i) {
    return i.path + " [" + std::to_string(int(i.rect.x)) + ", " + std::to_string(int(i.rect.y)) +
           ", " + std::to_string(int(i.rect.w)) + ", " + std::to_string(int(i.rect.h)) + "]";
}

struct Dumped {
    std::string where;
    Box screen;
    std::vector<Item> items;
};

// What the screen shows, from its dump: labels (texts), pictures (user-interface images) and
// buttons, each seen and not see-through.
std::vector<Item> ReadItems(const nlohmann::json& dump, const std::vector<std::string>& layers) {
    std::map<std::string, std::pair<int, int>> canvases;
    std::vector<Item> items;
    int order = 0;
    for (const auto& o : dump["objects"]) {
        const std::string path = o["path"];
        if (o.contains("sorting") && !o.contains("sprite")) {
            auto layer = std::find(layers.begin(), layers.end(), o["sorting"]["layer"]);
            canvases[path] = {int(layer - layers.begin()), o["sorting"]["order"].get<int>()};
        }
        ++order;
        if (!o["activeInHierarchy"].get<bool>() || !o.contains("screenRect")) continue;
        if (o.contains("color") && o["color"][3].get<float>() < 0.05f) continue;
        const auto& r = o["screenRect"];
        Item item{path,
                  {r[0], r[1], r[2], r[3]},
                  {-1, 0},
                  order,
                  o.contains("text") && !o["text"].get<std::string>().empty(),
                  o.contains("image"),
                  o.contains("button")};
        if (!item.label && !item.picture && !item.button) continue;
        for (const auto& [canvas, key] : canvases)
            if (Under(path, canvas)) item.canvas = key;
        items.push_back(item);
    }
    return items;
}

// A file of this test run's own: the suite's processes run side by side.
std::filesystem::path ScratchFile(const std::string& extension) {
    return std::filesystem::temp_directory_path() /
           ("velmora-screen-labels-" + std::to_string(::getpid()) + extension);
}

// Where a label's words lie: the middle of its rectangle, as long as its letters (about half as
// wide as they are high) and the middle two thirds of its height.
Box Words(const Item& label, size_t letters) {
    const float height = label.rect.h * 2 / 3;
    const float width = std::min(label.rect.w, letters * label.rect.h * 0.45f);
    return {label.rect.x + (label.rect.w - width) / 2, label.rect.y + (label.rect.h - height) / 2,
            width, height};
}

bool IsOutline(const uint8_t* p) {  // the art's outline colour, #3B2A4A, give or take smoothing
    return std::abs(p[0] - 0x3B) + std::abs(p[1] - 0x2A) + std::abs(p[2] - 0x4A) < 60;
}

// The scene's background alone (every other object hidden), and for each of the scene's own
// labels the pixels of its outlines behind the label's words: a flower, a bulb or a hill's edge
// drawn where a child reads.
void CountOutlinesBehindLabels(ShippedGame& game, const nlohmann::json& dump,
                               std::vector<Item>& items) {
    GameObject* background = game.Find("Background");
    if (!background || !background->GetComponent<SpriteRenderer>()) return;
    std::vector<GameObject*> hidden;
    for (const auto& root : game.GetEngine().ActiveScene().Roots())
        if (root.get() != background && root->ActiveSelf()) hidden.push_back(root.get());
    for (GameObject* o : hidden) o->SetActive(false);
    const auto file = ScratchFile(".png");
    EXPECT_EQ(game.Screenshot(file.string()), "");
    for (GameObject* o : hidden) o->SetActive(true);
    const RgbaImage image = ReadPngFile(file.string()).image;
    ASSERT_FALSE(image.Empty());
    std::map<std::string, size_t> letters;
    for (const auto& o : dump["objects"])
        if (o.contains("text")) letters[o["path"]] = o["text"].get<std::string>().size();
    for (Item& item : items) {
        if (!item.label || item.path.rfind("Canvas/", 0) != 0) continue;
        const Box w = Words(item, letters[item.path]);
        for (int y = std::max(0, int(w.y)); y < std::min(image.height, int(w.y + w.h)); ++y)
            for (int x = std::max(0, int(w.x)); x < std::min(image.width, int(w.x + w.w)); ++x)
                item.outlinePixels += IsOutline(&image.pixels[(size_t(y) * image.width + x) * 4]);
    }
}

bool DrawnOver(const Item& top, const Item& below) {
    return top.canvas != below.canvas ? top.canvas > below.canvas : top.order > below.order;
}

bool Contains(const Box& outer, const Box& inner) {
    return outer.x <= inner.x + 0.5f && outer.y <= inner.y + 0.5f &&
           outer.x + outer.w >= inner.x + inner.w - 0.5f &&
           outer.y + outer.h >= inner.y + inner.h - 0.5f;
}

// A picture over the whole screen (the splash's next picture, a dialog's dim) hides what lies
// under it: those labels are not on show, and the picture covers no label in part.
bool Hidden(const Dumped& screen, const Item& label) {
    for (const Item& other : screen.items)
        if (other.picture && Contains(other.rect, screen.screen) && DrawnOver(other, label))
            return true;
    return false;
}

const std::vector<Dumped>& EveryScreen() {
    static std::vector<Dumped> dumps;
    if (!dumps.empty()) return dumps;
    const auto file = ScratchFile(".json");
    for (const ScreenShape& shape : SHAPES)
        for (const Screen& screen : SCREENS) {
            ShippedGame game(shape.width, shape.height);
            std::string where = std::string(screen.name) + " at " + shape.name;
            bool there = (!screen.scene || game.Open(screen.scene)) && game.Play(screen.script);
            EXPECT_TRUE(there) << where << ": " << game.Errors();
            EXPECT_TRUE(game.Play("dump " + file.string() + "\n")) << game.Errors();
            std::ifstream in(file);
            const nlohmann::json dump = nlohmann::json::parse(in);
            std::vector<Item> items = ReadItems(dump, game.GetEngine().SortingLayers());
            CountOutlinesBehindLabels(game, dump, items);
            dumps.push_back({where, {0, 0, float(shape.width), float(shape.height)}, items});
        }
    return dumps;
}

TEST(ScreenLabelsInPlay, NoPictureOrButtonIsDrawnOverALabelOnAnyScreen) {
    for (const Dumped& screen : EveryScreen())
        for (const Item& label : screen.items) {
            if (!label.label || Hidden(screen, label)) continue;
            for (const Item& other : screen.items) {
                if (&other == &label || !(other.picture || other.button)) continue;
                if (Under(other.path, label.path) || !DrawnOver(other, label) ||
                    Contains(other.rect, screen.screen))
                    continue;
                EXPECT_EQ(Overlap(other.rect, label.rect), 0)
                    << screen.where << ": " << Describe(other) << " is drawn over the label "
                    << Describe(label);
            }
        }
}

TEST(ScreenLabelsInPlay, NoOutlineOfTheBackgroundRunsBehindALabelsWords) {
    for (const Dumped& screen : EveryScreen())
        for (const Item& label : screen.items)
            EXPECT_EQ(label.outlinePixels, 0)
                << screen.where << ": the background's outlines cross the label "
                << Describe(label);
}

TEST(ScreenLabelsInPlay, NoTwoButtonsOverlapOnAnyScreen) {
    for (const Dumped& screen : EveryScreen())
        for (size_t i = 0; i < screen.items.size(); ++i)
            for (size_t j = i + 1; j < screen.items.size(); ++j) {
                const Item &a = screen.items[i], &b = screen.items[j];
                if (!a.button || !b.button || Under(b.path, a.path)) continue;
                EXPECT_EQ(Overlap(a.rect, b.rect), 0)
                    << screen.where << ": the buttons " << Describe(a) << " and " << Describe(b)
                    << " overlap";
            }
}

}  // namespace
}  // namespace velmora::testing
