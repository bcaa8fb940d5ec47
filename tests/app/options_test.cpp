// The command line: every option, and a clear refusal of a wrong one.
#include "app/options.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Flags and their values are separate words here, as a shell would hand them over. --autoplay,
// --window, --draw and --frame-log are left to a later test, because --script and --autoplay
// refuse each other.
TEST(Options, ReadsEveryOption) {
    OptionsResult r =
        ParseOptions({"--headless", "--data", "d", "--script", "-", "--content", "c", "--seed", "7",
                      "--size", "1280x720", "--keep-going", "--fresh", "--ads", "admob/none"});
    // options is empty after a refused line, so the test must stop here with the parser's reason
    // before the dereference below.
    ASSERT_TRUE(r.options) << r.error;
    const Options& o = *r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.scriptFile, "-");
    EXPECT_EQ(o.contentDir, "c");
    // Whether a seed was given is kept apart from its value, so the number alone need not tell.
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
    EXPECT_TRUE(o.keepGoing);
    EXPECT_TRUE(o.fresh);
    EXPECT_EQ(o.adFill, "admob/none");
}

TEST(Options, NoOptionsIsTheWindowAtFullHd) {
    OptionsResult r = ParseOptions({});
    ASSERT_TRUE(r.options);
    EXPECT_FALSE(r.options->headless);
    EXPECT_EQ(r.options->width, 1920);
    EXPECT_EQ(r.options->height, 1080);
    // --autoplay turns headless on by itself, while a line with no options leaves it off.
    EXPECT_TRUE(ParseOptions({"--autoplay"}).options->headless) << "autoplay runs headless";
}

TEST(Options, TheFrameLogDrawingAndTheWatchedPlayer) {
    OptionsResult r = ParseOptions({"--headless", "--autoplay", "--draw", "--frame-log", "f"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_TRUE(r.options->draw);
    EXPECT_EQ(r.options->frameLog, "f");
    // --window takes back the headless mode that --autoplay alone would bring.
    OptionsResult watched = ParseOptions({"--autoplay", "--window"});
    ASSERT_TRUE(watched.options) << watched.error;
    EXPECT_FALSE(watched.options->headless) << "the built-in player in a window";
    EXPECT_TRUE(watched.options->window);
}

struct Wrong {
    std::vector<std::string> args;
    std::string error;
};

// Each case must give no options and exactly this message. A value can have the right form and
// still be refused: "0x720" reads as WIDTHxHEIGHT, but 0 is below the least size of 16.
TEST(Options, RefusesAWrongLineWithTheReason) {
    const Wrong cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"headless"}, "unknown option \"headless\""},
        {{"--data"}, "--data wants a value"},
        {{"--seed", "x7"}, "--seed wants a whole number, got \"x7\""},
        {{"--seed", "-1"}, "--seed wants a whole number, got \"-1\""},
        {{"--size", "1280"}, "--size wants WIDTHxHEIGHT (16 to 16384 each), got \"1280\""},
        {{"--size", "0x720"}, "--size wants WIDTHxHEIGHT (16 to 16384 each), got \"0x720\""},
        {{"--ads", "most"},
         "--ads: unknown fill \"most\" (use all, none, admob, ironsource or admob,ironsource, "
         "steps joined by /)"},
        {{"--fresh"}, "--fresh empties the data folder and needs --data DIR"},
        {{"--script", "a", "--autoplay"}, "--script and --autoplay cannot be used together"},
        {{"--window"}, "--window shows the built-in player: it wants --autoplay, not --headless"},
        {{"--autoplay", "--window", "--headless"},
         "--window shows the built-in player: it wants --autoplay, not --headless"},
        {{"--frame-log"}, "--frame-log wants a value"},
    };
    for (const Wrong& w : cases) {
        OptionsResult r = ParseOptions(w.args);
        EXPECT_FALSE(r.options) << w.error;
        EXPECT_EQ(r.error, w.error);
    }
    // Asking for help is reported by a flag of its own in the result.
    EXPECT_TRUE(ParseOptions({"--help"}).help);
    EXPECT_NE(UsageText("velmora").find("--keep-going"), std::string::npos);
}

}  // namespace
}  // namespace velmora
