#pragma once
// The little the built-in player is told about the game: which button leads on from each menu,
// for a level whose feet it could not find by itself, the behaviour on their trigger area, and
// what to tap in a level without tools.
#include <string>
#include <vector>

namespace velmora {

class GameObject;

// The handler of the button to press in a menu scene ("UiStart.PlayButtonPress"); empty when the
// scene is not a menu the player knows.
std::string MenuButton(const std::string& scene);
// The behaviour type on the level's feet ("FeetColider"); empty: find the largest trigger.
std::string FeetBehaviour(const std::string& scene);
// For a level played by tapping instead of dragging tools (the fish spa: tap to add fish), the
// behaviour on what to tap; empty for a tool level.
std::string TapBehaviour(const std::string& scene);
// The tag of the spots a decoration item lands on ("FootRing" for the ring), by the behaviour it
// carries; empty for a tool that works anywhere on the feet.
std::string SpotTag(const GameObject& tool);
// Buttons to press, in order, when a level offers no tool until the child picks one from a panel
// (the decoration: open the rings, pick a ring); empty for other levels.
std::vector<std::string> PanelButtons(const std::string& scene);
// The first care level, started directly when the menus before it are not there.
std::string FirstLevel();

}  // namespace velmora
