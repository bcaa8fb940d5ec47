#include "app/autoplay.h"

#include <map>
#include <ostream>
#include <set>

#include "app/game_session.h"
#include "app/handler_name.h"
#include "app/selector.h"
#include "platform/core/behaviour.h"
#include "platform/core/frame_driver.h"
#include "platform/core/ui.h"

namespace velmora {
namespace {

constexpr float SECONDS_PER_SCENE = 3;

struct SceneSummary {
    int objects = 0;
    int active = 0;
    std::set<std::string> behaviours;
    std::vector<std::string> buttons;  // "Canvas/Menu/Play -> UiStart.PlayButtonPress"
};

SceneSummary Summarise(Engine& engine) {
    SceneSummary s;
    VisitAllObjects(engine, [&](GameObject& o) {
        ++s.objects;
        if (o.ActiveInHierarchy()) ++s.active;
        for (auto& c : o.Components())
            if (dynamic_cast<Behaviour*>(c.get())) s.behaviours.insert(c->TypeName());
        auto* button = o.GetComponent<Button>();
        if (!button || !o.ActiveInHierarchy()) return;
        std::string line = o.Path() + (button->interactable ? "" : " (not yet usable)") + " ->";
        for (const ButtonBinding& b : button->bindings) line += " " + HandlerNameWithArg(b);
        if (button->bindings.empty()) line += " (no handler bound in the scene)";
        s.buttons.push_back(line);
    });
    return s;
}

void Report(std::ostream& out, int index, const std::string& name, const SceneSummary& s) {
    out << "scene " << index << " " << name << ": " << s.objects << " objects (" << s.active
        << " active), " << s.behaviours.size() << " kinds of behaviour, " << s.buttons.size()
        << " buttons\n";
    for (const std::string& b : s.buttons) out << "    button " << b << "\n";
}

}  // namespace

int RunAutoplay(GameSession& session, std::ostream& out) {
    Engine& engine = session.GetEngine();
    std::string error = session.Start();
    if (!error.empty()) {
        out << "autoplay: the game cannot start: " << error << "\n";
        return 1;
    }
    out << "autoplay: the built-in player is not written yet; visiting every scene instead\n";
    FrameDriver driver(engine);
    int failed = 0;
    for (int i = 0; i < engine.Scenes().SceneCount(); ++i) {
        std::string name = engine.Scenes().NameOf(i);
        if (i > 0) {
            engine.Scenes().LoadScene(i);
            driver.Frames(1);
        }
        if (engine.Scenes().ActiveScene().name != name) {
            out << "scene " << i << " " << name << ": did not load (see the log above)\n";
            ++failed;
            continue;
        }
        driver.Seconds(SECONDS_PER_SCENE);
        if (engine.Scenes().ActiveScene().name != name)
            out << "scene " << i << " " << name << ": moved on by itself to "
                << engine.Scenes().ActiveScene().name << "\n";
        Report(out, i, name, Summarise(engine));
    }
    out << "autoplay: " << engine.Scenes().SceneCount() - failed << " of "
        << engine.Scenes().SceneCount() << " scenes loaded and ran " << SECONDS_PER_SCENE
        << " s each\n";
    return failed ? 1 : 0;
}

}  // namespace velmora
