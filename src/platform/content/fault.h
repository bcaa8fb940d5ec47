#pragma once
// A fault in the game's content: where it is (file, line, object, field) and what is wrong.
#include <string>
#include <vector>

namespace velmora {

struct Fault {
    std::string file;    // the file as opened, "content/scenes/start_scene.scene.json"
    int line = 0;        // 1-based; 0 when the file itself could not be read
    int column = 0;      // given for malformed JSON only
    std::string object;  // the object's path in the scene, "Canvas/Bar/Fill"; may be empty
    std::string field;   // "position", "Image.fillAmount", "UiLevels.Deactivate[2]"; may be empty
    std::string message;

    // "file:line: object: field: message", leaving out the parts that are empty or 0.
    std::string ToString() const;
    bool operator==(const Fault&) const = default;
};

// One fault per line, for the log.
std::string JoinFaults(const std::vector<Fault>& faults);

// " (did you mean \"Timer\"?)" when one of the known names is close to the mistyped one, else "".
std::string DidYouMean(const std::string& name, const std::vector<std::string>& known);

}  // namespace velmora
