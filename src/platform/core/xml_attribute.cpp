/*
 * Finds an attribute by plain text search, without parsing, so entities in its value come back as
 * written.
 */
#include "platform/core/xml_attribute.h"

namespace velmora {

std::string XmlAttribute(std::string_view tag, std::string_view name) {
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // In stroke-width="2" width="10", a search for "width" passes over the first hit, which
        // follows a hyphen, and returns 10.
        const bool ownName =
            at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' ||
                       tag[at - 1] == '\r' || tag[at - 1] == ':');
        size_t eq = tag.find_first_not_of(" \t\r\n", at + name.size());
        if (!ownName || eq == std::string_view::npos || tag[eq] != '=') continue;
        size_t open = tag.find_first_of("\"'", eq);
        if (open == std::string_view::npos) return {};
        // Only the opening kind of quote closes the value, so the other kind may stand inside it.
        size_t close = tag.find(tag[open], open + 1);
        if (close == std::string_view::npos) return {};
        return std::string(tag.substr(open + 1, close - open - 1));
    }
    return {};
}

}  // namespace velmora
