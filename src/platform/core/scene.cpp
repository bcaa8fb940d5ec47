/*
 * Makes a scene's objects and templates. The scene's lists hold roots and templates and a parent
 * holds its children, so the plain pointers handed out are not the caller's to free.
 */
#include "platform/core/scene.h"

#include "platform/core/engine.h"

namespace velmora {

GameObject* Scene::CreateObject(const std::string& objectName, GameObject* parent) {
    auto obj = std::make_shared<GameObject>(engine, this, objectName);
    GameObject* raw = obj.get();
    if (parent) {
        parent->children.push_back(std::move(obj));
        raw->parent = parent;
        // The child takes its parent's home scene, even when that differs from this one.
        raw->homeScene = parent->homeScene;
        raw->isTemplate = false;
    } else {
        roots.push_back(std::move(obj));
    }
    return raw;
}

GameObject* Scene::CreateTemplate(const std::string& templateName) {
    auto obj = std::make_shared<GameObject>(engine, this, templateName);
    obj->isTemplate = true;
    templates.push_back(obj);
    return obj.get();
}

GameObject* Scene::FindTemplate(const std::string& templateName) const {
    for (auto& t : templates)
        if (t->Name() == templateName) return t.get();
    return nullptr;
}

}  // namespace velmora
