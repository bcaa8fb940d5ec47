// The animator: triggers switching clips, events calling behaviour methods once per pass, and
// its clocks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "anim_world.h"
#include "platform/core/log.h"

namespace velmora::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Takes events before tracks, the reverse of the order in the clip itself, because most tests here
// give events and no tracks.
AnimationClip Clip(std::string name, float length, bool loop,
                   std::vector<AnimationEvent> events = {},
                   std::vector<AnimationTrack> tracks = {}) {
    return {std::move(name), length, loop, std::move(tracks), std::move(events)};
}

// An object "Hands" with an animator and an event probe.
struct HandsWorld : AnimWorld {
    Animator* animator = nullptr;
    EventProbe* probe = nullptr;
    explicit HandsWorld(std::vector<AnimationClip> clips,
                        std::vector<AnimatorTrigger> triggers = {}) {
        // Load runs the function before it returns, so capturing the constructor's arguments by
        // reference and moving them out works. It also means the function is good for this one
        // load only.
        Load([&](Scene& s) {
            GameObject* hands = s.CreateObject("Hands");
            animator = hands->AddComponent<Animator>();
            animator->clips = std::move(clips);
            animator->triggers = std::move(triggers);
            probe = hands->AddComponent<EventProbe>();
        });
    }
    // Compares the whole note, argument included, so "Count 1" does not count a "Count 2".
    long CallCount(const std::string& what) const {
        auto names = probe->Names();
        return std::count(names.begin(), names.end(), what);
    }
};

TEST(Animator, TriggerSwitchesClipAndItsNextClipFollowsWhenItEnds) {
    // With no channel given the track drives channel 0, so only the x scale grows.
    AnimationTrack grow = Track(TrackProperty::LocalScale, {{0, 1}, {0.5f, 2}});
    HandsWorld w({Clip("Idle", 1, true), Clip("Cut", 0.5f, false, {}, {grow})},
                 {{"FirstNailCut", "Cut", "Idle"}});
    // No default clip is named, and the first in the list plays.
    w.driver.Frames(1);
    EXPECT_EQ(w.animator->CurrentClip(), "Idle");
    w.animator->SetTrigger("FirstNailCut");
    EXPECT_THAT(w.animator->PendingTriggers(), ElementsAre("FirstNailCut"));
    // The trigger is taken up in the next frame. Fifteen frames are 0.25 s of the 0.5 s clip, so
    // the clip is half done and the scale is half way from 1 to 2.
    w.driver.Frames(15);
    EXPECT_EQ(w.animator->CurrentClip(), "Cut");
    EXPECT_NEAR(w.animator->NormalizedTime(), 0.5f, 1e-4);
    EXPECT_NEAR(w.root->LocalScale().x, 1.5f, 1e-4);
    EXPECT_THAT(w.animator->PendingTriggers(), IsEmpty());
    // That makes 31 frames, one past the clip's end at 30. Idle has no tracks, so the scale keeps
    // what Cut wrote last.
    w.driver.Frames(16);
    EXPECT_EQ(w.animator->CurrentClip(), "Idle");
    EXPECT_FLOAT_EQ(w.root->LocalScale().x, 2) << "the triggered clip was posed at its end";
}

TEST(Animator, TriggersThatAreResetOrUnknownChangeNothing) {
    // The log is shared by the whole program: it is emptied so that only this test's lines are
    // counted, and the echo is switched back on at the end.
    Log::SetEcho(false);
    Log::Clear();
    HandsWorld w({Clip("Idle", 1, true), Clip("Slide", 1, false)}, {{"Slide1", "Slide", ""}});
    w.animator->SetTrigger("Slide1");
    // A reset before the next frame withdraws the trigger, so Slide is not played.
    w.animator->ResetTrigger("Slide1");
    w.animator->SetTrigger("Slide2");
    w.animator->SetTrigger("Slide2");
    w.driver.Frames(2);
    EXPECT_EQ(w.animator->CurrentClip(), "Idle");
    EXPECT_EQ(Log::Lines().size(), 1u) << "an unknown trigger is reported once";
    EXPECT_FALSE(w.animator->Play("Missing"));
    EXPECT_TRUE(w.animator->Play("Slide"));
    EXPECT_EQ(w.animator->CurrentClip(), "Slide") << "Play takes effect at once";
    Log::SetEcho(true);
}

