// The language in use: the nearest shipped table to what is asked, the order of the choices,
// and the words of a key in it.
#include "platform/core/words.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/ui.h"

namespace velmora::testing {
namespace {

// Four tables, each with a code, a name, a font, further codes it answers to, and its words.
// German has no "q", which the test of missing keys relies on.
Words Shipped() {
    return Words({{"en", "English", "", {}, {{"hi", "Hello"}, {"q", "What is {a} times {b}?"}}},
                  {"de", "Deutsch", "fonts/de.otf", {}, {{"hi", "Hallo"}}},
                  {"pt-BR", "Português", "", {"pt"}, {{"hi", "Olá"}}},
                  {"zh-Hans", "中文", "", {"zh-CN", "zh-SG"}, {{"hi", "你好"}}}});
}

// Case, an underscore, an encoding and a region do not prevent a match: "DE_de@euro" finds "de".
// "pt_PT" finds "pt-BR" through its further code "pt". Chinese is not matched on the language
// alone, so "zh-TW" finds nothing although "zh-Hans" is shipped.
TEST(Words, TheNearestShippedTableToADevicesLanguage) {
    struct Case {
        // In order of preference: the first entry with a table wins, and those without one, such
        // as "sv", "C" or an empty string, are passed over.
        std::vector<std::string> wanted;
        std::string table;
    };
    const Case cases[] = {
        {{"de"}, "de"},
        {{"de_AT.UTF-8"}, "de"},
        {{"de-CH"}, "de"},
        {{"DE_de@euro"}, "de"},
        {{"pt-BR"}, "pt-BR"},
        {{"pt_PT"}, "pt-BR"},
        {{"pt"}, "pt-BR"},
        {{"zh-CN"}, "zh-Hans"},
        {{"zh_CN.UTF-8"}, "zh-Hans"},
        {{"zh-Hans-CN"}, "zh-Hans"},
        {{"zh-TW"}, ""},
        {{"zh-Hant-TW"}, ""},
        {{"zh-HK"}, ""},
        {{"sv-SE"}, ""},
        {{"sv", "de-DE", "en"}, "de"},
        {{"", "C", "en-US"}, "en"},
        {{}, ""},
    };
    Words words = Shipped();
    for (const Case& c : cases) {
        std::string all;
        for (const std::string& w : c.wanted) all += w + " ";
        EXPECT_EQ(words.Nearest(c.wanted), c.table) << all;
    }
}

// Each source is tried in turn, and one that leads to no shipped table gives way to the next.
// English comes last, so a table is picked even when all of them are empty.
TEST(Words, AskedThenStoredThenDeviceThenEnglish) {
    struct Case {
        const char* what;
        std::string asked;
        // A code in the form of its stored number; 0 means that nothing is stored.
        int stored;
        std::vector<std::string> device;
        std::string picked;
    };
    const Case cases[] = {
        {"asked wins", "de", Words::StoredNumber("pt-BR"), {"zh-CN"}, "de"},
        {"asked is near", "pt-PT", 0, {}, "pt-BR"},
        {"asked unknown: the stored", "xx", Words::StoredNumber("pt-BR"), {"de"}, "pt-BR"},
        {"stored over the device", "", Words::StoredNumber("zh-Hans"), {"de"}, "zh-Hans"},
        {"stored not shipped: the device", "", Words::StoredNumber("sv"), {"de"}, "de"},
        {"the device", "", 0, {"sv", "pt_BR.UTF-8"}, "pt-BR"},
        {"nothing shipped: English", "", 0, {"sv", "zh-TW"}, "en"},
        {"nothing at all: English", "", 0, {}, "en"},
    };
    Words words = Shipped();
    for (const Case& c : cases)
        EXPECT_EQ(words.Pick(c.asked, c.stored, c.device), c.picked) << c.what;
}

// A key is looked up in the current table, then in the English one, and if both lack it the key
// itself is shown in brackets.
TEST(Words, AMissingKeyReadsEnglishThenShowsItsName) {
    Words words = Shipped();
    ASSERT_TRUE(words.Use("de"));
    EXPECT_EQ(words.Get("hi"), "Hallo");
    EXPECT_EQ(words.Get("q"), "What is {a} times {b}?") << "from English";
    EXPECT_EQ(words.Get("nothing"), "[nothing]");
    EXPECT_EQ(words.Font(), "fonts/de.otf");
    EXPECT_FALSE(words.Use("sv"));
    EXPECT_EQ(words.Current().code, "de") << "an unshipped code changes nothing";
}

TEST(Words, FormatFillsEveryMarkWithItsValue) {
    Words words({{"en", "English", "", {}, {{"q", "{a} x {b} = ? ({a})"}}}});
    // Marks are filled in one pass: the "{a}" that comes in as the value of b stays as it is,
    // while both marks for a in the text are filled.
    EXPECT_EQ(words.Format("q", {{"a", "seven"}, {"b", "{a}"}}), "seven x {a} = ? (seven)");
}

// Pick reads 0 as nothing stored and turns any other number back into a code, so a number must not
// be 0 and no two codes may share one.
TEST(Words, StoredNumbersArePositiveAndDiffer) {
    std::set<int> seen;
    for (const char* code :
         {"en", "es", "pt-BR", "fr", "de", "it", "tr", "ru", "pl", "id", "ja", "ko", "zh-Hans"}) {
        int n = Words::StoredNumber(code);
        EXPECT_GT(n, 0) << code;
        EXPECT_TRUE(seen.insert(n).second) << code;
    }
}

TEST(Words, RewordingGivesLiveTextsWithAKeyTheirNewWords) {
    Engine engine;
    auto words = std::make_shared<Words>(Shipped());
    // RewordLive is given only the engine, so the words are set on it as a service. Both hold the
    // same object, and the later Use is seen through either.
    engine.SetService(words);
    engine.Scenes().SetSceneList({{"Room", [](Scene& s) {
                                       GameObject* a = s.CreateObject("A");
                                       Text* t = a->AddComponent<Text>();
                                       t->key = "hi";
                                       t->text = "Hello";
                                       GameObject* b = s.CreateObject("B");
                                       b->AddComponent<Text>()->text = "7";
                                       b->SetActive(false);
                                       return std::string();
                                   }}});
    engine.Scenes().LoadScene(0);
    engine.RunFrame(1.0f / 60);
    words->Use("pt-BR");
    RewordLive(engine);
    EXPECT_EQ(engine.Find("A")->GetComponent<Text>()->text, "Olá");
    // B is inactive and is reached as the second root, in creation order. It has no key, so its
    // "7" must survive the rewording.
    EXPECT_EQ(engine.ActiveScene().Roots()[1]->GetComponent<Text>()->text, "7")
        << "a text without a key is the code's";
}

}  // namespace
}  // namespace velmora::testing
