// The Button reader: its click handlers are bound by name, "UiLevels.OnNextPress", to a behaviour
// on a target object, and checked against the reflection registry here.
#include "platform/content/builtin_readers.h"
#include "platform/content/fault.h"
#include "platform/core/field_codec.h"
#include "platform/core/reflection.h"

namespace velmora {
namespace {

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// The argument the method takes, from the binding's "arg"; an error message when it does not fit.
std::string ReadArg(const nlohmann::json& binding, const TypeInfo& type, const MethodInfo& method,
                    MethodArg& arg) {
    const std::string name = type.name + "." + method.name;
    auto it = binding.find("arg");
    // An explicit null counts as no argument: {"arg": null} suits a method that takes none and is
    // refused for one that takes an int.
    bool given = it != binding.end() && !it->is_null();
    switch (method.arg) {
        case ArgKind::None:
            if (given) return name + " takes no argument";
            arg = std::monostate{};
            return {};
        case ArgKind::Int:
            // Only JSON integers pass: 3 does, 3.0 and "3" do not.
            if (!given || !it->is_number_integer()) return name + " takes an int argument";
            // get<int> converts without a range check of its own, so the value has to pass
            // IntProblem before it is read.
            if (std::string problem = IntProblem(*it); !problem.empty()) return problem;
            arg = it->get<int>();
            return {};
        case ArgKind::Float:
            // Any JSON number will do here, so a whole 2 also suits a float argument.
            if (!given || !it->is_number()) return name + " takes a float argument";
            if (std::string problem = FloatProblem(*it); !problem.empty()) return problem;
            arg = it->get<float>();
            return {};
        case ArgKind::String:
            if (!given || !it->is_string()) return name + " takes a string argument";
            arg = it->get<std::string>();
            return {};
    }
    return {};
}

// The behaviour of the class on the target object; an error message when there is none.
std::string FindTarget(GameObject& target, const std::string& className, Behaviour*& out) {
    std::vector<std::string> classes;
    for (auto& c : target.Components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        // Components that are not behaviours, and behaviours without type info, are passed over:
        // they can neither be the target nor be suggested.
        const TypeInfo* type = b ? Reflection::Of(*b) : nullptr;
        if (!type) continue;
        // The first behaviour of the class wins when the object holds several.
        if (type->name == className) return out = b, std::string();
        classes.push_back(type->name);
    }
    // Two different mistakes: a class registered nowhere is compared with all registered names,
    // while one that exists but is not on this object is compared with the object's own
    // behaviours.
    if (!Reflection::Find(className)) {
        std::vector<std::string> all;
        for (const TypeInfo* t : Reflection::All()) all.push_back(t->name);
        return "no behaviour " + Quoted(className) + DidYouMean(className, all);
    }
    return "object " + Quoted(target.Path()) + " has no " + className +
           DidYouMean(className, classes);
}

// Binds one handler; errors name the binding's keys ("onClick/2/method").
void ReadBinding(const nlohmann::json& binding, const std::string& key, const ReadContext& context,
                 Button& button, std::vector<FieldError>& errors) {
    if (!binding.is_object()) return errors.push_back({key, "expected {\"target\", \"method\"}"});
    // Unknown keys are reported without giving up on the handler, which is still bound if the rest
    // of it is right.
    for (auto& [k, v] : binding.items())
        if (k != "target" && k != "method" && k != "arg")
            errors.push_back({key + "/" + k, "unknown key"});
    auto target = binding.find("target");
    auto method = binding.find("method");
    if (target == binding.end() || !target->is_string())
        return errors.push_back(
            {key + "/target", "expected the path of the object with the handler"});
    if (method == binding.end() || !method->is_string())
        return errors.push_back({key + "/method", "expected \"Class.Method\""});
    const std::string path = target->get<std::string>(), name = method->get<std::string>();
    // The last dot divides the name, so "A.B.Go" means method "Go" of class "A.B". Names such as
    // "Go", ".Go" and "A." lack a class or a method and are refused.
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size())
        return errors.push_back(
            {key + "/method", "expected \"Class.Method\", got " + Quoted(name)});
    // The lookup needs the target to exist already, which holds because readers run once all the
    // scene's objects and behaviours are made.
    GameObject* object = context.resolve.findObject(path);
    if (!object)
        return errors.push_back({key + "/target", "no object " + Quoted(path) + " in the scene"});
    Behaviour* behaviour = nullptr;
    if (std::string e = FindTarget(*object, name.substr(0, dot), behaviour); !e.empty())
        return errors.push_back({key + "/method", e});
    // Of cannot give null here: FindTarget hands out only a behaviour whose type info it has
    // found.
    const TypeInfo& type = *Reflection::Of(*behaviour);
    const MethodInfo* info = type.FindMethod(name.substr(dot + 1));
    if (!info) {
        std::vector<std::string> known;
        for (auto& m : type.methods) known.push_back(m.name);
        return errors.push_back({key + "/method", type.name + " has no method " +
                                                      Quoted(name.substr(dot + 1)) +
                                                      DidYouMean(name.substr(dot + 1), known)});
    }
    // Built aside and added last, so a handler whose argument does not fit leaves no half-made
    // binding on the button.
    ButtonBinding bound{behaviour, info->name, {}};
    if (std::string e = ReadArg(binding, type, *info, bound.arg); !e.empty())
        return errors.push_back({key + "/arg", e});
    button.bindings.push_back(std::move(bound));
}

}  // namespace

std::vector<FieldError> ReadButton(const nlohmann::json& entry, const ReadContext& context,
                                   GameObject& object) {
    std::vector<FieldError> errors;
    context.CheckKeys(entry, {"interactable", "onClick"}, errors);
    auto* button = object.AddComponent<Button>();
    context.ReadKey(entry, "interactable", button->interactable, errors);
    auto handlers = entry.find("onClick");
    // A button without handlers is valid; only an "onClick" that is not an array is a fault.
    if (handlers == entry.end()) return errors;
    if (!handlers->is_array()) {
        errors.push_back({"onClick", "expected an array of handlers"});
        return errors;
    }
    // Each handler is read by itself, so a faulty one does not keep the next from being bound, and
    // the bindings follow the file's order. Indexes in error keys count from 0: the second
    // handler's faults are under "onClick/1".
    for (size_t i = 0; i < handlers->size(); ++i)
        ReadBinding((*handlers)[i], "onClick/" + std::to_string(i), context, *button, errors);
    return errors;
}

}  // namespace velmora
