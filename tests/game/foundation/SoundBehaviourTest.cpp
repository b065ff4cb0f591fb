// Sound effects: one object per effect that lives exactly as long as its clip sounds, and nothing at
// all when the sound switch is off or the entry has no clip.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "SoundFixture.h"
#include "engine/core/Log.h"
#include "foundation/SoundBehaviour.h"

namespace game::testing {
namespace {

constexpr double kFrame = 1.0 / 60;

struct EndCase {
    const char* what;
    float       length;  // seconds at pitch 1
    float       pitch;
    float       timeScale;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.what;
}

class SoundEffectEnd : public SoundScene, public ::testing::WithParamInterface<EndCase> {};

// The clip sounds on the real clock; its object may not switch it off before the last sample, and is
// gone within one check interval and the destroy delay (both scaled seconds) after it.
TEST_P(SoundEffectEnd, SourceStaysOnUntilTheClipEndsAndTheObjectGoesSoonAfter) {
    const EndCase c = GetParam();
    SCOPED_TRACE(c.what);
    fe::Time::SetTimeScale(c.timeScale);
    base->PlaySound(Effect("effect_under_test", c.length, c.pitch));

    ASSERT_EQ(base->transform().childCount(), 1);
    const fe::Ref<fe::GameObject>  object = &base->transform().GetChild(0)->gameObject();
    const fe::Ref<SoundBehaviour>  sound = object->GetComponent<SoundBehaviour>();
    const fe::Ref<fe::AudioSource> source = sound->source();
    ASSERT_TRUE(source);

    const double          started = fe::Time::unscaledTime();
    const double          soundsFor = c.length / c.pitch;
    std::optional<double> switchedOffAt, goneAt;
    for (int frame = 0; frame < 600 && !goneAt; ++frame) {
        h.Step();
        const double elapsed = fe::Time::unscaledTime() - started;
        if (!object) {
            goneAt = elapsed;
        } else if (!switchedOffAt && !source->enabled()) {
            switchedOffAt = elapsed;
        }
        if (elapsed < soundsFor - 1e-6) {
            ASSERT_TRUE(object) << "gone at " << elapsed;
            ASSERT_TRUE(source->enabled() && source->isPlaying()) << "cut short at " << elapsed;
        }
    }
    ASSERT_TRUE(switchedOffAt && goneAt);
    const double checkGap = SoundBase::kDetectInterval / c.timeScale + 2 * kFrame;
    EXPECT_LE(*switchedOffAt, soundsFor + checkGap);
    EXPECT_LE(*goneAt - *switchedOffAt, SoundBehaviour::kDestroyDelay / c.timeScale + 2 * kFrame);

    ASSERT_EQ(mixer().played().size(), 1u);
    const fe::PlayRecord& played = mixer().played()[0];
    EXPECT_EQ(played.clip, "effect_under_test");
    EXPECT_FLOAT_EQ(played.volume, 0.5f);
    EXPECT_FLOAT_EQ(played.pitch, c.pitch);
    EXPECT_FALSE(played.loop);
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundEffectEnd,
                         ::testing::Values(EndCase{"0.32 s clip, a length the interval does not divide",
                                                   0.32f, 1, 1},
                                           EndCase{"short clip inside the first interval", 0.03f, 1, 1},
                                           EndCase{"game sped up before a win", 0.32f, 1, 1.1f},
                                           EndCase{"game slowed", 0.32f, 1, 0.5f},
                                           EndCase{"low pitch plays longer than the clip", 0.32f, 0.8f, 1},
                                           EndCase{"high pitch plays shorter", 0.32f, 1.25f, 1}));

// With the game paused the checks wait; the object is still there afterwards and goes once time runs.
TEST_F(SoundScene, PausedGameKeepsTheSoundObjectUntilTimeRunsAgain) {
    base->PlaySound(Effect("pause_effect", 0.2f));
    fe::Time::SetTimeScale(0);
    h.RunForRealtime(1);
    EXPECT_EQ(base->transform().childCount(), 1);
    fe::Time::SetTimeScale(1);
    h.RunFor(0.2);
    EXPECT_EQ(base->transform().childCount(), 0);
}

TEST_F(SoundScene, SoundSwitchOffMakesNoObjectAndPlaysNothing) {
    store.SetSound(false);
    base->PlaySound(base->click_effect_01);
    base->PlaySound(base->swish[1]);
    h.Step(3);
    EXPECT_EQ(base->transform().childCount(), 0);
    EXPECT_TRUE(mixer().played().empty());

    // The switch is read on every sound: turned on again, the next one plays.
    store.SetSound(true);
    base->PlaySound(base->click_effect_01);
    EXPECT_EQ(base->transform().childCount(), 1);
    EXPECT_EQ(mixer().CountPlayed("click_effect_01"), 1);
}

TEST_F(SoundScene, EntryWithoutAClipIsLoggedAndSkipped) {
    fe::Log::ClearCapture();
    base->PlaySound(AudioFile{});
    EXPECT_TRUE(fe::Log::Contains("ERROR 遺失音效連結"));
    EXPECT_EQ(base->transform().childCount(), 0);
    EXPECT_TRUE(mixer().played().empty());
}

// Effects overlap: each has its own object and source, and each goes when its own clip ends.
TEST_F(SoundScene, OverlappingEffectsEndOnTheirOwn) {
    base->PlaySound(Effect("short_one", 0.1f));
    base->PlaySound(Effect("long_one", 0.6f));
    EXPECT_EQ(base->transform().childCount(), 2);
    h.RunFor(0.3);
    ASSERT_EQ(base->transform().childCount(), 1);
    EXPECT_EQ(base->transform().GetChild(0)->gameObject().GetComponent<SoundBehaviour>()->_audioClip.name,
              "long_one");
    h.RunFor(0.5);
    EXPECT_EQ(base->transform().childCount(), 0);
}

}  // namespace
}  // namespace game::testing
