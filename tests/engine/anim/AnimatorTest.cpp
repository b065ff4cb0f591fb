// Animator: trigger and exit-time transitions, bool/int/float conditions, unknown names, frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/headless/Harness.h"

namespace fe {
namespace {

// Counts the end events and keeps the scaled time of the last one; at stays -1 until one arrives.
struct Counter : Behaviour {
    int    appeared = 0;
    double at = -1;
    void   Awake() override {
        BindEvent("SetAppeared", [this](std::optional<int>) {
            ++appeared;
            at = Time::time();
        });
    }
};

// The curve climbs by exactly 1 over the length, so a position shows both the clip and the
// progress: with bases 0, 10 and 20 in the piece's controller, x = 20.5 means "tip" at half.
std::shared_ptr<AnimationClip> Clip(std::string name, float length, WrapMode wrap, float x) {
    auto clip = std::make_shared<AnimationClip>(std::move(name), length, wrap);
    clip->SetCurve(AnimProperty::LocalPositionX, {{0, x}, {length, x + 1}});
    return clip;
}

// A piece's controller: idle loops; the trigger "appear" plays a half-second clip that reports its
// end and goes back to idle by exit time; "tip" plays from idle only.
std::shared_ptr<AnimatorController> PieceController() {
    auto c = std::make_shared<AnimatorController>("piece");
    auto appear = Clip("appear", 0.5f, WrapMode::Once, 10);
    appear->AddEvent(0.5f, "SetAppeared");
    c->AddState("idle", Clip("idle", 1.0f, WrapMode::Loop, 0));
    c->AddState("appear", appear);
    // The state speed of 2 plays the 0.4 s clip in 0.2 s.
    c->AddState("tip", Clip("tip", 0.4f, WrapMode::Once, 20), 2.0f);
    c->AddParameter("appear", AnimatorParameterType::Trigger);
    c->AddParameter("tip", AnimatorParameterType::Trigger);
    // A row from "any" can be taken whatever the current state, unlike the "tip" row below, which
    // needs idle.
    c->AddTransition("any", "appear", {AnimatorCondition::If("appear")});
    // With no conditions and the last argument true, the row waits for the clip's end and needs
    // nothing else.
    c->AddTransition("appear", "idle", {}, true);
    c->AddTransition("idle", "tip", {AnimatorCondition::If("tip")});
    c->AddTransition("tip", "idle", {}, true);
    return c;
}

// The harness comes first because the members after it are created in its scene. The controller is
// set in the constructor body, once all members exist, and puts the animator in idle without a
// frame having run.
struct Piece {
    Harness     h;
    GameObject& go = SceneManager::GetActiveScene().CreateObject("piece");
    Counter&    counter = go.AddComponent<Counter>();
    Animator&   animator = go.AddComponent<Animator>();
    Piece() { animator.SetController(PieceController()); }
};

TEST(AnimatorTransitions, TriggerPlaysTheClipItsEndEventFiresOnceThenExitTimeReturnsToIdle) {
    Piece p;
    EXPECT_EQ(p.animator.currentStateName(), "idle");
    p.h.Step(1);
    const double setAt = Time::time();
    p.animator.SetTrigger("appear");
    // A single frame both takes the transition and moves the new clip on by that frame, so x is
    // already 10 + (1/60) / 0.5, about 10.033.
    p.h.Step(1);
    EXPECT_EQ(p.animator.currentStateName(), "appear");
    EXPECT_FALSE(p.animator.IsTriggerSet("appear"));  // spent by the transition
    EXPECT_NEAR(p.go.transform().localPosition.x, 10 + (1.0f / 60) / 0.5f, 1e-4f);

    p.h.RunFor(0.6);
    EXPECT_EQ(p.counter.appeared, 1);
    // The event can only be seen on a frame, so its time may differ from the clip's half second by
    // up to one and a half frames, 0.025 s.
    EXPECT_NEAR(p.counter.at - setAt, 0.5, 1.5 / 60);
    EXPECT_EQ(p.animator.currentStateName(), "idle");
    // Gives idle time for two more loops, in which the end event must not come again.
    p.h.RunFor(2.0);
    EXPECT_EQ(p.counter.appeared, 1);
}

TEST(AnimatorTransitions, StateSpeedAndAnimatorSpeedScaleTheClip) {
    Piece p;
    p.animator.SetTrigger("tip");
    p.animator.speed = 0.5f;
    // The step is worth 0.1 s of clip time, a quarter of the clip, so the normalized time is 0.25.
    p.animator.Advance(0.1f);  // takes the transition, then 0.1 x 0.5 x 2 of a 0.4 s clip
    EXPECT_EQ(p.animator.currentStateName(), "tip");
    EXPECT_NEAR(p.animator.normalizedTime(), 0.25f, 1e-5f);
    // Adds 0.3 s of clip time to the 0.1 s already played and so lands on the clip's end at 0.4 s.
    p.animator.Advance(0.3f);  // reaches the end: exit time back to idle in the same step
    EXPECT_EQ(p.animator.currentStateName(), "idle");
}

TEST(AnimatorTransitions, ATriggerWithoutATransitionFromHereWaitsUntilOne) {
    Piece p;
    p.animator.SetTrigger("appear");
    p.animator.Advance(0.1f);
    // The current state is "appear", at 0.1 s of its 0.5 s, and no row from there asks for "tip".
    // The trigger therefore stays set instead of being lost.
    p.animator.SetTrigger("tip");  // only idle may take "tip"
    p.animator.Advance(0.1f);
    EXPECT_EQ(p.animator.currentStateName(), "appear");
    EXPECT_TRUE(p.animator.IsTriggerSet("tip"));
    // Brings "appear" to 0.6 s, past its end. Two transitions follow in this one step: exit time
    // to idle, then the waiting trigger from idle to "tip".
    p.animator.Advance(0.4f);  // appear ends -> idle -> tip at once
    EXPECT_EQ(p.animator.currentStateName(), "tip");
    p.animator.SetTrigger("tip");
    p.animator.ResetTrigger("tip");
    // At double speed this is 0.8 s for a 0.4 s clip, so it ends for certain and idle would take
    // "tip" again if the trigger were still set.
    p.animator.Advance(0.4f);  // tip ends; the reset trigger does not send it round again
    EXPECT_EQ(p.animator.currentStateName(), "idle");
}

// The setter is a plain function pointer, so the lambdas in the table may not capture anything;
// all they change is the animator they are handed.
struct ConditionCase {
    const char* label;
    void (*set)(Animator&);
    const char* expectedState;
};

// A figure's poses: bools and an int pick the state from idle, a float picks a fast walk.
std::shared_ptr<AnimatorController> PoseController() {
    auto c = std::make_shared<AnimatorController>("figure");
    for (const char* s : {"idle", "walk", "win", "jump", "fast"})
        c->AddState(s, Clip(s, 1, WrapMode::Loop, 0));
    c->AddParameter("Walk", AnimatorParameterType::Bool);
    c->AddParameter("Win", AnimatorParameterType::Bool, 1);  // starts true; the test sets it
    c->AddParameter("mode", AnimatorParameterType::Int);
    c->AddParameter("speed", AnimatorParameterType::Float);
    // The conditions of one row must all hold. As "Win" starts true and "mode" starts at 0, an
    // untouched figure goes to "win".
    c->AddTransition("idle", "win", {AnimatorCondition::If("Win"), AnimatorCondition::Equals("mode", 0)});
    c->AddTransition("idle", "walk", {AnimatorCondition::If("Walk"), AnimatorCondition::IfNot("Win")});
    c->AddTransition("idle", "jump", {AnimatorCondition::Equals("mode", 2)});
    // Greater is strict: a speed of 0.5 does not pass, 0.6 does. The second condition lets "mode"
    // 1 block the row however high the speed is.
    c->AddTransition("idle", "fast",
                     {AnimatorCondition::Greater("speed", 0.5f), AnimatorCondition::NotEqual("mode", 1)});
    c->AddTransition("walk", "idle", {AnimatorCondition::IfNot("Walk")});
    return c;
}

TEST(AnimatorConditions, BoolIntAndFloatConditionsPickTheState) {
    // Most cases switch "Win" off first, because otherwise its default of true leads to "win"
    // while "mode" is 0 and hides the row under test.
    const ConditionCase cases[] = {
        {"nothing holds", [](Animator& a) { a.SetBool("Win", false); }, "idle"},
        {"bool default true with int 0", [](Animator&) {}, "win"},
        {"walk needs Walk and not Win", [](Animator& a) { a.SetBool("Walk", true); }, "win"},
        {"walk",
         [](Animator& a) {
             a.SetBool("Win", false);
             a.SetBool("Walk", true);
         },
         "walk"},
        {"int equals",
         [](Animator& a) {
             a.SetBool("Win", false);
             a.SetInteger("mode", 2);
         },
         "jump"},
        {"int not equal blocks",
         [](Animator& a) {
             a.SetBool("Win", false);
             a.SetInteger("mode", 1);
             a.SetFloat("speed", 1);
         },
         "idle"},
        {"float greater",
         [](Animator& a) {
             a.SetBool("Win", false);
             a.SetFloat("speed", 0.6f);
         },
         "fast"},
        {"float not greater",
         [](Animator& a) {
             a.SetBool("Win", false);
             a.SetFloat("speed", 0.5f);
         },
         "idle"},
    };
    for (const ConditionCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A new harness and a new controller for each case keep parameters and states from
        // carrying over.
        Harness     h;
        GameObject& go = SceneManager::GetActiveScene().CreateObject("figure");
        auto&       a = go.AddComponent<Animator>();
        a.SetController(PoseController());
        c.set(a);
        // One short step is enough to take a transition and too short to end any of the one-second
        // clips.
        a.Advance(0.02f);
        EXPECT_EQ(a.currentStateName(), c.expectedState);
    }
}

TEST(AnimatorConditions, ABoolTurnedOffLeadsBackAndValuesReadBack) {
    Harness     h;
    GameObject& go = SceneManager::GetActiveScene().CreateObject("figure");
    auto&       a = go.AddComponent<Animator>();
    a.SetController(PoseController());
    a.SetBool("Win", false);
    a.SetBool("Walk", true);
    // Neither 3 nor the speed of 0.25 satisfies a row from idle, so these values are there to be
    // read back without changing which state is picked.
    a.SetInteger("mode", 3);
    a.SetFloat("speed", 0.25f);
    a.Advance(0.02f);
    EXPECT_EQ(a.currentStateName(), "walk");
    EXPECT_TRUE(a.GetBool("Walk"));
    EXPECT_EQ(a.GetInteger("mode"), 3);
    EXPECT_FLOAT_EQ(a.GetFloat("speed"), 0.25f);
    a.SetBool("Walk", false);
    // Back in idle no row holds, since "Walk" and "Win" are both off, so the figure stays there.
    a.Advance(0.02f);
    EXPECT_EQ(a.currentStateName(), "idle");
}

TEST(AnimatorParameters, UnknownOrMistypedNamesAreIgnoredAndLoggedOnce) {
    Piece p;
    // Repeats the bad calls so that the counts of 1 below prove something: "nope" is used nine
    // times, through a setter and two getters, and shares one log line.
    for (int i = 0; i < 3; ++i) {
        p.animator.SetTrigger("nope");
        p.animator.SetBool("appear", true);  // a trigger, not a bool
        EXPECT_FALSE(p.animator.GetBool("nope"));
        EXPECT_EQ(p.animator.GetInteger("nope"), 0);
        p.animator.Play("no such state");
    }
    // Had the mistyped SetBool set the trigger after all, this step would move the piece to
    // "appear".
    p.animator.Advance(0.1f);
    EXPECT_EQ(p.animator.currentStateName(), "idle");
    EXPECT_EQ(Log::CountContaining("Animator on \"piece\": no parameter \"nope\""), 1u);
    EXPECT_EQ(Log::CountContaining("Animator on \"piece\": parameter \"appear\" is not a bool"), 1u);
    EXPECT_EQ(Log::CountContaining("Animator on \"piece\": no state \"no such state\""), 1u);

    Harness     h;  // and an animator without a controller does nothing at all
    GameObject& go = SceneManager::GetActiveScene().CreateObject("bare");
    auto&       bare = go.AddComponent<Animator>();
    bare.SetTrigger("x");
    bare.Play("x");
    bare.Advance(1);
    // Without a controller there is no current state, and its name reads as empty.
    EXPECT_EQ(bare.currentStateName(), "");
}

// The table resolves its names once; a broken row is skipped with one line, and a controller that
// grows after use is read anew.
TEST(AnimatorTransitions, BrokenRowsAreSkippedAndLoggedOnceAndLaterRowsCount) {
    Harness     h;
    auto        c = PieceController();
    GameObject& go = SceneManager::GetActiveScene().CreateObject("piece");
    Animator&   a = go.AddComponent<Animator>();
    // The rows below share this trigger, so setting it once tests whether the broken ones stop the
    // good one after them.
    c->AddParameter("wave", AnimatorParameterType::Trigger);
    c->AddTransition("idle", "nowhere", {AnimatorCondition::If("wave")});    // no such state
    c->AddTransition("idle", "appear", {AnimatorCondition::If("missing")});  // no such parameter
    c->AddTransition("nowhere", "tip", {AnimatorCondition::If("wave")});     // never from a state
    c->AddTransition("idle", "tip", {AnimatorCondition::If("wave")});
    a.SetController(c);
    // The trigger is not set yet, but both log lines are expected after these steps: names are
    // checked when the table is read, not when a row's conditions hold. Three steps show that the
    // reading is not repeated.
    for (int i = 0; i < 3; ++i) a.Advance(0.02f);
    EXPECT_EQ(a.currentStateName(), "idle");
    EXPECT_EQ(Log::CountContaining("AnimatorController \"piece\": no state \"nowhere\""), 1u);
    EXPECT_EQ(Log::CountContaining("Animator on \"piece\": no parameter \"missing\""), 1u);
    a.SetTrigger("wave");
    a.Advance(0.02f);
    EXPECT_EQ(a.currentStateName(), "tip");
    EXPECT_FALSE(a.IsTriggerSet("wave"));  // spent by the row that took it

    // The animator shares this controller, so the additions reach it without another
    // SetController. It is in "tip" now, and only the new row from "any" can take the trigger from
    // there.
    c->AddState("wave", nullptr);  // added while in use
    c->AddTransition("any", "wave", {AnimatorCondition::If("wave")});
    a.SetTrigger("wave");
    a.Advance(0.02f);
    EXPECT_EQ(a.currentStateName(), "wave");
}

TEST(AnimatorLife, SwitchedOffItHoldsStillAndSwitchedOnItRestartsItsDefaultState) {
    Piece p;
    // Goes straight to the state with no transition and no step, and writes the clip's first pose.
    p.animator.Play("tip");
    EXPECT_FLOAT_EQ(p.go.transform().localPosition.x, 20);  // the pose at once
    p.animator.SetEnabled(false);
    p.animator.SetTrigger("appear");
    // Long enough for "tip" to end and return to idle if the animator still ran.
    p.h.RunFor(1.0);
    EXPECT_EQ(p.animator.currentStateName(), "tip");
    EXPECT_FLOAT_EQ(p.go.transform().localPosition.x, 20);

    p.animator.SetEnabled(true);
    EXPECT_EQ(p.animator.currentStateName(), "idle");
    // Switching on also clears triggers, so one set while the animator was off does not fire late.
    EXPECT_FALSE(p.animator.IsTriggerSet("appear"));
    p.go.SetActive(false);
    // An inactive object must hold its animator still as well: ten frames would otherwise bring
    // idle to about 0.17.
    p.h.Step(10);
    EXPECT_NEAR(p.animator.normalizedTime(), 0, 1e-6);
    p.go.SetActive(true);
    // Idle lasts 1 s, so half a second of frames is half the clip. The tolerance of 0.02 is a
    // little more than one frame.
    p.h.RunFor(0.5);
    EXPECT_NEAR(p.animator.normalizedTime(), 0.5, 0.02);
}

TEST(AnimatorLife, StopPlaybackReturnsToTheDefaultStateAndDestroyedAnimatorsLeaveTheSystem) {
    Piece p;
    // The second argument is a share of the clip, not seconds: 0.5 gives x = 20.5, while 0.5 s
    // would lie beyond the clip's 0.4 s.
    p.animator.Play("tip", 0.5f);
    EXPECT_FLOAT_EQ(p.go.transform().localPosition.x, 20.5f);
    p.animator.StopPlayback();
    EXPECT_EQ(p.animator.currentStateName(), "idle");
    // StopPlayback writes the default state's first pose at once, without waiting for a frame.
    EXPECT_FLOAT_EQ(p.go.transform().localPosition.x, 0);

    EXPECT_EQ(AnimationSystem::Current().registeredCount(), 1u);
    Destroy(p.go);
    // Lets frames pass before counting, so that the destruction can be carried out and the
    // animator can leave the system.
    p.h.Step(2);
    EXPECT_EQ(AnimationSystem::Current().registeredCount(), 0u);
}

// A figure that rests in a state without a clip: stopping it there again and again changes nothing,
// and a trigger set before or after a stop still plays its clip.
TEST(AnimatorLife, StopPlaybackAtRestLeavesTriggersWorking) {
    Harness     h;
    GameObject& go = SceneManager::GetActiveScene().CreateObject("figure");
    Animator&   animator = go.AddComponent<Animator>();
    auto        c = std::make_shared<AnimatorController>("figure");
    c->AddState("rest", nullptr);
    c->AddState("beat", Clip("beat", 1.0f, WrapMode::Loop, 5));
    c->AddParameter("beat", AnimatorParameterType::Trigger);
    c->AddTransition("any", "beat", {AnimatorCondition::If("beat")});
    animator.SetController(c);
    // Gives the animator frames in which to settle in the state without a clip before it is
    // stopped and triggered.
    h.Step(3);
    for (const bool before : {true, false}) {
        SCOPED_TRACE(before ? "trigger before the stop" : "trigger after the stop");
        for (int i = 0; i < 3; ++i) animator.StopPlayback();
        if (before) animator.SetTrigger("beat");
        // Unlike switching the animator off and on, a stop must keep a trigger that is already
        // set, or the first round would stay in "rest".
        animator.StopPlayback();
        if (!before) animator.SetTrigger("beat");
        h.Step(2);
        EXPECT_EQ(animator.currentStateName(), "beat");
        // The clip starts at exactly 5, so a greater x shows that it is moving and was not merely
        // entered.
        EXPECT_GT(go.transform().localPosition.x, 5);
        animator.StopPlayback();
        EXPECT_EQ(animator.currentStateName(), "rest");
        // If the trigger were still set, the row from "any" would start "beat" again within these
        // frames.
        h.Step(3);
        EXPECT_EQ(animator.currentStateName(), "rest");
    }
}

}  // namespace
}  // namespace fe
