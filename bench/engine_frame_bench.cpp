// One frame of a busy synthetic scene: 500 objects, 100 colliders moving through each other,
// 200 running routines. The goal is well under a millisecond (a sixteenth of a 60 fps frame).
#include <benchmark/benchmark.h>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/frame_driver.h"
#include "platform/core/physics.h"

namespace velmora {
namespace {

// Carries the collision load. Its x comes from phase and the row's y alone, so the column set by
// BuildScene is lost at the first Update and the twenty colliders of a row gather at one x.
class Wanderer : public Behaviour {
  public:
    std::string TypeName() const override { return "Wanderer"; }
    std::shared_ptr<Component> Clone() const override { return std::make_shared<Wanderer>(*this); }
    float phase = 0;
    void Update() override {
        phase += Time().deltaTime;
        Vec3 p = gameObject()->LocalPosition();
        // y shifts the sine, so rows slide past each other: at phase 5 the row at -5 is at x 0 and
        // the row at -4.6 near 1.56.
        p.x = 4 * std::sin(phase + p.y);
        gameObject()->SetLocalPosition(p);
    }
    void OnTriggerStay(Collider2D&) override { ++contacts; }
    int contacts = 0;
};

class Ticker : public Behaviour {
  public:
    std::string TypeName() const override { return "Ticker"; }
    std::shared_ptr<Component> Clone() const override { return std::make_shared<Ticker>(*this); }
    void Start() override { StartRoutine(Tick()); }
    Routine Tick() {
        for (;;) {
            // Suspending here gives control back to the engine; without it the endless loop would
            // never return.
            co_await WaitForEndOfFrame{};
            ++ticks;
        }
    }
    long ticks = 0;
};

void BuildScene(Scene& s) {
    for (int i = 0; i < 500; ++i) {
        GameObject* o = s.CreateObject("object" + std::to_string(i));
        // i / 20 divides as integers before the cast, which gives whole rows: object 45 lands at x
        // -5, y -4.2.
        o->SetLocalPosition(
            {static_cast<float>(i % 20) - 10, static_cast<float>(i / 20) * 0.4f - 5, 0});
        if (i < 100) {
            o->AddComponent<BoxCollider2D>()->size = {0.6f, 0.6f};
            o->AddComponent<Wanderer>();
        } else if (i < 300) {
            o->AddComponent<Ticker>();
        }
    }
}

void BM_EngineFrame(benchmark::State& state) {
    Engine engine;
    engine.Scenes().SetSceneList(
        {{"Bench", [](Scene& s) { return BuildScene(s), std::string(); }}});
    engine.Scenes().LoadScene(0);
    FrameDriver driver(engine);
    // Loading the scene and starting its components must not fall into the timed loop.
    driver.Frames(3);
    for (auto _ : state) engine.RunFrame(FrameDriver::FRAME_SECONDS);
    // Tick never finishes, so the routines started by the 200 tickers still count after the
    // timing.
    state.counters["routines"] = static_cast<double>(engine.Routines().RunningCount());
    state.counters["contacts"] = static_cast<double>(engine.Physics().ContactCount());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmora
