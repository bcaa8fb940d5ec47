// Testing an `until` condition against the running game.
#include <charconv>
#include <cmath>
#include <sstream>

#include "app/condition.h"
#include "app/selector.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/sprite_renderer.h"
#include "platform/core/ui.h"

namespace velmora {
namespace {

// Accepts a number only if it uses up the whole text, so "12" passes and "12px" fails. The words
// true and false count as 1 and 0, which lets boolean fields share the numeric comparison.
bool ParseNumber(const std::string& text, double& out) {
    if (text == "true") return out = 1, true;
    if (text == "false") return out = 0, true;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool Ordered(CompareOp op, double a, double b) {
    switch (op) {
        case CompareOp::None:
            return a != 0;
        case CompareOp::Eq:
            // The tolerance is relative to b but never below 1e-6: at b = 1000 it is 0.001. It
            // absorbs float rounding, since a float 0.1 widens to about 0.1000000015 and must
            // still equal a written 0.1.
            return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(b));
        case CompareOp::Ne:
            return !Ordered(CompareOp::Eq, a, b);
        case CompareOp::Lt:
            return a < b;
        case CompareOp::Le:
            // Le and Ge borrow the tolerance of Eq, so a fill that stops a rounding error short of
            // its limit still counts as having reached it. Lt and Gt compare exactly.
            return a <= b || Ordered(CompareOp::Eq, a, b);
        case CompareOp::Gt:
            return a > b;
        case CompareOp::Ge:
            return a >= b || Ordered(CompareOp::Eq, a, b);
    }
    return false;
}

// Used when the condition has no operator. Strings are judged by length alone, so the text "false"
// or "0" is true; null is false.
bool Truthy(const nlohmann::json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    if (v.is_string()) return !v.get<std::string>().empty();
    if (v.is_array() || v.is_object()) return !v.empty();
    return false;
}

std::string Shown(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    // A stream prints six significant digits, so a float 0.35 appears as 0.35 in the message
    // instead of the long digits of its double form.
    if (v.is_number_float()) {
        std::ostringstream out;
        out << v.get<double>();
        return out.str();
    }
    return v.dump();
}

// The value of a property; null with why set when the object has no such part.
nlohmann::json PropertyOf(GameObject& o, const std::string& name, std::string& why) {
    // An object may carry both parts; alpha and sprite then come from the SpriteRenderer, while
    // fill looks at the Image alone.
    auto* sprite = o.GetComponent<SpriteRenderer>();
    auto* image = o.GetComponent<Image>();
    if (name == "exists") return true;
    if (name == "active") return o.ActiveInHierarchy();
    if (name == "activeSelf") return o.ActiveSelf();
    if (name == "x") return o.Position().x;
    if (name == "y") return o.Position().y;
    if (name == "interactable") {
        if (auto* b = o.GetComponent<Button>()) return b->interactable;
        why = o.Path() + " has no button";
    } else if (name == "fill") {
        if (image) return image->FillAmount();
        why = o.Path() + " has no image";
    } else if (name == "alpha") {
        if (sprite) return sprite->color.a;
        // The visible alpha is the product of both factors: a colour alpha of 0.5 with a fade of
        // 0.5 gives 0.25.
        if (image) return image->color.a * image->FadeAlpha();
        why = o.Path() + " has no sprite or image";
    } else if (name == "sprite") {
        if (sprite) return sprite->sprite;
        if (image) return image->sprite;
        why = o.Path() + " has no sprite or image";
    } else if (name == "text") {
        if (auto* t = o.GetComponent<Text>()) return t->text;
        why = o.Path() + " has no text";
    }
    return nullptr;
}

// Picks the first component whose type name matches, then looks the field up through reflection. A
// type without reflection data gives the same message as an unknown field.
nlohmann::json FieldOf(GameObject& o, const ConditionAtom& atom, std::string& why) {
    for (auto& c : o.Components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b || b->TypeName() != atom.behaviour) continue;
        const TypeInfo* type = Reflection::Of(*b);
        const FieldInfo* field = type ? type->FindField(atom.name) : nullptr;
        if (!field) {
            why = atom.behaviour + " has no public field " + atom.name;
            return nullptr;
        }
        return field->write(*b);
    }
    why = o.Path() + " has no behaviour " + atom.behaviour;
    return nullptr;
}

std::string Label(const ConditionAtom& atom) {
    switch (atom.kind) {
        case ConditionAtom::Kind::Scene:
            return "scene";
        case ConditionAtom::Kind::Time:
            return "time";
        case ConditionAtom::Kind::Frame:
            return "frame";
        case ConditionAtom::Kind::Pref:
            return "pref " + atom.name;
        case ConditionAtom::Kind::Property:
            return atom.selector + "." + atom.name;
        case ConditionAtom::Kind::Field:
            // Avoids repeating the class when the selector already names it:
            // "#SoundManager.canPlaySound", not "#SoundManager.SoundManager.canPlaySound".
            return atom.selector + "." +
                   (atom.selector == "#" + atom.behaviour ? "" : atom.behaviour + ".") + atom.name;
    }
    return {};
}

// What the atom looks at now; null with why set when there is nothing to look at.
nlohmann::json Seen(Engine& engine, const ConditionAtom& atom, std::string& why) {
    switch (atom.kind) {
        case ConditionAtom::Kind::Scene: {
            double number;
            // The written value decides what is read: "scene == 3" looks at the build index,
            // "scene == StartScene" at the name. The parsed number itself is not used here.
            if (ParseNumber(atom.value, number)) return engine.Scenes().ActiveScene().buildIndex;
            return engine.Scenes().ActiveScene().name;
        }
        case ConditionAtom::Kind::Time:
            return engine.Time().time;
        case ConditionAtom::Kind::Frame:
            return engine.Time().frameCount;
        case ConditionAtom::Kind::Pref:
            // Asking for the key first keeps a missing preference apart from one stored as 0,
            // which GetInt's default would hide.
            if (!engine.Prefs().HasKey(atom.name)) {
                why = "pref " + atom.name + " is not stored";
                return nullptr;
            }
            return engine.Prefs().GetInt(atom.name, 0);
        case ConditionAtom::Kind::Property:
        case ConditionAtom::Kind::Field:
            break;
    }
    SelectorMatch match = FindObject(engine, atom.selector);
    if (!match.object) {
        // For "exists" a failed lookup is an answer, not an error. Leaving why empty sends the
        // false through the normal comparison, so "Soap.exists == false" can hold.
        if (atom.kind == ConditionAtom::Kind::Property && atom.name == "exists") return false;
        why = match.error;
        return nullptr;
    }
    return atom.kind == ConditionAtom::Kind::Field ? FieldOf(*match.object, atom, why)
                                                   : PropertyOf(*match.object, atom.name, why);
}

ConditionResult EvaluateAtom(Engine& engine, const ConditionAtom& atom) {
    ConditionResult r;
    nlohmann::json seen = Seen(engine, atom, r.why);
    std::string error;
    // A non-empty why is the signal that nothing could be read; a null value alone is not, because
    // it can still be compared.
    if (!r.why.empty()) {
        // A missing key or object only satisfies "is not equal".
        r.holds = atom.op == CompareOp::Ne;
    } else {
        r.holds = CompareValue(seen, atom.op, atom.value, error);
        r.why = error.empty() ? Label(atom) + " is " + Shown(seen) : error;
    }
    // Negation comes after the missing-object rule, so "not Soap.active" also holds when no Soap
    // is found.
    if (atom.negated) r.holds = !r.holds;
    return r;
}

}  // namespace

