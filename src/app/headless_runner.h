#pragma once
// Runs the game without a window at a fixed 60 frames per second of game time, as fast as the
// machine allows, driven by a script of commands (see docs/script.md). A failing line is
// reported as "script:LINE: message"; the run stops there unless it keeps going.
#include <functional>
#include <iosfwd>
#include <string>

#include "app/gestures.h"
#include "app/script.h"
#include "app/state_dump.h"

namespace velmora {

class Engine;

struct RunnerHooks {
    DumpProviders dump;
    // Draws the current frame into a PNG file; returns an error message, empty on success.
    std::function<std::string(const std::string& file)> screenshot;
    // Tells the advertising networks which of them fill a request ("all", "none", "admob",
    // "ironsource", ...); returns what was wrong with the fill, empty on success.
    std::function<std::string(const std::string& fill)> setAdFill;
    // The fill the run starts with (--ads), for the dump until the script sets another.
    std::string startingAdFill = "none";
};

class HeadlessRunner {
  public:
    // A script line is a command of a few words; longer lines are refused, not read on and on.
    static constexpr size_t MAX_LINE_BYTES = 16384;
    // --keep-going stops at this many failing lines: past it the input is not a script (such
    // as random bytes), and going on would only fill the disk with messages.
    static constexpr int MAX_FAILURES = 100;

    // out receives `dump -`, err the failures; both must outlive the runner.
    HeadlessRunner(Engine& engine, RunnerHooks hooks, std::ostream& out, std::ostream& err,
                   bool keepGoing);

    // Runs the next line of the script; false when the run is over (quit, or a failure that
    // stops it).
    bool RunLine(const std::string& line);
    // Runs lines as they arrive until the end of the stream or quit; the exit status:
    // 0, or 1 when any line failed.
    int Run(std::istream& script);

    bool AnyFailed() const { return failures > 0; }
    bool QuitAsked() const { return quitAsked; }
    // The fill the script last set, the starting one until it sets one.
    const std::string& CurrentAdFill() const { return adFill; }

  private:
    // An error message, empty on success.
    std::string Execute(const Command& command);
    std::string ExecuteGesture(const Command& command);
    std::string ExecuteDrag(const Command& command);
    std::string ExecuteUntil(const Command& command);
    std::string ExecuteDump(const std::string& file);
    bool Fail(const std::string& message);

    Engine& engine;
    RunnerHooks hooks;
    std::ostream& out;
    std::ostream& err;
    bool keepGoing;
    Gestures gestures;
    std::string adFill;
    int lineNumber = 0;
    int failures = 0;
    bool quitAsked = false;
};

}  // namespace velmora
