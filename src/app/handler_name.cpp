/*
 * Writes a button binding as text, the target's type name and method first, then the argument in
 * brackets if the binding has one. Both forms share the first part, so they agree on the name.
 */
#include "app/handler_name.h"

#include <sstream>

#include "platform/core/behaviour.h"

namespace velmora {
namespace {

std::string ArgText(const MethodArg& arg) {
    if (std::holds_alternative<int>(arg)) return std::to_string(std::get<int>(arg));
    if (std::holds_alternative<float>(arg)) {
        // A stream writes 2.5 as "2.5", where std::to_string would give "2.500000".
        std::ostringstream out;
        out << std::get<float>(arg);
        return out.str();
    }
    if (std::holds_alternative<std::string>(arg)) return "\"" + std::get<std::string>(arg) + "\"";
    return {};
}

}  // namespace

std::string HandlerName(const ButtonBinding& binding) {
    Behaviour* target = binding.target.Get();
    return target ? target->TypeName() + "." + binding.method : std::string();
}

std::string HandlerNameWithArg(const ButtonBinding& binding) {
    std::string name = HandlerName(binding);
    if (name.empty() || std::holds_alternative<std::monostate>(binding.arg)) return name;
    return name + "(" + ArgText(binding.arg) + ")";
}

}  // namespace velmora
