// The care levels' real scene files at the screens players have: no button of the canvas lies
// over a tool where it rests or along its way to the feet, so a press meant for the tool never
// opens a page or leaves the level instead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/content_loader.h"
#include "platform/core/engine.h"
#include "platform/core/frame_driver.h"
#include "platform/core/ui.h"
#include "platform/core/ui_layout.h"

namespace velmora::testing {
namespace {

struct ScreenSize {
    const char* name;
    int width, height;
};

const ScreenSize SCREENS[] = {
    {"16:9", 1920, 1080}, {"19.5:9", 2340, 1080}, {"16:10", 1280, 800}, {"4:3", 1600, 1200}};

// What the child drags: the tools, and the fish food that goes to the tank by the feet.
bool IsTool(const GameObject& o) {
    for (const auto& c : o.Components())
        if (c->TypeName().rfind("MoveTool", 0) == 0 || c->TypeName() == "FishScript") return true;
    return false;
}

// A button the level can show: itself perhaps hidden for now, but not inside a closed dialog.
bool CanShow(const GameObject& o) {
    for (const GameObject* p = o.Parent(); p; p = p->Parent())
        if (!p->ActiveSelf()) return false;
    return true;
}

// Where the tool's picture passes on a straight way from its place to the middle of the feet.
std::vector<Rect> ToolPath(const Camera& camera, const GameObject& tool, const GameObject& feet) {
    Rect at = ScreenRect(camera, tool);
    Vec2 from = ScreenCentre(camera, tool), to = ScreenCentre(camera, feet);
    std::vector<Rect> path;
    constexpr int STEPS = 24;
    for (int i = 0; i <= STEPS; ++i) {
        float t = static_cast<float>(i) / STEPS;
        path.push_back({at.x + (to.x - from.x) * t, at.y + (to.y - from.y) * t, at.w, at.h});
    }
    return path;
}

struct Level {
    Engine engine;
    FrameDriver driver{engine};

    explicit Level(const ScreenSize& screen) {
        engine.MainCamera().SetScreenSize(screen.width, screen.height);
        ContentSetup setup = LoadContent(std::string(VELMORA_SOURCE_DIR) + "/content", engine);
        EXPECT_TRUE(setup.installed);
    }
    std::vector<GameObject*> All(bool (*keep)(const GameObject&)) {
        std::vector<GameObject*> found;
        for (auto& root : engine.ActiveScene().Roots())
            root->Visit([&](GameObject& o) {
                if (keep(o)) found.push_back(&o);
            });
        return found;
    }
};

TEST(ScreenLayout, NoButtonLiesOverAToolOrItsWayToTheFeetInAnyCareLevel) {
    for (int level = 1; level <= 7; ++level) {
        for (const ScreenSize& screen : SCREENS) {
            Level w(screen);
            w.engine.Scenes().LoadScene(level + 2);  // the levels follow the shell's three scenes
            w.driver.Frames(2);
            std::string where = w.engine.ActiveScene().Name() + " at " + screen.name;
            const Camera& camera = w.engine.MainCamera();
            std::vector<GameObject*> feetFound =
                w.All([](const GameObject& o) { return o.Path() == "Care/Feet"; });
            EXPECT_FALSE(feetFound.empty()) << where;
            if (feetFound.empty()) continue;
            GameObject* feet = feetFound[0];
            std::vector<GameObject*> tools = w.All(IsTool);
            EXPECT_FALSE(tools.empty()) << where;
            auto isButton = [](const GameObject& o) {
                return o.GetComponent<Button>() && CanShow(o) && CanvasOf(o);
            };
            for (GameObject* button : w.All(isButton)) {
                Rect b = ScreenRect(camera, *button);
                for (GameObject* tool : tools) {
                    bool covered = false;
                    for (const Rect& r : ToolPath(camera, *tool, *feet)) covered |= b.Overlaps(r);
                    EXPECT_FALSE(covered) << where << ": " << button->Path() << " lies over "
                                          << tool->Path() << " or its way to the feet";
                }
            }
        }
    }
}

// A plain colour laid over the whole frame (a dialog's dim, a fade) must cover the whole view on
// every screen, or the bleed beyond the frame shows undimmed and can still be pressed.
TEST(ScreenLayout, EveryFullFrameDimCoversTheWholeViewInEveryScene) {
    const ScreenSize frame = SCREENS[0];
    for (int scene = 0; scene < 12; ++scene) {
        Level atFrame(frame);
        atFrame.engine.Scenes().LoadScene(scene);
        atFrame.driver.Frames(1);
        std::vector<std::string> dims;
        for (GameObject* o : atFrame.All([](const GameObject& o) {
                 auto* image = o.GetComponent<Image>();
                 return image && image->sprite.empty() && CanvasOf(o);
             })) {
            Rect r = ScreenRect(atFrame.engine.MainCamera(), *o);
            if (r.x <= 0 && r.y <= 0 && r.w >= frame.width && r.h >= frame.height)
                dims.push_back(o->Path());
        }
        for (const ScreenSize& screen : SCREENS) {
            Level w(screen);
            w.engine.Scenes().LoadScene(scene);
            w.driver.Frames(1);
            for (const std::string& path : dims)
                for (GameObject* o : w.All(
                         [](const GameObject& o) { return o.GetComponent<Image>() != nullptr; })) {
                    if (o->Path() != path) continue;
                    Rect r = ScreenRect(w.engine.MainCamera(), *o);
                    EXPECT_TRUE(r.x <= 0.5f && r.y <= 0.5f && r.x + r.w >= screen.width - 0.5f &&
                                r.y + r.h >= screen.height - 0.5f)
                        << w.engine.ActiveScene().Name() << " at " << screen.name << ": " << path
                        << " leaves part of the view uncovered";
                }
        }
    }
}

}  // namespace
}  // namespace velmora::testing
