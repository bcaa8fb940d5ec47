#pragma once
// Selectors name the objects a script acts on:
//   Name               an object of that name
//   Parent/Child       an object whose path ends with these names
//   #Behaviour         the object that carries a behaviour of that class
//   #Behaviour.field=value  ... whose public field holds the value, as the dump writes it
//                      ("#ParentalGateAnswer.correct=true")
//   @Class.Method      the button whose click is bound to that handler ("@Deco.RingPress(2)"
//                      also matches the argument)
//   tag=Tag            an object with that tag
// The first match active in the hierarchy wins, in hierarchy order (the scene's objects, then
// those that survive loads); when no match is active, the first inactive one, so that a script
// can wait for an object to appear.
#include <functional>
#include <string>

namespace velmora {

class Engine;
class GameObject;

struct SelectorMatch {
    GameObject* object = nullptr;
    std::string error;  // why nothing matched, or why the selector is malformed
};

// Checks the selector's form only; an error message for a malformed one, empty when it is good.
std::string CheckSelector(const std::string& selector);
SelectorMatch FindObject(Engine& engine, const std::string& selector);
// The same among an object and its descendants only (a part of a dragged tool).
SelectorMatch FindObjectUnder(GameObject& root, const std::string& selector);
// Every object of the live scene and the survivors, inactive ones included, in hierarchy order.
void VisitAllObjects(Engine& engine, const std::function<void(GameObject&)>& visit);

}  // namespace velmora
