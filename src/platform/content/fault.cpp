#include "platform/content/fault.h"

#include <algorithm>
#include <cctype>

namespace velmora {
namespace {

bool SameLetter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
}

// Edits from one name to the other, ignoring case; two swapped letters count as one edit
// ("Cuont" is one edit from "Count").
size_t Distance(const std::string& a, const std::string& b) {
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                                d[i - 1][j - 1] + (SameLetter(a[i - 1], b[j - 1]) ? 0 : 1)});
            if (i > 1 && j > 1 && SameLetter(a[i - 1], b[j - 2]) && SameLetter(a[i - 2], b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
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
        if (k == name) return {};
        size_t d = Distance(name, k);
        if (!best || d < bestDistance) best = &k, bestDistance = d;
    }
    // Close means a slip of the keys or of case, not another word: at most a third changed.
    if (!best || bestDistance > std::max<size_t>(1, name.size() / 3)) return {};
    return " (did you mean \"" + *best + "\"?)";
}

}  // namespace velmora
