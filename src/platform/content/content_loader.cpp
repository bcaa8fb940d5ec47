/*
 * Turns the scene list into builder functions and hands them to the engine with the word tables
 * and sorting layers. The engine is first touched after the list has been read, so the early
 * return changes nothing in it. Scene files are not read here: a builder calls LoadSceneFile when
 * it runs and returns the faults joined into one text.
 */
#include "platform/content/content_loader.h"

#include "platform/content/scene_list.h"
#include "platform/content/scene_loader.h"
#include "platform/content/word_tables.h"
#include "platform/core/engine.h"

namespace velmora {

ContentSetup LoadContent(const std::filesystem::path& contentDir, Engine& engine) {
    ContentSetup setup;
    std::optional<SceneList> list = ReadSceneList(contentDir, setup.faults);
    if (!list) return setup;
    CheckListedFiles(*list, setup.faults);
    // The builders go to the engine and must not refer to the local list, so they share one copy
    // of the settings and each captures its entry by value.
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
    // The tables go in before any scene is read: a scene's texts are looked up as it is built.
    if (std::vector<WordTable> tables = ReadWordTables(contentDir, setup.faults); !tables.empty())
        engine.SetService(std::make_shared<Words>(std::move(tables)));
    engine.SetSortingLayers(list->settings.sortingLayers);
    engine.Scenes().SetSceneList(std::move(scenes));
    setup.installed = true;
    setup.fontFile = list->font;
    return setup;
}

}  // namespace velmora
