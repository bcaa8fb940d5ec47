#pragma once
// The desktop's stand-in for the advertising networks' servers. A load is answered after a short
// delay according to the fill plan; the answer is raised on the network's own thread and handed
// to the main thread through the queue, as a real network's callback would be.
//
// The network's clock is the engine's real time, advanced once a frame, so that a headless run
// at its fixed frame rate gets the same answers at the same frames however fast it runs.
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "platform/ads/fill_plan.h"
#include "platform/ads/main_thread_queue.h"

namespace velmora {

class SimulatedNetwork {
  public:
    // Seconds from a load to its answer, and from showing a full-screen advertisement to its
    // closing by itself where no one can press its close control (headless).
    static constexpr double LOAD_SECONDS = 0.5;
    static constexpr double AUTO_CLOSE_SECONDS = 3.0;

    explicit SimulatedNetwork(MainThreadQueue& queue);
    ~SimulatedNetwork();
    SimulatedNetwork(const SimulatedNetwork&) = delete;

    // Starts the load count of every network again at the plan's first step.
    void SetPlan(FillPlan plan);
    const FillPlan& Plan() const { return plan; }
    // Main thread, at each load: whether this load of the network fills.
    bool TakeFill(AdNetwork network);

    // Raises event on the network thread delaySeconds of network time from now; it runs on the
    // main thread at the drain that follows.
    void After(double delaySeconds, std::function<void()> event);
    // Main thread, once a frame: the clock moves to now; returns when every event due by then
    // has been handed to the queue.
    void AdvanceTo(double now);

  private:
    void Run();

    MainThreadQueue& queue;
    FillPlan plan;
    size_t loads[2] = {0, 0};

    mutable std::mutex mutex;
    std::condition_variable wake, done;
    std::multimap<double, std::function<void()>> due;
    double clock = 0;
    unsigned long asked = 0;   // rounds the main thread asked for
    unsigned long served = 0;  // rounds the network thread has handed over
    bool stopping = false;
    std::thread worker;
};

}  // namespace velmora
