/*
 * Checks how the build file becomes settings. The text is parsed into JSON that remembers the line
 * of each value; settings are then taken one by one, and a fault adds a readable problem and
 * leaves that setting at its default instead of stopping the read. Many cases swap one passage of
 * a single valid text, so the line numbers they expect are lines of that text, and adding or
 * removing a line there shifts them. The last tests check the line tracking by itself.
 */
#include "platform/device/build_settings.h"

#include <gtest/gtest.h>

#include "platform/device/json_lines.h"
#include "platform/device/support/device_files.h"

namespace velmora {
namespace {

// The name that problems begin with. ParseBuildSettings is given the text itself, so nothing is
// read from this path.
const char* LABEL = "content/build.json";

// A complete, valid build file; cases change one line of it.
const std::string GOOD = R"({
  "productName": "Velmora",
  "companyName": "Velmora Kids Studio",
  "identifier": "com.velmorakidsstudio.velmora",
  "privacyPolicyUrl": "https://velmora.example/privacy",
  "stores": {
    "googlePlay": {
      "appPage": "https://play.google.com/store/apps/details?id=",
      "marketAppPage": "market://details?id=",
      "developerPage": "https://play.google.com/store/apps/developer?id="
    },
    "amazon": {"appPage": "https://www.amazon.com/gp/mas/dl/android?p="}
  },
  "ads": {
    "adMob": {
      "appId": "app-1",
      "bannerId": "banner-1",
      "interstitialEntrance": "entrance-1",
      "interstitialChooseLevel": "choose-1",
      "interstitialLeavingGallery": "gallery-1"
    },
    "ironSource": {"appKey": "key-1"},
    "audience": {"childDirected": true, "underAgeOfConsent": true, "maxAdContentRating": "G",
                 "personalizedAds": false}
  },
  "plugins": {
    "crossPromotion": {
      "url": "https://velmora.example/offers",
      "backupUrl": "https://velmora.example/offers-backup",
      "interstitialClass": "com.velmora.cross.Interstitial",
      "buttonImageClass": "com.velmora.cross.Buttons"
    },
    "notification": {"alarmReceiverClass": "com.velmora.notify.AlarmReceiver"}
  },
  "version": "2.4.1"
}
)";

// Swaps the first occurrence of from. If the passage is no longer in the text the test is marked
// as failed, so a case cannot quietly run on an unchanged file.
std::string Replace(const std::string& text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.substr(0, at) + to + text.substr(at + from.size());
}

TEST(BuildSettingsTest, AGoodFileFillsEverySetting) {
    auto load = ParseBuildSettings(GOOD, LABEL);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(load.problems.empty()) << load.problems.front();
    const auto& s = load.settings;
    EXPECT_EQ(s.productName, "Velmora");
    EXPECT_EQ(s.companyName, "Velmora Kids Studio");
    EXPECT_EQ(s.version, "2.4.1");
    EXPECT_EQ(s.identifier, "com.velmorakidsstudio.velmora");
    EXPECT_EQ(s.privacyPolicyUrl, "https://velmora.example/privacy");
    // The sample values differ from one another, so a setting read from a neighbouring key would
    // show up here.
    EXPECT_EQ(s.stores.googlePlayMarketAppPage, "market://details?id=");
    EXPECT_EQ(s.ads.adMobInterstitialChooseLevel, "choose-1");
    EXPECT_EQ(s.ads.ironSourceAppKey, "key-1");
    EXPECT_EQ(s.plugins.crossPromotionBackupUrl, "https://velmora.example/offers-backup");
    EXPECT_EQ(s.plugins.notificationAlarmReceiverClass, "com.velmora.notify.AlarmReceiver");
}

TEST(BuildSettingsTest, TheShippedBuildFileIsClean) {
    auto load = LoadBuildSettings(std::filesystem::path(VELMORA_SOURCE_DIR) / "content/build.json");
    // Adds one failure for each problem, so a single run lists everything wrong with the shipped
    // file.
    for (const auto& problem : load.problems) ADD_FAILURE() << problem;
    EXPECT_EQ(load.settings.productName, "Velmora");
    EXPECT_NE(load.settings.companyName.find(' '), std::string::npos);
}

