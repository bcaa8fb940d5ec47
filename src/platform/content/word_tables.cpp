/*
 * Loads the language tables and checks them against each other. TableCodes lists the files with
 * the fallback language first, and ReadTable turns each into a WordTable or drops it with a fault.
 * Both public functions lean on that order: if the first table is not the fallback, there is no
 * usable one. CheckWordTables begins with the same read, then opens each table's document again,
 * because a WordTable keeps no line numbers for its faults.
 */
#include "platform/content/word_tables.h"

#include <algorithm>
#include <regex>

#include "platform/content/component_readers.h"
#include "platform/content/json_document.h"
#include "platform/core/json_pointer.h"

namespace velmora {
namespace {

std::filesystem::path TableFile(const std::filesystem::path& contentDir, const std::string& code) {
    return contentDir / WORDS_DIR / (code + ".json");
}

// With the error_code form, a missing folder yields an empty iteration instead of an exception,
// and so no codes. The iterator promises no order, which is why the codes are sorted.
std::vector<std::string> TableCodes(const std::filesystem::path& contentDir) {
    std::vector<std::string> codes;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(contentDir / WORDS_DIR, ec))
        if (entry.path().extension() == ".json") codes.push_back(entry.path().stem().string());
    // English first: it is the fallback and the reference the others are checked against.
    std::sort(codes.begin(), codes.end(), [](const std::string& a, const std::string& b) {
        // When exactly one of the two is the fallback it goes first, otherwise the codes compare
        // as text: "pt", the fallback and "de" become the fallback, "de", "pt".
        return (a == Words::FALLBACK) != (b == Words::FALLBACK) ? a == Words::FALLBACK : a < b;
    });
    return codes;
}

// Returns false only when there is no object of strings at all. A single bad entry is reported and
// left out, and the rest of the table stays usable.
bool ReadStrings(const JsonDocument& doc, WordTable& table, std::vector<Fault>& faults) {
    auto strings = doc.root.find("strings");
    if (strings == doc.root.end() || !strings->is_object()) {
        faults.push_back(
            doc.FaultAt("/strings", "", "strings", "expected an object of strings by key"));
        return false;
    }
    for (const auto& [key, value] : strings->items()) {
        if (value.is_string() && !value.get<std::string>().empty())
            table.strings[key] = value.get<std::string>();
        else
            faults.push_back(doc.FaultAt(ChildPointer("/strings", key), "", key,
                                         "expected the words, a non-empty string"));
    }
    return true;
}

void ReadOptional(const JsonDocument& doc, WordTable& table, std::vector<Fault>& faults) {
    if (auto font = doc.root.find("font"); font != doc.root.end()) {
        std::error_code ec;
        if (!font->is_string())
            faults.push_back(doc.FaultAt("/font", "", "font", "expected a content path"));
        else if (std::string bad = CheckContentPath(font->get<std::string>()); !bad.empty())
            faults.push_back(doc.FaultAt("/font", "", "font", bad));
        else
            table.font = font->get<std::string>();
        // A subset font is made by the build (tools/fonts.py) and may not be there yet in a
        // source tree: its absence is only the check's business (see CheckWordTables).
    }
    if (auto serves = doc.root.find("serves"); serves != doc.root.end()) {
        if (!serves->is_array()) {
            faults.push_back(doc.FaultAt("/serves", "", "serves", "expected a list of tags"));
            return;
        }
        for (size_t i = 0; i < serves->size(); ++i) {
            if ((*serves)[i].is_string())
                table.serves.push_back((*serves)[i].get<std::string>());
            else
                faults.push_back(doc.FaultAt(ChildPointer("/serves", i), "", "serves",
                                             "expected a language tag such as \"pt-PT\""));
        }
    }
}

// The code comes from the file's name, not its contents. A table is given up when it is
// unreadable, not an object, or lacks its name or strings; other faults are added and the table is
// still returned.
std::optional<WordTable> ReadTable(const std::filesystem::path& contentDir, const std::string& code,
                                   std::vector<Fault>& faults) {
    std::unique_ptr<JsonDocument> doc = ReadJsonDocument(TableFile(contentDir, code), faults);
    if (!doc) return std::nullopt;
    if (!doc->root.is_object()) {
        faults.push_back(doc->FaultAt("", "", "",
                                      "expected an object with \"name\" and "
                                      "\"strings\""));
        return std::nullopt;
    }
    WordTable table;
    table.code = code;
    auto name = doc->root.find("name");
    if (name == doc->root.end() || !name->is_string() || name->get<std::string>().empty()) {
        faults.push_back(doc->FaultAt("/name", "", "name",
                                      "expected the language's own name, such as \"Deutsch\""));
        return std::nullopt;
    }
    table.name = name->get<std::string>();
    for (const auto& [key, value] : doc->root.items())
        if (key != "name" && key != "font" && key != "serves" && key != "strings")
            faults.push_back(
                doc->FaultAt("/" + key, "", key, "unknown entry (name, font, serves, strings)"));
    ReadOptional(*doc, table, faults);
    if (!ReadStrings(*doc, table, faults)) return std::nullopt;
    return table;
}

// The "{name}" marks of a string, sorted: a translation must fill in the same values.
std::vector<std::string> Marks(const std::string& text) {
    // Static, so the pattern is compiled once and not for every string compared. Only letters
    // count between the braces: "{count}" is a mark, "{0}" is not.
    static const std::regex mark(R"(\{[a-zA-Z]+\})");
    std::vector<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), mark), end; it != end; ++it)
        found.push_back(it->str());
    // Sorting lets a translation change the word order: "{count} of {total}" and "{total}:
    // {count}" give the same list. Repeats are kept, so using a mark twice differs from using it
    // once.
    std::sort(found.begin(), found.end());
    return found;
}

