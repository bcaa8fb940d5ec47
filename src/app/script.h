#pragma once
// One line of a headless script, read into a command. Lines are words separated by blanks;
// a word in double quotes may hold blanks. Blank lines and lines whose first word starts with
// "#" are comments ("#Behaviour" selectors only ever come after a command).
#include <optional>
#include <string>
#include <vector>

#include "app/condition.h"
#include "platform/core/math.h"

namespace velmora {

// Where a gesture goes: an object or a screen point in pixels.
struct ScriptTarget {
    std::string selector;
    std::optional<Vec2> point;
};

enum class CommandKind {
    Wait,
    Frames,
    Tap,
    Click,
    Drag,
    Down,
    Move,
    Up,
    Key,
    PrefSet,
    PrefDelete,
    Ads,
    Screenshot,
    Dump,
    Until,
    Quit
};

struct Command {
    CommandKind kind = CommandKind::Quit;
    float seconds = 0;    // wait; drag's hold; until's timeout
    int number = 0;       // frames; pref set's value
    ScriptTarget target;  // tap, click, drag's pressed object, down, move
    std::string by;       // drag: the part to bring onto the destination
    ScriptTarget to;      // drag's destination
    std::string text;     // key name, pref key, ad fill, file
    Condition condition;  // until
    int times = 1;        // "repeat N COMMAND": the command runs N times, stopping at a failure
};

struct LineParse {
    std::optional<Command> command;  // empty for a blank line or a comment
    std::string error;               // empty when the line is good
};

// Until waits this long (game seconds) unless the line says otherwise.
inline constexpr float DEFAULT_UNTIL_TIMEOUT = 30;

LineParse ParseLine(const std::string& line);
// The words of a line; error set for an unclosed quote.
std::vector<std::string> SplitWords(const std::string& line, std::string& error);

}  // namespace velmora
