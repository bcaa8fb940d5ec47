#include "app/content_hookup.h"

#include <ostream>

#include "platform/core/engine.h"

namespace velmora {

std::string LoadGameContent(const std::filesystem::path& contentDir, Engine&) {
    return "this build has no content loader yet, so " + (contentDir / "scenes").string() + " cannot be read";
}

int CheckGameContent(const std::filesystem::path& contentDir, std::ostream& out) {
    out << "velmora --check: this build has no content checker yet; " << contentDir.string() << " was not checked\n";
    return 1;
}

}  // namespace velmora
