// Clips: curve values at times, events exactly once per pass whatever the step, loops, targets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimTargets.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"

namespace fe {
namespace {

// Records the events it is bound to, in order, with their int.
struct Listener : Behaviour {
    std::vector<std::string> heard;
    std::vector<int>         args;
    // The handler copies the name because it runs long after this call has returned, when the
    // caller's string may be gone. It also holds this, so the listener has to outlive its
    // bindings.
    void                     Listen(const std::string& name) {
                            BindEvent(name, [this, name](std::optional<int> arg) {
            heard.push_back(name);
            // An event without an int is recorded as -1, so args keeps one entry for each entry in
            // heard and the two lists can be read side by side.
            args.push_back(arg.value_or(-1));
        });
    }
};

struct Fade : Component, IAlphaTarget {
    float alpha = 1;
    float GetAlpha() const override { return alpha; }
    void  SetAlpha(float a) override { alpha = a; }
};

// Frame starts at -1, which no curve here produces, so a sampled 0 would still be told apart from
// no write at all.
struct Frames : Component, ISpriteFrameTarget {
    int  frame = -1;
    void SetFrame(int f) override { frame = f; }
};

// The events are added out of time order on purpose: the tests expect Start, Mid, End, so firing
// has to follow time and not the order of adding. "End" sits exactly on the clip's length, the
// hardest place to fire just once.
std::shared_ptr<AnimationClip> ClipWithEvents(WrapMode wrap) {
    auto clip = std::make_shared<AnimationClip>("pulse", 1.0f, wrap);
    clip->AddEvent(0.5f, "Mid");
    clip->AddEvent(1.0f, "End", 7);
    clip->AddEvent(0.0f, "Start");
    return clip;
}

// An object with a listener and a legacy player holding clip; advanced by hand, not by frames.
struct Rig {
    // Must stay the first member: members are built in the order declared, and the initializers
    // below already ask for the active scene. Destruction runs the other way round, so the harness
    // goes last.
    Harness     h;
    GameObject& go = SceneManager::GetActiveScene().CreateObject("rig");
    Listener&   listener = go.AddComponent<Listener>();
    Animation&  player = go.AddComponent<Animation>();