TEST(Animator, EventsFireOncePerPassIncludingTheClipStartAndEnd) {
    // Counts for the looping clip come from the clip time covered. At normal speed 2.67 s hold
    // starts at 0, 1 and 2, middles at 0.5, 1.5 and 2.5, and ends at 1 and 2. At double speed it
    // is 5.33 s: six starts, five middles, five ends. With a stopped clock the event at 0 still
    // fires once, because the first frame includes the clip's start.
    struct Case {
        const char* name;
        bool loop;
        float speed;
        int frames;
        long atStart, atMiddle, atEnd;
    };
    // A one-second clip with events at 0, 0.5 and 1 s; 160 frames are 2.67 s.
    const Case cases[] = {
        {"once through", false, 1, 160, 1, 1, 1},
        {"held at its end", false, 1, 400, 1, 1, 1},
        {"looping", true, 1, 160, 3, 3, 2},
        {"looping at double speed", true, 2, 160, 6, 5, 5},
        {"stopped clock", true, 0, 160, 1, 0, 0},
    };
    for (const Case& c : cases) {
        HandsWorld w({Clip("Massage", 1, c.loop,
                           {Event(0, "Count", 0), Event(0.5f, "Count", 1), Event(1, "Count", 2)})});
        // Load leaves the animator not yet run, so the speed holds from its first frame on.
        w.animator->speed = c.speed;
        w.driver.Frames(c.frames);
        EXPECT_EQ(w.CallCount("Count 0"), c.atStart) << c.name;
        EXPECT_EQ(w.CallCount("Count 1"), c.atMiddle) << c.name;
        EXPECT_EQ(w.CallCount("Count 2"), c.atEnd) << c.name;
    }
}

TEST(Animator, EventsCarryTheirArgumentAndTheFirstBehaviourWithTheMethodGetsThem) {
    HandsWorld w({Clip("Cut", 1, false,
                       {Event(0.1f, "Count", 3), Event(0.2f, "Level", 2),
                        Event(0.3f, "Say", std::string("snip")), Event(0.4f, "Hum")})});
    // This probe has the same methods but was added later, so it must receive nothing.
    auto* second = w.root->AddComponent<EventProbe>();
    w.root->AddComponent<QuietProbe>();
    // Half a second covers all four events. Level gets the whole number 2 as a float, hence
    // "2.000000", and Hum is found on the quiet probe, which notes nothing.
    w.driver.Frames(30);
    EXPECT_THAT(w.probe->Names(), ElementsAre("Count 3", "Level 2.000000", "Say snip"));
    EXPECT_THAT(second->Names(), IsEmpty());
}

TEST(Animator, UnknownMethodsAndWrongArgumentsAreReportedOnce) {
    Log::SetEcho(false);
    Log::Clear();
    HandsWorld w({Clip("Loop", 0.25f, true,
                       {Event(0, "PlayCuttSound"), Event(0.1f, "Count", std::string("x"))})});
    // One second is about four passes of the 0.25 s clip, so both faulty events come up repeatedly
    // and would fill the log if each time were reported.
    w.driver.Frames(60);
    auto lines = Log::Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    EXPECT_THAT(lines[0].message, ::testing::HasSubstr("PlayCuttSound"));
    EXPECT_THAT(lines[1].message, ::testing::HasSubstr("Count"));
    EXPECT_THAT(w.probe->Names(), IsEmpty());
    Log::SetEcho(true);
}

