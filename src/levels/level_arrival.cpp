/*
 * Shows a level's tools sliding in as sprite copies while the real ones are still hidden. The
 * constructor picks the tools, copies them and gives each copy a start time inside the wait. Moves
 * puts the copies off screen and returns their routines for the caller to start. Finish destroys
 * the copies, and a slide still running then ends by itself because it tests its picture after
 * each pause. The list of first tools outlives Finish, so the caller can still read it.
 */
#include "levels/level_arrival.h"

#include <algorithm>
#include <functional>

#include "platform/core/engine.h"
#include "platform/core/physics.h"
#include "platform/core/sprite_renderer.h"
#include "platform/core/ui.h"

namespace velmora {
namespace {

constexpr float SLIDE_SECONDS = 0.7f;
constexpr float FIRST_SLIDE_AT = 0.4f;
constexpr float OFF_SCREEN_MARGIN = 3;  // world units beyond the view's edge

bool InUserInterface(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->Parent())
        if (p->GetComponent<Canvas>()) return true;
    return false;
}

// The parts of a tool that show once its container is shown, itself first.
void VisitShown(GameObject& o, const std::function<void(GameObject&)>& visit) {
    // ActiveSelf is asked, not the state in the hierarchy, because the containers are still hidden
    // while their tools are visited. An inactive part leaves out everything below it.
    if (!o.ActiveSelf()) return;
    visit(o);
    for (size_t i = 0; GameObject* child = o.Child(i); ++i) VisitShown(*child, visit);
}

// A tool the child may take from the start: one of its moving parts has its trigger area on.
bool OfferedFirst(GameObject& tool) {
    bool offered = false;
    VisitShown(tool, [&offered](GameObject& part) {
        auto* box = part.GetComponent<BoxCollider2D>();
        if (!box || !box->Enabled()) return;
        for (auto& c : part.Components()) {
            const std::string type = c->TypeName();
            offered = offered || type == "MoveTool" || type == "MoveToolEssentialOils";
        }
    });
    return offered;
}

// Overshoots a little and settles: the cartoon "arrived" of a slide or a pop.
float EaseOutBack(float t) {
    // The curve starts at 1 - 2.4 + 1.4 = 0 and ends at exactly 1. Near t = 0.61 it peaks at about
    // 1.07, so a slide of 10 units runs about 0.7 past its goal.
    constexpr float c1 = 1.4f, c3 = c1 + 1;
    const float u = t - 1;
    return 1 + c3 * u * u * u + c1 * u * u;
}

float Progress(float t, float seconds) { return EaseOutBack(std::clamp(t / seconds, 0.0f, 1.0f)); }

Routine Slide(Ref<GameObject> picture, Vec3 from, Vec3 home, float startsAt) {
    if (startsAt > 0) co_await WaitForSeconds(startsAt);
    for (float t = 0; picture && t < SLIDE_SECONDS; t += picture->GetEngine().Time().deltaTime) {
        picture->SetPosition(from + (home - from) * Progress(t, SLIDE_SECONDS));
        co_await WaitForEndOfGameFrame{};
    }
    if (picture) picture->SetPosition(home);
}

}  // namespace

ToolArrival::ToolArrival(Engine& e, const std::vector<Ref<GameObject>>& firstObjects,
                         float waitSeconds)
    : engine(e), wait(waitSeconds) {
    std::vector<GameObject*> later, first;
    for (const Ref<GameObject>& ref : firstObjects) {
        GameObject* container = ref.Get();
        if (!container || container->ActiveSelf() || InUserInterface(*container)) continue;
        for (size_t i = 0; GameObject* tool = container->Child(i); ++i)
            if (tool->ActiveSelf()) (OfferedFirst(*tool) ? first : later).push_back(tool);
    }
    offeredFirst.assign(first.begin(), first.end());
    later.insert(later.end(), first.begin(), first.end());
    // The starts are spread so that the last of several slides ends with the wait. With a wait of
    // 6 and three tools they are 0.4, 2.85 and 5.3; with a wait of 1 both limits are 0.3 and the
    // tools slide together. A wait under 0.7 starts them at 0, and Finish cuts them short.
    const float lastStart = std::max(0.0f, wait - SLIDE_SECONDS);
    const float firstStart = std::min(FIRST_SLIDE_AT, lastStart);
    const float spacing =
        later.size() > 1 ? (lastStart - firstStart) / float(later.size() - 1) : 0.0f;
    for (size_t i = 0; i < later.size(); ++i)
        tools.push_back(
            {PictureOf(*later[i]), later[i]->Position(), firstStart + spacing * float(i)});
}

// Every sprite of the tool, drawn where and as the tool draws it, under one object beside the
// tools' container ("SoapArriving" beside "Tools"); no behaviour and no trigger area comes with it.
GameObject* ToolArrival::PictureOf(GameObject& tool) {
    GameObject* root = engine.ActiveScene().CreateObject(
        tool.Name() + "Arriving", tool.Parent() ? tool.Parent()->Parent() : nullptr);
    root->SetPosition(tool.Position());
    VisitShown(tool, [&](GameObject& part) {
        auto* sprite = part.GetComponent<SpriteRenderer>();
        if (!sprite) return;
        GameObject* copy = engine.ActiveScene().CreateObject(part.Name() + "Picture", root);
        copy->SetPosition(part.Position());
        // The copy hangs directly under the root, without the part's own parents, so it takes the
        // scale accumulated through them instead of the part's local one.
        copy->SetLocalScale(part.LossyScale());
        auto* drawn = copy->AddComponent<SpriteRenderer>();
        drawn->sprite = sprite->sprite;
        drawn->color = sprite->color;
        drawn->sortingLayer = sprite->sortingLayer;
        drawn->sortingOrder = sprite->sortingOrder;
        drawn->flipX = sprite->flipX;
        drawn->size = sprite->size;
    });
    return root;
}

std::vector<Routine> ToolArrival::Moves() {
    std::vector<Routine> moves;
    const Camera& camera = engine.MainCamera();
    const Rect view = camera.ViewRect();
    const float left = camera.ScreenToWorld({view.x, 0}).x - OFF_SCREEN_MARGIN;
    const float right = camera.ScreenToWorld({view.x + view.w, 0}).x + OFF_SCREEN_MARGIN;
    for (const Arriving& a : tools) {
        GameObject* picture = a.picture.Get();
        if (!picture) continue;
        // Both edges carry the same margin, so their midpoint is the view's centre. With edges at
        // -8 and 8, a tool at x = -2 comes in from -8.
        const Vec3 from{a.home.x < (left + right) / 2 ? left : right, a.home.y, a.home.z};
        // Placed at once, because Slide moves the picture only after its start delay and it would
        // otherwise wait in full view at home.
        picture->SetPosition(from);
        moves.push_back(Slide(a.picture, from, a.home, a.startsAt));
    }
    return moves;
}

void ToolArrival::Finish() {
    for (const Arriving& a : tools)
        if (GameObject* picture = a.picture.Get()) engine.Destroy(picture);
    tools.clear();
}

}  // namespace velmora