// The type of the seen value picks the comparison. Numbers and booleans need a numeric right-hand
// side, so a true field equals both "true" and "1". Everything else is compared as text, with null
// written as "null", and supports only == and !=.
bool CompareValue(const nlohmann::json& seen, CompareOp op, const std::string& written,
                  std::string& error) {
    if (op == CompareOp::None) return Truthy(seen);
    double a, b;
    if (seen.is_number() || seen.is_boolean()) {
        if (!ParseNumber(written, b)) {
            error = "\"" + written + "\" is not a number";
            return false;
        }
        a = seen.is_boolean() ? (seen.get<bool>() ? 1 : 0) : seen.get<double>();
        return Ordered(op, a, b);
    }
    std::string text =
        seen.is_string() ? seen.get<std::string>() : (seen.is_null() ? "null" : seen.dump());
    if (op == CompareOp::Eq) return text == written;
    if (op == CompareOp::Ne) return text != written;
    error = "cannot order \"" + text + "\": it is not a number";
    return false;
}

// Tests the groups in order and stops a group at its first failing atom. The reason returned
// belongs to the last atom tested: if a fails in "a and b or c", b is skipped, and if c fails too,
// only c is explained.
ConditionResult Evaluate(Engine& engine, const Condition& condition) {
    ConditionResult last;
    for (const auto& group : condition.anyOf) {
        bool all = true;
        for (const ConditionAtom& atom : group) {
            last = EvaluateAtom(engine, atom);
            if (!last.holds) {
                all = false;
                break;
            }
        }
        if (all) return {true, last.why};
    }
    return {false, last.why};
}

}  // namespace velmora