// Makes the list of marks readable in a fault; "none" keeps the sentence whole when a string has
// no marks.
std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : " ") + item;
    return out.empty() ? "none" : out;
}

// Goes both ways: over English's keys for those missing or filled in differently, then over the
// table's own keys for those English lacks. A missing key has no line of its own, so its fault
// points at "/strings".
void CompareWithEnglish(const JsonDocument& doc, const WordTable& table, const WordTable& english,
                        std::vector<Fault>& faults) {
    for (const auto& [key, text] : english.strings) {
        auto it = table.strings.find(key);
        if (it == table.strings.end()) {
            faults.push_back(doc.FaultAt(
                "/strings", "", key, "this language lacks the key (English: \"" + text + "\")"));
        } else if (Marks(it->second) != Marks(text)) {
            faults.push_back(doc.FaultAt(ChildPointer("/strings", key), "", key,
                                         "fills in " + Joined(Marks(it->second)) +
                                             " where English fills in " + Joined(Marks(text))));
        }
    }
    for (const auto& [key, text] : table.strings)
        if (!english.strings.count(key))
            faults.push_back(doc.FaultAt(ChildPointer("/strings", key), "", key,
                                         "English has no such key: nothing shows it"));
}

}  // namespace

std::vector<WordTable> ReadWordTables(const std::filesystem::path& contentDir,
                                      std::vector<Fault>& faults) {
    std::vector<WordTable> tables;
    for (const std::string& code : TableCodes(contentDir))
        if (std::optional<WordTable> table = ReadTable(contentDir, code, faults))
            tables.push_back(std::move(*table));
    // The fallback sorts first, so looking at the front is enough to tell that its file is absent
    // or was dropped by ReadTable. With no tables at all, this fault is not added.
    if (!tables.empty() && tables.front().code != Words::FALLBACK)
        faults.push_back({TableFile(contentDir, Words::FALLBACK).string(), 0, 0, "", "",
                          "there is no usable English table, the one every other is checked "
                          "against and falls back to"});
    return tables;
}

std::vector<Fault> CheckWordTables(const std::filesystem::path& contentDir,
                                   const std::set<std::string>& named) {
    std::vector<Fault> faults;
    std::vector<WordTable> tables = ReadWordTables(contentDir, faults);
    // Without English there is nothing to compare with, so only the faults of reading are
    // returned.
    if (tables.empty() || tables.front().code != Words::FALLBACK) return faults;
    const WordTable& english = tables.front();
    for (const WordTable& table : tables) {
        // ReadWordTables has read the same file and added its faults; passing the real vector here
        // would list them twice.
        std::vector<Fault> ignored;  // reported above already
        std::unique_ptr<JsonDocument> doc =
            ReadJsonDocument(TableFile(contentDir, table.code), ignored);
        if (!doc) continue;
        std::error_code ec;
        // The font's presence is tested here and not in ReadOptional, so that loading the tables
        // works before the build has made the fonts.
        if (!table.font.empty() && !std::filesystem::is_regular_file(contentDir / table.font, ec))
            faults.push_back(doc->FaultAt("/font", "", "font",
                                          "no file \"" + table.font +
                                              "\" in the content (the build makes it: "
                                              "tools/fonts.py)"));
        // Compares addresses, since english refers to the first element of tables. The loop must
        // therefore go by reference, and tables must not change while it runs.
        if (&table != &english) {
            CompareWithEnglish(*doc, table, english, faults);
            continue;
        }
        // Only the English table gets this far. An unused key is reported once, there, and not
        // again for each translation.
        for (const auto& [key, text] : english.strings)
            if (!named.count(key))
                faults.push_back(doc->FaultAt(ChildPointer("/strings", key), "", key,
                                              "no scene or code names this key"));
    }
    return faults;
}

}  // namespace velmora
