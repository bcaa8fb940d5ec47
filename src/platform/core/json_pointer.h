#pragma once
// JSON pointers ("/objects/0/components/1/sprite"), the way the loaders name where in a file a
// value stands, and the lookup of a value's line in a pointer-to-line table.
#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

// A member's or an item's pointer below its parent's ("~" and "/" escaped as JSON pointers do).
std::string ChildPointer(const std::string& parent, const std::string& key);
std::string ChildPointer(const std::string& parent, size_t index);
// The pointer of the value that holds this one; the root ("") and a pointer without "/" give "".
std::string_view ParentPointer(std::string_view pointer);

// The line the table gives the pointer, else its nearest ancestor's; 1 when none has one.
template <typename LineTable>
int NearestLine(const LineTable& lines, std::string_view pointer) {
    while (true) {
        auto found = lines.find(std::string(pointer));
        if (found != lines.end()) return found->second;
        if (pointer.empty()) return 1;
        pointer = ParentPointer(pointer);
    }
}

}  // namespace velmora
