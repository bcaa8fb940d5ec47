#pragma once
// The game in a desktop window: resizable, the view widening with it (bars only beyond 2.4:1 or
// 4:3), F11 for full screen, mouse and touch as the one pointer, Escape and the Android back key as
// the back key, vsync, time and sound held while the window is minimised, F12 for a screenshot into
// the data folder, and a clean end when the window is closed or the game quits.
#include <string>

namespace velmora {

class GameSession;

// Runs until the window closes or the game quits; the exit status.
int RunWindow(GameSession& session);

}  // namespace velmora
