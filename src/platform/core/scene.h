#pragma once
// Scene: the objects of one screen of the game, and the templates its copies are made from.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"

namespace velmora {

class Scene {
  public:
    Scene(Engine& engine, std::string name, int buildIndex)
        : engine(engine), name(std::move(name)), buildIndex(buildIndex) {}

    const std::string& Name() const { return name; }
    int BuildIndex() const { return buildIndex; }

    // A new active object at the root of this scene, or under parent.
    GameObject* CreateObject(const std::string& objectName, GameObject* parent = nullptr);
    // A new template: a model for copies, never active itself.
    GameObject* CreateTemplate(const std::string& templateName);
    const std::vector<std::shared_ptr<GameObject>>& Roots() const { return roots; }
    const std::vector<std::shared_ptr<GameObject>>& Templates() const { return templates; }
    GameObject* FindTemplate(const std::string& templateName) const;

  private:
    friend class Engine;
    friend class GameObject;
    Engine& engine;
    std::string name;
    int buildIndex;
    bool live = false;  // the active scene, as opposed to one being built in the background
    std::vector<std::shared_ptr<GameObject>> roots;
    std::vector<std::shared_ptr<GameObject>> templates;
};

}  // namespace velmora
