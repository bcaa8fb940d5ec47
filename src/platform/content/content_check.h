#pragma once
// The content check behind `velmora --check`: loads every scene of the list without running it
// and reports every fault of the whole content at once.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/content/fault.h"

namespace velmora {

// Every fault, in the order of the list; none when the content is sound. Faults of a prefab
// shared by several scenes are reported once.
// keysNamed, when given, gets the string keys the scenes name.
std::vector<Fault> CheckContent(const std::filesystem::path& contentDir,
                                std::set<std::string>* keysNamed = nullptr);

}  // namespace velmora
