#pragma once
// Reads the string tables, content/words/CODE.json, one a language:
//
//   {"name": "Deutsch", "font": "fonts/words/de.otf", "serves": ["de-AT"],
//    "strings": {"gallery.title": "Meine Fotos", ...}}
//
// "name" (the language's own name) and "strings" are required; "font" and "serves" are not.
// The content check also compares the tables with each other and with what scenes and code name.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/content/fault.h"
#include "platform/core/words.h"

namespace velmora {

inline constexpr const char* WORDS_DIR = "words";

// Every table of the folder, English first, the others by code; a fault for each file or entry
// that cannot be used (that entry is left out). No folder: no tables and no fault.
std::vector<WordTable> ReadWordTables(const std::filesystem::path& contentDir,
                                      std::vector<Fault>& faults);

// What a translator must mend: a key a table lacks or English lacks, a string whose "{name}"
// marks differ from English's, an English key that nothing names (named: the keys scenes and
// code name). Faults point at the table's file and line.
std::vector<Fault> CheckWordTables(const std::filesystem::path& contentDir,
                                   const std::set<std::string>& named);

}  // namespace velmora
