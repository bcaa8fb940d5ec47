#pragma once
// The command line of the game: what to run (window, headless script, autoplay, content check)
// and with which data folder, content, seed, screen size and advertisement fill.
#include <optional>
#include <string>
#include <vector>

namespace velmora {

struct Options {
    bool headless = false;
    std::string dataDir;     // empty: the desktop's data folder
    std::string scriptFile;  // "-" reads standard input; empty: no script
    std::string contentDir;  // empty: the default content folder
    unsigned seed = 0;
    bool seedGiven = false;
    int width = 1920;
    int height = 1080;
    bool sizeGiven = false;
    bool keepGoing = false;
    bool autoplay = false;
    bool check = false;
    bool fresh = false;
    // Which advertising networks fill a request. None by default: the desktop and the browser have
    // no advertising network, so a player sees no advertisement; tests ask with --ads.
    std::string adFill = "none";
    // The language asked for with --lang; empty: the grown-ups' choice, else the device's.
    std::string language;
    std::string frameLog;  // one JSON line a frame goes there; empty: no log
    bool draw = false;     // headless runs draw every frame with the software renderer
    bool window = false;   // the built-in player plays in a window
};

struct OptionsResult {
    std::optional<Options> options;  // empty when the line is wrong or help was asked for
    std::string error;               // what was wrong; empty for --help
    bool help = false;
};

OptionsResult ParseOptions(const std::vector<std::string>& args);
// The usage text printed for --help and for a wrong command line.
std::string UsageText(const std::string& program);

}  // namespace velmora
