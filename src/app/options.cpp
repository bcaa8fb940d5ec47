/*
 * Turns the command line into an Options value or a message saying what is wrong with it. Two
 * tables tie each option name to a small function that stores its setting: one for plain flags,
 * one for options that take a value. ParseOptions walks the arguments once through these tables.
 * Rules that involve several options are checked after the walk, so the order in which they were
 * typed does not matter.
 */
#include "app/options.h"

#include <charconv>
#include <functional>
#include <map>

#include "platform/ads/fill_plan.h"

namespace velmora {
namespace {

// Accepts digits only, and the whole text must be used up: "12" passes, while "12abc", "-1", " 12"
// and the empty text fail. A number too large for unsigned fails through the error code. out may
// already be changed on failure, as "12abc" stores 12 before it is refused.
bool ParseUnsigned(const std::string& text, unsigned& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// "1280x720": both sides at least 16 pixels, at most 16384.
bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first small x, so "1280x720x2" leaves "720x2" as the height, which is then
    // refused as a number.
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    unsigned w = 0, h = 0;
    if (!ParseUnsigned(text.substr(0, x), w) || !ParseUnsigned(text.substr(x + 1), h)) return false;
    if (w < 16 || h < 16 || w > 16384 || h > 16384) return false;
    // The results are written only after both sides have passed, so a refused size leaves width
    // and height alone. The range check also guarantees that the casts fit an int.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// An empty path would read as "not given" and fall back to the real data or content folder.
std::string Path(const char* option, const std::string& value, std::string& out) {
    if (value.empty()) return std::string(option) + " wants a path, got an empty one";
    out = value;
    return {};
}

using Flag = std::function<void(Options&)>;
// Returns an error message, empty when the value is good.
using Valued = std::function<std::string(Options&, const std::string&)>;

// Flags take no value; the table is built on the first call and shared afterwards. A name belongs
// in this table or in ValuedOptions, not both, since ParseOptions looks here first and would never
// reach the other entry.
const std::map<std::string, Flag>& Flags() {
    static const std::map<std::string, Flag> flags{
        {"--headless", [](Options& o) { o.headless = true; }},
        {"--keep-going", [](Options& o) { o.keepGoing = true; }},
        {"--autoplay", [](Options& o) { o.autoplay = true; }},
        {"--check", [](Options& o) { o.check = true; }},
        {"--fresh", [](Options& o) { o.fresh = true; }},
        {"--draw", [](Options& o) { o.draw = true; }},
        {"--window", [](Options& o) { o.window = true; }},
    };
    return flags;
}

// Options that use up the argument after them. Each function checks the value, stores it and
// returns an error message, which ends the parse.
const std::map<std::string, Valued>& ValuedOptions() {
    static const std::map<std::string, Valued> valued{
        {"--data", [](Options& o, const std::string& v) { return Path("--data", v, o.dataDir); }},
        {"--script",
         [](Options& o, const std::string& v) { return Path("--script", v, o.scriptFile); }},
        {"--frame-log",
         [](Options& o, const std::string& v) { return Path("--frame-log", v, o.frameLog); }},
        {"--content",
         [](Options& o, const std::string& v) { return Path("--content", v, o.contentDir); }},
        {"--seed",
         [](Options& o, const std::string& v) {
             // Tells an explicit "--seed 0" from no seed at all, as both leave the number 0.
             // Setting it before the value is checked does no harm, because a bad value makes
             // ParseOptions drop these options.
             o.seedGiven = true;
             return ParseUnsigned(v, o.seed) ? std::string()
                                             : "--seed wants a whole number, got \"" + v + "\"";
         }},
        {"--size",
         [](Options& o, const std::string& v) {
             // Likewise marks a size that was asked for, even when it equals the default
             // 1920x1080.
             o.sizeGiven = true;
             return ParseSize(v, o.width, o.height)
                        ? std::string()
                        : "--size wants WIDTHxHEIGHT (16 to 16384 each), got \"" + v + "\"";
         }},
        {"--lang",
         [](Options& o, const std::string& v) {
             // Checks only the characters, not whether the game has such a language: "pt_BR"
             // passes and "de DE" is refused.
             if (v.empty() ||
                 v.find_first_not_of("abcdefghijklmnopqrstuvwxyz"
                                     "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_") != std::string::npos)
                 return "--lang wants a language code such as de or pt-BR, got \"" + v + "\"";
             o.language = v;
             return std::string();
         }},
        {"--ads",
         [](Options& o, const std::string& v) {
             std::string error;
             // The plan is parsed here only to find mistakes early; what is kept is the text
             // itself.
             if (!ParseFillPlan(v, error)) return "--ads: " + error;
             o.adFill = v;
             return std::string();
         }},
    };
    return valued;
}

}  // namespace

// Stops at the first mistake. The options are put into the result only on the last step, so a
// caller that finds them there knows every check has passed. An option given twice keeps its last
// value.
OptionsResult ParseOptions(const std::vector<std::string>& args) {
    OptionsResult result;
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Help ends the parse at once and leaves the rest unread: "--help --bogus" shows the help,
        // while "--bogus --help" reports the unknown option.
        if (arg == "--help" || arg == "-h") {
            result.help = true;
            return result;
        }
        if (auto flag = Flags().find(arg); flag != Flags().end()) {
            flag->second(options);
            continue;
        }
        auto valued = ValuedOptions().find(arg);
        if (valued == ValuedOptions().end()) {
            result.error = "unknown option \"" + arg + "\"";
            return result;
        }
        // Without this check a valued option at the end of the line would read past the last
        // argument.
        if (i + 1 >= args.size()) {
            result.error = arg + " wants a value";
            return result;
        }
        // Takes the next argument as the value whatever it looks like, which is what lets
        // "--script -" through. Advancing i here keeps the loop from reading the value as an
        // option.
        result.error = valued->second(options, args[++i]);
        if (!result.error.empty()) return result;
    }
    // An empty dataDir stands for the desktop's own data folder, so --fresh is refused unless a
    // folder to empty was named.
    if (options.fresh && options.dataDir.empty()) {
        result.error = "--fresh empties the data folder and needs --data DIR";
        return result;
    }
    if (!options.scriptFile.empty() && options.autoplay) {
        result.error = "--script and --autoplay cannot be used together";
        return result;
    }
    // Refuses --window both with --headless and without --autoplay, so past this point a set
    // window flag means the built-in player in a window.
    if (options.window && (options.headless || !options.autoplay)) {
        result.error = "--window shows the built-in player: it wants --autoplay, not --headless";
        return result;
    }
    // A script or the built-in player implies a headless run unless a window was asked for, so
    // "--script run.txt" alone needs no --headless.
    if ((!options.scriptFile.empty() || options.autoplay) && !options.headless && !options.window)
        options.headless = true;
    result.options = options;
    return result;
}

// The text is written by hand and not drawn from the tables, so a new option or a changed default
// in Options has to be entered here as well.
std::string UsageText(const std::string& program) {
    return "usage: " + program +
           " [options]\n"
           "  (no options)        play the game in a window\n"
           "  --headless          no window and no sound; a fixed 60 frames per second clock\n"
           "  --script FILE|-     run a script of commands (- reads them from standard input)\n"
           "  --autoplay          the built-in player plays the whole game\n"
           "  --window            with --autoplay: play it in a window, so it can be watched\n"
           "  --draw              headless: draw every frame with the software renderer\n"
           "  --frame-log FILE    write what each frame cost, one JSON line a frame\n"
           "  --check             check the content folder and report every fault\n"
           "  --data DIR          keep the game's data (preferences, photos) in DIR\n"
           "  --fresh             start with an empty store in the --data folder\n"
           "  --content DIR       run on another content folder\n"
           "  --seed N            fix the random numbers\n"
           "  --size WxH          screen size in pixels (default 1920x1080)\n"
           "  --lang CODE         play in that language (de, pt-BR, ...) whatever the device's\n"
           "  --keep-going        report a failing script line and go on\n"
           "  --ads FILL          which advertising networks fill: none (default), all, admob,\n"
           "                      ironsource, admob,ironsource; steps joined by / (all/none)\n"
           "  --help              this text\n";
}

}  // namespace velmora
