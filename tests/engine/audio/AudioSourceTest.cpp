// Sound in headless runs: when clips end, what the mixer records, muting, and what reaches an output.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Tone.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/headless/Harness.h"

namespace fe {
namespace {

// Drives audio sources through a headless harness and checks the result from three sides: the
// state of the source, the mixer's record of plays, and the calls that reach an output. Sources
// are made on objects of the active scene, so a harness has to exist first. Time is mostly moved
// with the real-time run, because clips end by the real clock. The last tests cover generated
// tones and a sound file, both of which give named clips their length.
AudioSource& MakeSource(const char* name = "Speaker") {
    return SceneManager::GetActiveScene().CreateObject(name).AddComponent<AudioSource>();
}

// One way for a 0.5 s clip to run, with two moments around its expected end. At pitch 2 the clip
// lasts 0.25 s, so it is checked at 0.2 and 0.3.
struct EndCase {
    const char* what;
    float       pitch;
    float       timeScale;
    bool        loop;
    double      stillPlayingAt;  // real seconds after Play
    double      stoppedAt;       // < 0: never stops
};

class ClipEnd : public ::testing::TestWithParam<EndCase> {};

// Sound runs on the real clock: a paused game (time scale 0) does not hold it, pitch speeds it up.
TEST_P(ClipEnd, IsPlayingTurnsFalseWhenTheClipsLengthHasSounded) {
    const EndCase c = GetParam();
    SCOPED_TRACE(c.what);
    Harness      h;
    AudioSource& source = MakeSource();
    source.clip = {"beep", 0.5f};
    source.pitch = c.pitch;
    source.loop = c.loop;
    Time::SetTimeScale(c.timeScale);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    h.RunForRealtime(c.stillPlayingAt);
    EXPECT_TRUE(source.isPlaying());
    if (c.stoppedAt >= 0) {
        // Both times count from Play, so only the difference is still to run.
        h.RunForRealtime(c.stoppedAt - c.stillPlayingAt);
        EXPECT_FALSE(source.isPlaying());
    } else {
        // Together with the first wait this is 3.45 s, almost seven lengths of the clip, so a loop
        // that repeated just once would be caught.
        h.RunForRealtime(3);
        EXPECT_TRUE(source.isPlaying());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ClipEnd,
                         ::testing::Values(EndCase{"plain", 1, 1, false, 0.45, 0.55},
                                           EndCase{"double pitch", 2, 1, false, 0.2, 0.3},
                                           EndCase{"game paused", 1, 0, false, 0.45, 0.55},
                                           EndCase{"slowed game", 1, 0.25f, false, 0.45, 0.55},
                                           EndCase{"looping", 1, 1, true, 0.45, -1}));

TEST(AudioSource, PauseHoldsTheClipAndStopEndsEverything) {
    Harness      h;
    AudioSource& source = MakeSource();
    source.clip = {"beep", 0.5f};
    source.Play();
    h.RunForRealtime(0.2);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    h.RunForRealtime(1);
    // The position stays where the pause caught it although a second has passed. The tolerance
    // leaves room for about one frame.
    EXPECT_NEAR(source.time(), 0.2f, 0.02f);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    // Played time is now 0.2 + 0.25 = 0.45 s, just short of the clip's 0.5; the next 0.1 s carries
    // it over the end.
    h.RunForRealtime(0.25);
    EXPECT_TRUE(source.isPlaying());
    h.RunForRealtime(0.1);
    EXPECT_FALSE(source.isPlaying());

    source.Play();
    // The one-shot sounds beside the clip and would last 2 s, so the source is silent after Stop
    // only if both were ended.
    source.PlayOneShot({"ding", 2});
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioMixer, RecordsWhatWasPlayedWithVolumeKindAndTime) {
    Harness      h;
    AudioMixer&  mixer = AudioMixer::Current();
    AudioSource& music = MakeSource("Music");
    AudioSource& effect = MakeSource("Effects");
    music.clip = {"theme", 4};
    music.loop = true;
    music.volume = 0.6f;
    effect.volume = 0.8f;
    music.Play();
    h.RunFor(1);
    effect.PlayOneShot({"pop", 0.2f}, 0.5f);
    // This source has no clip of its own, so the one-shot alone makes it count as playing.
    EXPECT_TRUE(effect.isPlaying());

    // An assertion rather than an expectation, because the records are indexed below.
    ASSERT_EQ(mixer.played().size(), 2u);
    const PlayRecord& first = mixer.played()[0];
    EXPECT_EQ(first.clip, "theme");
    EXPECT_EQ(first.source, "Music");
    EXPECT_FLOAT_EQ(first.volume, 0.6f);
    EXPECT_TRUE(first.loop);
    EXPECT_FALSE(first.oneShot);
    const PlayRecord& second = mixer.played()[1];
    EXPECT_EQ(second.clip, "pop");
    // The source's volume times the one-shot's own scale: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(second.volume, 0.4f);
    EXPECT_TRUE(second.oneShot);
    EXPECT_NEAR(second.time - first.time, 1.0, 1e-6);

    // Longer than the 0.2 s of the one-shot. Its record outlasts the sound and stays countable
    // until Clear.
    h.RunForRealtime(0.25);
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_EQ(mixer.CountPlayed("pop"), 1);
    mixer.Clear();
    EXPECT_TRUE(mixer.played().empty());
}

// A muted source plays on silently (the game may wait for its end), so it is recorded — marked muted.
TEST(AudioMixer, MutedSourcesAreRecordedAsMutedAndNotCountedAsHeard) {
    Harness      h;
    AudioSource& source = MakeSource();
    source.mute = true;
    source.PlayOneShot(AudioClip::Named("tap"));
    EXPECT_TRUE(source.isPlaying());
    ASSERT_EQ(AudioMixer::Current().played().size(), 1u);
    EXPECT_TRUE(AudioMixer::Current().played()[0].muted);
    // The record exists, but this count leaves out muted plays.
    EXPECT_EQ(AudioMixer::Current().CountPlayed("tap"), 0);
}

TEST(AudioMixer, ClipsWithoutAClipDoNothing) {
    Harness      h;
    AudioSource& source = MakeSource();
    source.Play();
    source.PlayOneShot({});
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(AudioMixer::Current().played().empty());
}

// What an output is asked to do, as one line per call.
class FakeOutput final : public AudioOutput {
  public:
    // The log belongs to the test, because the mixer takes ownership of the output and the test
    // has no other way to read the calls.
    std::vector<std::string>* calls;
    explicit FakeOutput(std::vector<std::string>* log) : calls(log) {}
    int Play(const AudioClip& clip, float volume, float, bool loop) override {
        // The volume is cut to four characters, so 0.5 is logged as 0.50. The unnamed third
        // argument is left out of the log.
        calls->push_back("play " + clip.name + " " + std::to_string(volume).substr(0, 4) +
                         (loop ? " loop" : ""));
        // Voices are numbered from 1, which is the number the later calls in the expected log
        // carry.
        return ++voices;
    }
    void Stop(int voice) override { calls->push_back("stop " + std::to_string(voice)); }
    void Pause(int voice, bool paused) override {
        calls->push_back((paused ? "pause " : "resume ") + std::to_string(voice));
    }
    void SetVolume(int voice, float volume) override {
        calls->push_back("volume " + std::to_string(voice) + " " + std::to_string(volume).substr(0, 4));
    }
    int voices = 0;
};

TEST(AudioMixer, TheOutputFollowsVolumeMutePauseAndTheSourcesLife) {
    Harness                  h;
    std::vector<std::string> calls;
    AudioMixer::Current().SetOutput(std::make_unique<FakeOutput>(&calls));
    AudioSource& source = MakeSource();
    source.clip = {"theme", 10};
    source.loop = true;
    source.Play();
    // Each frame passes the current volume on, even when it has not changed, so every Step with a
    // living source adds one volume line.
    h.Step();
    source.volume = 0.5f;
    h.Step();
    source.mute = true;
    h.Step();
    // No frame runs between these two calls, yet both are expected in the log: a pause reaches the
    // output by itself and is not found by comparing states once a frame.
    source.Pause();
    source.UnPause();
    // Destroying the object must stop its looping voice, which would otherwise sound on with no
    // source to end it. The Step after it shows that no volume is sent for a voice that is gone.
    SceneManager::GetActiveScene().DestroyImmediate(source.gameObject());
    h.Step();
    const std::vector<std::string> expected = {"play theme 1.00 loop",
                                               "volume 1 1.00",
                                               "volume 1 0.50",
                                               "volume 1 0.00",
                                               "pause 1",
                                               "resume 1",
                                               "stop 1"};
    EXPECT_EQ(calls, expected);
}

TEST(Tone, TheSameNameGivesTheSameToneAndNamesDiffer) {
    const ToneRecipe a = ToneFor("item_0");
    const ToneRecipe b = ToneFor("item_0");
    EXPECT_EQ(a.frequency, b.frequency);
    EXPECT_EQ(a.length, b.length);
    const std::vector<std::int16_t> samples = SynthesizeTone(a, 22050);
    EXPECT_EQ(samples, SynthesizeTone(b, 22050));
    // The length is in seconds, and a fraction of a sample is dropped.
    EXPECT_EQ(samples.size(), static_cast<std::size_t>(a.length * 22050));
    // It fades in and out instead of clicking, and stays within range.
    EXPECT_LT(std::abs(samples.front()), 200);
    EXPECT_LT(std::abs(samples.back()), 200);

    // A set keeps equal sample lists once, so eight entries at the end mean that no two names
    // sound the same.
    std::set<std::vector<std::int16_t>> distinct;
    for (const char* name : {"item_0", "item_1", "item_2", "item_3", "item_4", "item_5", "tap", "bomb"})
        distinct.insert(SynthesizeTone(ToneFor(name), 8000));
    EXPECT_EQ(distinct.size(), 8u);

    Harness h;
    EXPECT_FLOAT_EQ(AudioClip::Named("tap").length, ToneFor("tap").length);
    // At 8000 samples a second, 23000 samples are 2.875 s, a little under the 3 passed in.
    EXPECT_GT(SynthesizeTone(ToneFor("theme", 3), 8000).size(), 23000u);  // a long tone is a phrase
}

// A 16-bit mono WAV of the given length, written by hand so the test needs no sound library.
void WriteWav(const std::filesystem::path& path, float seconds) {
    // Two bytes a sample: 1.25 s gives 10000 samples and so 20000 bytes.
    const std::uint32_t rate = 8000, bytes = static_cast<std::uint32_t>(seconds * rate) * 2;
    std::ofstream       out(path, std::ios::binary);
    // Numbers are written as they lie in memory, so the header relies on a little-endian machine.
    const auto          u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto          u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // The commas run the writes from left to right, which sets the order of the header. The 36
    // counts the header bytes that follow the size field itself.
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(rate),
        u32(rate * 2), u16(2), u16(16), out.write("data", 4), u32(bytes);
    const std::vector<char> silence(bytes, 0);
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

TEST(AudioMixer, ASoundFileGivesItsClipItsLength) {
    Harness    h;
    const auto dir = h.dataDir() / "sounds";
    std::filesystem::create_directories(dir);
    WriteWav(dir / "fanfare.wav", 1.25f);
    // Set before the clip is named, since the lookup by name goes through this directory.
    AudioMixer::Current().SetAssetDirectory(dir.string());
    EXPECT_NEAR(AudioClip::Named("fanfare").length, 1.25f, 1e-3f);
    // The path leads back to the very file written above, so finding nothing means the name was
    // refused for leaving the directory, not for lack of a file.
    EXPECT_EQ(AudioMixer::Current().ClipFile("../sounds/fanfare"), std::nullopt);
}

}  // namespace
}  // namespace fe
