/*
 * Turns scene requests into built scenes and hands them to the engine through its frame hooks. A
 * direct load records just an index, which TakeRequestedLoad builds later; a background load is
 * built during the call and waits in a list until TakeAllowedBackgroundLoad finds it allowed. Both
 * go through Build, which tells the built listeners, while BuildAside bypasses them. NotifyLoaded
 * has to come after the switch, because it reads the active scene from the engine.
 */
#include "platform/core/scene_manager.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace velmora {

Connection& Connection::operator=(Connection&& o) noexcept {
    Disconnect();
    disconnect = std::move(o.disconnect);
    // A moved-from std::function may still hold its target, so without this o could unregister the
    // same listener again.
    o.disconnect = nullptr;
    return *this;
}

void Connection::Disconnect() {
    if (disconnect) disconnect();
    disconnect = nullptr;
}

SceneManager::~SceneManager() = default;

void SceneManager::SetSceneList(std::vector<SceneEntry> list) { scenes = std::move(list); }

int SceneManager::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string SceneManager::NameOf(int index) const {
    return index >= 0 && index < SceneCount() ? scenes[index].name : std::string();
}

SceneInfo SceneManager::ActiveScene() const {
    Scene& s = engine.ActiveScene();
    return {s.Name(), s.BuildIndex()};
}

void SceneManager::LoadScene(const std::string& name) {
    int index = IndexOf(name);
    if (index < 0) {
        Log::Error("scenes", "no scene named \"" + name + "\" in the scene list");
        return;
    }
    // The last valid request before TakeRequestedLoad wins; an unknown name leaves an earlier one
    // standing.
    requested = index;
}

void SceneManager::LoadScene(int index) {
    if (index < 0 || index >= SceneCount()) {
        Log::Error("scenes", "no scene number " + std::to_string(index) + " in the scene list");
        return;
    }
    requested = index;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    int index = IndexOf(name);
    if (index < 0) Log::Error("scenes", "no scene named \"" + name + "\" in the scene list");
    // An unknown name still yields a load: in a list of 3 scenes it becomes index 3, Build returns
    // null and the caller gets a load marked failed.
    auto load = LoadSceneAsync(index < 0 ? SceneCount() : index);
    load->sceneName = name;
    return load;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(int index) {
    auto load = std::make_shared<AsyncSceneLoad>();
    load->sceneName = NameOf(index);
    load->built = Build(index);
    if (!load->built) {
        load->failed = true;
        return load;
    }
    background.push_back(load);
    return load;
}

std::unique_ptr<Scene> SceneManager::Build(int index) {
    std::unique_ptr<Scene> scene = BuildOnly(index);
    if (scene) built.Tell(*scene);
    return scene;
}

std::unique_ptr<Scene> SceneManager::BuildOnly(int index) {
    if (index < 0 || index >= SceneCount()) return nullptr;
    auto scene = std::make_unique<Scene>(engine, scenes[index].name, index);
    std::string error = scenes[index].build ? scenes[index].build(*scene) : std::string();
    if (!error.empty()) {
        Log::Error("scenes", "scene \"" + scenes[index].name + "\" failed to load: " + error);
        return nullptr;
    }
    return scene;
}

const std::vector<std::string>& SceneManager::LeadsFrom(int index) const {
    static const std::vector<std::string> none;
    return index >= 0 && index < SceneCount() ? scenes[index].leadsTo : none;
}

std::unique_ptr<Scene> SceneManager::BuildAside(const std::string& name) {
    int index = IndexOf(name);
    return index < 0 ? nullptr : BuildOnly(index);
}

std::unique_ptr<Scene> SceneManager::TakeAllowedBackgroundLoad() {
    for (auto& load : background) {
        if (!load->allow || !load->built) continue;
        // load refers to an element of background, so after the erase the scene is reached through
        // switching, which also keeps the load for NotifyLoaded.
        switching = load;
        std::erase(background, load);
        return std::move(switching->built);
    }
    return nullptr;
}

std::unique_ptr<Scene> SceneManager::TakeRequestedLoad() {
    if (requested < 0) return nullptr;
    int index = requested;
    // Cleared before building, so that a LoadScene call made by the builder or a listener is kept
    // and a failed build is not retried.
    requested = -1;
    return Build(index);
}

// A load held back for the scene being left would otherwise switch later, out of the blue.
void SceneManager::DropHeldBackLoads() {
    // Callers still holding the load now read progress 0 instead of 0.9.
    for (auto& load : background) load->failed = true;
    background.clear();
}

void SceneManager::NotifyLoaded() {
    if (switching) {
        // Set before the listeners run, so they already see progress 1; after a direct load
        // switching is null.
        switching->done = true;
        switching = nullptr;
    }
    loaded.Tell(ActiveScene());
}

}  // namespace velmora
