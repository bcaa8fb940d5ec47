// The string tables: how they are read, what the check says of them, and the words a scene's
// Text shows through them.
#include "platform/content/word_tables.h"

#include <gtest/gtest.h>

#include "platform/content/content_check.h"
#include "support/content_dir.h"

namespace velmora::testing {
namespace {

const char* ENGLISH = R"({"name": "English", "strings": {
  "room.title": "My room",
  "gate.question": "What is {a} times {b}?",
  "share.text": "Look!"
}})";

// The files are written as fr, en, de and expected as en, de, fr. Neither the order of writing nor
// plain sorting by code, which would put de before en, gives that result.
TEST(WordTables, EnglishComesFirstAndTheOthersByCode) {
    ContentDir dir;
    dir.Write("words/fr.json", R"({"name": "Français", "strings": {"room.title": "Ma chambre"}})");
    dir.Write("words/en.json", ENGLISH);
    dir.Write("words/de.json", R"({"name": "Deutsch", "font": "fonts/de.otf",
      "serves": ["de-AT"], "strings": {"room.title": "Mein Zimmer"}})");
    std::vector<Fault> faults;
    std::vector<WordTable> tables = ReadWordTables(dir.Path(), faults);
    EXPECT_EQ(dir.Describe(faults), std::vector<std::string>{});
    // Stops the test here on a wrong count, since the lines below index the tables.
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(tables[0].code, "en");
    EXPECT_EQ(tables[1].code, "de");
    EXPECT_EQ(tables[1].font, "fonts/de.otf");
    EXPECT_EQ(tables[1].serves, std::vector<std::string>{"de-AT"});
    EXPECT_EQ(tables[2].strings.at("room.title"), "Ma chambre");
}

// Each row puts one broken table, xx, beside a good English one, so the lack of English adds no
// fault of its own and the expected list holds only what is wrong with xx.
TEST(WordTables, NamesTheFileAndLineOfWhatCannotBeUsed) {
    struct Case {
        const char* what;
        const char* table;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"not an object",
         "[1]",
         {"words/xx.json:1: expected an object with \"name\" and \"strings\""}},
        {"no name",
         R"({"strings": {}})",
         {"words/xx.json:1: name: expected the language's own "
          "name, such as \"Deutsch\""}},
        {"no strings",
         R"({"name": "X"})",
         {"words/xx.json:1: strings: expected an object of strings by key"}},
        {"a string that is not one",
         "{\"name\": \"X\", \"strings\": {\n\"a\": 3,\n\"b\": \"\"}}",
         {"words/xx.json:2: a: expected the words, a non-empty string",
          "words/xx.json:3: b: expected the words, a non-empty string"}},
        {"an unknown entry",
         "{\"name\": \"X\",\n\"fnot\": 1, \"strings\": {}}",
         {"words/xx.json:2: fnot: unknown entry (name, font, serves, strings)"}},
        {"a font outside the content",
         R"({"name": "X", "font": "../x.otf", "strings": {}})",
         {"words/xx.json:1: font: the file path \"../x.otf\" leaves the content folder"}},
        {"malformed",
         "{\"name\": ",
         {"words/xx.json:1:10: malformed JSON: syntax error while "
          "parsing value - unexpected end of input; expected '[', "
          "'{', or a literal"}},
    };
    for (const Case& c : cases) {
        ContentDir dir;
        dir.Write("words/en.json", ENGLISH);
        dir.Write("words/xx.json", c.table);
        std::vector<Fault> faults;
        ReadWordTables(dir.Path(), faults);
        EXPECT_EQ(dir.Describe(faults), c.faults) << c.what;
    }
}

TEST(WordTables, WithoutEnglishTheTablesAreAFault) {
    ContentDir dir;
    dir.Write("words/de.json", R"({"name": "Deutsch", "strings": {"a": "b"}})");
    std::vector<Fault> faults;
    ReadWordTables(dir.Path(), faults);
    ASSERT_EQ(faults.size(), 1u);
    // Looks for a part of the message only, so the rest of its wording may change freely.
    EXPECT_NE(faults[0].message.find("no usable English table"), std::string::npos);
}

TEST(WordTables, TheCheckNamesGapsStaleKeysWrongMarksAndUnusedKeys) {
    ContentDir dir;
    dir.Write("words/en.json", ENGLISH);
    dir.Write("words/de.json",
              "{\"name\": \"Deutsch\", \"strings\": {\n"
              "\"room.title\": \"Mein Zimmer\",\n"
              "\"gate.question\": \"Wie viel ist {a} mal {c}?\",\n"
              "\"room.old\": \"Alt\"}}");
    // Stands for the keys that scenes and code use. Leaving share.text out is what makes the
    // English table report it as unused.
    std::set<std::string> named = {"room.title", "gate.question"};
    EXPECT_EQ(dir.Describe(CheckWordTables(dir.Path(), named)),
              (std::vector<std::string>{
                  "words/en.json:4: share.text: no scene or code names this key",
                  "words/de.json:3: gate.question: fills in {a} {c} where English fills in {a} {b}",
                  "words/de.json:1: share.text: this language lacks the key (English: \"Look!\")",
                  "words/de.json:4: room.old: English has no such key: nothing shows it"}));
}

TEST(WordTables, TheCheckNamesAFontTheTableNamesButTheContentLacks) {
    ContentDir dir;
    dir.Write("words/en.json", R"({"name": "English", "font": "fonts/none.otf", "strings": {}})");
    // No keys are named and the table has no strings, so neither unused keys nor gaps can add to
    // the single font fault.
    std::vector<std::string> faults = dir.Describe(CheckWordTables(dir.Path(), {}));
    ASSERT_EQ(faults.size(), 1u);
    // rfind with position 0 can match only at the very start, so this is a prefix test: the end of
    // the message is left open.
    EXPECT_EQ(faults[0].rfind("words/en.json:1: font: no file \"fonts/none.otf\"", 0), 0u)
        << faults[0];
}

TEST(WordTables, ASceneTextShowsItsKeysWordsAndAnUnknownKeyIsAFault) {
    ContentDir dir;
    dir.Write("words/en.json", ENGLISH);
    dir.Write("scenes/room.scene.json", R"({"name": "Room", "objects": [
  {"name": "Title", "components": [{"type": "Text", "key": "room.title"}]},
  {"name": "Other", "components": [{"type": "Text", "key": "room.nothing"}]},
  {"name": "Plain", "components": [{"type": "Text", "text": "Hello"}]}]})");
    std::set<std::string> named;
    // The second argument collects the keys that the scenes' Texts name, besides the faults that
    // are returned.
    EXPECT_EQ(dir.Describe(CheckContent(dir.Path(), &named)),
              (std::vector<std::string>{
                  "scenes/room.scene.json:3: Other: Text.key: no string \"room.nothing\" in "
                  "content/words/en.json",
                  "scenes/room.scene.json:4: Plain: Text.text: a Text names its words by \"key\", "
                  "a key of the string tables in content/words/ (docs/words.md), never the "
                  "words"}));
    // A key is collected even when English lacks it, as room.nothing shows, while the literal
    // "Hello" adds nothing.
    EXPECT_EQ(named, (std::set<std::string>{"room.title", "room.nothing"}));
}

}  // namespace
}  // namespace velmora::testing
