// Sequences: the order of steps placed by append, join and insert, loops, kill, and what they refuse.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/tween/Tweens.h"

namespace fe::test {
namespace {

// What happened, at which frame counted from the frame the sequence was made in.
using Events = std::vector<std::pair<std::string, long>>;

class SequenceFixture : public TweenFixture {
  protected:
    Events events;
    // Tests set this right before building the sequence, since Record subtracts it when a callback
    // runs. A callback run during building would show as frame 0.
    long   madeAt = 0;

    // The text is copied into the callback, but the fixture is captured by pointer, and the frame
    // is read when the callback runs, not when it is made.
    TweenCallback Record(std::string what) {
        return [this, what] { events.emplace_back(what, Time::frameCount() - madeAt); };
    }
    // Captures v by reference, so the float must outlive the tween. Linear replaces the default
    // OutQuad and keeps values easy to work out: after n frames of 1/32 s, a move from 0 to 1
    // stands at n / (32 * seconds).
    TweenHandle Value(float& v, float end, float seconds) {
        return Tweens::To(
                   Owner::None(), [&v] { return v; }, [&v](float x) { v = x; }, end, seconds)
            .SetEase(Ease::Linear);
    }
};

// The timeline in seconds: A 0 to 0.25, B 0 to 0.5 beside it, D 0.125 to 0.25. C runs 0.5 to 0.75,
// because Append places a step after the longest one so far, here B, not after A. The interval
// then carries the end to 1.0. Times 32 these give the frames expected below.
TEST_F(SequenceFixture, AppendJoinInsertAndCallbacksRunInTimeOrder) {
    Transform& t = Make().transform();
    float      b = 0, d = 0;
    madeAt = Time::frameCount();
    Tweens::Sequence()
        .Append(DOLocalMoveX(t, 1, 0.25f)
                    .SetEase(Ease::Linear)
                    .OnStart(Owner::None(), Record("A start"))
                    .OnComplete(Owner::None(), Record("A end")))
        .Join(Value(b, 1, 0.5f)
                  .OnStart(Owner::None(), Record("B start"))
                  .OnComplete(Owner::None(), Record("B end")))
        .Append(DOLocalMoveX(t, 3, 0.25f)
                    .SetEase(Ease::Linear)
                    .OnStart(Owner::None(), Record("C start"))
                    .OnComplete(Owner::None(), Record("C end")))
        .AppendCallback(Owner::None(), Record("after C"))
        .Insert(0.125f, Value(d, 1, 0.125f)
                            .OnStart(Owner::None(), Record("D start"))
                            .OnComplete(Owner::None(), Record("D end")))
        .InsertCallback(0.375f, Owner::None(), Record("at 0.375"))
        .AppendInterval(0.25f)
        .AppendCallback(Owner::None(), Record("last"))
        .OnStart(Owner::None(), Record("sequence start"))
        .OnComplete(Owner::None(), Record("sequence end"));

    // Frame 20 is 4 of C's 8 frames, halfway from 1 to 3. Had C taken its start value of 0 at
    // building time, x would be 1.5.
    Frames(20);
    // C starts where A left the piece, not where it stood when the sequence was made.
    EXPECT_FLOAT_EQ(t.localPosition.x, 2);
    Frames(20);

    // Steps at time 0 show frame 1, the first update after building. Order within a frame counts
    // too: at frame 8 A ends before D, which was inserted later, and at frame 16 B ends before C
    // starts.
    const Events expected = {
        {"sequence start", 1}, {"A start", 1},   {"B start", 1},       {"D start", 4},  {"A end", 8},
        {"D end", 8},          {"at 0.375", 12}, {"B end", 16},        {"C start", 16}, {"C end", 24},
        {"after C", 24},       {"last", 32},     {"sequence end", 32},
    };
    EXPECT_EQ(events, expected);
    EXPECT_FLOAT_EQ(t.localPosition.x, 3);
}

TEST_F(SequenceFixture, OnlyCallbacksRunAtTheFirstFrameNotTheOneItWasMadeIn) {
    madeAt = Time::frameCount();
    Tweens::Sequence()
        .AppendCallback(Owner::None(), Record("hits"))
        .AppendCallback(Owner::None(), Record("score"));
    // Building runs nothing, even though the sequence has no length; both callbacks wait for the
    // next frame and then run in the order appended.
    EXPECT_TRUE(events.empty());
    Frames(1);
    EXPECT_EQ(events, (Events{{"hits", 1}, {"score", 1}}));
}

TEST_F(SequenceFixture, PrependIntervalNestedSequencesAndJoinFirst) {
    float x = 0;
    madeAt = Time::frameCount();
    fe::Sequence inner = Tweens::Sequence()
                             .AppendCallback(Owner::None(), Record("inner 0"))
                             .AppendInterval(0.25f)
                             .AppendCallback(Owner::None(), Record("inner 0.25"));
    // Join with nothing before it starts at 0. PrependInterval comes last and shifts what is
    // already placed by 0.25 s: the joined tween ends at 0.375, frame 12, where inner begins, and
    // inner's second callback falls at 0.625, frame 20.
    Tweens::Sequence()
        .Join(Value(x, 1, 0.125f).OnComplete(Owner::None(), Record("joined first")))
        .Append(inner)
        .AppendCallback(Owner::None(), Record("after inner"))
        .PrependInterval(0.25f);
    Frames(24);
    EXPECT_EQ(events,
              (Events{{"joined first", 12}, {"inner 0", 12}, {"inner 0.25", 20}, {"after inner", 20}}));
}

TEST_F(SequenceFixture, LoopsRestartFromTheStartValues) {
    float x = 0;
    int   closings = 0, completes = 0;
    Tweens::Sequence()
        .Append(Value(x, 1, 0.25f))
        .AppendCallback(Owner::None(), [&] { ++closings; })
        .SetLoops(3)
        .OnComplete(Owner::None(), [&] { ++completes; });
    // A loop lasts 8 frames, so this is halfway through the second one. x is 0.5 because it went
    // back to 0; a loop starting from the reached value would leave it at 1.
    Frames(12);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(closings, 1);
    Frames(12);
    EXPECT_FLOAT_EQ(x, 1);
    EXPECT_EQ(closings, 3);
    EXPECT_EQ(completes, 1);
    // Past the last loop nothing fires again.
    Frames(20);
    EXPECT_EQ(closings, 3);
}

TEST_F(SequenceFixture, YoyoLoopsOnASequenceAreRefusedAndRestartInstead) {
    int closings = 0;
    Tweens::Sequence()
        .AppendInterval(0.25f)
        .AppendCallback(Owner::None(), [&] { ++closings; })
        .SetLoops(2, LoopType::Yoyo);
    // The refusal concerns the loop type alone: the count of 2 still holds, giving two forward
    // runs of 8 frames and two closings.
    Frames(16);
    EXPECT_TRUE(Log::Contains("ERROR tween: a sequence's loops restart"));
    EXPECT_EQ(closings, 2);
}

TEST_F(SequenceFixture, KillLeavesTheRestUndoneCompleteKillRunsItInOrder) {
    float x = 0, y = 0;
    madeAt = Time::frameCount();
    TweenHandle  moveX = Value(x, 1, 0.5f);
    fe::Sequence plain =
        Tweens::Sequence().Append(moveX).AppendCallback(Owner::None(), Record("plain closing"));
    fe::Sequence full = Tweens::Sequence()
                            .Append(Value(y, 1, 0.5f).OnComplete(Owner::None(), Record("full move end")))
                            .AppendCallback(Owner::None(), Record("full closing"))
                            .OnComplete(Owner::None(), Record("full end"));
    // Stops both at half of their 16 frames, before either closing callback is due.
    Frames(8);
    plain.Kill();
    // Completing runs the remaining steps inside this call, which is why the three events share
    // frame 8 and come in timeline order.
    full.Kill(true);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FALSE(moveX.IsActive());
    EXPECT_FLOAT_EQ(y, 1);
    EXPECT_EQ(events, (Events{{"full move end", 8}, {"full closing", 8}, {"full end", 8}}));
    Frames(30);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(events.size(), 3u);
    // Killing a sequence takes its nested tweens along, so nothing stays registered.
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(SequenceFixture, ANestedTweenWhoseTargetIsGoneDropsOutAndTheSequenceGoesOn) {
    GameObject& piece = Make();
    madeAt = Time::frameCount();
    Tweens::Sequence()
        .Append(DOLocalMoveX(piece.transform(), 5, 0.25f)
                    .OnUpdate(Owner::None(), Record("move"))
                    .OnComplete(Owner::None(), Record("move end")))
        .AppendCallback(Owner::None(), Record("closing"))
        .OnComplete(Owner::None(), Record("end"));
    Frames(1);
    // The move still runs once more, at frame 2, before the destruction shows. After that the
    // tween drops out without its completion callback, but its 0.25 s stay in the timeline, so the
    // closing comes at frame 8 as planned.
    Destroy(piece);
    Frames(10);
    EXPECT_EQ(events, (Events{{"move", 1}, {"move", 2}, {"closing", 8}, {"end", 8}}));
}

TEST_F(SequenceFixture, CallbacksMayKillSequencesAndMakeTweensMidStep) {
    float        made = 0;
    TweenHandle  late;
    fe::Sequence second;
    madeAt = Time::frameCount();
    // This sequence is made first and so steps first: at frame 8 it kills the second one before
    // that one's callback of the same time can run. The handle is captured by reference because it
    // is assigned further down.
    Tweens::Sequence().InsertCallback(0.25f, Owner::None(), [&] {
        second.Kill();
        late = Value(made, 1, 0.25f).OnComplete(Owner::None(), Record("late end"));
    });
    second = Tweens::Sequence()
                 .InsertCallback(0.25f, Owner::None(), Record("second at 0.25"))
                 .AppendCallback(Owner::None(), Record("second end"));
    // A nested tween that completes its own sequence from inside its callback.
    fe::Sequence self;
    // The nested tween ends at frame 4 and completes the sequence that is stepping it. The
    // half-second interval is skipped, and the closing and the end run once, in that same frame.
    self = Tweens::Sequence()
               .Append(Tweens::To(
                           Owner::None(), [] { return 0.0f; }, [](float) {}, 1, 0.125f)
                           .OnComplete(Owner::None(), [&] { self.Kill(true); }))
               .AppendInterval(0.5f)
               .AppendCallback(Owner::None(), Record("self closing"))
               .OnComplete(Owner::None(), Record("self end"));
    Frames(20);
    // "late end" at 16 shows that a tween made during frame 8 gets its full 8 frames, counted from
    // the next one.
    EXPECT_EQ(events, (Events{{"self closing", 4}, {"self end", 4}, {"late end", 16}}));
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(made, 1);
}

TEST_F(SequenceFixture, RefusesTweensThatStartedOrBelongElsewhereAndChangesOnceStarted) {
    float        x = 0, y = 0;
    TweenHandle  running = Value(x, 1, 1);
    TweenHandle  shared = Value(y, 1, 0.25f);
    fe::Sequence first = Tweens::Sequence().Append(shared);
    // Lets both tweens start, one on its own and the other inside the first sequence, so neither
    // is fresh when offered to the second.
    Frames(2);

    int          closings = 0;
    fe::Sequence second =
        Tweens::Sequence().Append(running).Append(shared).AppendCallback(Owner::None(), [&] { ++closings; });
    EXPECT_EQ(Log::CountContaining("ERROR tween: a sequence takes only a fresh tween"), 2u);
    // Refused because the sequence is already running: this callback is dropped, so closings stays
    // at 1 to the end.
    first.AppendCallback(Owner::None(), [&] { ++closings; });
    EXPECT_TRUE(Log::Contains("ERROR tween: a sequence cannot change once it has started"));

    Frames(1);
    EXPECT_EQ(closings, 1);  // the second sequence's own callback, at once: nothing was placed before it
    // Three frames in total at 1/32 each: the refused tween goes on by itself at its own pace.
    EXPECT_FLOAT_EQ(x, 3.0f / 32);
    Frames(40);
    // The shared tween still finishes in the sequence that took it first.
    EXPECT_EQ(y, 1);
    EXPECT_EQ(closings, 1);
}

}  // namespace
}  // namespace fe::test
