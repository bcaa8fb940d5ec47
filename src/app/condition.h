#pragma once
// The conditions of the script's `until` command.
//
//   condition := clause { (and | or) clause }        and binds tighter than or
//   clause    := [not] atom
//   atom      := scene OP NAME|NUMBER                 scene == StartScene, scene == 3
//              | pref KEY [OP INTEGER]                pref LevelUnloced >= 2; alone: the key is
//              stored | time OP SECONDS | frame OP N         game time and frame count |
//              SELECTOR.PROPERTY [OP VALUE]         Soap.active, ProgressBar.fill >= 0.5 |
//              SELECTOR.Behaviour.Field [OP VALUE]  Feet.FeetColider.soapDone == true |
//              #Behaviour.Field [OP VALUE]          #SoundManager.canPlaySound
//   OP        := == | != | < | <= | > | >=            with spaces around it
// Properties: exists, active (in the hierarchy), activeSelf, interactable, fill, x, y, alpha,
// sprite, text. Without OP the value must be true (non-zero, non-empty, not null).
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace velmora {

class Engine;

enum class CompareOp { None, Eq, Ne, Lt, Le, Gt, Ge };

struct ConditionAtom {
    enum class Kind { Scene, Pref, Time, Frame, Property, Field } kind = Kind::Property;
    bool negated = false;
    std::string selector;   // Property, Field
    std::string name;       // the property, the pref key, or the field
    std::string behaviour;  // Field: the behaviour's class
    CompareOp op = CompareOp::None;
    std::string value;  // the right-hand side as written
};

struct Condition {
    std::string text;                               // as written, for messages
    std::vector<std::vector<ConditionAtom>> anyOf;  // or of ands
};

struct ConditionParse {
    Condition condition;
    std::string error;  // empty when the condition is well formed
};

struct ConditionResult {
    bool holds = false;
    std::string why;  // what was seen, for a timeout message: "ProgressBar.fill is 0.35"
};

ConditionParse ParseCondition(const std::vector<std::string>& tokens);
ConditionResult Evaluate(Engine& engine, const Condition& condition);
// Compares a seen value with a written one; error set when they cannot be compared.
bool CompareValue(const nlohmann::json& seen, CompareOp op, const std::string& written,
                  std::string& error);

}  // namespace velmora