    // Binds all three names before any clip can play, so the event at time 0 has a receiver.
    // Automatic play is off so that a pass begins only at the test's own call to Play.
    explicit Rig(std::shared_ptr<AnimationClip> clip) {
        for (const char* e : {"Start", "Mid", "End"}) listener.Listen(e);
        player.playAutomatically = false;
        player.AddClip(std::move(clip), "pulse");
    }
    // Each delta is one Advance call and no frame runs in between, so the test alone decides how
    // the time is cut up.
    void Feed(const std::vector<float>& deltas) {
        for (const float d : deltas) player.Advance(d);
    }
};

struct CurveCase {
    CurveMode mode;
    float     time;
    float     expected;
};

class CurveValues : public ::testing::TestWithParam<CurveCase> {};

// The keys are unevenly spaced, so a result depends on the time between two keys and not on their
// index: linear at 2 is halfway from 1 to 3 and gives 10. Before the first key and after the last
// the end values hold, so -1 gives 10 and 9 gives 0.
TEST_P(CurveValues, AtTimesBetweenAndOutsideTheKeys) {
    const CurveCase c = GetParam();
    AnimationCurve  curve;
    curve.mode = c.mode;
    curve.keys = {{0, 10}, {1, 20}, {3, 0}};
    EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-4f);
}

// Constant takes the new value exactly on its key, hence 20 at time 1. Flat eases with zero slope
// at both keys: at 0.25 the weight is 3 x 0.0625 - 2 x 0.015625 = 0.15625, so the value is 10 +
// 1.5625. Halfway it meets the linear value.
INSTANTIATE_TEST_SUITE_P(
    Modes, CurveValues,
    ::testing::Values(CurveCase{CurveMode::Linear, -1, 10}, CurveCase{CurveMode::Linear, 0.25f, 12.5f},
                      CurveCase{CurveMode::Linear, 1, 20}, CurveCase{CurveMode::Linear, 2, 10},
                      CurveCase{CurveMode::Linear, 9, 0}, CurveCase{CurveMode::Constant, 0.99f, 10},
                      CurveCase{CurveMode::Constant, 1, 20}, CurveCase{CurveMode::Constant, 2.9f, 20},
                      CurveCase{CurveMode::Flat, 0.25f, 11.5625f}, CurveCase{CurveMode::Flat, 0.5f, 15},
                      CurveCase{CurveMode::Flat, 2, 10}));

struct StepCase {
    const char*        label;
    std::vector<float> deltas;
};

// Each list adds up to at least the clip's 1 s, so every case must end the pass. Fourteen steps of
// 0.1 leave room for rounding, while 0.5 + 0.5 is exact in binary and lands right on "Mid" and
// "End".
const std::vector<StepCase> kOnceSteps = {
    {"small steps", std::vector<float>(14, 0.1f)},
    {"steps landing on the event times", {0.5f, 0.5f}},
    {"a step just short, then past", {0.49f, 0.02f, 0.48f, 0.02f}},
    {"zero steps first", {0, 0, 0.6f, 0.6f}},
    {"one step over the whole clip", {3.0f}},
    {"a step beyond the end, then more", {1.5f, 1.0f, 1.0f}},
};

// The Rig is built anew for each case, so the recorded lists start empty. A second "Start" after a
// zero step, or a second "End" from time fed after the finish, would show up as an extra entry.
TEST(ClipEvents, FireExactlyOncePerPassWhateverTheStep) {
    for (const StepCase& c : kOnceSteps) {
        SCOPED_TRACE(c.label);
        Rig rig(ClipWithEvents(WrapMode::Once));
        ASSERT_TRUE(rig.player.Play("pulse"));
        rig.Feed(c.deltas);
        EXPECT_EQ(rig.listener.heard, (std::vector<std::string>{"Start", "Mid", "End"}));
        EXPECT_EQ(rig.listener.args, (std::vector<int>{-1, -1, 7}));
        EXPECT_FALSE(rig.player.isPlaying());
    }
}

TEST(ClipEvents, LoopingClipFiresEveryEventOncePerLoopEndBeforeStart) {
    // To 2.5 s: the passes [0,1), [1,2) and half of [2,3); a loop's end comes before the next start.
    const std::vector<std::string> expected = {"Start", "Mid", "End", "Start", "Mid", "End", "Start", "Mid"};
    // Each list adds up to 2.5, and its steps are exact in binary, so loop ends and events are hit
    // without rounding. In the uneven case the step of 1.25 runs from 0.75 to 2.0: it must give
    // End, Start, Mid, End and the third Start.
    const std::vector<StepCase>    steps = {
           {"quarter steps", std::vector<float>(10, 0.25f)},
           {"one long step", {2.5f}},
           {"uneven steps", {0.75f, 0.0f, 1.25f, 0.5f}},
    };
    for (const StepCase& c : steps) {
        SCOPED_TRACE(c.label);
        Rig rig(ClipWithEvents(WrapMode::Loop));
        rig.player.Play("pulse");
        rig.Feed(c.deltas);
        EXPECT_EQ(rig.listener.heard, expected);
        EXPECT_TRUE(rig.player.isPlaying());
    }
}

TEST(ClipEvents, PlayAgainStartsANewPassAndStopRewindsWithoutEvents) {
    Rig rig(ClipWithEvents(WrapMode::Once));
    rig.player.Play("pulse");
    // 0.6 s passes the events at 0 and 0.5 but stays short of the one at 1.
    rig.Feed({0.6f});
    rig.player.Play("pulse");  // from the start again
    rig.Feed({0.6f});
    rig.player.Stop();
    // Would carry a clip that was still running past its end, so the missing "End" shows that Stop
    // really ended the pass.
    rig.Feed({1.0f});
    EXPECT_EQ(rig.listener.heard, (std::vector<std::string>{"Start", "Mid", "Start", "Mid"}));
    EXPECT_FALSE(rig.player.isPlaying());
}

TEST(ClipEvents, AnEventWithoutReceiverIsLoggedOnceAndHarmless) {
    Harness     h;
    GameObject& go = SceneManager::GetActiveScene().CreateObject("lonely");
    auto&       anim = go.AddComponent<Animation>();
    auto        clip = std::make_shared<AnimationClip>("tick", 0.5f, WrapMode::Loop);
    clip->AddEvent(0.25f, "Nobody");
    anim.AddClip(clip, "tick");
    anim.Play("tick");
    // One step covers four loops of 0.5 s and so passes the event four times, yet a single log
    // line is expected.
    anim.Advance(2.0f);
    EXPECT_EQ(
        Log::CountContaining("Animation event \"Nobody\" of clip \"tick\" has no receiver on \"lonely\""),
        1u);
}

TEST(ClipEvents, AHandlerThatPlaysAnotherClipEndsTheOldPass) {
    Rig  rig(ClipWithEvents(WrapMode::Once));
    auto other = std::make_shared<AnimationClip>("other", 1.0f);
    // The int 2 tells this "Start" apart from the one in "pulse", which has no int and is recorded
    // as -1.
    other->AddEvent(0.0f, "Start", 2);
    rig.player.AddClip(other, "other");
    // Takes the place of the recording handler for "Mid", which is why "Mid" is missing from heard
    // below. The call to Play happens inside Advance, while the player is still working through
    // the events of "pulse".
    rig.listener.BindEvent("Mid", [&](std::optional<int>) { rig.player.Play("other"); });
    rig.player.Play("pulse");
    rig.Feed({2.0f});  // Start, then Mid switches clips: End of "pulse" never comes
    // The unused part of the 2 s is not handed to the new clip: its event at 0 waits for the next
    // Advance.
    EXPECT_EQ(rig.listener.heard, (std::vector<std::string>{"Start"}));
    EXPECT_TRUE(rig.player.IsPlaying("other"));
    rig.Feed({0.1f});
    EXPECT_EQ(rig.listener.args, (std::vector<int>{-1, 2}));
}

TEST(ClipSampling, WritesTransformAlphaAndFrameOnTheObjectAndNamedChildren) {
    Harness     h;
    Scene&      scene = SceneManager::GetActiveScene();
    GameObject& root = scene.CreateObject("piece");
    GameObject& sprite = scene.CreateObject("Sprite", &root.transform());
    auto&       fade = sprite.AddComponent<Fade>();
    auto&       frames = sprite.AddComponent<Frames>();
    // The z scale of 0 differs from anything the Scale curve gives, so the check below can see
    // that the curve writes x and y only.
    root.transform().localScale = {0.6f, 0.6f, 0};

    AnimationClip clip("look", 1.0f);
    clip.SetCurve(AnimProperty::LocalPositionX, {{0, 0}, {1, 4}});
    clip.SetCurve(AnimProperty::Scale, {{0, 1}, {1, 2}});
    clip.SetCurve(AnimProperty::RotationZ, {{0, 0}, {1, 90}});
    clip.SetCurve(AnimProperty::Alpha, {{0, 1}, {1, 0}}, CurveMode::Linear, "Sprite");
    // The sample time falls exactly on the second key, and a constant curve takes the new value
    // there: frame 1.
    clip.SetCurve(AnimProperty::SpriteFrame, {{0, 0}, {0.5f, 1}, {0.75f, 2}}, CurveMode::Constant, "Sprite");
    // The path leads to no object, so sampling must pass over this curve and still write the
    // others.
    clip.SetCurve(AnimProperty::LocalPositionY, {{0, 0}, {1, 1}}, CurveMode::Linear, "Missing/Child");
    // Samples directly on the object, with no player. Halfway through, the linear curves give x 2,
    // scale 1.5, angle 45 and alpha 0.5.
    clip.SampleAnimation(root, 0.5f);

    EXPECT_FLOAT_EQ(root.transform().localPosition.x, 2);
    EXPECT_EQ(root.transform().localScale, (Vector3{1.5f, 1.5f, 0}));  // z kept
    EXPECT_FLOAT_EQ(root.transform().localEulerAngles.z, 45);
    EXPECT_FLOAT_EQ(fade.alpha, 0.5f);
    EXPECT_EQ(frames.frame, 1);
    EXPECT_FLOAT_EQ(sprite.transform().localPosition.y, 0);
}

TEST(ClipBuilding, LengthCoversKeysAndEventsAndBadKeysAreDropped) {
    Harness       h;
    AnimationClip clip("grow", 0.5f);
    // The keys come unsorted and one has a time that is not a number, which would break any
    // ordering by time. Two remain, and the last one at 2 s stretches the clip beyond the 0.5 s it
    // was built with.
    clip.SetCurve(AnimProperty::ScaleX, {{2.0f, 1}, {std::nanf(""), 3}, {0, 0}});
    EXPECT_FLOAT_EQ(clip.length(), 2.0f);
    EXPECT_EQ(clip.curves().front().keys.size(), 2u);
    EXPECT_FLOAT_EQ(clip.curves().front().keys.front().time, 0);  // sorted
    EXPECT_TRUE(Log::Contains("AnimationClip \"grow\": 1 key(s) with a bad time or value dropped"));
    clip.AddEvent(3.0f, "Late");
    EXPECT_FLOAT_EQ(clip.length(), 3.0f);
    clip.SetCurve(AnimProperty::ScaleX, {{0, 5}});  // replaces the curve of the same property
    EXPECT_EQ(clip.curves().size(), 1u);
}

}  // namespace
}  // namespace fe
