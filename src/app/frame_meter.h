#pragma once
// Times every frame of the engine on the main thread: the F3 overlay reads the last frame, and
// with --frame-log each frame becomes one JSON line (docs/render.md, "The frame log"):
// {"frame", "scene", "update_ms", "render_ms", "present_ms", "total_ms", "loading"}.
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/frame_timing.h"

namespace velmora {

class Engine;

struct FrameRecord {
    long frame = 0;
    std::string scene;
    double updateMs = 0;
    double renderMs = 0;   // drawing, without presenting
    double presentMs = 0;  // handing the picture to the screen
    double totalMs = 0;    // main-thread work; a wait for vsync is not counted
    bool loading = false;  // the frame switched scenes, or created the scene switched to
};

class FrameMeter {
  public:
    // presentWaits: presenting waits for vsync, so its time is left out of total_ms.
    FrameMeter(Engine& engine, bool presentWaits);
    ~FrameMeter();
    FrameMeter(const FrameMeter&) = delete;
    // Writes every later frame to file; an error message naming the file, empty on success.
    std::string OpenLog(const std::string& file);
    // Writes out and closes the log; an error message naming the file when not all of it was
    // written (a full disk), empty otherwise or when no log is open.
    std::string CloseLog();
    // The front end says how long presenting took within the current frame's drawing.
    void AddPresent(double ms) { presentMs += ms; }
    // Time within the frame's drawing that stood for the wait between two frames of a window
    // (a headless run's held frame, giving the jobs a frame's time): in no figure of the frame.
    void AddIdle(double ms) { idleMs += ms; }
    const FrameRecord& Last() const { return last; }

  private:
    void Record(const FrameTiming& timing);

    Engine& engine;
    bool presentWaits;
    double presentMs = 0;
    double idleMs = 0;
    bool previousSwitched = false;
    FrameRecord last;
    std::ofstream log;
    std::string logFile;
};

// A meter writing to file, or null when file is empty or cannot be written (error says which).
std::unique_ptr<FrameMeter> OpenFrameLog(Engine& engine, const std::string& file,
                                         std::string& error);

// One line of the log, without its line end.
std::string FrameLogLine(const FrameRecord& record);

}  // namespace velmora
