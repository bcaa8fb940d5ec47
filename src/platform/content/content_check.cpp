/*
 * Gives up at once without a scene list; otherwise builds each listed scene whose file exists, one
 * after another, against a private engine. One fault vector gathers what every step finds, so a
 * bad scene does not keep the next from being checked. The words object is set as a service before
 * the first scene and asked at the end which keys were looked up.
 */
#include "platform/content/content_check.h"

#include <algorithm>

#include "platform/content/scene_list.h"
#include "platform/content/scene_loader.h"
#include "platform/content/word_tables.h"
#include "platform/core/engine.h"

namespace velmora {

std::vector<Fault> CheckContent(const std::filesystem::path& contentDir,
                                std::set<std::string>* keysNamed) {
    std::vector<Fault> faults;
    std::optional<SceneList> list = ReadSceneList(contentDir, faults);
    if (!list) return faults;
    CheckListedFiles(*list, faults);
    // The scenes are built into an engine of their own and thrown away unplayed.
    Engine engine;
    auto words = std::make_shared<Words>(ReadWordTables(contentDir, faults));
    if (!words->Current().strings.empty()) engine.SetService(words);
    std::error_code ec;
    for (size_t i = 0; i < list->scenes.size(); ++i) {
        const SceneListEntry& entry = list->scenes[i];
        if (!std::filesystem::is_regular_file(list->settings.ScenesDir() / entry.file, ec))
            continue;
        Scene scene(engine, entry.name, static_cast<int>(i));
        for (Fault& f : LoadSceneFile(list->settings, entry.file, entry.name, scene))
            if (std::find(faults.begin(), faults.end(), f) == faults.end())
                faults.push_back(std::move(f));
    }
    // Reached only when the list could be read; the early return above leaves keysNamed as the
    // caller had it.
    if (keysNamed) *keysNamed = words->LookedUp();
    return faults;
}

}  // namespace velmora
