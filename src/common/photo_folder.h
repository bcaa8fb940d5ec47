#pragma once
// Where the photos are kept, for the photo code and for the grown-ups' corner that deletes them.
#include <string>

namespace velmora {

class Engine;

// The build's product name (the share subject before the build settings are read).
std::string ProductName(const Engine& engine);
// "/mnt/sdcard/DCIM/" + the build's product name + "/": the folder the photos go to and the
// gallery lists.
std::string PhotoFolder(const Engine& engine);

}  // namespace velmora
