/*
 * Carries out a script of text commands against the running game and counts the lines that fail.
 * Run feeds lines to RunLine, which parses each one and repeats its command through Execute;
 * Execute advances frames itself or hands the work to the gestures, the hooks or a helper. An
 * error travels back up as a string, empty meaning success, and Fail alone turns it into a message
 * and decides whether the run goes on. Game time moves only when a command runs frames, so the
 * script sets the pace.
 */
#include "app/headless_runner.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>

#include "app/output_file.h"
#include "app/selector.h"
#include "platform/core/engine.h"
#include "platform/core/frame_driver.h"

namespace velmora {
namespace {

int FramesFor(float seconds) {
    return static_cast<int>(std::ceil(seconds / FrameDriver::FRAME_SECONDS - 1e-4));
}

// The indent of -1 keeps the whole dump on one line. The replace handler puts a substitute
// character where a string holds invalid UTF-8; the default handler would throw.
std::string DumpText(const nlohmann::json& state) {
    return state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Writes beside the file and renames it into place, so a reader never sees half a dump.
std::string WriteWhole(const std::string& file, const std::string& text) {
    namespace fs = std::filesystem;
    if (std::string error = PrepareOutputFile(file); !error.empty()) return "dump: " + error;
    std::error_code ec;
    fs::path path(file);
    fs::path temp = path;
    temp += ".part";
    {
        // The inner block closes the stream before the rename, since some systems refuse to rename
        // an open file. The flush comes before the check because a full disk may show only once
        // the buffered text is really written.
        std::ofstream stream(temp, std::ios::binary | std::ios::trunc);
        stream << text << '\n';
        stream.flush();
        if (!stream) {
            fs::remove(temp, ec);
            return "cannot write " + file;
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        return "cannot write " + file + ": " + ec.message();
    }
    return {};
}

}  // namespace

// The starting fill is read from the member and not from the parameter, which has been moved from
// by then. This relies on hooks being declared before adFill in the class, as members are
// initialised in that order.
HeadlessRunner::HeadlessRunner(Engine& engine, RunnerHooks hooks, std::ostream& out,
                               std::ostream& err, bool keepGoing)
    : engine(engine),
      hooks(std::move(hooks)),
      out(out),
      err(err),
      keepGoing(keepGoing),
      gestures(engine),
      adFill(this->hooks.startingAdFill) {}

// Returns whether the run may go on: false at the first failure without keepGoing, and with it at
// failure number MAX_FAILURES.
bool HeadlessRunner::Fail(const std::string& message) {
    ++failures;
    err << "script:" << lineNumber << ": " << message << std::endl;
    if (keepGoing && failures == MAX_FAILURES) {
        err << "script:" << lineNumber << ": stopped: " << MAX_FAILURES
            << " lines failed, too many to go on with (the input may be no script)" << std::endl;
        return false;
    }
    return keepGoing;
}

// Each line is counted before it is parsed, blank ones too, so the numbers in messages match the
// script. A line that yields neither an error nor a command passes as a success.
bool HeadlessRunner::RunLine(const std::string& line) {
    ++lineNumber;
    LineParse parse = ParseLine(line);
    if (!parse.error.empty()) return Fail(parse.error);
    if (!parse.command) return true;
    std::string error;
    // Repeats stop at the first error or at quit: a command with 5 repeats that fails on the third
    // skips the last two and counts as one failure.
    for (int i = 0; i < parse.command->times && error.empty() && !quitAsked; ++i)
        error = Execute(*parse.command);
    if (!error.empty()) return Fail(error);
    return !quitAsked;
}

int HeadlessRunner::Run(std::istream& script) {
    // getline needs room for its terminator, so the extra byte lets a line of exactly
    // MAX_LINE_BYTES still be read whole.
    std::string line(MAX_LINE_BYTES + 1, '\0');
    while (script.getline(line.data(), static_cast<std::streamsize>(line.size()))) {
        std::string_view text(line.data(), std::strlen(line.data()));
        // Scripts with Windows line ends leave a carriage return here, which would otherwise
        // become part of the last word.
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        if (!RunLine(std::string(text))) break;
    }
    // A line without its end within the limit (endless input such as /dev/zero) stops the run:
    // there is no next line to go on with.
    if (script.fail() && !script.eof() && script.gcount() == std::streamsize(MAX_LINE_BYTES)) {
        // The overlong line never reached RunLine, so it is counted here to give the message its
        // own number.
        ++lineNumber;
        Fail("the line is longer than " + std::to_string(MAX_LINE_BYTES) + " bytes");
    }
    return failures > 0 ? 1 : 0;
}

std::string HeadlessRunner::Execute(const Command& c) {
    FrameDriver driver(engine);
    switch (c.kind) {
        case CommandKind::Wait:
            driver.Frames(FramesFor(c.seconds));
            return {};
        case CommandKind::Frames:
            driver.Frames(c.number);
            return {};
        case CommandKind::Tap:
        case CommandKind::Click:
        case CommandKind::Down:
        case CommandKind::Move:
        case CommandKind::Up:
            return ExecuteGesture(c);
        case CommandKind::Drag:
            return ExecuteDrag(c);
        case CommandKind::Key:
            driver.BackKey();
            // One frame runs after the key, so the next line finds the game a frame further on.
            driver.Frames(1);
            return {};
        case CommandKind::PrefSet:
            engine.Prefs().SetInt(c.text, c.number);
            return {};
        case CommandKind::PrefDelete:
            engine.Prefs().DeleteKey(c.text);
            return {};
        case CommandKind::Ads: {
            // The fill is recorded only once the hook accepts it, so a refused one leaves the
            // former fill in the dump. Without a hook, every fill is accepted and merely recorded.
            std::string error = hooks.setAdFill ? hooks.setAdFill(c.text) : std::string();
            if (!error.empty()) return "ads: " + error;
            adFill = c.text;
            return {};
        }
        case CommandKind::Screenshot:
            if (!hooks.screenshot) return "screenshot: this run has no renderer";
            return hooks.screenshot(c.text);
        case CommandKind::Dump:
            return ExecuteDump(c.text);
        case CommandKind::Until:
            return ExecuteUntil(c);
        case CommandKind::Quit:
            // Quit is no error: the flag ends the repeats and makes RunLine return false, while
            // the failure count stays as it was.
            quitAsked = true;
            return {};
    }
    return "command not handled";
}

// Down, Move and Up act on the pointer directly; the comma runs the call and then yields an empty
// string, so they report no error. Down and Move read the point unchecked, so the parser must have
// supplied one.
std::string HeadlessRunner::ExecuteGesture(const Command& c) {
    if (c.kind == CommandKind::Down) return gestures.Down(*c.target.point), std::string();
    if (c.kind == CommandKind::Move) return gestures.Move(*c.target.point), std::string();
    if (c.kind == CommandKind::Up) return gestures.Up(), std::string();
    // At a bare point there is no object to look up, so a click there is carried out as a tap. The
    // two differ only when a selector names the target.
    if (c.target.point) return gestures.Tap(*c.target.point);
    SelectorMatch match = FindObject(engine, c.target.selector);
    if (!match.object) return match.error;
    return c.kind == CommandKind::Click ? gestures.Click(*match.object)
                                        : gestures.TapObject(*match.object);
}

std::string HeadlessRunner::ExecuteDrag(const Command& c) {
    SelectorMatch pressed = FindObject(engine, c.target.selector);
    if (!pressed.object) return pressed.error;
    GameObject* part = nullptr;
    if (!c.by.empty()) {
        // The part is searched for under the pressed object only, so a match elsewhere in the
        // scene is not picked up.
        SelectorMatch found = FindObjectUnder(*pressed.object, c.by);
        if (!found.object) return found.error;
        part = found.object;
    }
    // Stays null when the script gives a point, so Drag gets either a destination object or a
    // point.
    GameObject* destination = nullptr;
    if (!c.to.point) {
        SelectorMatch found = FindObject(engine, c.to.selector);
        if (!found.object) return found.error;
        destination = found.object;
    }
    return gestures.Drag(*pressed.object, part, destination, c.to.point, c.seconds);
}

std::string HeadlessRunner::ExecuteUntil(const Command& c) {
    FrameDriver driver(engine);
    if (driver.Until([&] { return Evaluate(engine, c.condition).holds; }, FramesFor(c.seconds)))
        return {};
    // Evaluated once more after the timeout, because the loop above keeps only whether the
    // condition held and the message also wants the reason.
    ConditionResult last = Evaluate(engine, c.condition);
    // A stream prints 2.5 as "2.5", where std::to_string would print "2.500000".
    std::ostringstream seconds;
    seconds << c.seconds;
    return "until timed out after " + seconds.str() + " s: " + c.condition.text +
           (last.why.empty() ? "" : " (" + last.why + ")");
}

std::string HeadlessRunner::ExecuteDump(const std::string& file) {
    // Works on a copy, so the ads provider filled in below lasts for this dump only and the hooks
    // stay as they were given.
    DumpProviders providers = hooks.dump;
    if (!providers.ads) {
        // Without an advertising module the dump still says which networks were set to fill.
        providers.ads = [this] { return nlohmann::json{{"fill", adFill}}; };
    }
    std::string text = DumpText(DumpState(engine, providers));
    if (file == "-") {
        out << text << std::endl;
        return {};
    }
    return WriteWhole(file, text);
}

}  // namespace velmora
