#pragma once
// Network and plug-in events arrive on their own threads; the game's handlers run only on the
// main thread. A thread posts its event here and the engine drains the queue once a frame (a
// late system, installed by InstallDesktopAds), so a handler never races a behaviour.
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace velmora {

class MainThreadQueue {
  public:
    // The thread that constructs the queue is the main thread.
    MainThreadQueue() : mainThread(std::this_thread::get_id()) {}

    // Safe from any thread; the event runs at the next Drain().
    void Post(std::function<void()> event);
    // Main thread only: runs the events posted so far, oldest first. Events posted while it
    // runs wait for the next drain, so one event cannot keep the frame from ending.
    void Drain();
    bool OnMainThread() const { return std::this_thread::get_id() == mainThread; }
    size_t Pending() const;

  private:
    std::thread::id mainThread;
    mutable std::mutex mutex;
    std::vector<std::function<void()>> events;
};

}  // namespace velmora
