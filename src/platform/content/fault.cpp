#include "platform/content/fault.h"

#include <algorithm>
#include <cctype>

namespace velmora {
namespace {

// Edit distance, ignoring case: "timer" and "Timmer" are one edit apart.
size_t Distance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t above = row[j];
            bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::string Fault::ToString() const {
    std::string out = file;
    if (line > 0) out += ":" + std::to_string(line);
    if (column > 0) out += ":" + std::to_string(column);
    out += ": ";
    if (!object.empty()) out += object + ": ";
    if (!field.empty()) out += field + ": ";
    return out + message;
}

std::string JoinFaults(const std::vector<Fault>& faults) {
    std::string out;
    for (const Fault& f : faults) out += (out.empty() ? "" : "\n") + f.ToString();
    return out;
}

std::string DidYouMean(const std::string& name, const std::vector<std::string>& known) {
    const std::string* best = nullptr;
    size_t bestDistance = 0;
    for (const std::string& k : known) {
        size_t d = Distance(name, k);
        if (!best || d < bestDistance) best = &k, bestDistance = d;
    }
    // Close means a slip of the keys, not another word: at most a third of the name changed.
    if (!best || bestDistance == 0 || bestDistance > std::max<size_t>(1, name.size() / 3)) return {};
    return " (did you mean \"" + *best + "\"?)";
}

}  // namespace velmora
