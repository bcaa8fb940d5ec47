/*
 * Builds a small scene in code and wraps an engine and a script runner around it, so tests can
 * check commands against known objects and numbers. LoadTinyScene registers the builder as scene 0
 * and runs two frames, and the fixture does this once when it is constructed. Clicks on the
 * buttons reach TestUi through bindings that hold a method name, and the registrations at the top
 * make those names and the readable fields known. The positions, the creation order and the two
 * frames are part of what the tests expect, so a change here shows up in their numbers.
 */
#include "support/tiny_scene.h"

#include "platform/core/physics.h"
#include "platform/core/sprite_renderer.h"
#include "platform/core/ui.h"

namespace velmora::testing {

VELMORA_BEHAVIOUR(TestUi, t) {
    t.Field("presses", &TestUi::presses);
    t.Field("Menu", &TestUi::Menu);
    t.Field("speed", &TestUi::speed);
    t.Method("Press", &TestUi::Press);
    t.Method("Pick", &TestUi::Pick);
}

VELMORA_BEHAVIOUR(DragFollow, t) { t.Field("moves", &DragFollow::moves); }

VELMORA_BEHAVIOUR(ContactCounter, t) {
    t.Field("steps", &ContactCounter::steps);
    t.Field("backFrames", &ContactCounter::backFrames);
}

// The offset is object minus pointer: Soap at (-5, 2) pressed at (-4.5, 2) keeps (-0.5, 0), so it
// does not jump to the pointer on the first drag.
void DragFollow::OnPointerDown() {
    Engine& e = GetEngine();
    Vec2 world = e.MainCamera().ScreenToWorld(e.GetInput().PointerPosition());
    Vec3 p = gameObject()->Position();
    offset = {p.x - world.x, p.y - world.y};
}

void DragFollow::OnPointerDrag() {
    Engine& e = GetEngine();
    Vec2 world = e.MainCamera().ScreenToWorld(e.GetInput().PointerPosition());
    gameObject()->SetPosition({world.x + offset.x, world.y + offset.y, 0});
    ++moves;
}

namespace {

GameObject* UiBox(Scene& s, const std::string& name, GameObject* parent, Vec3 position, Vec2 size) {
    GameObject* o = s.CreateObject(name, parent);
    o->SetLocalPosition(position);
    o->AddComponent<RectTransform>()->size = size;
    o->AddComponent<Image>();
    return o;
}

// The method string has to match a name registered with t.Method above; it is not checked here.
Button* BoundButton(GameObject* o, TestUi* target, const std::string& method, MethodArg arg = {}) {
    auto* b = o->AddComponent<Button>();
    b->bindings.push_back({Ref<Behaviour>(target), method, arg});
    return b;
}

std::string BuildTinyScene(Scene& s) {
    GameObject* extra = s.CreateObject("Extra");
    s.CreateObject("Play", extra)->SetActive(false);
    GameObject* controller = s.CreateObject("Controller");
    auto* ui = controller->AddComponent<TestUi>();
    GameObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* menu = s.CreateObject("Menu", canvas);
    ui->Menu = menu;
    BoundButton(UiBox(s, "Play", menu, {0, 100, 0}, {200, 80}), ui, "Press");
    BoundButton(UiBox(s, "Ring", menu, {-400, 0, 0}, {100, 100}), ui, "Pick", 2);
    BoundButton(UiBox(s, "Locked", menu, {400, 0, 0}, {100, 100}), ui, "Press")->interactable =
        false;
    GameObject* covered = UiBox(s, "Covered", menu, {0, -300, 0}, {100, 100});
    BoundButton(covered, ui, "Pick", 9);
    // Same centre as Covered, larger and created later, so it takes the pointer there and a click
    // on Covered is refused.
    UiBox(s, "Cover", menu, {0, -300, 0}, {300, 300});
    GameObject* hidden = s.CreateObject("Hidden", canvas);
    hidden->SetActive(false);
    GameObject* feet = s.CreateObject("Feet");
    feet->SetTag("Feet");
    feet->SetLocalPosition({0, -2, 0});
    feet->AddComponent<BoxCollider2D>()->size = {4, 2};
    feet->AddComponent<ContactCounter>();
    auto* sprite = feet->AddComponent<SpriteRenderer>();
    sprite->sprite = "art/feet/feet.svg";
    sprite->color = {1, 0.5f, 0.25f, 0.75f};
    GameObject* soap = s.CreateObject("Soap");
    soap->SetLocalPosition({-5, 2, 0});
    soap->AddComponent<BoxCollider2D>()->size = {1, 1};
    soap->AddComponent<DragFollow>();
    s.CreateObject("Tip", soap)->SetLocalPosition({0.5f, 0, 0});
    return {};
}

}  // namespace

void LoadTinyScene(Engine& engine) {
    engine.Scenes().SetSceneList({{"TinyScene", BuildTinyScene}});
    engine.Scenes().LoadScene(0);
    FrameDriver(engine).Frames(2);
}

RunnerFixture::RunnerFixture(bool keepGoing, RunnerHooks hooks)
    : runner(engine, std::move(hooks), out, err, keepGoing) {
    LoadTinyScene(engine);
}

// The runner lives on between calls, so scene state and the line count carry over from one script
// to the next.
int RunnerFixture::Run(const std::string& script) {
    std::istringstream in(script);
    return runner.Run(in);
}

TestUi& RunnerFixture::Ui() { return *engine.Find("Controller")->GetComponent<TestUi>(); }

}  // namespace velmora::testing
