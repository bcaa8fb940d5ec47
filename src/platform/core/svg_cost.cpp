#include "platform/core/svg_cost.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "platform/core/xml_attribute.h"

namespace velmora {
namespace {

struct Element {
    std::vector<size_t> children;
    std::string use;  // the id a <use> draws, without its "#"
};

struct Tree {
    std::vector<Element> elements;
    std::map<std::string, size_t, std::less<>> byId;
    size_t deepest = 0;
};

// Deeper nesting, or longer chains of uses, than any picture needs (and than a count by
// recursion may follow).
constexpr size_t MAX_DEPTH = 256;

// Elements by their nesting, read tag by tag; comments, declarations and text are skipped.
Tree ReadTree(std::string_view text) {
    Tree tree;
    tree.elements.emplace_back();  // the document, holding the root
    std::vector<size_t> open{0};
    for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        if (text.substr(at, 4) == "<!--") {
            at = text.find("-->", at);
            if (at == std::string_view::npos) break;
            continue;
        }
        const size_t end = text.find('>', at);
        if (end == std::string_view::npos) break;
        const std::string_view tag = text.substr(at + 1, end - at - 1);
        if (tag.empty() || tag[0] == '!' || tag[0] == '?') continue;
        if (tag[0] == '/') {
            if (open.size() > 1) open.pop_back();
            continue;
        }
        const size_t index = tree.elements.size();
        Element element;
        if (tag.substr(0, 4) == "use " || tag.substr(0, 4) == "use\n" ||
            tag.substr(0, 4) == "use\t") {
            std::string href = XmlAttribute(tag, "href");
            if (href.starts_with('#')) element.use = href.substr(1);
        }
        if (std::string id = XmlAttribute(tag, "id"); !id.empty()) tree.byId.emplace(id, index);
        tree.elements.push_back(std::move(element));
        tree.elements[open.back()].children.push_back(index);
        if (tag.back() != '/') open.push_back(index);
        tree.deepest = std::max(tree.deepest, open.size());
        at = end;
    }
    return tree;
}

// Elements drawn from the element down, uses followed; saturates past the limit, and a use
// that reaches itself counts as past it.
std::uint64_t Cost(const Tree& tree, size_t index, std::vector<std::uint64_t>& known,
                   std::vector<bool>& visiting, size_t depth) {
    constexpr std::uint64_t PAST = MAX_SVG_ELEMENTS + 1;
    if (known[index]) return known[index];
    if (visiting[index] || depth > 2 * MAX_DEPTH) return PAST;
    visiting[index] = true;
    std::uint64_t cost = 1;
    const Element& element = tree.elements[index];
    for (size_t child : element.children)
        cost = std::min(PAST, cost + Cost(tree, child, known, visiting, depth + 1));
    if (auto used = tree.byId.find(element.use); !element.use.empty() && used != tree.byId.end())
        cost = std::min(PAST, cost + Cost(tree, used->second, known, visiting, depth + 1));
    visiting[index] = false;
    return known[index] = cost;
}

}  // namespace

std::string CheckSvgCost(std::string_view text) {
    const Tree tree = ReadTree(text);
    if (tree.deepest > MAX_DEPTH)
        return "it nests elements more than " + std::to_string(MAX_DEPTH) + " deep";
    std::vector<std::uint64_t> known(tree.elements.size(), 0);
    std::vector<bool> visiting(tree.elements.size(), false);
    if (tree.elements.size() <= MAX_SVG_ELEMENTS + 1 &&
        Cost(tree, 0, known, visiting, 0) <= MAX_SVG_ELEMENTS)
        return {};
    return "it draws more than " + std::to_string(MAX_SVG_ELEMENTS) +
           " elements once its <use> references are followed (or a <use> reaches itself): "
           "too many to draw in a frame";
}

}  // namespace velmora
