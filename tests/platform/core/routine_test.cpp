// Timed routines: when they run, what stops them, and how the time scale affects their waits.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "probe.h"

namespace velmora::testing {
namespace {

using ::testing::ElementsAre;

// Writes "step i" before each wait and "done" after the last, so a count of 3 means three waits.
// The wait is copied into the routine, but the journal is held by reference and must outlive it.
Routine Steps(Journal& j, Wait wait, int count) {
    for (int i = 0; i < count; ++i) {
        j.push_back("step " + std::to_string(i));
        // Each kind of wait is a type of its own to co_await, so the table's value is turned into
        // one here. RealSeconds falls to the default.
        switch (wait.kind) {
            case WaitKind::EndOfFrame:
                co_await WaitForEndOfFrame{};
                break;
            case WaitKind::EndOfGameFrame:
                co_await WaitForEndOfGameFrame{};
                break;
            case WaitKind::NextFrame:
                co_await WaitForNextFrame{};
                break;
            case WaitKind::Seconds:
                co_await WaitForSeconds(wait.seconds);
                break;
            default:
                co_await WaitForSecondsRealtime(wait.seconds);
                break;
        }
    }
    j.push_back("done");
}

// A running scene with one active object and its probe, already started and with an empty journal.
// The tests add routines to that probe.
struct RoutineWorld : World {
    GameObject* obj = nullptr;
    Probe* probe = nullptr;
    RoutineWorld() {
        Scenes({{"A", [this](Scene& s) {
                     obj = s.CreateObject("runner");
                     probe = AddProbe(obj, "p");
                     return std::string();
                 }}});
        Boot();
        Take();
    }
    // Counts frames from 1 and returns the one after which "done" is the newest entry, or -1 if
    // the limit passes first.
    int FramesUntilDone(int limit) {
        for (int i = 1; i <= limit; ++i) {
            driver.Frames(1);
            if (!journal->empty() && journal->back() == "done") return i;
        }
        return -1;
    }
};

TEST(Routine, FirstStepRunsAtOnce) {
    RoutineWorld w;
    // StartRoutine runs the body up to its first wait before it returns, so "step 0" is there
    // without a frame.
    w.probe->StartRoutine(Steps(*w.journal, {WaitKind::NextFrame}, 3));
    EXPECT_THAT(w.Take(), ElementsAre("step 0"));
    w.driver.Frames(1);
    EXPECT_THAT(w.Take(), ElementsAre("step 1"));
}

// With three steps, "step 0" is written at the start, frames 1 and 2 write the next two, and frame
// 3 writes "done". Timed waits count frames of 1/60 second, so 0.5 seconds is 30 frames. The
// six-second case would show a rounding error that grew to a whole frame.
TEST(Routine, EachWaitEndsOnTheExpectedFrame) {
    struct Case {
        const char* name;
        Wait wait;
        int steps;
        int frames;  // frames from the start until the routine is done
    };
    const Case cases[] = {
        {"end of frame resumes the same frame, then once per frame", {WaitKind::EndOfFrame}, 3, 3},
        {"end of a game frame, at time scale 1, as end of frame", {WaitKind::EndOfGameFrame}, 3, 3},
        {"next frame resumes once per frame", {WaitKind::NextFrame}, 3, 3},
        {"one second of game time is 60 frames", {WaitKind::Seconds, 1.0f}, 1, 60},
        {"six seconds end on frame 360", {WaitKind::Seconds, 6.0f}, 1, 360},
        {"zero seconds still waits a frame", {WaitKind::Seconds, 0.0f}, 1, 1},
        {"half a second of real time is 30 frames", {WaitKind::RealSeconds, 0.5f}, 1, 30},
    };
    for (const Case& c : cases) {
        // A new world for each case, so no routine or game time carries over.
        RoutineWorld w;
        w.probe->StartRoutine(Steps(*w.journal, c.wait, c.steps));
        EXPECT_EQ(w.FramesUntilDone(1000), c.frames) << c.name;
    }
}

TEST(Routine, DeactivatingTheObjectStopsItsRoutinesButDisablingTheBehaviourDoesNot) {
    RoutineWorld w;
    w.probe->StartRoutine(Steps(*w.journal, {WaitKind::NextFrame}, 100));
    w.driver.Frames(2);
    w.probe->SetEnabled(false);
    // The routine goes on through these two frames although its behaviour is disabled, and writes
    // steps 3 and 4.
    w.driver.Frames(2);
    EXPECT_THAT(w.Take(),
                ElementsAre("step 0", "step 1", "step 2", "p.OnDisable", "step 3", "step 4"));
    // The probe is still disabled, so neither call writes a hook, and anything in the journal
    // afterwards would come from the routine.
    w.obj->SetActive(false);
    w.obj->SetActive(true);
    w.driver.Frames(3);
    EXPECT_TRUE(w.Take().empty()) << "a stopped routine does not come back with its object";
    EXPECT_EQ(w.engine.Routines().RunningCount(), 0u);
}

TEST(Routine, CannotStartOnAnInactiveObject) {
    RoutineWorld w;
    w.obj->SetActive(false);
    w.Take();
    // The id returned tests as false, and the body does not run even as far as its first step.
    EXPECT_FALSE(w.probe->StartRoutine(Steps(*w.journal, {WaitKind::NextFrame}, 3)));
    EXPECT_TRUE(w.Take().empty());
}

Routine DeactivateSelfThenStep(GameObject* self, Journal& j) {
    co_await WaitForEndOfFrame{};
    j.push_back("deactivating");
    // Stops the routine from inside its own step. The step must still run on to its next wait, so
    // the routine cannot be destroyed during this call.
    self->SetActive(false);
    j.push_back("rest of the step runs");
    co_await WaitForEndOfFrame{};
    j.push_back("never");
}

TEST(Routine, ARoutineThatDeactivatesItsObjectFinishesItsStepAndEnds) {
    RoutineWorld w;
    w.probe->StartRoutine(DeactivateSelfThenStep(w.obj, *w.journal));
    w.driver.Frames(3);
    EXPECT_THAT(w.Take(), ElementsAre("deactivating", "p.OnDisable", "rest of the step runs"));
}

TEST(Routine, StopAllRoutinesStopsOnlyThatBehaviours) {
    RoutineWorld w;
    auto other = std::make_shared<Journal>();
    // The second probe sits on the same object but has its own journal, which keeps the entries of
    // the two behaviours apart.
    Probe* second = w.obj->AddComponent<Probe>(other, "q");
    w.driver.Frames(1);
    w.probe->StartRoutine(Steps(*w.journal, {WaitKind::NextFrame}, 100));
    second->StartRoutine(Steps(*other, {WaitKind::NextFrame}, 100));
    w.probe->StopAllRoutines();
    w.driver.Frames(2);
    // The one entry is "step 0", written inside StartRoutine before the stop.
    EXPECT_EQ(w.Take().size(), 1u);
    EXPECT_GE(other->size(), 3u);
}

TEST(Routine, TimeScaleZeroHoldsScaledWaitsAndLetsRealOnesRun) {
    RoutineWorld w;
    Journal scaled, real, perGameFrame;
    w.probe->StartRoutine(Steps(scaled, {WaitKind::Seconds, 0.5f}, 1));
    w.probe->StartRoutine(Steps(real, {WaitKind::RealSeconds, 0.5f}, 1));
    w.probe->StartRoutine(Steps(perGameFrame, {WaitKind::EndOfGameFrame}, 2));
    // All three routines have already begun their waits when time stops, so this also covers a
    // change of scale during a wait.
    w.engine.SetTimeScale(0);
    double before = w.engine.Time().time;
    w.driver.Frames(60);
    // Compared exactly: at scale 0 game time must not move at all. The half second of real time
    // ends on frame 30 of these 60.
    EXPECT_EQ(w.engine.Time().time, before);
    EXPECT_THAT(scaled, ElementsAre("step 0"));
    EXPECT_THAT(real, ElementsAre("step 0", "done"));
    EXPECT_THAT(perGameFrame, ElementsAre("step 0")) << "no game frame, no step";
    w.engine.SetTimeScale(1);
    // The scaled wait still needs its full 30 frames, as none of the 60 held frames counted
    // towards it.
    w.driver.Frames(31);
    EXPECT_THAT(scaled, ElementsAre("step 0", "done"));
    EXPECT_THAT(perGameFrame, ElementsAre("step 0", "step 1", "done"));
}

// A routine waiting on another: the inner one runs at once, the outer one goes on the moment the
// inner one returns, in the same frame, and stopping the outer one stops both.
Routine Inner(Journal& j, const TimeState& time, int frames) {
    // With frames at 0 the loop is skipped and the routine returns without having waited. The time
    // is held by reference, so each entry shows the frame in which it is written.
    for (int i = 0; i < frames; ++i) {
        j.push_back("inner " + std::to_string(i) + " at frame " + std::to_string(time.frameCount));
        co_await WaitForNextFrame{};
    }
    j.push_back("inner returns at frame " + std::to_string(time.frameCount));
}

Routine Outer(Journal& j, const TimeState& time, int innerFrames) {
    j.push_back("outer starts");
    co_await Inner(j, time, innerFrames);
    j.push_back("outer goes on at frame " + std::to_string(time.frameCount));
    // Waits one frame whatever innerFrames is, so the outer routine is still suspended here even
    // when its first inner one never waits.
    co_await Inner(j, time, 1);
    j.push_back("done");
}

TEST(Routine, AWaitOnAnotherRoutineRunsItAtOnceAndGoesOnTheFrameItReturns) {
    RoutineWorld w;
    long start = w.engine.Time().frameCount;
    // Frames are counted from the start of the routine, since Boot has already used some.
    auto at = [&](long frame) { return std::to_string(start + frame); };
    w.probe->StartRoutine(Outer(*w.journal, w.engine.Time(), 2));
    EXPECT_THAT(w.Take(), ElementsAre("outer starts", "inner 0 at frame " + at(0)));
    w.driver.Frames(1);
    EXPECT_THAT(w.Take(), ElementsAre("inner 1 at frame " + at(1)));
    w.driver.Frames(1);
    // All three entries fall in one frame: the first inner routine returns, the outer one resumes,
    // and the second inner one runs to its first wait.
    EXPECT_THAT(w.Take(),
                ElementsAre("inner returns at frame " + at(2), "outer goes on at frame " + at(2),
                            "inner 0 at frame " + at(2)));
    w.driver.Frames(1);
    EXPECT_THAT(w.Take(), ElementsAre("inner returns at frame " + at(3), "done"));
    EXPECT_EQ(w.engine.Routines().RunningCount(), 0u);
}

TEST(Routine, AnInnerRoutineThatNeverWaitsLetsTheOuterOneGoOnWithoutAWait) {
    RoutineWorld w;
    long start = w.engine.Time().frameCount;
    w.probe->StartRoutine(Outer(*w.journal, w.engine.Time(), 0));
    auto now = std::to_string(start);
    // Four entries without a frame: nothing suspends until the second inner routine reaches its
    // wait.
    EXPECT_THAT(w.Take(), ElementsAre("outer starts", "inner returns at frame " + now,
                                      "outer goes on at frame " + now, "inner 0 at frame " + now));
}

Routine TwoDeep(Journal& j, const TimeState& time) {
    co_await Outer(j, time, 1);
    j.push_back("two deep goes on at frame " + std::to_string(time.frameCount));
}

TEST(Routine, RoutinesNestTwoDeepAndEachGoesOnTheFrameItsInnerOneReturns) {
    RoutineWorld w;
    long start = w.engine.Time().frameCount;
    auto at = [&](long frame) { return std::to_string(start + frame); };
    w.probe->StartRoutine(TwoDeep(*w.journal, w.engine.Time()));
    // The innermost waits end on frames 1 and 2, and on frame 2 the return passes through both
    // outer levels at once. The third frame must add nothing.
    w.driver.Frames(3);
    EXPECT_THAT(w.Take(),
                ElementsAre("outer starts", "inner 0 at frame " + at(0),
                            "inner returns at frame " + at(1), "outer goes on at frame " + at(1),
                            "inner 0 at frame " + at(1), "inner returns at frame " + at(2), "done",
                            "two deep goes on at frame " + at(2)));
    EXPECT_EQ(w.engine.Routines().RunningCount(), 0u);
}

TEST(Routine, StoppingARoutineThatWaitsOnAnotherStopsBoth) {
    struct Case {
        const char* name;
        std::function<void(RoutineWorld&, RoutineId)> stop;
    };
    const Case cases[] = {
        {"its object deactivated", [](RoutineWorld& w, RoutineId) { w.obj->SetActive(false); }},
        {"StopRoutine with the outer routine's id",
         [](RoutineWorld& w, RoutineId id) { w.probe->StopRoutine(id); }},
        {"StopAllRoutines", [](RoutineWorld& w, RoutineId) { w.probe->StopAllRoutines(); }},
    };
    for (const Case& c : cases) {
        RoutineWorld w;
        // A hundred inner frames, so the outer routine is still waiting on the inner one when the
        // stop comes.
        RoutineId id = w.probe->StartRoutine(Outer(*w.journal, w.engine.Time(), 100));
        w.driver.Frames(2);
        c.stop(w, id);
        // Needed for the first case, where an inactive object could hide a routine that was only
        // paused. Take then clears any hooks this wrote.
        w.obj->SetActive(true);
        w.Take();
        w.driver.Frames(3);
        EXPECT_TRUE(w.Take().empty()) << c.name;
        EXPECT_EQ(w.engine.Routines().RunningCount(), 0u) << c.name;
    }
}

TEST(Routine, DelayedCallsRunOnGameTimeAndAreCancelledWithTheirBehaviour) {
    RoutineWorld w;
    int calls = 0;
    w.probe->Invoke(0.5f, [&] { ++calls; });
    // Half a second is 30 frames, so the call is not due after 29 and comes with the next one.
    w.driver.Frames(29);
    EXPECT_EQ(calls, 0);
    w.driver.Frames(1);
    EXPECT_EQ(calls, 1);
    w.probe->Invoke(0.1f, [&] { ++calls; });
    // The second call is due after about 6 frames, but the object goes at the end of the first,
    // and the call goes with it.
    w.engine.Destroy(w.obj);
    w.driver.Frames(30);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace velmora::testing
