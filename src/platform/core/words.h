#pragma once
// The game's words: one table per language (content/words/CODE.json), each string under a key.
// Scenes and code name the key; the table of the language in use gives the text. A key the
// language in use lacks reads from English, so a half-done translation still plays; the content
// check names every such gap (docs/words.md).
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace velmora {

class Engine;

struct WordTable {
    std::string code;                 // the file's name: "en", "pt-BR", "zh-Hans"
    std::string name;                 // the language's own name: "Português (Brasil)"
    std::string font;                 // content-relative; empty: the game's default font
    std::vector<std::string> serves;  // other tags it is the nearest table for: "pt", "zh-CN"
    std::map<std::string, std::string> strings;
};

class Words {
  public:
    static constexpr const char* FALLBACK = "en";

    // The tables as read; the English one (the fallback) should be among them.
    explicit Words(std::vector<WordTable> tables = {});

    const std::vector<WordTable>& Tables() const { return tables; }
    // The code of the shipped table nearest to the first wanted tag that has one: an exact code
    // or a tag a table serves, then the tag with its last part dropped ("zh-Hans-CN" ->
    // "zh-Hans" -> "zh"). Tags are compared without case, "_" as "-", ".UTF-8" and "@x" dropped.
    // Empty when no tag has a table.
    std::string Nearest(const std::vector<std::string>& wanted) const;
    // The language to play in, in one place: the one asked for (--lang) when a table is near
    // it, else the grown-ups' stored choice (a StoredNumber) while it is shipped, else the
    // nearest to the device's languages, else English.
    std::string Pick(const std::string& asked, int stored,
                     const std::vector<std::string>& device) const;
    // The preference store keeps whole numbers: a language is kept as a number made from its
    // code (stable when tables are added or removed); 0 is never one.
    static int StoredNumber(const std::string& code);
    // Puts that table in use; false (and nothing changes) when it is not shipped.
    bool Use(const std::string& code);
    const WordTable& Current() const;

    // The text of the key in the language in use, else in English, else "[key]" so that a
    // missing string shows plainly rather than as nothing.
    std::string Get(const std::string& key) const;
    // Whether the fallback table (English) holds the key: every key must be there.
    bool Has(const std::string& key) const;
    // Get() with each "{name}" replaced by its value.
    std::string Format(const std::string& key,
                       std::initializer_list<std::pair<const char*, std::string>> values) const;
    // The font of the language in use (the table's, else empty for the game's default).
    const std::string& Font() const { return Current().font; }

    // Keys looked up so far (the content check uses it to find keys nothing names).
    const std::set<std::string>& LookedUp() const { return lookedUp; }

  private:
    const WordTable* Find(const std::string& code) const;

    std::vector<WordTable> tables;
    size_t current = 0;
    mutable std::set<std::string> lookedUp;
};

// "pt_BR.UTF-8" -> "pt-br": the form tags are compared in.
std::string NormalLanguageTag(std::string tag);

// The key's words through the engine's tables; the key itself where the engine has none (a test's
// own engine).
std::string Say(const Engine& engine, const std::string& key,
                std::initializer_list<std::pair<const char*, std::string>> values = {});

// Gives every live Text that names a key its text in the language in use (after a change).
void RewordLive(Engine& engine);

// Keys that code names rather than a scene (the gate's question, the share text). Each file that
// uses such keys lists them once with VELMORA_WORDS_USED, so the content check knows that they
// are used and that every table must hold them.
const std::set<std::string>& WordsUsedByCode();
struct WordsUse {
    WordsUse(std::initializer_list<const char*> keys);
};

}  // namespace velmora

#define VELMORA_WORDS_CAT2(a, b) a##b
#define VELMORA_WORDS_CAT(a, b) VELMORA_WORDS_CAT2(a, b)
#define VELMORA_WORDS_USED(...) \
    static const ::velmora::WordsUse VELMORA_WORDS_CAT(wordsUsed_, __LINE__) { __VA_ARGS__ }
