// Single tweens: when they start and read their start value, delay, loops, both clocks, kill, target life.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/tween/Tweens.h"

namespace fe::test {
namespace {

// Steps a headless app frame by frame and compares tweened values, callback counts and handle
// states with numbers worked out by hand. At 1/32 s a frame, a one-second tween takes 32 frames
// and a quarter-second one 8, so checks can name the exact frame. A tween is made over a getter
// and setter or on a transform or colour target, and then waits for Frames to move it; a kill with
// completion acts at once instead. The lambdas capture test locals by reference, so those locals
// have to outlive the tween's last step.
class TweenStart : public TweenFixture {};

TEST_F(TweenStart, StartsOnTheNextFrameFromTheValueItFindsThen) {
    Transform& t = Make().transform();
    int        starts = 0;
    DOLocalMoveX(t, 10, 1).SetEase(Ease::Linear).OnStart(Owner::None(), [&] { ++starts; });
    // Moved after the tween was made but before it started: the tween starts from here.
    t.localPosition.x = 4;
    EXPECT_EQ(starts, 0);

    Frames(1);
    EXPECT_EQ(starts, 1);
    // The first step reads the start value and already advances by one frame: 4 + (10 - 4) * 1/32.
    // A start read when the tween was made would miss the move to 4.
    EXPECT_FLOAT_EQ(t.localPosition.x, 4 + 6.0f / 32);
    Frames(31);
    EXPECT_FLOAT_EQ(t.localPosition.x, 10);
    EXPECT_EQ(starts, 1);
}

// The outer tween lasts 0.25 s, 8 frames, so its OnComplete runs in frame 8. The tween made there
// joins while tweens are being stepped and must be left out of that pass: its first OnUpdate comes
// in frame 9.
TEST_F(TweenStart, ATweenMadeByAnotherTweensCallbackWaitsForTheNextFrame) {
    Transform& t = Make().transform();
    float      value = 0;
    long       madeAt = -1, firstMove = -1;
    Tweens::To(
        Owner::None(), [&] { return value; }, [&](float v) { value = v; }, 1, 0.25f)
        .OnComplete(Owner::None(), [&] {
            madeAt = Time::frameCount();
            DOLocalMoveY(t, 5, 1).OnUpdate(Owner::None(), [&] {
                if (firstMove < 0) firstMove = Time::frameCount();
            });
        });
    Frames(12);
    EXPECT_EQ(madeAt, 8);
    EXPECT_EQ(firstMove, 9);
}

// Makes a tween from its Update, which runs before the frame's tweens are stepped.
class MakesATween : public Behaviour {
  public:
    // -1 stands for not yet; madeAt doubles as the guard that lets Update make a single tween.
    long madeAt = -1, firstMove = -1;
    void Update() override {
        // Without this return each frame would make another tween and move madeAt on, while
        // firstMove kept the first one's frame, and the comparison in the test would fail.
        if (madeAt >= 0) return;
        madeAt = Time::frameCount();
        DOScale(transform(), 2, 1).OnUpdate(Owner::None(), [this] {
            if (firstMove < 0) firstMove = Time::frameCount();
        });
    }
};

TEST_F(TweenStart, ATweenMadeInUpdateFirstMovesOnTheNextFrame) {
    MakesATween& maker = Make().AddComponent<MakesATween>();
    Frames(3);
    EXPECT_EQ(maker.firstMove, maker.madeAt + 1);
}

TEST_F(TweenStart, PauseHoldsItAndPlayGoesOnWithOnPlay) {
    float       value = 0;
    int         plays = 0;
    TweenHandle t = Tweens::To(
                        Owner::None(), [&] { return value; }, [&](float v) { value = v; }, 1, 1)
                        .SetEase(Ease::Linear)
                        .OnPlay(Owner::None(), [&] { ++plays; });
    // 8 of 32 frames bring the linear value to 0.25, the 8 paused frames add nothing, and 8 more
    // after Play reach 0.5.
    Frames(8);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    Frames(8);
    EXPECT_FLOAT_EQ(value, 0.25f);
    t.Play();
    Frames(8);
    EXPECT_FLOAT_EQ(value, 0.5f);
    // OnPlay is heard at the first start as well as at the resume, hence two.
    EXPECT_EQ(plays, 2);
}

TEST_F(TweenStart, DelayHoldsTheStartAndItsValueRead) {
    Transform& t = Make().transform();
    long       startedAt = -1;
    DOLocalMoveX(t, 10, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f).OnStart(Owner::None(), [&] {
        startedAt = Time::frameCount();
    });
    Frames(4);
    t.localPosition.x = 2;  // during the delay: still before the start
    Frames(4);
    // The delay of 0.25 s is 8 frames. Frame 8 uses it up exactly, so OnStart runs there with no
    // time left over for moving, and x still reads 2.
    EXPECT_EQ(startedAt, 8);
    EXPECT_FLOAT_EQ(t.localPosition.x, 2);
    Frames(8);
    // Half of the tween's own 16 frames: 2 + (10 - 2) / 2 = 6.
    EXPECT_FLOAT_EQ(t.localPosition.x, 6);
    Frames(8);
    EXPECT_FLOAT_EQ(t.localPosition.x, 10);
}

TEST_F(TweenStart, RelativeEndsAddToTheStartValue) {
    Transform& t = Make().transform();
    t.localScale = {2, 2, 2};
    t.localEulerAngles.z = 30;
    // Relative ends are offsets: scale (2, 2, 2) + (1, 0, 0) gives (3, 2, 2), and angle 30 + 3000
    // gives 3030. The two tweens share a transform but write different fields, so they can run
    // side by side.
    DOScale(t, Vector3(1, 0, 0), 0.25f).SetRelative();
    // A turn past a full circle: the difference is kept whole.
    DOLocalRotate(t, Vector3(0, 0, 3000), 0.25f, RotateMode::FastBeyond360).SetRelative();
    Frames(8);
    EXPECT_EQ(t.localScale, Vector3(3, 2, 2));
    EXPECT_FLOAT_EQ(t.localEulerAngles.z, 3030);
}

TEST_F(TweenStart, FastRotationTakesTheShortWayRound) {
    Transform& t = Make().transform();
    t.localEulerAngles.z = 350;
    // From 350 to 10 is -340 the plain way and +20 the short way, so the tween runs to 350 + 20 =
    // 370. The angle is written unwrapped: halfway reads 360, not 0.
    DOLocalRotate(t, Vector3(0, 0, 10), 0.5f).SetEase(Ease::Linear);
    Frames(8);
    EXPECT_FLOAT_EQ(t.localEulerAngles.z, 360);
    Frames(8);
    EXPECT_FLOAT_EQ(t.localEulerAngles.z, 370);
}

TEST_F(TweenStart, PathRunsAtEvenSpeedThroughItsWaypoints) {
    Transform& t = Make().transform();
    t.SetPosition({0, 0, 0});
    // Lengths 1 and 3: a quarter of the time reaches the first waypoint.
    DOPath(t, {{1, 0, 0}, {1, 3, 0}}, 1).SetEase(Ease::Linear);
    // The path starts at the current position and is 4 long, so 8 frames cover 1 unit. The next 16
    // cover 2 units of the second leg, up to (1, 2, 0), and the last 8 finish it.
    Frames(8);
    ExpectNear(t.position(), {1, 0, 0});
    Frames(16);
    ExpectNear(t.position(), {1, 2, 0});
    Frames(8);
    EXPECT_EQ(t.position(), Vector3(1, 3, 0));
}

TEST_F(TweenStart, ColourAndAlphaTweensWriteTheirTarget) {
    Tint& tint = Make().AddComponent<Tint>();
    tint.colour = Color(1, 0, 0, 1);
    DOColor(tint, Color(0, 0, 1, 1), 0.5f).SetEase(Ease::Linear);
    // Half of the 16 frames: red falls from 1 to 0.5 while blue rises from 0 to 0.5.
    Frames(8);
    EXPECT_EQ(tint.colour, Color(0.5f, 0, 0.5f, 1));

    // Only the alpha of a working copy, which every update writes back to the sprite.
    Tint& sprite = Make("flash").AddComponent<Tint>();
    sprite.colour = Color(0.2f, 0.4f, 0.6f, 1);
    // The getter reads this copy, not the sprite, so the setter has to store the new colour here
    // as well as pass it on.
    Color working = sprite.colour;
    Tweens::ToAlpha(
        Owner::None(), [&] { return working; },
        [&](Color c) {
            working = c;
            sprite.SetColor(working);
        },
        0.08f, 0.08f);
    // 0.08 s is 2.56 frames, so the third frame passes the end. Alpha has to stop on the end
    // value, with red, green and blue unchanged.
    Frames(3);
    EXPECT_EQ(sprite.colour, Color(0.2f, 0.4f, 0.6f, 0.08f));
}

TEST_F(TweenStart, ANegativeDurationIsRefusedAsZeroAndEndsAtOnce) {
    float value = 0;
    bool  done = false;
    Tweens::To(
        Owner::None(), [&] { return value; }, [&](float v) { value = v; }, 3, -1)
        .OnComplete(Owner::None(), [&] { done = true; });
    // The error is logged while the tween is being made, before any frame. The tween still waits
    // for the next step, which writes the end value 3 and completes it.
    EXPECT_TRUE(Log::Contains("ERROR tween: a duration below 0"));
    Frames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(value, 3);
}

// ---- loops ----

struct LoopCase {
    // Also becomes the test's name, with underscores for spaces, so it has to be unique in the
    // table.
    const char* name;
    // Passes in all, the first included; -1 repeats without end.
    int         loops;
    LoopType    type;
    int         frame;     // a quarter-second tween: 8 frames a pass
    float       expected;  // linear, 0 to 1
    bool        complete;
};

// Frame 12 is 4 frames into the second pass: 4/8 = 0.5. Frame 16 under Restart already reads the
// next pass's 0, while a last pass keeps its end value. Frame 10 under Yoyo is 2 frames into the
// way back: 1 - 2/8 = 0.75. Frame 324 is 40 whole passes and 4 frames; 40 is even, so the yoyo is
// on its way up again, at 0.5.
constexpr LoopCase kLoopCases[] = {
    {"restart mid second pass", 3, LoopType::Restart, 12, 0.5f, false},
    {"restart at a pass end begins the next pass", 3, LoopType::Restart, 16, 0, false},
    {"restart last pass ends on the end", 3, LoopType::Restart, 24, 1, true},
    {"yoyo on its way back", 2, LoopType::Yoyo, 10, 0.75f, false},
    {"yoyo of two ends on the start", 2, LoopType::Yoyo, 16, 0, true},
    {"yoyo of three ends on the end", 3, LoopType::Yoyo, 24, 1, true},
    {"endless never completes", -1, LoopType::Restart, 324, 0.5f, false},
    {"endless yoyo", -1, LoopType::Yoyo, 324, 0.5f, false},
};

class TweenLoops : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, ValueAndCompletionAfterFrames) {
    const LoopCase c = GetParam();
    float          value = 0;
    int            completes = 0, starts = 0;
    Tweens::To(
        Owner::None(), [&] { return value; }, [&](float v) { value = v; }, 1, 0.25f)
        .SetEase(Ease::Linear)
        .SetLoops(c.loops, c.type)
        .OnStart(Owner::None(), [&] { ++starts; })
        .OnComplete(Owner::None(), [&] { ++completes; });
    Frames(c.frame);
    EXPECT_FLOAT_EQ(value, c.expected);
    EXPECT_EQ(completes, c.complete ? 1 : 0);
    // Later on, a finite run has completed exactly once and an endless one never.
    Frames(40);
    // The finite cases need at most 24 frames and at least 50 have run by now, so they have ended
    // whichever frame was checked first.
    EXPECT_EQ(completes, c.loops > 0 ? 1 : 0);
    // OnStart belongs to the whole run, not to each pass.
    EXPECT_EQ(starts, 1);
}

INSTANTIATE_TEST_SUITE_P(Types, TweenLoops, ::testing::ValuesIn(kLoopCases), [](const auto& info) {
    std::string n = info.param.name;
    // GoogleTest doesn't accept spaces in the name of a parameterised test.
    for (char& ch : n)
        if (ch == ' ') ch = '_';
    return n;
});

// ---- clocks ----

struct ClockCase {
    float timeScale;
    bool  realTime;
    float expectedAfterHalfSecond;  // of real time; linear 0 to 1 over one second
};

class TweenClock : public TweenFixture, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(TweenClock, ScaledTweensFollowTheTimeScaleRealOnesDoNot) {
    const ClockCase c = GetParam();
    float           value = 0;
    Time::SetTimeScale(c.timeScale);
    Tweens::To(
        Owner::None(), [&] { return value; }, [&](float v) { value = v; }, 1, 1)
        .SetEase(Ease::Linear)
        .SetUpdate(c.realTime);
    // 16 frames are half a second of real time. At scale 2 a scaled tween has lived a full second
    // and ended on 1, at scale 0 it hasn't moved, and a real-time one reads 0.5 at both scales.
    Frames(16);
    EXPECT_FLOAT_EQ(value, c.expectedAfterHalfSecond);
}

INSTANTIATE_TEST_SUITE_P(Scales, TweenClock,
                         ::testing::Values(ClockCase{0, false, 0}, ClockCase{0, true, 0.5f},
                                           ClockCase{1, false, 0.5f}, ClockCase{2, false, 1},
                                           ClockCase{2, true, 0.5f}));

// ---- kill ----

class TweenKill : public TweenFixture {};

TEST_F(TweenKill, PlainKillStopsWhereItIsCompleteKillJumpsToTheEnd) {
    Transform&  a = Make("a").transform();
    Transform&  b = Make("b").transform();
    int         aDone = 0, bDone = 0;
    TweenHandle ta = DOLocalMoveX(a, 8, 1).SetEase(Ease::Linear).OnComplete(Owner::None(), [&] { ++aDone; });
    TweenHandle tb = DOLocalMoveX(b, 8, 1).SetEase(Ease::Linear).OnComplete(Owner::None(), [&] { ++bDone; });
    Frames(8);
    // After 8 of 32 frames both stand at 8 * 8/32 = 2. The plain kill leaves a there and runs no
    // OnComplete; the completing kill writes 8 and runs it within the call, with no frame needed.
    ta.Kill();
    tb.Kill(true);
    EXPECT_FLOAT_EQ(a.localPosition.x, 2);
    EXPECT_FLOAT_EQ(b.localPosition.x, 8);
    EXPECT_EQ(aDone, 0);
    EXPECT_EQ(bDone, 1);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    EXPECT_TRUE(tb.IsComplete());

    Frames(40);
    tb.Kill(true);  // a second kill of an ended tween does nothing
    EXPECT_FLOAT_EQ(a.localPosition.x, 2);
    EXPECT_EQ(bDone, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenKill, CompletingATweenThatHasNotStartedReadsItsStartFirst) {
    Transform& t = Make().transform();
    t.localPosition = {1, 1, 0};
    int starts = 0;
    // No frame has run, so this one call has to start the tween and finish it: OnStart is heard
    // once and the end position is written.
    DOLocalMove(t, Vector3(5, 5, 0), 1).OnStart(Owner::None(), [&] { ++starts; }).Kill(true);
    EXPECT_EQ(t.localPosition, Vector3(5, 5, 0));
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenKill, KillByObjectReachesTheTweensOfItsTransformAndComponents) {
    GameObject& notice = Make("copyInfo");
    GameObject& other = Make("other");
    Tint&       tint = notice.AddComponent<Tint>();
    float       held = 0;
    TweenHandle fade = DOFade(tint, 0, 2);
    TweenHandle move = DOLocalMoveY(notice.transform(), 3, 2);
    // A tween over lambdas has no object of its own, so SetTarget is what ties it to notice for
    // the kill below.
    TweenHandle bound = Tweens::To(
                            Owner::None(), [&] { return held; }, [&](float v) { held = v; }, 1, 2)
                            .SetTarget(notice);
    TweenHandle spared = DOLocalMoveY(other.transform(), 3, 2);
    Frames(2);
    EXPECT_TRUE(Tweens::IsTweening(notice));
    // Kill returns how many tweens it ended: the fade on a component, the move on the transform
    // and the bound one.
    EXPECT_EQ(Tweens::Kill(notice), 3);
    EXPECT_FALSE(fade.IsActive() || move.IsActive() || bound.IsActive());
    EXPECT_TRUE(spared.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(notice));
}

TEST_F(TweenKill, ATweenDiesSilentlyWithItsTarget) {
    GameObject& piece = Make();
    Tint&       tint = Make("sprite").AddComponent<Tint>();
    int         updates = 0, completes = 0;
    TweenHandle move = DOLocalMoveX(piece.transform(), 5, 1)
                           .OnUpdate(Owner::None(), [&] { ++updates; })
                           .OnComplete(Owner::None(), [&] { ++completes; });
    TweenHandle fade = DOFade(tint, 0, 1).OnComplete(Owner::None(), [&] { ++completes; });
    Frames(4);
    EXPECT_EQ(updates, 4);
    // One tween loses its whole object, the other just the component it fades; either loss has to
    // end it.
    Destroy(piece);
    Destroy(tint);
    Frames(1);  // the destroys happen at the end of this frame
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    Frames(40);
    move.Kill(true);
    // The fifth update comes from the frame that ends with the destroy, as tweens are stepped
    // before it. After that neither more frames nor Kill(true) bring an OnComplete.
    EXPECT_EQ(updates, 5);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenKill, CallbacksMayKillAndMakeTweensWhileTheyAreStepped) {
    float       a = 0, b = 0, c = 0;
    bool        made = false;
    // Declared empty first, because the callback below captures both handles by reference before
    // they are assigned. It runs once frames are stepped, and by then tb is set.
    TweenHandle tb;
    TweenHandle tc;
    TweenHandle ta =
        Tweens::To(
            Owner::None(), [&] { return a; }, [&](float v) { a = v; }, 1, 1)
            .OnUpdate(Owner::None(), [&] {
                // OnUpdate runs again in later frames with a still above 0.2, so made keeps this
                // block to one run.
                if (a > 0.2f && !made) {
                    made = true;
                    tb.Kill();  // made after this one: stepped later in the same frame
                    tc = Tweens::To(
                             Owner::None(), [&] { return c; }, [&](float v) { c = v; }, 1, 0.25f)
                             .OnComplete(Owner::None(), [&] {
                                 Tweens::KillAll();  // ends this one's maker too, while it is being stepped
                             });
                }
            });
    tb = Tweens::To(
        Owner::None(), [&] { return b; }, [&](float v) { b = v; }, 1, 1);
    // A tween that kills itself with completion inside its own update.
    float       d = 0;
    int         dDone = 0;
    TweenHandle td;
    // td completes itself from its own OnUpdate in the first frame: d jumps to 1, and OnComplete
    // must not run again when the interrupted step goes on.
    td = Tweens::To(
             Owner::None(), [&] { return d; }, [&](float v) { d = v; }, 1, 1)
             .OnUpdate(Owner::None(), [&] { td.Kill(true); })
             .OnComplete(Owner::None(), [&] { ++dDone; });
    Frames(60);
    EXPECT_TRUE(made);
    EXPECT_FALSE(tb.IsActive());
    EXPECT_LT(b, 0.5f);
    EXPECT_EQ(c, 1);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_LT(a, 1);
    EXPECT_EQ(d, 1);
    EXPECT_EQ(dDone, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

// ---- scene loads ----

TEST_F(TweenKill, ASceneLoadEndsTweensExceptThoseOfSurvivors) {
    // The new scene is built empty, and the load has to sort the running tweens by what they are
    // tied to.
    SceneManager::Register("next", [](Scene&) {});
    GameObject& kept = Make("kept");
    GameObject& gone = Make("gone");
    float       loose = 0;
    SceneManager::DontDestroyOnLoad(kept);
    TweenHandle keptMove = DOLocalMoveX(kept.transform(), 1, 1);
    TweenHandle goneMove = DOLocalMoveX(gone.transform(), 1, 1);
    // Nothing ties this tween to a surviving object, so the load ends it like the one on gone.
    TweenHandle looseMove = Tweens::To(
        Owner::None(), [&] { return loose; }, [&](float v) { loose = v; }, 1, 1);
    Frames(2);
    SceneManager::LoadScene("next");
    Frames(2);
    EXPECT_TRUE(keptMove.IsActive());
    EXPECT_FALSE(goneMove.IsActive());
    EXPECT_FALSE(looseMove.IsActive());
    // 2 + 2 + 40 frames are more than the 32 that keptMove needs, so it has reached its end.
    Frames(40);
    EXPECT_FLOAT_EQ(kept.transform().localPosition.x, 1);
}

}  // namespace
}  // namespace fe::test
