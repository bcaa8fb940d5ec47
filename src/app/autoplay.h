#pragma once
// `velmora --autoplay`: starts the game headless and lets the built-in player play it
// (src/autoplay, docs/autoplay.md).
#include <iosfwd>

namespace velmora {

class GameSession;

// The exit status: 0 when every level that exists was played to its end.
int PlayBuiltIn(GameSession& session, std::ostream& out);

}  // namespace velmora