// Each fault names the file and the line; only the faulty setting falls back.
TEST(BuildSettingsTest, FaultsNameTheirLineAndKeepTheDefault) {
    struct Case {
        const char* name;
        std::string text;
        std::string problem;  // the whole first problem must contain this
        // A pointer to a member lets one table check a different setting in each case. It reaches
        // only the strings directly in BuildSettings, not those inside its groups.
        std::string BuildSettings::*field;
        std::string expected;
    };
    // Expected fallbacks are read from a default object, so changing a default needs no change
    // here.
    const BuildSettings defaults;
    const Case cases[] = {
        {"syntax error", Replace(GOOD, "\"Velmora Kids Studio\",", "\"Velmora Kids Studio\""),
         "content/build.json: line 4: syntax error", &BuildSettings::companyName,
         defaults.companyName},
        {"wrong type", Replace(GOOD, "\"productName\": \"Velmora\"", "\"productName\": 7"),
         "content/build.json: line 2: productName must be a string, not number",
         &BuildSettings::productName, defaults.productName},
        {"missing setting",
         Replace(GOOD, "  \"identifier\": \"com.velmorakidsstudio.velmora\",\n", ""),
         "content/build.json: line 1: missing setting identifier", &BuildSettings::identifier,
         defaults.identifier},
        {"not reverse-DNS", Replace(GOOD, "com.velmorakidsstudio.velmora", "velmora"),
         "line 4: identifier must be a reverse-DNS name", &BuildSettings::identifier,
         defaults.identifier},
        {"script address", Replace(GOOD, "https://velmora.example/privacy", "javascript:alert(1)"),
         "line 5: privacyPolicyUrl must be an http or https address",
         &BuildSettings::privacyPolicyUrl, ""},
        {"folder in the name",
         Replace(GOOD, "\"productName\": \"Velmora\"", "\"productName\": \"../x\""),
         "line 2: productName must not contain \"/\"", &BuildSettings::productName,
         defaults.productName},
        {"a name too long for a photo's file name",
         Replace(GOOD, "\"productName\": \"Velmora\"",
                 "\"productName\": \"" + std::string(300, 'V') + "\""),
         "line 2: productName must be at most 64 bytes", &BuildSettings::productName,
         defaults.productName},
        {"unknown key",
         Replace(GOOD, "\"productName\"", "\"produtName\": \"x\",\n  \"productName\""),
         "line 2: unknown setting produtName (ignored)", &BuildSettings::productName, "Velmora"},
        {"not an object", "[1, 2]", "line 1: the build settings must be a JSON object",
         &BuildSettings::productName, defaults.productName},
        {"empty file", "", "line 1: syntax error", &BuildSettings::productName,
         defaults.productName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto load = ParseBuildSettings(c.text, LABEL);
        // Stops the test when there is no problem, because front() below needs at least one.
        ASSERT_FALSE(load.problems.empty());
        // Only the first problem is compared, and only in part, so a case may leave out the file
        // name or the end of the message.
        EXPECT_NE(load.problems.front().find(c.problem), std::string::npos)
            << load.problems.front();
        EXPECT_EQ(load.settings.*c.field, c.expected);
    }
}

// The advertising audience: a faulty value is reported with its line and the child setting stays.
TEST(BuildSettingsTest, AFaultyAudienceKeepsTheChildSetting) {
    const std::string good =
        R"("childDirected": true, "underAgeOfConsent": true, "maxAdContentRating": "G")";
    struct Case {
        const char* name;
        std::string replacement;
        std::string problem;
    };
    const Case cases[] = {
        {"a flag as text",
         R"("childDirected": "no", "underAgeOfConsent": true, "maxAdContentRating": "G")",
         "line 23: ads.audience.childDirected must be true or false, not \"no\"; using true"},
        {"a flag missing", R"("childDirected": true, "maxAdContentRating": "G")",
         "missing setting ads.audience.underAgeOfConsent; using true"},
        {"an unknown rating",
         R"("childDirected": true, "underAgeOfConsent": true, "maxAdContentRating": "R")",
         "line 23: ads.audience.maxAdContentRating must be one of"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto load = ParseBuildSettings(Replace(GOOD, good, c.replacement), LABEL);
        // Exactly one problem: a faulty audience value must not make its neighbours look faulty
        // too.
        ASSERT_EQ(load.problems.size(), 1u);
        EXPECT_NE(load.problems[0].find(c.problem), std::string::npos) << load.problems[0];
        const AdAudience& audience = load.settings.ads.audience;
        // All four values are checked each time, so a fault in one cannot loosen another.
        EXPECT_TRUE(audience.childDirected);
        EXPECT_TRUE(audience.underAgeOfConsent);
        EXPECT_EQ(audience.maxAdContentRating, "G");
        EXPECT_FALSE(audience.personalizedAds);
    }
    // The counterpart to the cases above: G there is a real fallback, since another valid rating
    // does replace it.
    auto load = ParseBuildSettings(
        Replace(GOOD, "\"maxAdContentRating\": \"G\"", "\"maxAdContentRating\": \"PG\""), LABEL);
    EXPECT_TRUE(load.problems.empty());
    EXPECT_EQ(load.settings.ads.audience.maxAdContentRating, "PG") << "a valid setting is taken";
}

TEST(BuildSettingsTest, ABrokenGroupIsReportedOnceAndOtherGroupsStillRead) {
    // The group becomes a plain string, so its appKey cannot be found either. Only the group is
    // reported, not each setting inside it.
    const std::string text =
        Replace(GOOD, R"("ironSource": {"appKey": "key-1"})", R"("ironSource": "key-1")");
    auto load = ParseBuildSettings(text, LABEL);
    ASSERT_EQ(load.problems.size(), 1u);
    EXPECT_EQ(load.problems[0], "content/build.json: line 22: ads.ironSource must be an object");
    EXPECT_EQ(load.settings.ads.ironSourceAppKey, "");
    // adMob sits beside the broken group under ads and must still be read.
    EXPECT_EQ(load.settings.ads.adMobAppId, "app-1");
}

TEST(BuildSettingsTest, AMissingFileGivesTheDefaults) {
    test::TempDir dir{"device"};
    auto load = LoadBuildSettings(dir / "build.json");
    // A file that cannot be read is reported like any other fault: one problem that names the
    // path, and usable default settings.
    ASSERT_EQ(load.problems.size(), 1u);
    EXPECT_NE(load.problems[0].find((dir / "build.json").string()), std::string::npos);
    EXPECT_EQ(load.settings.productName, BuildSettings().productName);
}

TEST(JsonWithLinesTest, KnowsTheLineOfEveryValue) {
    auto parsed =
        ParseJsonWithLines("{\n \"a\": 1,\n \"b\": {\n  \"c/d\": [true,\n   null]\n }\n}");
    ASSERT_TRUE(parsed) << parsed.Error();
    const auto& doc = parsed.Value();
    EXPECT_EQ(doc.LineOf(""), 1);
    EXPECT_EQ(doc.LineOf("/a"), 2);
    EXPECT_EQ(doc.LineOf("/b"), 3);
    // Paths are JSON pointers, in which a slash inside a key is written ~1, so this is the key c/d
    // within b.
    EXPECT_EQ(doc.LineOf("/b/c~1d"), 4);
    EXPECT_EQ(doc.LineOf("/b/c~1d/1"), 5);
    EXPECT_EQ(doc.LineOf("/b/missing"), 3);
    EXPECT_EQ(doc.value["b"]["c/d"], nlohmann::json::parse("[true, null]"));
}

// The parser reads a character past a number; a newline read that way is not the error's line.
TEST(JsonWithLinesTest, ErrorsPointAtTheOffendingToken) {
    struct Case {
        const char* text;
        const char* position;
    };
    const Case cases[] = {
        {"{\n \"a\": 1\n \"b\": 2\n}", "line 3: "}, {"{\n \"a\": tru\n}", "line 2: "},
        {"{\n \"a\": 1,\n}", "line 3: "},           {"{\"a\": 1}\n\n x", "line 3: "},
        {"{\n \"a\": \"x\n\"}", "line 2: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = ParseJsonWithLines(c.text);
        ASSERT_FALSE(parsed);
        // Searching backwards from position 0 can match only at the very start, so this tests that
        // the message begins with the line.
        EXPECT_EQ(parsed.Error().rfind(c.position, 0), 0u) << parsed.Error();
    }
}

}  // namespace
}  // namespace velmora
