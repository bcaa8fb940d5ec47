/*
 * Keeps one table of type descriptions, found by name or by a behaviour's runtime type, and calls
 * methods through it. Registration fills both lookups. Invoke goes from object to type to method,
 * checks the argument and reports a failed lookup or a mismatch as text.
 */
#include "platform/core/reflection.h"

#include <map>

namespace velmora {
namespace {

struct Registry {
    std::map<std::string, TypeInfo> byName;
    // Points into byName, whose map nodes keep their address as more types are added.
    std::unordered_map<std::type_index, const TypeInfo*> byType;
};

Registry& TheRegistry() {
    // Created on first use, because registrars run during static initialization, where the order
    // across source files is not fixed.
    static Registry registry;
    return registry;
}

bool ArgMatches(ArgKind kind, const MethodArg& arg) {
    switch (kind) {
        case ArgKind::None:
            return std::holds_alternative<std::monostate>(arg);
        case ArgKind::Int:
            return std::holds_alternative<int>(arg);
        case ArgKind::Float:
            return std::holds_alternative<float>(arg) || std::holds_alternative<int>(arg);
        case ArgKind::String:
            return std::holds_alternative<std::string>(arg);
    }
    return false;
}

}  // namespace

const FieldInfo* TypeInfo::FindField(const std::string& n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& n) const {
    for (auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

void Reflection::Register(TypeInfo info) {
    Registry& r = TheRegistry();
    std::string name = info.name;
    // A name registered again overwrites its entry in place, so pointers handed out earlier stay
    // valid.
    auto& stored = r.byName[name] = std::move(info);
    r.byType[stored.type] = &stored;
}

const TypeInfo* Reflection::Find(const std::string& name) {
    auto& m = TheRegistry().byName;
    auto it = m.find(name);
    return it == m.end() ? nullptr : &it->second;
}

const TypeInfo* Reflection::Of(const Behaviour& behaviour) {
    auto& m = TheRegistry().byType;
    // typeid gives the exact runtime class, so a subclass without its own registration is not
    // found through its base.
    auto it = m.find(typeid(behaviour));
    return it == m.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Reflection::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [name, info] : TheRegistry().byName) out.push_back(&info);
    return out;
}

std::string Reflection::Invoke(Behaviour& target, const std::string& method, const MethodArg& arg) {
    const TypeInfo* type = Of(target);
    if (!type) return "behaviour has no registered type";
    const MethodInfo* m = type->FindMethod(method);
    if (!m) return "no method " + type->name + "." + method;
    if (!ArgMatches(m->arg, arg)) return "wrong argument for " + type->name + "." + method;
    // The wrapper for a float method reads its argument with std::get<float>, which throws on an
    // int, so 3 is passed on as 3.0.
    if (m->arg == ArgKind::Float && std::holds_alternative<int>(arg))
        m->call(target, MethodArg(static_cast<float>(std::get<int>(arg))));
    else
        m->call(target, arg);
    return {};
}

}  // namespace velmora
