// Every control and every offered tool of the shipped game is pressable over at least a finger's
// size (48 pixels each way, about 9 mm on a phone) on a phone held sideways (844x390) and on a
// small tablet (1024x768): the menus, the level selection, each level's controls, tools and
// dialog, the decoration panel's items, the preview's and the gallery's buttons, the grown-up's
// gate.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/physics.h"
#include "platform/core/ui.h"
#include "platform/core/ui_input.h"
#include "support/shipped_game.h"

namespace velmora::testing {
namespace {

constexpr float FINGER = 48;

bool Moves(const GameObject& o) {
    for (auto& c : o.Components()) {
        const std::string type = c->TypeName();
        if (type == "MoveTool" || type == "MoveToolEssentialOils" || type == "ToolGrip")
            return true;
    }
    return false;
}

// The controls and tools on the screen now that are pressed on less than a finger's size.
std::string TooSmall(ShippedGame& game) {
    Engine& engine = game.GetEngine();
    std::string small;
    engine.VisitLive([&](GameObject& o) {
        auto* button = o.GetComponent<Button>();
        auto* image = o.GetComponent<Image>();
        if (button && button->interactable && image && image->raycastTarget) {
            const Rect r = engine.Ui().PressableRect(o);
            if (r.w < FINGER - 0.5f || r.h < FINGER - 0.5f)
                small += " " + o.Path() + " " + std::to_string(int(r.w)) + "x" +
                         std::to_string(int(r.h));
        }
        auto* box = o.GetComponent<BoxCollider2D>();
        if (box && box->Enabled() && Moves(o)) {
            const Rect b = engine.PressableBox(*box);
            const float ppu = engine.MainCamera().PixelsPerWorldUnit();
            if (b.w * ppu < FINGER - 0.5f || b.h * ppu < FINGER - 0.5f)
                small += " " + o.Path() + " " + std::to_string(int(b.w * ppu)) + "x" +
                         std::to_string(int(b.h * ppu));
        }
    });
    return small;
}

struct Screen {
    const char* what;
    int level;           // 0: a menu scene opened by name
    const char* scene;   // for level 0
    const char* script;  // played before measuring
};
const Screen SCREENS[] = {
    {"start menu", 0, "StartScene", "wait 1\nclick @UiStart.OnMenuPress\nwait 0.8\n"},
    {"level selection", 0, "ChooseLevelScene", "wait 1\n"},
    {"gallery", 0, "GaleryScene", "wait 1\n"},
    {"preview", 0, "FootPreviewScene", "until Camera.active and Share.active timeout 5\n"},
    {"grown-up's gate", 0, "FootPreviewScene",
     "until Share.active timeout 5\nclick Share\nuntil ParentalGate/Panel.active timeout 1\n"},
    {"foot wash", 1, nullptr, "wait 7\n"},
    {"foot wash's quit dialog", 1, nullptr, "wait 7\nclick @UiLevels.OnQuitPress\n"},
    {"smelly foot", 2, nullptr, "wait 3\n"},
    {"pedicure", 3, nullptr, "wait 3\n"},
    {"fish spa", 4, nullptr, "wait 8\n"},
    {"essential oils", 5, nullptr, "wait 3\n"},
    {"massage", 6, nullptr, "wait 3\n"},
    {"decoration panel", 7, nullptr,
     "until RingIcon.active timeout 10\nclick RingIcon\nwait 0.8\n"},
};

TEST(PressSizesInPlay, EveryControlAndToolTakesAFingerOnAPhoneAndATablet) {
    struct Size {
        int width, height;
    };
    for (Size size : {Size{844, 390}, Size{1024, 768}})
        for (const Screen& s : SCREENS) {
            SCOPED_TRACE(std::string(s.what) + " at " + std::to_string(size.width) + "x" +
                         std::to_string(size.height));
            ShippedGame game(size.width, size.height);
            ASSERT_TRUE(s.level ? game.EnterLevel(s.level) : game.Open(s.scene)) << game.Errors();
            ASSERT_TRUE(game.Play(s.script)) << game.Errors();
            EXPECT_EQ(TooSmall(game), "");
        }
}

}  // namespace
}  // namespace velmora::testing
