#include "platform/content/content_loader.h"

#include "platform/content/scene_list.h"
#include "platform/content/scene_loader.h"
#include "platform/core/engine.h"

namespace velmora {

ContentSetup LoadContent(const std::filesystem::path& contentDir, Engine& engine) {
    ContentSetup setup;
    std::optional<SceneList> list = ReadSceneList(contentDir, setup.faults);
    if (!list) return setup;
    CheckListedFiles(*list, setup.faults);
    auto settings = std::make_shared<const ContentSettings>(list->settings);
    std::vector<SceneEntry> scenes;
    for (const SceneListEntry& entry : list->scenes) {
        scenes.push_back({entry.name,
                          [settings, entry](Scene& scene) {
                              return JoinFaults(
                                  LoadSceneFile(*settings, entry.file, entry.name, scene));
                          },
                          entry.leadsTo});
    }
    engine.SetSortingLayers(list->settings.sortingLayers);
    engine.Scenes().SetSceneList(std::move(scenes));
    setup.installed = true;
    setup.fontFile = list->font;
    return setup;
}

}  // namespace velmora
