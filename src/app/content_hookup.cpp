#include "app/content_hookup.h"

#include <algorithm>
#include <ostream>

#include "platform/ads/desktop_cross_promotion.h"
#include "platform/content/art_check.h"
#include "platform/content/asset_file_check.h"
#include "platform/content/content_check.h"
#include "platform/content/content_loader.h"
#include "platform/content/word_tables.h"
#include "platform/core/log.h"
#include "platform/device/build_settings.h"

namespace velmora {

GameContent LoadGameContent(const std::filesystem::path& contentDir, Engine& engine) {
    ContentSetup setup = LoadContent(contentDir, engine);
    GameContent content;
    // Set before the early return, so a failed load still carries the font file.
    content.fontFile = setup.fontFile;
    if (!setup.installed) {
        content.error = "the scene list cannot be used:\n" + JoinFaults(setup.faults);
        return content;
    }
    for (const Fault& fault : setup.faults) Log::Error("scenes", fault.ToString());
    return content;
}

std::vector<std::string> ContentFaults(const std::filesystem::path& contentDir,
                                       std::set<std::string>* keysNamed) {
    std::vector<std::string> lines;
    for (const Fault& fault : CheckContent(contentDir, keysNamed))
        lines.push_back(fault.ToString());
    std::filesystem::path offers = contentDir / "crosspromo" / "offers.json";
    if (std::error_code ec; std::filesystem::exists(offers, ec))
        for (std::string& problem : ReadOffers(offers, contentDir).problems)
            lines.push_back(std::move(problem));
    return lines;
}

int CheckGameContent(const std::filesystem::path& contentDir, std::ostream& out) {
    std::set<std::string> named;
    std::vector<std::string> faults = ContentFaults(contentDir, &named);
    named.insert(WordsUsedByCode().begin(), WordsUsedByCode().end());
    // Only the check compares the tables: a language that lacks a string still plays (in
    // English there), so these are not faults that stop the game.
    for (const Fault& fault : CheckWordTables(contentDir, named))
        faults.push_back(fault.ToString());
    // Files no scene names are checked too (code draws some); those a scene names are already
    // in its faults, with their line. The game itself plays on without such a file.
    for (const Fault& broken : CheckContentFiles(contentDir)) {
        const std::string relative =
            std::filesystem::path(broken.file).lexically_relative(contentDir).string();
        const bool inFaults = std::any_of(faults.begin(), faults.end(), [&](const std::string& f) {
            return f.find("\"" + relative + "\"") != std::string::npos;
        });
        if (!inFaults) faults.push_back(broken.ToString());
    }
    for (const std::string& fault : faults) out << fault << "\n";
    // Warnings are not faults: the game plays, only more slowly than it could.
    std::vector<Fault> warnings = CheckArt(contentDir);
    for (const Fault& warning : warnings) out << "warning: " << warning.ToString() << "\n";
    // A build setting that is wrong or missing keeps its default, so the game still plays.
    for (const std::string& problem : LoadBuildSettings(contentDir / "build.json").problems)
        out << "warning: " << problem << "\n";
    if (faults.empty())
        out << "velmora --check: " << contentDir.string() << ": no faults\n";
    else
        out << "velmora --check: " << faults.size() << (faults.size() == 1 ? " fault" : " faults")
            << "\n";
    return faults.empty() ? 0 : 1;
}

}  // namespace velmora
