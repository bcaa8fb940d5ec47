/*
 * Builds child pointers by appending an escaped key or an index, and finds a parent by cutting at
 * the last slash.
 */
#include "platform/core/json_pointer.h"

namespace velmora {

std::string ChildPointer(const std::string& parent, const std::string& key) {
    std::string out = parent + "/";
    // A single pass, so added escapes are not escaped again: "a/b~c" becomes "a~1b~0c".
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

std::string ChildPointer(const std::string& parent, size_t index) {
    return parent + "/" + std::to_string(index);
}

std::string_view ParentPointer(std::string_view pointer) {
    size_t slash = pointer.rfind('/');
    return pointer.substr(0, slash == std::string_view::npos ? 0 : slash);
}

}  // namespace velmora
