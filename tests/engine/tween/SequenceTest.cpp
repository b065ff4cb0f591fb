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
    long   madeAt = 0;

    TweenCallback Record(std::string what) {
        return [this, what] { events.emplace_back(what, Time::frameCount() - madeAt); };
    }
    TweenHandle Value(float& v, float end, float seconds) {
        return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, end, seconds).SetEase(Ease::Linear);
    }
};

TEST_F(SequenceFixture, AppendJoinInsertAndCallbacksRunInTimeOrder) {
    Transform& t = Make().transform();
    float      b = 0, d = 0;
    madeAt = Time::frameCount();
    Tweens::Sequence()
        .Append(DOLocalMoveX(t, 1, 0.25f)
                    .SetEase(Ease::Linear)
                    .OnStart(Record("A start"))
                    .OnComplete(Record("A end")))
        .Join(Value(b, 1, 0.5f).OnStart(Record("B start")).OnComplete(Record("B end")))
        .Append(DOLocalMoveX(t, 3, 0.25f)
                    .SetEase(Ease::Linear)
                    .OnStart(Record("C start"))
                    .OnComplete(Record("C end")))
        .AppendCallback(Record("after C"))
        .Insert(0.125f, Value(d, 1, 0.125f).OnStart(Record("D start")).OnComplete(Record("D end")))
        .InsertCallback(0.375f, Record("at 0.375"))
        .AppendInterval(0.25f)
        .AppendCallback(Record("last"))
        .OnStart(Record("sequence start"))
        .OnComplete(Record("sequence end"));

    Frames(20);
    // C starts where A left the piece, not where it stood when the sequence was made.
    EXPECT_FLOAT_EQ(t.localPosition.x, 2);
    Frames(20);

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
    Tweens::Sequence().AppendCallback(Record("hits")).AppendCallback(Record("score"));
    EXPECT_TRUE(events.empty());
    Frames(1);
    EXPECT_EQ(events, (Events{{"hits", 1}, {"score", 1}}));
}

TEST_F(SequenceFixture, PrependIntervalNestedSequencesAndJoinFirst) {
    float x = 0;
    madeAt = Time::frameCount();
    fe::Sequence inner = Tweens::Sequence()
                             .AppendCallback(Record("inner 0"))
                             .AppendInterval(0.25f)
                             .AppendCallback(Record("inner 0.25"));
    Tweens::Sequence()
        .Join(Value(x, 1, 0.125f).OnComplete(Record("joined first")))
        .Append(inner)
        .AppendCallback(Record("after inner"))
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
        .AppendCallback([&] { ++closings; })
        .SetLoops(3)
        .OnComplete([&] { ++completes; });
    Frames(12);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(closings, 1);
    Frames(12);
    EXPECT_FLOAT_EQ(x, 1);
    EXPECT_EQ(closings, 3);
    EXPECT_EQ(completes, 1);
    Frames(20);
    EXPECT_EQ(closings, 3);
}

TEST_F(SequenceFixture, YoyoLoopsOnASequenceAreRefusedAndRestartInstead) {
    int closings = 0;
    Tweens::Sequence().AppendInterval(0.25f).AppendCallback([&] { ++closings; }).SetLoops(2, LoopType::Yoyo);
    Frames(16);
    EXPECT_TRUE(Log::Contains("ERROR tween: a sequence's loops restart"));
    EXPECT_EQ(closings, 2);
}

TEST_F(SequenceFixture, KillLeavesTheRestUndoneCompleteKillRunsItInOrder) {
    float x = 0, y = 0;
    madeAt = Time::frameCount();
    TweenHandle  moveX = Value(x, 1, 0.5f);
    fe::Sequence plain = Tweens::Sequence().Append(moveX).AppendCallback(Record("plain closing"));
    fe::Sequence full = Tweens::Sequence()
                            .Append(Value(y, 1, 0.5f).OnComplete(Record("full move end")))
                            .AppendCallback(Record("full closing"))
                            .OnComplete(Record("full end"));
    Frames(8);
    plain.Kill();
    full.Kill(true);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FALSE(moveX.IsActive());
    EXPECT_FLOAT_EQ(y, 1);
    EXPECT_EQ(events, (Events{{"full move end", 8}, {"full closing", 8}, {"full end", 8}}));
    Frames(30);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(SequenceFixture, ANestedTweenWhoseTargetIsGoneDropsOutAndTheSequenceGoesOn) {
    GameObject& piece = Make();
    madeAt = Time::frameCount();
    Tweens::Sequence()
        .Append(
            DOLocalMoveX(piece.transform(), 5, 0.25f).OnUpdate(Record("move")).OnComplete(Record("move end")))
        .AppendCallback(Record("closing"))
        .OnComplete(Record("end"));
    Frames(1);
    Destroy(piece);
    Frames(10);
    EXPECT_EQ(events, (Events{{"move", 1}, {"move", 2}, {"closing", 8}, {"end", 8}}));
}

TEST_F(SequenceFixture, CallbacksMayKillSequencesAndMakeTweensMidStep) {
    float        made = 0;
    TweenHandle  late;
    fe::Sequence second;
    madeAt = Time::frameCount();
    Tweens::Sequence().InsertCallback(0.25f, [&] {
        second.Kill();
        late = Value(made, 1, 0.25f).OnComplete(Record("late end"));
    });
    second = Tweens::Sequence()
                 .InsertCallback(0.25f, Record("second at 0.25"))
                 .AppendCallback(Record("second end"));
    // A nested tween that completes its own sequence from inside its callback.
    fe::Sequence self;
    self = Tweens::Sequence()
               .Append(Tweens::To([] { return 0.0f; }, [](float) {}, 1, 0.125f).OnComplete([&] {
                   self.Kill(true);
               }))
               .AppendInterval(0.5f)
               .AppendCallback(Record("self closing"))
               .OnComplete(Record("self end"));
    Frames(20);
    EXPECT_EQ(events, (Events{{"self closing", 4}, {"self end", 4}, {"late end", 16}}));
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(made, 1);
}

TEST_F(SequenceFixture, RefusesTweensThatStartedOrBelongElsewhereAndChangesOnceStarted) {
    float        x = 0, y = 0;
    TweenHandle  running = Value(x, 1, 1);
    TweenHandle  shared = Value(y, 1, 0.25f);
    fe::Sequence first = Tweens::Sequence().Append(shared);
    Frames(2);

    int          closings = 0;
    fe::Sequence second =
        Tweens::Sequence().Append(running).Append(shared).AppendCallback([&] { ++closings; });
    EXPECT_EQ(Log::CountContaining("ERROR tween: a sequence takes only a fresh tween"), 2u);
    first.AppendCallback([&] { ++closings; });
    EXPECT_TRUE(Log::Contains("ERROR tween: a sequence cannot change once it has started"));

    Frames(1);
    EXPECT_EQ(closings, 1);  // the second sequence's own callback, at once: nothing was placed before it
    EXPECT_FLOAT_EQ(x, 3.0f / 32);
    Frames(40);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(closings, 1);
}

}  // namespace
}  // namespace fe::test
