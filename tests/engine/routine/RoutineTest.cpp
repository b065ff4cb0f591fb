// Routines: waits on both clocks at several time scales, ownership and stop rules, nesting, restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/headless/Harness.h"
#include "engine/routine/Routine.h"

namespace fe {
namespace {

class Host : public Behaviour {};

Host& MakeHost(std::string name = "host") {
    return SceneManager::GetActiveScene().CreateObject(std::move(name)).AddComponent<Host>();
}

struct ScaleCase {
    float  timeScale;
    bool   realtime;
    double expectedRealSeconds;  // -1: never within the run
};

class RoutineWaitAtScale : public ::testing::TestWithParam<ScaleCase> {};

Routine WaitOnce(bool realtime, float seconds, double* doneAtReal) {
    if (realtime)
        co_await WaitForSecondsRealtime(seconds);
    else
        co_await WaitForSeconds(seconds);
    *doneAtReal = Time::unscaledTime();
}

TEST_P(RoutineWaitAtScale, OneSecondWaitEndsAfterTheRightRealTime) {
    const ScaleCase c = GetParam();
    Harness         h;
    Host&           host = MakeHost();
    Time::SetTimeScale(c.timeScale);
    double doneAt = -1;
    host.StartCoroutine(WaitOnce(c.realtime, 1.0f, &doneAt));
    h.RunForRealtime(3.0);
    if (c.expectedRealSeconds < 0) {
        EXPECT_EQ(doneAt, -1);
    } else {
        // Resumed in the first frame at or after the due time: within one frame of it.
        EXPECT_GE(doneAt, c.expectedRealSeconds - 1e-6);
        EXPECT_LT(doneAt, c.expectedRealSeconds + 1.0 / 60 + 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, RoutineWaitAtScale,
                         ::testing::Values(ScaleCase{0.0f, false, -1}, ScaleCase{1.0f, false, 1.0},
                                           ScaleCase{2.5f, false, 0.4}, ScaleCase{0.0f, true, 1.0},
                                           ScaleCase{1.0f, true, 1.0}, ScaleCase{2.5f, true, 1.0}));

Routine WaitCountingFrames(float seconds, long* doneAtFrame) {
    co_await WaitForSeconds(seconds);
    *doneAtFrame = Time::frameCount();
}

TEST(RoutineWaits, ShortWaitsLastTheirWholeFramesAtSixtyHertz) {
    // A float wait added to the clock lands a hair past the frame that reaches it; the wait must still
    // end on that frame, or every 0.1 s step of a board routine runs a frame long.
    struct Case {
        float seconds;
        long  frames;
    };
    for (const Case c : {Case{0.1f, 6}, Case{0.15f, 9}, Case{0.2f, 12}, Case{0.3f, 18}, Case{0.9f, 54}}) {
        SCOPED_TRACE(c.seconds);
        Harness h;
        Host&   host = MakeHost();
        long    doneAt = -1;
        host.StartCoroutine(WaitCountingFrames(c.seconds, &doneAt));
        h.Step(60);
        EXPECT_EQ(doneAt, c.frames);
    }
}

Routine CountFrames(int* count) {
    for (;;) {
        ++*count;
        co_await NextFrame();
    }
}

TEST(RoutineOwnership, StopsWhenItsObjectIsDeactivatedOrDestroyed) {
    Harness h;
    Host&   a = MakeHost("a");
    Host&   b = MakeHost("b");
    int     ca = 0, cb = 0;
    a.StartCoroutine(CountFrames(&ca));
    b.StartCoroutine(CountFrames(&cb));
    h.Step(3);
    EXPECT_EQ(ca, 4);  // once at start, then one a frame
    a.gameObject().SetActive(false);
    Destroy(b.gameObject());
    h.Step(3);
    EXPECT_EQ(ca, 4);
    EXPECT_EQ(cb, 5);  // the destroy waits for the end of the next frame; deactivation is at once
    // Reactivating does not bring a stopped routine back.
    a.gameObject().SetActive(true);
    h.Step(2);
    EXPECT_EQ(ca, 4);
    EXPECT_EQ(h.app().routines().runningCount(), 0u);
}

TEST(RoutineOwnership, DisablingTheBehaviourKeepsItRunning) {
    Harness h;
    Host&   a = MakeHost();
    int     c = 0;
    a.StartCoroutine(CountFrames(&c));
    a.SetEnabled(false);
    h.Step(2);
    EXPECT_EQ(c, 3);
}

TEST(RoutineOwnership, RefusedOnAnInactiveObject) {
    Harness h;
    Host&   a = MakeHost("sleeper");
    a.gameObject().SetActive(false);
    int  c = 0;
    auto handle = a.StartCoroutine(CountFrames(&c));
    EXPECT_FALSE(handle.running());
    EXPECT_EQ(c, 0);
    EXPECT_TRUE(Log::Contains("sleeper"));
}

Routine Child(std::vector<std::string>* log) {
    log->push_back("child start");
    co_await WaitFrames(2);
    log->push_back("child end");
}

Routine Parent(std::vector<std::string>* log) {
    log->push_back("parent start");
    co_await Child(log);
    log->push_back("parent after child " + std::to_string(Time::frameCount()));
}

TEST(RoutineNesting, ParentGoesOnWhenTheChildEnds) {
    Harness                  h;
    Host&                    a = MakeHost();
    std::vector<std::string> log;
    a.StartCoroutine(Parent(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    h.Step(2);
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[2], "child end");
    EXPECT_EQ(log[3], "parent after child 2");
}

TEST(RoutineNesting, StoppingTheParentEndsTheChildToo) {
    Harness                  h;
    Host&                    a = MakeHost();
    std::vector<std::string> log;
    auto                     handle = a.StartCoroutine(Parent(&log));
    a.StopCoroutine(handle);
    h.Step(4);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_FALSE(handle.running());
}

TEST(RoutineRestart, RestartStopsTheRunningInstanceFirst) {
    Harness h;
    Host&   a = MakeHost();
    int     first = 0, second = 0;
    a.RestartCoroutine("count", CountFrames(&first));
    h.Step(2);
    a.RestartCoroutine("count", CountFrames(&second));
    h.Step(2);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 3);
    EXPECT_EQ(h.app().routines().runningCount(), 1u);
}

Routine Phases(std::vector<std::string>* log) {
    co_await WaitForEndOfFrame();
    log->push_back("end of frame " + std::to_string(Time::frameCount()));
    co_await WaitForFixedUpdate();
    log->push_back(std::string("fixed ") + (Time::inFixedStep() ? "in step" : "outside"));
    bool flag = false;
    int  polls = 0;
    co_await WaitUntil([&] { return ++polls == 3 || flag; });
    log->push_back("until after " + std::to_string(polls));
    co_await WaitWhile([&] { return --polls > 0; });
    log->push_back("while done");
}

TEST(RoutineWaits, EndOfFrameFixedStepAndPredicates) {
    Harness                  h;
    Host&                    a = MakeHost();
    std::vector<std::string> log;
    h.Step(1);
    a.StartCoroutine(Phases(&log));  // started between frames: its end of frame is the next frame's
    h.Step(10);
    EXPECT_EQ(log,
              (std::vector<std::string>{"end of frame 2", "fixed in step", "until after 3", "while done"}));
}

Routine SelfStopping(Host* host, int* after) {
    host->StopAllCoroutines();
    co_await NextFrame();
    ++*after;
}

TEST(RoutineWaits, ARoutineThatStopsItselfEndsCleanly) {
    Harness h;
    Host&   a = MakeHost();
    int     after = 0;
    a.StartCoroutine(SelfStopping(&a, &after));
    h.Step(3);
    EXPECT_EQ(after, 0);
}

Routine WaitOther(RoutineHandle other, int* done) {
    co_await WaitFor(other);
    *done = static_cast<int>(Time::frameCount());
}

TEST(RoutineWaits, WaitsForAnotherStartedRoutine) {
    Harness                  h;
    Host&                    a = MakeHost();
    std::vector<std::string> log;
    int                      done = 0;
    auto                     child = a.StartCoroutine(Child(&log));
    a.StartCoroutine(WaitOther(child, &done));
    h.Step(4);
    EXPECT_EQ(done, 2);
}

}  // namespace
}  // namespace fe
