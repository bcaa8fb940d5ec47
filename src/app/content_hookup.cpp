#include "app/content_hookup.h"

#include <ostream>

#include "platform/content/art_check.h"
#include "platform/content/content_check.h"
#include "platform/content/content_loader.h"
#include "platform/core/log.h"

namespace velmora {

GameContent LoadGameContent(const std::filesystem::path& contentDir, Engine& engine) {
    ContentSetup setup = LoadContent(contentDir, engine);
    GameContent content;
    content.fontFile = setup.fontFile;
    if (!setup.installed) {
        content.error = "the scene list cannot be used:\n" + JoinFaults(setup.faults);
        return content;
    }
    for (const Fault& fault : setup.faults) Log::Error("scenes", fault.ToString());
    return content;
}

int CheckGameContent(const std::filesystem::path& contentDir, std::ostream& out) {
    std::vector<Fault> faults = CheckContent(contentDir);
    for (const Fault& fault : faults) out << fault.ToString() << "\n";
    // Warnings are not faults: the game plays, only more slowly than it could.
    std::vector<Fault> warnings = CheckArt(contentDir);
    for (const Fault& warning : warnings) out << "warning: " << warning.ToString() << "\n";
    if (faults.empty())
        out << "velmora --check: " << contentDir.string() << ": no faults\n";
    else
        out << "velmora --check: " << faults.size() << (faults.size() == 1 ? " fault" : " faults")
            << "\n";
    return faults.empty() ? 0 : 1;
}

}  // namespace velmora
