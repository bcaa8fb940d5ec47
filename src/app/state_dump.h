#pragma once
// The state of the whole game as JSON: the scene, the clocks, every object with its parts,
// the preference store, and what the audio, advertising and device services report.
// Keys (absent parts are left out of an object):
//   scene {name, number}, frame, time, realTime, timeScale,
//   objects [{path, name, tag, activeSelf, activeInHierarchy, position, scale, screenRect,
//             sprite, color, sorting {layer, order}, collider {enabled, trigger},
//             image {fillAmount}, text, animator, particles, button {interactable, handlers},
//             behaviours [{type, enabled, fields}]}],
//   prefs, audio, ads, device
#include <functional>
#include <nlohmann/json.hpp>

namespace velmora {

class Engine;
class GameObject;

// The parts other modules own; a provider left empty leaves its key out.
struct DumpProviders {
    std::function<nlohmann::json()> audio;
    std::function<nlohmann::json()> ads;
    std::function<nlohmann::json()> device;
};

nlohmann::json DumpState(Engine& engine, const DumpProviders& providers);
nlohmann::json DumpObject(Engine& engine, GameObject& object);
// A float as the dump writes it: six significant digits, so 0.3f reads 0.3.
double Rounded(double value);

}  // namespace velmora
