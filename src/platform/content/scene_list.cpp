/*
 * Turns the scene list's JSON into a SceneList, and in a separate step checks the files that list
 * names. ReadSceneList parses the document and hands it to one reader for the layers and one for
 * the scenes; the readers append to one shared fault vector and return false only for what makes
 * the list unusable. Some faults, such as an unknown key or a bad font entry, are added without
 * failing the read, so a returned list does not mean there were no faults. CheckListedFiles needs
 * a list that was read successfully, and is the step that looks for the scene files and the font
 * on disk.
 */
#include "platform/content/scene_list.h"

#include <algorithm>

#include "platform/content/asset_file_check.h"
#include "platform/content/component_readers.h"
#include "platform/content/json_document.h"

namespace velmora {
namespace {

constexpr const char* LIST_FILE = "scenes.json";

// Reads a non-empty string at doc[pointer]; a fault when it is anything else.
bool ReadName(const JsonDocument& doc, const nlohmann::json& parent, const std::string& pointer,
              const char* key, std::string& out, std::vector<Fault>& faults) {
    // The pointer is the place of parent in the document and serves only to locate the fault; the
    // lookup itself goes through parent. On failure out is left as it was, which for the callers
    // here means empty.
    auto it = parent.find(key);
    if (it != parent.end() && it->is_string() && !it->get<std::string>().empty()) {
        out = it->get<std::string>();
        return true;
    }
    faults.push_back(
        doc.FaultAt(ChildPointer(pointer, key), "", key, "expected a non-empty string"));
    return false;
}

// Reads on past a bad item so that one pass reports them all. On false, layers may hold the good
// items alone, so the caller must not use it.
bool ReadLayers(const JsonDocument& doc, std::vector<std::string>& layers,
                std::vector<Fault>& faults) {
    auto list = doc.root.find("sortingLayers");
    if (list == doc.root.end() || !list->is_array() || list->empty()) {
        faults.push_back(doc.FaultAt("/sortingLayers", "", "sortingLayers",
                                     "expected the sorting layers, back to front"));
        return false;
    }
    // Every sprite's layer is looked up in this list: a few dozen are plenty for any game.
    constexpr size_t MAX_LAYERS = 64;
    // Tested before the loop, so an oversized list gives this one fault and none for its items.
    if (list->size() > MAX_LAYERS) {
        faults.push_back(
            doc.FaultAt("/sortingLayers", "", "sortingLayers",
                        "at most 64 sorting layers, got " + std::to_string(list->size())));
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < list->size(); ++i) {
        std::string pointer = ChildPointer("/sortingLayers", i);
        const auto& layer = (*list)[i];
        if (!layer.is_string() || layer.get<std::string>().empty()) {
            faults.push_back(doc.FaultAt(pointer, "", "sortingLayers", "expected a layer name"));
            // Looks only among the layers accepted so far, so the later copy gets the fault: in
            // ["back", "ui", "back"] that is index 2.
            ok = false;
        } else if (std::find(layers.begin(), layers.end(), layer.get<std::string>()) !=
                   layers.end()) {
            faults.push_back(
                doc.FaultAt(pointer, "", "sortingLayers",
                            "the layer \"" + layer.get<std::string>() + "\" is listed twice"));
            ok = false;
        } else {
            layers.push_back(layer.get<std::string>());
        }
    }
    return ok;
}

// "leadsTo": the names of scenes, optional.
bool ReadLeadsTo(const JsonDocument& doc, const nlohmann::json& item, const std::string& pointer,
                 std::vector<std::string>& names, std::vector<Fault>& faults) {
    // Checks only the shape of the names. Whether they are in the list has to wait for
    // LeadsToListedScenes, because a scene may lead to one that comes later.
    auto list = item.find("leadsTo");
    if (list == item.end()) return true;
    const std::string at = ChildPointer(pointer, "leadsTo");
    if (!list->is_array()) {
        faults.push_back(doc.FaultAt(at, "", "leadsTo", "expected a list of scene names"));
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& name = (*list)[i];
        if (name.is_string() && !name.get<std::string>().empty()) {
            names.push_back(name.get<std::string>());
            continue;
        }
        faults.push_back(doc.FaultAt(ChildPointer(at, i), "", "leadsTo", "expected a scene name"));
        ok = false;
    }
    return ok;
}

// Must run once every entry has been read, so that links forward in the list are found. The names
// are gathered first because they serve both the lookup and the suggestion in the fault.
bool LeadsToListedScenes(const JsonDocument& doc, const std::vector<SceneListEntry>& scenes,
                         std::vector<Fault>& faults) {
    std::vector<std::string> listed;
    for (const SceneListEntry& entry : scenes) listed.push_back(entry.name);
    bool ok = true;
    for (size_t i = 0; i < scenes.size(); ++i) {
        for (size_t k = 0; k < scenes[i].leadsTo.size(); ++k) {
            const std::string& name = scenes[i].leadsTo[k];
            if (std::find(listed.begin(), listed.end(), name) != listed.end()) continue;
            faults.push_back(doc.FaultAt(
                ChildPointer(ChildPointer(ChildPointer("/scenes", i), "leadsTo"), k), "", "leadsTo",
                "no scene named \"" + name + "\" in the list" + DidYouMean(name, listed)));
            ok = false;
        }
    }
    return ok;
}

bool ReadEntries(const JsonDocument& doc, std::vector<SceneListEntry>& scenes,
                 std::vector<Fault>& faults) {
    auto list = doc.root.find("scenes");
    if (list == doc.root.end() || !list->is_array() || list->empty()) {
        faults.push_back(
            doc.FaultAt("/scenes", "", "scenes", "expected the scenes in their order"));
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < list->size(); ++i) {
        std::string pointer = ChildPointer("/scenes", i);
        const auto& item = (*list)[i];
        // The line is kept in the entry because the document is gone once ReadSceneList returns,
        // and CheckListedFiles still has to point at it.
        SceneListEntry entry{"", "", doc.lines.LineOf(pointer)};
        // The lookups by key below need an object, so anything else is reported and skipped.
        if (!item.is_object()) {
            faults.push_back(doc.FaultAt(pointer, "", "", "expected {\"name\", \"file\"}"));
            ok = false;
            continue;
        }
        // An unknown key is reported but leaves ok alone: the entry can still be used without it.
        for (auto& [key, value] : item.items())
            if (key != "name" && key != "file" && key != "leadsTo")
                faults.push_back(doc.FaultAt(ChildPointer(pointer, key), "", key, "unknown key"));
        // With &= the right side runs even when ok is already false, so a missing name does not
        // hide a missing file. Writing ok && ReadName(...) would stop at the first fault.
        ok &= ReadName(doc, item, pointer, "name", entry.name, faults);
        ok &= ReadName(doc, item, pointer, "file", entry.file, faults);
        // An empty file was already reported by ReadName, so the result of the path check is
        // ignored for it.
        if (std::string bad = CheckContentPath(entry.file); !entry.file.empty() && !bad.empty()) {
            faults.push_back(doc.FaultAt(ChildPointer(pointer, "file"), "", "file", bad));
            ok = false;
        }
        // Compares with earlier entries only, so the fault falls on the later of two equal names
        // and cites the line of the earlier. Entries without a name are left out, or two of them
        // would count as duplicates.
        for (const SceneListEntry& earlier : scenes) {
            if (!entry.name.empty() && earlier.name == entry.name) {
                faults.push_back(doc.FaultAt(pointer, "", "name",
                                             "the scene \"" + entry.name +
                                                 "\" is listed twice (first on line " +
                                                 std::to_string(earlier.line) + ")"));
                ok = false;
            }
        }
        ok &= ReadLeadsTo(doc, item, pointer, entry.leadsTo, faults);
        // Added even when faulty, so that later entries and the leadsTo check still know its name.
        // The false result keeps such a list from being used.
        scenes.push_back(entry);
    }
    // The call stands left of && so that it runs even when ok is false; the other way round, its
    // faults would be lost whenever an entry was bad.
    return LeadsToListedScenes(doc, scenes, faults) && ok;
}

}  // namespace

std::optional<SceneList> ReadSceneList(const std::filesystem::path& contentDir,
                                       std::vector<Fault>& faults) {
    SceneList list;
    // Set before anything else because ScenesDir() is derived from it.
    list.settings.contentDir = contentDir;
    auto doc = ReadJsonDocument(list.settings.ScenesDir() / LIST_FILE, faults);
    if (!doc) return std::nullopt;
    list.file = doc->file;
    if (!doc->root.is_object()) {
        faults.push_back(doc->FaultAt("", "", "", "expected {\"sortingLayers\", \"scenes\"}"));
        return std::nullopt;
    }
    for (auto& [key, value] : doc->root.items())
        if (key != "sortingLayers" && key != "font" && key != "scenes")
            faults.push_back(doc->FaultAt(ChildPointer("", key), "", key, "unknown key"));
    bool ok = ReadLayers(*doc, list.settings.sortingLayers, faults);
    ok &= ReadEntries(*doc, list.scenes, faults);
    // The result of ReadName is dropped on purpose of the rule that a font never decides whether
    // the list is usable: a bad entry adds a fault and leaves list.font empty, as if none were
    // given.
    if (doc->root.contains("font")) {
        list.fontLine = doc->lines.LineOf("/font");
        ReadName(*doc, doc->root, "", "font", list.font, faults);
    }
    if (!ok) return std::nullopt;
    return list;
}

// The error_code form of is_regular_file does not throw, so a path that cannot be examined counts
// as a missing file.
void CheckListedFiles(const SceneList& list, std::vector<Fault>& faults) {
    std::error_code ec;
    for (const SceneListEntry& entry : list.scenes)
        if (!std::filesystem::is_regular_file(list.settings.ScenesDir() / entry.file, ec))
            faults.push_back(
                {list.file, entry.line, 0, "", "", "no scene file \"" + entry.file + "\""});
    if (list.font.empty()) return;
    // The tests run from cheap to deep and stop at the first that fails: the form of the path,
    // then the file's presence, then its contents. The font gets one fault at most, and its path
    // starts at the content folder, not the scenes folder.
    if (std::string bad = CheckContentPath(list.font); !bad.empty()) {
        faults.push_back({list.file, list.fontLine, 0, "", "font", bad});
    } else if (!std::filesystem::is_regular_file(list.settings.contentDir / list.font, ec)) {
        faults.push_back({list.file, list.fontLine, 0, "", "font",
                          "no file \"" + list.font + "\" in the content"});
    } else if (std::string wrong = CheckAssetFile(list.settings.contentDir / list.font);
               !wrong.empty()) {
        faults.push_back(
            {list.file, list.fontLine, 0, "", "font", "\"" + list.font + "\": " + wrong});
    }
}

}  // namespace velmora
