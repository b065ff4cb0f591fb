// Eases: the curves against values worked out by hand, directly and through a running tween.
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace fe::test {
namespace {

struct EaseCase {
    Ease  ease;
    int   frame;     // of 32 in the one-second tween
    float expected;  // the curve at frame / 32
};

// Worked from the curve definitions: OutBounce's second arc at 0.5 is 7.5625 (0.5 - 1.5/2.75)^2 + 0.75,
// OutElastic at 0.5 is 2^-5 sin(4.25 * 2pi/3) + 1 = 1/64 + 1, and so on.
constexpr EaseCase kCases[] = {
    {Ease::Linear, 8, 0.25f},
    {Ease::InQuad, 16, 0.25f},
    {Ease::OutQuad, 16, 0.75f},
    {Ease::InOutCubic, 8, 0.0625f},
    {Ease::InOutQuint, 24, 0.984375f},
    {Ease::InOutSine, 8, 0.14644661f},
    {Ease::OutCirc, 16, 0.8660254f},
    {Ease::InExpo, 16, 0.03125f},
    {Ease::InBack, 16, -0.0876975f},
    {Ease::OutBack, 16, 1.0876975f},
    {Ease::OutBounce, 16, 0.765625f},
    {Ease::OutElastic, 16, 1.015625f},
    {Ease::InOutElastic, 8, 0.0119694f},
    {Ease::InSine, 16, 0.29289322f},
};

class EaseAtTime : public TweenFixture, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseAtTime, CurveAndTweenValueMatchTheFormula) {
    const EaseCase c = GetParam();
    EXPECT_NEAR(Evaluate(c.ease, c.frame / 32.0f), c.expected, 1e-5f);

    float value = 0;
    Tweens::To(
        Owner::None(), [&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
        .SetEase(c.ease);
    Frames(c.frame);
    EXPECT_NEAR(value, 10 * c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Penner, EaseAtTime, ::testing::ValuesIn(kCases));

TEST(EaseEnds, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_EQ(Evaluate(static_cast<Ease>(e), 0), 0);
        EXPECT_EQ(Evaluate(static_cast<Ease>(e), 1), 1);
        // Just inside the ends the curve is close to them: no formula jumps.
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1e-4f), 0, 2e-2f);
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1 - 1e-4f), 1, 2e-2f);
    }
}

class DefaultEase : public TweenFixture {};

TEST_F(DefaultEase, ATweenWithoutAnEaseIsOutQuad) {
    float value = 0;
    Tweens::To(
        Owner::None(), [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    Frames(16);
    EXPECT_NEAR(value, 0.75f, 1e-6f);
}

}  // namespace
}  // namespace fe::test
