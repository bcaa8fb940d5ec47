#pragma once
// The built-in player: plays the game through real pointer input, from the splash through the
// start menu and the level selection, then every care level in order (docs/autoplay.md).
#include <iosfwd>

namespace velmora {

class Engine;
class FrameDriver;

// Plays from the scene that is running (the content loaded, its first scene started). Writes one
// line per stage and per level to out. 0 when every level that exists was played to its end; 1
// when the player got stuck (the line before says where and why).
int RunAutoplay(Engine& engine, FrameDriver& driver, std::ostream& out);

}  // namespace velmora