TEST(Animator, NoEventsWhileTheObjectIsInactiveAndItStartsOverWhenBack) {
    HandsWorld w({Clip("Massage", 1, false, {Event(0, "Count", 0), Event(0.5f, "Count", 1)})});
    w.driver.Frames(1);
    EXPECT_THAT(w.probe->Names(), ElementsAre("Count 0"))
        << "an event at 0 fires in the first frame";
    // Ten frames in all are 0.17 s, well before the event at 0.5 s.
    w.driver.Frames(9);
    w.root->SetActive(false);
    w.driver.Frames(60);
    EXPECT_THAT(w.probe->Names(), ElementsAre("Count 0"));
    w.root->SetActive(true);
    // Forty frames are 0.67 s, enough to reach 0.5 s from the start. The second "Count 0" proves
    // the restart: a clip that carried on from 0.17 s would not pass 0 again.
    w.driver.Frames(40);
    EXPECT_THAT(w.probe->Names(), ElementsAre("Count 0", "Count 0", "Count 1"))
        << "the default clip plays again from its start";
}

TEST(Animator, NoEventsWhileTheAnimatorIsDisabled) {
    HandsWorld w({Clip("Massage", 1, true, {Event(0.5f, "Tap")})});
    w.animator->SetEnabled(false);
    w.driver.Frames(120);
    EXPECT_THAT(w.probe->Names(), IsEmpty());
}

TEST(Animator, AnEventThatHidesTheObjectOrSwitchesTheClipEndsThatClipsEvents) {
    // Both events of Main lie at 0.5 s, so Tap is due in the same frame as the first and must
    // still be dropped. Hiding leaves Main as the current clip; jumping starts Other, whose event
    // at 0 then fires.
    struct Case {
        const char* first;
        std::vector<std::string> expected;
        std::string clipAfter;
    };
    const Case cases[] = {
        {"Hide", {"Hide"}, "Main"},
        {"Jump", {"Jump", "Count 9"}, "Other"},
    };
    for (const Case& c : cases) {
        HandsWorld w({Clip("Main", 1, false, {Event(0.5f, c.first), Event(0.5f, "Tap")}),
                      Clip("Other", 1, false, {Event(0, "Count", 9)})});
        w.driver.Frames(40);
        EXPECT_EQ(w.probe->Names(), c.expected) << c.first;
        EXPECT_EQ(w.animator->CurrentClip(), c.clipAfter) << c.first;
    }
}

TEST(Animator, UnscaledAnimatorRunsAtTimeScaleZero) {
    AnimWorld w;
    Animator *game = nullptr, *real = nullptr;
    w.Load([&](Scene& s) {
        for (auto** a : {&game, &real}) {
            *a = s.CreateObject("Sign")->AddComponent<Animator>();
            (*a)->clips = {Clip("Spin", 1, true)};
        }
        real->updateMode = Animator::UpdateMode::UnscaledTime;
    });
    // The scale is set after the load, before either animator has run, so the game clock stays at
    // exactly 0 while the other gains 30 frames, or 0.5 s.
    w.engine.SetTimeScale(0);
    w.driver.Frames(30);
    EXPECT_FLOAT_EQ(game->NormalizedTime(), 0);
    EXPECT_NEAR(real->NormalizedTime(), 0.5f, 1e-4);
}

TEST(Animator, ACopyOfAPlayingObjectStartsItsClipAfresh) {
    HandsWorld w({Clip("Swim", 2, true)});
    w.driver.Frames(30);
    GameObject* copy = w.engine.Instantiate(*w.root);
    auto* copied = copy->GetComponent<Animator>();
    EXPECT_EQ(copied->clips.size(), 1u);
    // The copy takes over the clips but not the half second already played.
    EXPECT_FLOAT_EQ(copied->NormalizedTime(), 0);
    w.driver.Frames(1);
    // One frame of 1/60 s in a clip of 2 s is 1/120 of it.
    EXPECT_NEAR(copied->NormalizedTime(), 1.0f / 120, 1e-5);
}

}  // namespace
}  // namespace velmora::testing
