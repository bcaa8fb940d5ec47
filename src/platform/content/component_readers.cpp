/*
 * Keeps the map from component type names to their readers and carries out the checks that readers
 * ask of their ReadContext. Every access to the map goes through TheRegistry, which fills it with
 * the engine's own kinds before anything else can be added or found. The checks do not stop the
 * reader: they append errors under the entry's key or return a message, so one pass can gather
 * many faults.
 */
#include "platform/content/component_readers.h"

#include <algorithm>
#include <map>

#include "platform/content/asset_file_check.h"
#include "platform/content/builtin_readers.h"
#include "platform/content/fault.h"
#include "platform/core/reflection.h"

namespace velmora {
namespace {

struct Registry {
    std::map<std::string, ComponentReader> readers;
    Registry() {
        // Writes into the map directly. ComponentReaders::Register would call TheRegistry again
        // while its static object is still being constructed.
        RegisterBuiltinReaders(
            [this](const std::string& type, ComponentReader r) { readers[type] = std::move(r); });
    }
};

// Built when first asked for, so the engine's own kinds are there whatever the order of
// the static initialisers that register the modules' kinds.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

void ComponentReaders::Register(const std::string& type, ComponentReader reader) {
    TheRegistry().readers[type] = std::move(reader);
}

// The pointer leads into the map and stays valid when other types are registered, since std::map
// does not move its elements. Registering the same type again changes the reader behind it.
const ComponentReader* ComponentReaders::Find(const std::string& type) {
    auto& readers = TheRegistry().readers;
    auto it = readers.find(type);
    return it == readers.end() ? nullptr : &it->second;
}

// The names come out sorted, as the map keeps them.
std::vector<std::string> ComponentReaders::Types() {
    std::vector<std::string> out;
    for (auto& [type, reader] : TheRegistry().readers) out.push_back(type);
    return out;
}

std::string CheckContentPath(const std::string& path) {
    std::filesystem::path p(path);
    if (path.empty()) return "an empty file path";
    // A std::string can carry a NUL, which JSON may write as an escape, but system calls end a
    // path there. The message quotes only the part before it.
    if (path.find('\0') != std::string::npos)
        return "the file path " + Quoted(path.substr(0, path.find('\0'))) +
               "... holds a NUL character, which no file name can";
    if (p.is_absolute())
        return "the file path " + Quoted(path) + " must be relative to the content folder";
    for (auto& part : p) {
        // Only a whole part equal to ".." is refused: "art/a..b.svg" passes, while
        // "art/../art/a.svg" does not, even though it would end up inside the folder.
        if (part == "..") return "the file path " + Quoted(path) + " leaves the content folder";
        if (part.native().size() > MAX_PATH_PART_BYTES)
            return "a part of the file path is over " + std::to_string(MAX_PATH_PART_BYTES) +
                   " bytes, more than a file name can hold";
    }
    // Nothing here looks at the disk, so a path that passes may still name no file; CheckAsset
    // finds that out.
    return {};
}

bool ReadContext::ReadChoice(const nlohmann::json& entry, const std::string& key,
                             std::initializer_list<std::string_view> choices, int& out,
                             std::vector<FieldError>& errors) const {
    auto it = entry.find(key);
    if (it == entry.end()) return false;
    std::string names;
    int index = 0;
    for (std::string_view c : choices) {
        // The type is tested first because get<std::string> throws on a value that is not a
        // string. The index is written only on a match, so the caller's variable otherwise keeps
        // its value.
        if (it->is_string() && it->get<std::string>() == c) return out = index, true;
        names += (index++ ? ", " : "") + Quoted(c);
    }
    errors.push_back({key, "expected one of " + names});
    return false;
}

void ReadContext::CheckKeys(const nlohmann::json& entry,
                            std::initializer_list<std::string_view> allowed,
                            std::vector<FieldError>& errors) const {
    // For an array, items() would give the indexes as keys, and each would be reported as unknown.
    if (!entry.is_object()) return;
    std::vector<std::string> known{"type", "enabled"};
    for (std::string_view a : allowed) known.emplace_back(a);
    for (auto& [key, value] : entry.items())
        if (std::find(known.begin(), known.end(), key) == known.end())
            errors.push_back({key, "unknown key" + DidYouMean(key, known)});
}

void ReadContext::CheckAsset(const std::string& key, const std::string& path,
                             std::vector<FieldError>& errors) const {
    // The order matters: the path's wording is checked before it is joined to the content folder
    // and looked up, and the file is opened for its contents only once it is known to exist.
    if (std::string bad = CheckContentPath(path); !bad.empty()) {
        errors.push_back({key, bad});
    } else if (std::error_code ec; !std::filesystem::is_regular_file(contentDir / path, ec)) {
        // A file still on its way is no fault, and its contents are not checked in this call.
        if (!(lateFiles && lateFiles->Awaited(path)))
            errors.push_back({key, "no file " + Quoted(path) + " in the content"});
    } else if (std::string wrong = CheckAssetFile(contentDir / path); !wrong.empty()) {
        errors.push_back({key, Quoted(path) + ": " + wrong});
    }
}

void ReadContext::CheckSortingLayer(const std::string& key, const std::string& layer,
                                    std::vector<FieldError>& errors) const {
    // A context without a list of layers accepts any name.
    if (!sortingLayers) return;
    if (std::find(sortingLayers->begin(), sortingLayers->end(), layer) == sortingLayers->end())
        errors.push_back({key, "no sorting layer " + Quoted(layer) + " in scenes.json" +
                                   DidYouMean(layer, *sortingLayers)});
}

std::string ReadContext::CheckHandler(const GameObject& object, const std::string& method) const {
    // Gathers the method names of the behaviours passed over, so that a misspelt handler can be
    // answered with a close one. One behaviour with the method is enough.
    std::vector<std::string> known;
    for (auto& c : object.Components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        const TypeInfo* type = b ? Reflection::Of(*b) : nullptr;
        if (!type) continue;
        if (type->FindMethod(method)) return {};
        for (auto& m : type->methods) known.push_back(m.name);
    }
    return "no behaviour on the object has a method " + Quoted(method) + DidYouMean(method, known);
}

std::optional<Vec2> ReadContext::SvgSize(const std::string& path) const {
    // The path is relative to the content folder. When the context has no svgSizes, each call
    // reads the file itself.
    return svgSizes ? svgSizes->Of(path) : ReadSvgSize(contentDir / path);
}

}  // namespace velmora
