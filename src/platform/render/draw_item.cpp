/*
 * Finds what changed between two lists of items by filing the positions of the earlier list under
 * their hashes and walking the later list through that table once. The hash only narrows the
 * search, and full equality decides whether two items pair. Pairs move strictly forward through
 * the earlier list, and whatever is left over on either side is reported as added or removed.
 */
#include "platform/render/draw_item.h"

#include <algorithm>
#include <initializer_list>
#include <unordered_map>

namespace velmora {

void Fnv1a::Mix(const void* data, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i) {
        value ^= static_cast<const unsigned char*>(data)[i];
        value *= 1099511628211ull;
    }
}

uint64_t HashOf(const DrawItem& item) {
    Fnv1a hash;
    // Fields are gathered one by one because the bytes of a whole DrawItem would include padding
    // and the string's pointer.
    int flags[] = {int(item.kind),
                   item.flipX,
                   int(item.fit),
                   int(item.method),
                   int(item.origin),
                   int(item.style.align),
                   int(item.style.verticalAlign),
                   item.style.wrap};
    hash.Mix(flags, sizeof flags);
    hash.Mix(item.what.data(), item.what.size());
    for (float v : {item.rect.x, item.rect.y, item.rect.w, item.rect.h, item.tint.r, item.tint.g,
                    item.tint.b, item.tint.a, item.fillAmount, item.style.sizePx,
                    item.style.color.r, item.style.color.g, item.style.color.b, item.style.color.a})
        hash.Mix(&v, sizeof v);
    return hash.value;
}

ItemChanges CompareItems(const std::vector<DrawItem>& before, const std::vector<DrawItem>& now) {
    // Where each hash occurs in before, in order.
    std::unordered_map<uint64_t, std::vector<size_t>> places;
    for (size_t i = 0; i < before.size(); ++i) places[HashOf(before[i])].push_back(i);
    std::vector<bool> paired(before.size(), false);
    ItemChanges changes;
    size_t next = 0;  // the earliest item of before still free to pair, keeping the order
    for (size_t i = 0; i < now.size(); ++i) {
        auto found = places.find(HashOf(now[i]));
        bool matched = false;
        if (found != places.end()) {
            const std::vector<size_t>& at = found->second;
            // With next at 3 and equal hashes at 1 and 4, this skips 1 and takes 4.
            auto candidate = std::lower_bound(at.begin(), at.end(), next);
            // Different items can share a hash; pairing them would hide a change.
            if (candidate != at.end() && before[*candidate] == now[i]) {
                paired[*candidate] = true;
                // For A B becoming B A, B pairs with index 1 and next becomes 2, so A is both
                // added and removed.
                next = *candidate + 1;
                matched = true;
            }
        }
        if (!matched) changes.added.push_back(i);
    }
    for (size_t i = 0; i < before.size(); ++i)
        if (!paired[i]) changes.removed.push_back(i);
    return changes;
}

}  // namespace velmora
