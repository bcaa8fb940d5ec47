/*
 * Picks the language to play in and turns keys into text from its table. Pick settles on a code
 * with the help of Nearest, Use makes that code's table current by its index, and Get reads from
 * the current table before falling back to English. Say and RewordLive reach the same tables
 * through the engine's Words service. Get notes the keys it is asked for, so even a const lookup
 * changes the object.
 */
#include "platform/core/words.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "platform/core/engine.h"
#include "platform/core/ui.h"

namespace velmora {

std::string NormalLanguageTag(std::string tag) {
    // "de_DE.UTF-8@euro": the encoding and the modifier say nothing of the language.
    tag = tag.substr(0, tag.find_first_of(".@"));
    // The cast matters: tolower is undefined for a negative char, which a byte above 127 can be.
    for (char& c : tag) c = c == '_' ? '-' : static_cast<char>(std::tolower((unsigned char)c));
    return tag;
}

// An empty list gets a bare English table, so Current() and tables.front() have something to
// return. If the list lacks English, Use changes nothing and the first table stays current.
Words::Words(std::vector<WordTable> t) : tables(std::move(t)) {
    if (tables.empty()) tables.push_back({FALLBACK, "English", "", {}, {}});
    Use(FALLBACK);
}

const WordTable* Words::Find(const std::string& code) const {
    for (const WordTable& table : tables)
        if (table.code == code) return &table;
    return nullptr;
}

std::string Words::Nearest(const std::vector<std::string>& wanted) const {
    for (const std::string& raw : wanted) {
        // One wanted tag is shortened to nothing before the next is tried: for {"pt-PT", "de"}, a
        // table serving "pt" wins over an exact "de". Between tables that match the same tag, the
        // earlier one wins.
        for (std::string tag = NormalLanguageTag(raw); !tag.empty();) {
            for (const WordTable& table : tables) {
                if (NormalLanguageTag(table.code) == tag) return table.code;
                for (const std::string& served : table.serves)
                    if (NormalLanguageTag(served) == tag) return table.code;
            }
            size_t dash = tag.rfind('-');
            tag = dash == std::string::npos ? std::string() : tag.substr(0, dash);
        }
    }
    return {};
}

std::string Words::Pick(const std::string& asked, int stored,
                        const std::vector<std::string>& device) const {
    if (std::string near = Nearest({asked}); !asked.empty() && !near.empty()) return near;
    // Zero means no stored choice. A number cannot be turned back into a code, so each table's
    // number is worked out and compared.
    for (const WordTable& table : tables)
        if (stored != 0 && StoredNumber(table.code) == stored) return table.code;
    if (std::string near = Nearest(device); !near.empty()) return near;
    return Find(FALLBACK) ? FALLBACK : tables.front().code;
}

int Words::StoredNumber(const std::string& code) {
    // FNV-1a of the code, kept to 31 bits so that it is positive in any store.
    uint32_t hash = 2166136261u;
    // The cast keeps the number the same where char is signed and where it is not; the
    // multiplication wraps at 32 bits.
    for (char c : code) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    int number = static_cast<int>(hash & 0x7fffffffu);
    return number == 0 ? 1 : number;
}

bool Words::Use(const std::string& code) {
    for (size_t i = 0; i < tables.size(); ++i) {
        if (tables[i].code != code) continue;
        current = i;
        return true;
    }
    return false;
}

const WordTable& Words::Current() const { return tables[current]; }

std::string Words::Get(const std::string& key) const {
    // Noted before the search, so keys that no table holds are in the record too.
    lookedUp.insert(key);
    const WordTable& table = Current();
    if (auto it = table.strings.find(key); it != table.strings.end()) return it->second;
    if (const WordTable* english = Find(FALLBACK))
        if (auto it = english->strings.find(key); it != english->strings.end()) return it->second;
    return "[" + key + "]";
}

bool Words::Has(const std::string& key) const {
    const WordTable* english = Find(FALLBACK);
    return english && english->strings.count(key);
}

std::string Words::Format(const std::string& key,
                          std::initializer_list<std::pair<const char*, std::string>> values) const {
    std::string text = Get(key);
    for (const auto& [name, value] : values) {
        const std::string mark = std::string("{") + name + "}";
        // The search goes on after the inserted value: a value that contains its own mark, such as
        // "{n}" for n, would otherwise be replaced without end.
        for (size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return text;
}

std::string Say(const Engine& engine, const std::string& key,
                std::initializer_list<std::pair<const char*, std::string>> values) {
    const Words* words = engine.Service<Words>();
    return words ? words->Format(key, values) : key;
}

void RewordLive(Engine& engine) {
    const Words* words = engine.Service<Words>();
    if (!words) return;
    engine.VisitLive([words](GameObject& object) {
        if (Text* text = object.GetComponent<Text>(); text && !text->key.empty())
            text->text = words->Get(text->key);
    });
}

namespace {
// The set is made on first use, because WordsUse objects in other files fill it during static
// initialisation, whose order across files is not fixed.
std::set<std::string>& CodeKeys() {
    static std::set<std::string> keys;
    return keys;
}
}  // namespace

const std::set<std::string>& WordsUsedByCode() { return CodeKeys(); }

WordsUse::WordsUse(std::initializer_list<const char*> keys) {
    for (const char* key : keys) CodeKeys().insert(key);
}

}  // namespace velmora
