// The start menu's real scene at the screens players have: each panel's text and cards stay
// inside its dotted border, and no panel's back button lies on the menu's exit button.
#include <gtest/gtest.h>

#include <string>

#include "platform/content/content_loader.h"
#include "platform/core/engine.h"
#include "platform/core/frame_driver.h"
#include "platform/core/ui_layout.h"

namespace velmora::testing {
namespace {

// The dotted border's inner edge in art/common/panel.svg (1000x700): 63 to 925 across, 63 to 613
// down.
constexpr float BORDER_LEFT = 0.063f, BORDER_RIGHT = 0.925f;
constexpr float BORDER_TOP = 0.09f, BORDER_BOTTOM = 0.876f;

struct StartMenu {
    Engine engine;
    FrameDriver driver{engine};

    StartMenu(int width, int height) {
        engine.MainCamera().SetScreenSize(width, height);
        ContentSetup setup = LoadContent(std::string(VELMORA_SOURCE_DIR) + "/content", engine);
        EXPECT_TRUE(setup.installed);
        engine.Scenes().LoadScene("StartScene");
        driver.Frames(2);
    }
    Rect At(const std::string& path) {
        Rect found;
        bool seen = false;
        for (auto& root : engine.ActiveScene().Roots())
            root->Visit([&](GameObject& o) {
                if (seen || o.Path() != path) return;
                found = ScreenRect(engine.MainCamera(), o);
                seen = true;
            });
        EXPECT_TRUE(seen) << "no object " << path;
        return found;
    }
};

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

Rect WithinBorder(Rect board) {
    return {board.x + board.w * BORDER_LEFT, board.y + board.h * BORDER_TOP,
            board.w * (BORDER_RIGHT - BORDER_LEFT), board.h * (BORDER_BOTTOM - BORDER_TOP)};
}

struct PanelCase {
    const char* panel;
    std::vector<const char*> contents;
};

const PanelCase PANELS[] = {
    {"Canvas/Info", {"Body"}},
    {"Canvas/HowToPlay", {"Step1", "Step2", "Step3"}},
    {"Canvas/Licenses", {"Body"}},
};

TEST(MenuLayout, PanelsKeepInsideTheirBorderAndTheirBackButtonOffTheExitButton) {
    for (auto [width, height] : {std::pair{1920, 1080}, {2340, 1080}, {1600, 1200}, {1280, 800}}) {
        StartMenu menu(width, height);
        Rect exit = menu.At("Canvas/Menu/ExitButton");
        for (const PanelCase& c : PANELS) {
            std::string panel = c.panel;
            SCOPED_TRACE(panel + " at " + std::to_string(width) + "x" + std::to_string(height));
            Rect border = WithinBorder(menu.At(panel + "/Board"));
            for (const char* part : c.contents)
                EXPECT_TRUE(Inside(menu.At(panel + "/" + part), border)) << part;
            EXPECT_FALSE(Overlap(menu.At(panel + "/Back"), exit));
        }
    }
}

}  // namespace
}  // namespace velmora::testing
