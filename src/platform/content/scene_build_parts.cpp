// Passes 2 to 4 of a scene build: behaviours, the other components, the behaviours' fields.
#include <algorithm>

#include "platform/content/builtin_readers.h"
#include "platform/content/scene_build.h"

namespace velmora {
namespace {

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// "components[2]": how a component entry is named when its type is in question.
std::string EntryName(const Source& source) {
    return "components[" + source.pointer.substr(source.pointer.rfind('/') + 1) + "]";
}

std::vector<std::string> BehaviourNames() {
    std::vector<std::string> names;
    for (const TypeInfo* t : Reflection::All()) names.push_back(t->name);
    return names;
}

// Every object of the scene, templates included, parents before children.
std::vector<GameObject*> AllObjects(Scene& scene) {
    std::vector<GameObject*> out;
    auto add = [&out](GameObject& o) { out.push_back(&o); };
    for (auto& root : scene.Roots()) root->Visit(add);
    for (auto& root : scene.Templates()) root->Visit(add);
    return out;
}

}  // namespace

// Splits the entries in two: types with a registered reader are set aside in readerEntries for
// RunReaders, the others become behaviours attached at once. Their fields wait in pendingFields
// for ReadFields, so that a field referring to another object is not read while components are
// still being created.
void SceneBuild::CreateBehaviours() {
    for (const Entry& entry : entries) {
        const nlohmann::json& json = *entry.json;
        // An entry that is no object gets end() too, so it shares one report with a missing or
        // non-string type; the end() test must come before the dereference.
        auto type = json.is_object() ? json.find("type") : json.end();
        if (type == json.end() || !type->is_string()) {
            Add(entry.source, entry.object, EntryName(entry.source),
                "a component needs a \"type\"");
            continue;
        }
        const std::string name = type->get<std::string>();
        // Readers are asked first, so a reader's name wins over a behaviour of the same name.
        if (ComponentReaders::Find(name)) {
            readerEntries.push_back(entry);
            continue;
        }
        const TypeInfo* info = Reflection::Find(name);
        if (!info) {
            ReportUnknownType(entry, name);
            continue;
        }
        for (auto& [key, value] : json.items())
            if (key != "type" && key != "enabled" && key != "fields")
                Add(entry.source.At(key), entry.object, name + "." + key,
                    "unknown key (a behaviour has \"enabled\" and \"fields\")");
        auto behaviour = info->create();
        // The behaviour has no owner yet, so SetEnabled only stores the flag; after Attach it
        // could run hooks on an active object.
        if (auto enabled = json.find("enabled"); enabled != json.end()) {
            if (enabled->is_boolean()) {
                behaviour->SetEnabled(enabled->get<bool>());
            } else {
                Add(entry.source.At("enabled"), entry.object, name + ".enabled", "expected bool");
            }
        }
        // Taken before the move empties the pointer; pendingFields does not own the behaviour,
        // which must stay attached until ReadFields is done.
        Behaviour* raw = behaviour.get();
        entry.object->Attach(std::move(behaviour));
        pendingFields.push_back({raw, info, entry});
    }
}

void SceneBuild::ReportUnknownType(const Entry& entry, const std::string& type) {
    // A "fields" key marks the entry as meant for a behaviour, so only behaviour names are
    // suggested; without it the reader types are candidates as well.
    if (entry.json->contains("fields")) {
        Add(entry.source.At("type"), entry.object, EntryName(entry.source),
            "unknown behaviour " + Quoted(type) + DidYouMean(type, BehaviourNames()));
        return;
    }
    std::vector<std::string> known = ComponentReaders::Types();
    for (const std::string& b : BehaviourNames()) known.push_back(b);
    Add(entry.source.At("type"), entry.object, EntryName(entry.source),
        "unknown component type " + Quoted(type) + DidYouMean(type, known));
}

void SceneBuild::RunReaders() {
    for (const Entry& entry : readerEntries) {
        // CreateBehaviours has already checked that the type is a string with a reader, so neither
        // is tested again.
        const std::string type = (*entry.json)["type"].get<std::string>();
        // The count beforehand tells which components the reader added. With 2 on the object and
        // one added, only index 2 gets this entry's "enabled", so a reader has to append.
        size_t before = entry.object->Components().size();
        ReadContext context = ContextFor(entry.source.scopes);
        std::vector<FieldError> errors =
            (*ComponentReaders::Find(type))(*entry.json, context, *entry.object);
        for (const FieldError& e : errors) {
            Source at = entry.source;
            if (!e.key.empty()) at.pointer += "/" + e.key;
            Add(at, entry.object, FieldName(type, e.key), e.message);
        }
        // Must directly follow the reader: Resolve collects ambiguous paths in one shared list
        // that is cleared here, and a later call would blame another entry.
        ReportAmbiguity(entry.source, entry.object, type);
        auto enabled = entry.json->find("enabled");
        if (enabled == entry.json->end()) continue;
        if (!enabled->is_boolean()) {
            Add(entry.source.At("enabled"), entry.object, type + ".enabled", "expected bool");
            continue;
        }
        const auto& components = entry.object->Components();
        for (size_t i = before; i < components.size(); ++i)
            components[i]->SetEnabled(enabled->get<bool>());
    }
    // Runs after the last reader, over templates too, and with no scopes, so a path looked up here
    // starts at the scene's roots.
    ReadContext context = ContextFor({});
    for (GameObject* object : AllObjects(scene)) FinishBuiltinComponents(*object, context);
}

void SceneBuild::ReadFields() {
    for (const PendingFields& pending : pendingFields) {
        const Entry& entry = pending.entry;
        auto fields = entry.json->find("fields");
        if (fields == entry.json->end()) continue;
        const std::string& type = pending.type->name;
        Source at = entry.source.At("fields");
        if (!fields->is_object()) {
            Add(at, entry.object, type, "expected the fields as an object");
            continue;
        }
        ReadContext context = ContextFor(entry.source.scopes);
        for (auto& [key, value] : fields->items()) {
            const FieldInfo* field = pending.type->FindField(key);
            if (!field) {
                std::vector<std::string> known;
                for (auto& f : pending.type->fields) known.push_back(f.name);
                Add(at.At(key), entry.object, type + "." + key,
                    type + " has no field " + Quoted(key) + DidYouMean(key, known));
                continue;
            }
            std::string error = field->read(*pending.behaviour, value, context.resolve);
            // Asked even after a successful read, because Resolve still returns the first match
            // when a path names several objects.
            ReportAmbiguity(at.At(key), entry.object, type + "." + key);
            if (error.empty()) {
                CheckAssets(pending, *field, at.At(key));
                continue;
            }
            // "item 3: ..." from an array's codec points at that item.
            Source where = at.At(key);
            std::string name = type + "." + key;
            size_t colon = error.find(": ");
            std::string index = colon == std::string::npos ? "" : error.substr(5, colon - 5);
            // For "item 3: expected a number" the colon is at 6, so index is "3", the fault moves
            // to that element, the name gains "[3]" and the message becomes "expected a number".
            // The digit test leaves a text such as "item name: ..." on the field itself.
            if (error.rfind("item ", 0) == 0 && !index.empty() &&
                index.find_first_not_of("0123456789") == std::string::npos) {
                where = where.At(static_cast<size_t>(std::stoul(index)));
                name += "[" + index + "]";
                error = error.substr(colon + 2);
            }
            Add(where, entry.object, name, error);
        }
    }
}

// Called once a field has been read without error, since it asks the field for the asset paths the
// behaviour now holds. A fault is placed on the whole field, even when the path came from one item
// of an array.
void SceneBuild::CheckAssets(const PendingFields& pending, const FieldInfo& field,
                             const Source& at) {
    std::vector<std::string> paths;
    field.assets(*pending.behaviour, paths);
    ReadContext context = ContextFor({});
    std::vector<FieldError> errors;
    for (const std::string& path : paths) context.CheckAsset(field.name, path, errors);
    for (const FieldError& e : errors)
        Add(at, pending.entry.object, pending.type->name + "." + field.name, e.message);
}

}  // namespace velmora
