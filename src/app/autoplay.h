#pragma once
// The built-in player's stand-in: until the game's own player is written, autoplay visits every
// scene of the content in order, lets each run for a few seconds and says what it found there
// (objects, buttons and their handlers, behaviours), so a terminal user sees what the game has.
#include <iosfwd>

namespace velmora {

class GameSession;

// The exit status: 0 when every scene loaded, 1 otherwise.
int RunAutoplay(GameSession& session, std::ostream& out);

}  // namespace velmora
