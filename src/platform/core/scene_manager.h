#pragma once
// The ordered scene list, scene loading and the scene-loaded notice.
//
// LoadScene replaces the active scene at the end of the frame in which it is asked for. A
// background load builds the scene at once (it is "ready" with progress 0.9) and switches at the
// start of the first frame after its activation is allowed. The new scene's behaviours are
// created (Awake, OnEnable) at the start of the next frame, then every listener gets the
// scene-loaded notice, then the behaviours start.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velmora {

class Engine;
class Scene;

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
};

// Builds a scene's objects; returns an error message, empty on success.
using SceneBuilder = std::function<std::string(Scene&)>;

struct SceneEntry {
    std::string name;
    SceneBuilder build;
    // The scenes a direct load from this one can reach (a renderer makes their art ahead).
    std::vector<std::string> leadsTo = {};
};

class AsyncSceneLoad {
  public:
    // 0.9 once built and held back, 1 once switched.
    float Progress() const { return done ? 1.0f : (failed ? 0.0f : 0.9f); }
    bool IsDone() const { return done; }
    bool Failed() const { return failed; }
    bool AllowSceneActivation() const { return allow; }
    // Takes effect at the start of the next frame.
    void SetAllowSceneActivation(bool value) { allow = value; }
    const std::string& SceneName() const { return sceneName; }

  private:
    friend class SceneManager;
    std::string sceneName;
    std::unique_ptr<Scene> built;
    bool allow = true;
    bool done = false;
    bool failed = false;
};

// Unregisters its listener when it goes.
class Connection {
  public:
    Connection() = default;
    // disconnect runs once: at Disconnect or when the connection goes, whichever is first.
    explicit Connection(std::function<void()> disconnect) : disconnect(std::move(disconnect)) {}
    Connection(Connection&& o) noexcept : disconnect(std::move(o.disconnect)) {
        o.disconnect = nullptr;
    }
    Connection& operator=(Connection&& o) noexcept;
    Connection(const Connection&) = delete;
    ~Connection() { Disconnect(); }
    void Disconnect();

  private:
    std::function<void()> disconnect;
};

// Listeners told in the order they came; one that goes while others are told is not told.
template <class Arg>
class Listeners {
  public:
    Connection Add(std::function<void(Arg)> fn) {
        unsigned id = next++;
        entries->push_back({id, std::move(fn)});
        std::weak_ptr<std::vector<Entry>> weak = entries;
        return Connection([weak, id] {
            if (auto l = weak.lock())
                std::erase_if(*l, [id](const Entry& x) { return x.id == id; });
        });
    }
    void Tell(Arg arg) {
        auto snapshot = *entries;
        for (auto& entry : snapshot) {
            bool stillThere = std::any_of(entries->begin(), entries->end(),
                                          [&](const Entry& x) { return x.id == entry.id; });
            if (stillThere) entry.fn(arg);
        }
    }

  private:
    struct Entry {
        unsigned id;
        std::function<void(Arg)> fn;
    };
    std::shared_ptr<std::vector<Entry>> entries = std::make_shared<std::vector<Entry>>();
    unsigned next = 1;
};

class SceneManager {
  public:
    explicit SceneManager(Engine& engine) : engine(engine) {}
    ~SceneManager();

    // The scenes by build index, replacing the list before.
    void SetSceneList(std::vector<SceneEntry> list);
    int SceneCount() const { return static_cast<int>(scenes.size()); }
    // -1 when no scene of that name is in the list.
    int IndexOf(const std::string& name) const;
    // "" for an index outside the list.
    std::string NameOf(int index) const;

    // The name and build index of the live scene.
    SceneInfo ActiveScene() const;
    // Both take effect at the end of this frame; an unknown name or number is logged and ignored.
    void LoadScene(const std::string& name);
    void LoadScene(int index);
    // Builds the scene now and switches at the start of the first frame after its activation is
    // allowed (see above); the caller and the manager share the load.
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(int index);

    // Told of each scene as soon as it is built, before it goes live (a renderer starts on its
    // art).
    Connection OnSceneBuilt(std::function<void(const Scene&)> listener) {
        return built.Add(std::move(listener));
    }
    // The scenes a direct load from the scene of that index can reach, as the list names them.
    const std::vector<std::string>& LeadsFrom(int index) const;
    // Builds the scene of that name to look at, never to go live: no listener hears of it, and
    // nothing of it runs. Null when it is not in the list or fails to build.
    std::unique_ptr<Scene> BuildAside(const std::string& name);

    // Called after each switch, once the new scene's behaviours are created.
    Connection OnSceneLoaded(std::function<void(const SceneInfo&)> listener) {
        return loaded.Add(std::move(listener));
    }

  private:
    friend class Engine;
    std::unique_ptr<Scene> Build(int index);  // and tells the listener
    std::unique_ptr<Scene> BuildOnly(int index);
    // Frame hooks, called by the engine.
    std::unique_ptr<Scene> TakeAllowedBackgroundLoad();
    std::unique_ptr<Scene> TakeRequestedLoad();
    void NotifyLoaded();
    void DropHeldBackLoads();

    Engine& engine;
    std::vector<SceneEntry> scenes;
    int requested = -1;
    Listeners<const Scene&> built;
    std::vector<std::shared_ptr<AsyncSceneLoad>> background;
    std::shared_ptr<AsyncSceneLoad> switching;  // the background load that switched this frame
    Listeners<const SceneInfo&> loaded;
};

}  // namespace velmora
