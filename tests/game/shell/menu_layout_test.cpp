// The start menu's real scene at the screens players have: each panel's text and cards stay
// inside its dotted border, no panel's back button lies on the menu's exit button, no panel lies
// over the side menu it was opened from, and the licences board cuts none of the menu's buttons
// round the edges.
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

Rect WithinBorder(Rect board) {
    return {board.x + board.w * BORDER_LEFT, board.y + board.h * BORDER_TOP,
            board.w * (BORDER_RIGHT - BORDER_LEFT), board.h * (BORDER_BOTTOM - BORDER_TOP)};
}

std::string Text(const Rect& r) {
    return std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " +
           std::to_string(int(r.w)) + "x" + std::to_string(int(r.h));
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
                EXPECT_TRUE(border.Contains(menu.At(panel + "/" + part))) << part;
            EXPECT_FALSE(menu.At(panel + "/Back").Overlaps(exit));
        }
    }
}

TEST(MenuLayout, PanelsLeaveTheSideMenusButtonsUncovered) {
    const char* const SIDE_MENU[] = {"Info", "HowToPlay", "Licences", "Privacy"};
    for (auto [width, height] : {std::pair{1920, 1080}, {2340, 1080}, {1600, 1200}, {1280, 800}}) {
        StartMenu menu(width, height);
        for (const PanelCase& c : PANELS) {
            std::string panel = c.panel;
            SCOPED_TRACE(panel + " at " + std::to_string(width) + "x" + std::to_string(height));
            const Rect board = menu.At(panel + "/Board");
            for (const char* button : SIDE_MENU)
                EXPECT_FALSE(board.Overlaps(menu.At(std::string("Canvas/Menu/MenuMenu/") + button)))
                    << button;
        }
    }
}

const char* EDGE_BUTTONS[] = {"Canvas/Menu/ExitButton",         "Canvas/Menu/MusicBtn",
                              "Canvas/Menu/SoundBtn",           "Canvas/Menu/MenuButton",
                              "Canvas/Menu/CrossPromo",         "Canvas/Menu/MenuMenu/Info",
                              "Canvas/Menu/MenuMenu/HowToPlay", "Canvas/Menu/MenuMenu/Licences",
                              "Canvas/Menu/MenuMenu/Privacy"};

// The licences panel opens over the menu, which stays: each of the menu's buttons round the edges
// is either under the board or clear of it, never cut by its edge.
TEST(MenuLayout, TheLicencesBoardCutsNoneOfTheMenusEdgeButtons) {
    for (auto [width, height] : {std::pair{1920, 1080}, {2340, 1080}, {1600, 1200}, {1280, 800}}) {
        StartMenu menu(width, height);
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Rect board = menu.At("Canvas/Licenses/Board");
        for (const char* name : EDGE_BUTTONS) {
            Rect button = menu.At(name);
            EXPECT_TRUE(!board.Overlaps(button) || board.Contains(button))
                << name << " at " << Text(button) << ", the board at " << Text(board);
        }
    }
}

}  // namespace
}  // namespace velmora::testing
