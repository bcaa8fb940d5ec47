// Every way a script line can fail ends the run with "script:LINE: message" and status 1.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/tiny_scene.h"

namespace velmora::testing {
namespace {

// One script line that must fail, and the text expected after the "script:LINE: " prefix.
struct BadLine {
    std::string line;
    std::string message;
};

// The upper limits of seconds and frames are the same day: 86400 s at 60 frames a second is
// 5184000 frames. A repeated command reports its failure in its own words, and only once: "repeat
// 3 tap Hidden" stops at the first of its three taps. For until there are two kinds of failure. A
// condition that cannot be read, such as Soap.colour, fails at once, while one that reads well but
// names something absent, such as Nothing.active, waits out its timeout and then gives the reason
// in brackets.
const BadLine BAD_LINES[] = {
    {"jump 3", "unknown command \"jump\""},
    {"repeat 0 wait 1", "usage: repeat N COMMAND (N from 1 to 1000)"},
    {"repeat 2", "usage: repeat N COMMAND (N from 1 to 1000)"},
    {"repeat many wait 1", "usage: repeat N COMMAND (N from 1 to 1000)"},
    {"repeat 2 repeat 2 wait 1", "repeat cannot repeat a repeat"},
    {"repeat 2 jump", "unknown command \"jump\""},
    {"repeat 3 tap Hidden", "tap: Canvas/Hidden is not active"},
    {"wait", "usage: wait SECONDS"},
    {"wait soon", "wait wants seconds (a number from 0 to 86400), got \"soon\""},
    {"wait -1", "wait wants seconds (a number from 0 to 86400), got \"-1\""},
    // A float beyond an int's range made the frame count undefined: these returned at once.
    {"wait 1e30", "wait wants seconds (a number from 0 to 86400), got \"1e30\""},
    {"wait 4e7", "wait wants seconds (a number from 0 to 86400), got \"4e7\""},
    {"drag Soap to Feet hold 1e30", "hold wants seconds (a number from 0 to 86400), got \"1e30\""},
    {"until Feet.active timeout 1e30",
     "timeout wants seconds (a number from 0 to 86400), got \"1e30\""},
    {"frames -2", "frames wants a whole number from 0 to 5184000 (a day), got \"-2\""},
    {"frames 1.5", "frames wants a whole number from 0 to 5184000 (a day), got \"1.5\""},
    {"frames 5184001", "frames wants a whole number from 0 to 5184000 (a day), got \"5184001\""},
    {"frames 2147483647",
     "frames wants a whole number from 0 to 5184000 (a day), got \"2147483647\""},
    {"tap Nothing", "no object matches \"Nothing\""},
    {"tap \"Soap", "unclosed quote"},
    {"tap @TestUi", "selector \"@TestUi\" wants @Class.Method"},
    {"tap Menu//Play", "selector \"Menu//Play\" has an empty name in its path"},
    {"tap Hidden", "tap: Canvas/Hidden is not active"},
    {"click Hidden", "click: Canvas/Hidden is not active"},
    {"click Feet", "click: Feet has no button"},
    {"click Locked", "click: Canvas/Menu/Locked is not interactable"},
    {"click Covered", "click: Canvas/Menu/Covered is covered at 960,840 by Canvas/Menu/Cover"},
    {"click @TestUi.Missing", "no object matches \"@TestUi.Missing\""},
    {"click 10,10", "no object matches \"10,10\""},
    {"drag Soap", "usage: drag SELECTOR [by CHILD] to SELECTOR|X,Y [hold SECONDS]"},
    {"drag Soap to", "usage: drag SELECTOR [by CHILD] to SELECTOR|X,Y [hold SECONDS]"},
    {"drag Soap to Feet hold", "usage: drag SELECTOR [by CHILD] to SELECTOR|X,Y [hold SECONDS]"},
    {"drag Soap to Feet hold long", "hold wants seconds (a number from 0 to 86400), got \"long\""},
    {"drag Soap to 1,x", "drag wants X,Y in pixels, got \"1,x\""},
    {"drag Soap by Nose to Feet", "no part of Soap matches \"Nose\""},
    {"drag Soap to Nowhere", "no object matches \"Nowhere\""},
    {"drag Feet to Soap", "drag: Feet did not follow the pointer to 420,324 (691 px away)"},
    {"down 10", "down wants X,Y in pixels, got \"10\""},
    {"move", "usage: move X,Y"},
    {"up now", "usage: up"},
    {"key home", "usage: key back"},
    {"pref set Music loud", "pref set wants a whole number, got \"loud\""},
    {"pref Music", "usage: pref set KEY VALUE | pref delete KEY"},
    {"pref delete", "usage: pref set KEY VALUE | pref delete KEY"},
    {"ads", "usage: ads FILL"},
    {"screenshot", "usage: screenshot FILE"},
    {"screenshot shot.png", "screenshot: this run has no renderer"},
    {"dump", "usage: dump FILE|-"},
    {"until", "until wants a condition"},
    {"until Soap.colour",
     "unknown property \"colour\" (exists, active, activeSelf, interactable, fill, x, y, alpha, "
     "sprite, text)"},
    {"until Soap", "\"Soap\" wants SELECTOR.property or SELECTOR.Behaviour.Field"},
    {"until scene StartScene", "expected a comparison (==, !=, <, <=, >, >=), got \"StartScene\""},
    {"until scene ==", "comparison wants a value"},
    {"until Soap.active but Feet.active",
     "expected and, or or the end of the condition, got \"but\""},
    {"until Soap.active and", "condition ends where a test was expected"},
    {"until Soap.active timeout never",
     "timeout wants seconds (a number from 0 to 86400), got \"never\""},
    {"until Nothing.active timeout 0.1",
     "until timed out after 0.1 s: Nothing.active (no object matches \"Nothing\")"},
    {"until Feet.x > 1 timeout 0.05", "until timed out after 0.05 s: Feet.x > 1 (Feet.x is 0)"},
    {"until Feet.alpha == high timeout 0",
     "until timed out after 0 s: Feet.alpha == high (\"high\" is not a number)"},
    {"until Feet.sprite > a timeout 0",
     "until timed out after 0 s: Feet.sprite > a (cannot order \"art/feet/feet.svg\": it is not a "
     "number)"},
    {"until Feet.ContactCounter.nose timeout 0",
     "until timed out after 0 s: Feet.ContactCounter.nose (ContactCounter has no public field "
     "nose)"},
    {"until Feet.TestUi.presses timeout 0",
     "until timed out after 0 s: Feet.TestUi.presses (Feet has no behaviour TestUi)"},
    {"until Feet.fill timeout 0", "until timed out after 0 s: Feet.fill (Feet has no image)"},
    {"quit now", "usage: quit"},
};

TEST(ScriptErrors, EachBadLineStopsTheRunWithItsLineNumberAndMessage) {
    for (const BadLine& bad : BAD_LINES) {
        // A new fixture for every case starts the line count again at 1 and clears the error text,
        // the presses and whatever the previous line did to the scene.
        RunnerFixture f;
        // Comments and blank lines count as lines; the bad one is line 4, and line 5 never runs.
        int status = f.Run("# a comment\n\nframes 1\n" + bad.line + "\nclick Play\n");
        EXPECT_EQ(status, 1) << bad.line;
        EXPECT_EQ(f.err.str(), "script:4: " + bad.message + "\n") << bad.line;
        EXPECT_EQ(f.Ui().presses, 0) << bad.line;
    }
}

// Keeping going is switched on to show that this failure is not one it passes over. The long line
// has no line end, so the runner has to refuse it by its length alone.
TEST(ScriptErrors, AnEndlessLineStopsTheRunEvenWhenKeepingGoing) {
    RunnerFixture f(/*keepGoing=*/true);
    int status = f.Run("frames 1\n" + std::string(HeadlessRunner::MAX_LINE_BYTES + 1, 'x'));
    EXPECT_EQ(status, 1);
    EXPECT_EQ(f.err.str(), "script:2: the line is longer than 16384 bytes\n");
    // The limit itself is allowed: 16384 spaces followed by a line end count as a blank line, and
    // the script goes on to quit.
    RunnerFixture exact;
    EXPECT_EQ(exact.Run(std::string(HeadlessRunner::MAX_LINE_BYTES, ' ') + "\nquit\n"), 0)
        << exact.err.str();
}

TEST(ScriptErrors, KeepGoingReportsEveryFailureRunsTheRestAndStillFails) {
    RunnerFixture f(/*keepGoing=*/true);
    int status = f.Run("tap Nothing\nclick Play\njump\nclick Play\n");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(f.err.str(),
              "script:1: no object matches \"Nothing\"\nscript:3: unknown command \"jump\"\n");
    EXPECT_EQ(f.Ui().presses, 2);
}

// Input that is no script (random bytes, say) fails on nearly every line: keeping going stops
// after a bounded number of them and says why, instead of writing messages without end.
TEST(ScriptErrors, KeepGoingStopsAfterTooManyFailures) {
    RunnerFixture f(/*keepGoing=*/true);
    std::string script;
    // The 50 lines beyond the limit make sure that the run stops because of the count and not
    // because the input ended.
    for (int i = 0; i < HeadlessRunner::MAX_FAILURES + 50; ++i) script += "jump\n";
    EXPECT_EQ(f.Run(script + "click Play\n"), 1);
    // Every line fails here, so the line on which the run stops has the same number as the count
    // of failures.
    const std::string last = "script:" + std::to_string(HeadlessRunner::MAX_FAILURES) +
                             ": stopped: " + std::to_string(HeadlessRunner::MAX_FAILURES) +
                             " lines failed, too many to go on with (the input may be no script)\n";
    const std::string err = f.err.str();
    // The sizes are unsigned: with a shorter error text the subtraction below would wrap round to
    // a huge position and substr would throw.
    ASSERT_GE(err.size(), last.size());
    EXPECT_EQ(err.substr(err.size() - last.size()), last);
    // One message for each failed line, the last of them included, and then the one that says why
    // the run stopped.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), HeadlessRunner::MAX_FAILURES + 1);
    EXPECT_EQ(f.Ui().presses, 0) << "nothing runs after the stop";
}

TEST(ScriptErrors, AGoodScriptEndsWithStatusZeroAndNoMessages) {
    RunnerFixture f;
    // The first line ends in CR LF, as a file from Windows does; the CR must not become part of
    // the number 2. The click after quit would show up as a press.
    EXPECT_EQ(f.Run("frames 2\r\n# done\nquit\nclick Play\n"), 0);
    EXPECT_EQ(f.err.str(), "");
    EXPECT_EQ(f.Ui().presses, 0) << "nothing runs after quit";
}

}  // namespace
}  // namespace velmora::testing
