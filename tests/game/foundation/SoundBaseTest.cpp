// The sound service: where it sits in a scene, the clip every entry plays, and the music: switching,
// the music switch, the fade-out, and music asked for during a fade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoundFixture.h"

namespace game::testing {
namespace {

// Drives the sound service in a headless scene, first for its place under the camera, then for its
// table of clips, then for its music. The music tests share one audio source and the store's music
// switch: they call PlayMusic and SetBGM_FadeOut, let the harness run time forward, and read back
// the source, the start_fade_out and pausing_music flags and the mixer's list of plays. That list
// grows when a clip is started, so a count that stays at one means the music was left running and
// not restarted.
TEST_F(SoundScene, ServiceSitsUnderTheMainCameraAndIsTheInstance) {
    EXPECT_EQ(base->transform().parent(), &camera->transform());
    EXPECT_EQ(base->transform().localPosition, fe::Vector3(0, 0, 0));
    EXPECT_EQ(SoundBase::Instance().get(), base);
}

TEST_F(SoundScene, SecondServiceInTheSameSceneRemovesItself) {
    // Held through a Ref and not a plain pointer, because the object is expected to disappear and
    // the Ref can then be tested for false.
    const fe::Ref<SoundBase> second = &BuildSoundObject(fe::SceneManager::GetActiveScene());
    // The removal is checked only after a frame has run, not straight after the build.
    h.Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(SoundBase::Instance().get(), base);
}

// The member pointer lets one loop read a named field of the service, so a new sound needs a row
// here and no new check.
struct NamedEntry {
    const char* clip;
    AudioFile SoundBase::*entry;
};

// Written out by hand, apart from the builder's own table, so a slip in either shows.
const NamedEntry kEntries[] = {
    {"bgm_login", &SoundBase::bgm_login},
    {"bgm_map", &SoundBase::bgm_map},
    {"bgm_game", &SoundBase::bgm_game},
    {"bgm_game_tension", &SoundBase::bgm_game_tension},
    {"bgm_story_mode", &SoundBase::bgm_story_mode},
    {"bgm_bonus", &SoundBase::bgm_bonus},
    {"bgm_success", &SoundBase::bgm_success},
    {"bgm_fail", &SoundBase::bgm_fail},
    {"convert_to_tension_bgm_sound_effect", &SoundBase::convert_to_tension_bgm_sound_effect},
    {"convert_to_success_bgm_sound_effect", &SoundBase::convert_to_success_bgm_sound_effect},
    {"convert_to_fail_bgm_sound_effect", &SoundBase::convert_to_fail_bgm_sound_effect},
    {"game_complete", &SoundBase::game_complete},
    {"exp_get_star", &SoundBase::exp_get_star},
    {"click_effect_01", &SoundBase::click_effect_01},
    {"click_effect_02", &SoundBase::click_effect_02},
    {"select_friend", &SoundBase::select_friend},
    {"map_choose_country", &SoundBase::map_choose_country},
    {"buy_life", &SoundBase::buy_life},
    {"collect", &SoundBase::collect},
    {"collect_complete", &SoundBase::collect_complete},
    {"convert_to_grass", &SoundBase::convert_to_grass},
    {"truck", &SoundBase::truck},
    {"friend_level_up", &SoundBase::friend_level_up},
    {"pink_bubble", &SoundBase::pink_bubble},
    {"change_skill", &SoundBase::change_skill},
    {"puzzle_success_brass", &SoundBase::puzzle_success_brass},
    {"destroy_ice_block_01", &SoundBase::destroy_ice_block_01},
    {"destroy_ice_block_02", &SoundBase::destroy_ice_block_02},
    {"merge_sound", &SoundBase::merge_sound},
    {"bomb_appear", &SoundBase::bomb_appear},
    {"bomb_start", &SoundBase::bomb_start},
    {"bomb_star_hit", &SoundBase::bomb_star_hit},
    {"double_bomb", &SoundBase::double_bomb},
    {"marmalade_appear", &SoundBase::marmalade_appear},
    {"marmalade_into_shuriken", &SoundBase::marmalade_into_shuriken},
    {"marmalade_shuriken_flying", &SoundBase::marmalade_shuriken_flying},
    {"marmalade_destroy01", &SoundBase::marmalade_destroy01},
    {"stripped_appear", &SoundBase::stripped_appear},
    {"stripped_destroy", &SoundBase::stripped_destroy},
    {"large_stripped_destroy", &SoundBase::large_stripped_destroy},
    {"package_appear", &SoundBase::package_appear},
    {"packageAndpackage_merge", &SoundBase::packageAndpackage_merge},
    {"package_start", &SoundBase::package_start},
    {"package_hit_01", &SoundBase::package_hit_01},
    {"package_hit_02", &SoundBase::package_hit_02},
    {"pig_match_3", &SoundBase::pig_match_3},
    {"wrongMatch", &SoundBase::wrongMatch},
    {"minibuta_skill_start", &SoundBase::minibuta_skill_start},
    {"minibuta_skill_hit", &SoundBase::minibuta_skill_hit},
    {"kaisendon_skill_start", &SoundBase::kaisendon_skill_start},
    {"kaisendon_skill_hit", &SoundBase::kaisendon_skill_hit},
    {"samurai_skill_start", &SoundBase::samurai_skill_start},
    {"samurai_skill_hit", &SoundBase::samurai_skill_hit},
    {"fujisan_skill_start", &SoundBase::fujisan_skill_start},
    {"sakura_skill_start", &SoundBase::sakura_skill_start},
    {"sakura_skill_hit", &SoundBase::sakura_skill_hit},
    {"kimuchi_skill_start", &SoundBase::kimuchi_skill_start},
    {"kimuchi_skill_hit", &SoundBase::kimuchi_skill_hit},
    {"chugori_skill_start", &SoundBase::chugori_skill_start},
    {"chugori_skill_hit", &SoundBase::chugori_skill_hit},
    {"mango_skill_start", &SoundBase::mango_skill_start},
    {"mango_skill_hit", &SoundBase::mango_skill_hit},
    {"ranking_open", &SoundBase::ranking_open},
    {"ranking_close", &SoundBase::ranking_close},
    {"story_mini_pig", &SoundBase::story_mini_pig},
    {"story_big_pig", &SoundBase::story_big_pig},
    {"story_tap", &SoundBase::story_tap},
};

// These fields are bare clips with no volume or pitch of their own, so they need a table type
// apart from NamedEntry.
struct NamedClip {
    const char*   clip;
    fe::AudioClip SoundBase::*entry;
};

const NamedClip kClips[] = {
    {"alert", &SoundBase::alert},
    {"timeOut", &SoundBase::timeOut},
    {"cash", &SoundBase::cash},
    {"boostBomb", &SoundBase::boostBomb},
    {"boostColorReplace", &SoundBase::boostColorReplace},
    {"explosion", &SoundBase::explosion},
    {"getStarIngr", &SoundBase::getStarIngr},
    {"strippedExplosion", &SoundBase::strippedExplosion},
    {"block_destroy", &SoundBase::block_destroy},
    {"noMatch", &SoundBase::noMatch},
    {"appearStipedColorBomb", &SoundBase::appearStipedColorBomb},
    {"appearPackage", &SoundBase::appearPackage},
    {"destroyPackage", &SoundBase::destroyPackage},
    {"colorBombExpl", &SoundBase::colorBombExpl},
};

// Takes the way to read a name as a parameter, so it serves lists of AudioFile and lists of
// AudioClip alike. Comparing whole name lists checks the count and the order as well as the names.
template <class T, class Name>
std::vector<std::string> Names(const std::vector<T>& items, Name name) {
    std::vector<std::string> out;
    for (const T& item : items) out.push_back(name(item));
    return out;
}

TEST_F(SoundScene, EveryEntryPlaysTheClipOfItsName) {
    for (const NamedEntry& e : kEntries) {
        SCOPED_TRACE(e.clip);
        const AudioFile& file = base->*e.entry;
        EXPECT_EQ(file._AudioClip.name, e.clip);
        // A clip with the right name could still have no length, so the length is checked too.
        EXPECT_GT(file._AudioClip.length, 0);
        // The entries in this table share the same settings: half volume and unchanged pitch.
        EXPECT_FLOAT_EQ(file.vol, 0.5f);
        EXPECT_FLOAT_EQ(file.pitch, 1);
    }
    for (const NamedClip& c : kClips) {
        SCOPED_TRACE(c.clip);
        EXPECT_EQ((base->*c.entry).name, c.clip);
        EXPECT_GT((base->*c.entry).length, 0);
    }
    const auto fileName = [](const AudioFile& f) { return f._AudioClip.name; };
    const auto clipName = [](const fe::AudioClip& c) { return c.name; };
    using List = std::vector<std::string>;
    // Order matters in these lists, since callers pick by index: swish[1] has to be swish_02.
    EXPECT_EQ(Names(base->swish, fileName), (List{"swish_01", "swish_02"}));
    EXPECT_EQ(Names(base->puzzle_success_stars, fileName),
              (List{"puzzle_success_stars_01", "puzzle_success_stars_02", "puzzle_success_stars_03"}));
    EXPECT_EQ(Names(base->star, clipName), (List{"star_01", "star_02", "star_03"}));
    EXPECT_EQ(Names(base->gameOver, clipName), (List{"gameOver_01", "gameOver_02"}));
    EXPECT_EQ(Names(base->drop, clipName), (List{"drop_01", "drop_02", "drop_03"}));
    // The silent track is silence itself, so no generated tone can stand in for it.
    EXPECT_FALSE(base->bgm_NULL._AudioClip);
}

// ---- music ----------------------------------------------------------------------------------------

struct SwitchCase {
    bool  musicOn;
    float volume;
};

// Runs the same test with the music switch on and off; the case carries the volume expected for
// each.
class MusicSwitch : public SoundScene, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(MusicSwitch, NewMusicLoopsFromTheStartAtTheSwitchesVolume) {
    // The switch has to be set before PlayMusic, which settles the volume as the music starts.
    store.SetMusic(GetParam().musicOn);
    base->bgm_map.vol = 0.3f;  // the entry's volume is not the music's
    // Pitch, unlike volume, is taken from the entry, so 1.1 must reach the source.
    base->bgm_map.pitch = 1.1f;
    base->PlayMusic(base->bgm_map, true);

    const fe::AudioSource& music = *base->audioSource;
    EXPECT_EQ(music.clip.name, "bgm_map");
    EXPECT_TRUE(music.loop);
    EXPECT_FLOAT_EQ(music.volume, GetParam().volume);
    EXPECT_FLOAT_EQ(music.pitch, 1.1f);
    // New music copies the second argument of PlayMusic into this flag: true here, false for the
    // fail music in the silent track test.
    EXPECT_TRUE(base->pausing_music);
    ASSERT_EQ(mixer().played().size(), 1u);
    EXPECT_EQ(mixer().played()[0].clip, "bgm_map");
    // With the switch off the music is still started and recorded, only at volume 0.
    EXPECT_FLOAT_EQ(mixer().played()[0].volume, GetParam().volume);
    EXPECT_TRUE(mixer().played()[0].loop);
    h.RunFor(5);
    EXPECT_TRUE(music.isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Switch, MusicSwitch, ::testing::Values(SwitchCase{true, 1}, SwitchCase{false, 0}),
                         [](const auto& info) { return std::string(info.param.musicOn ? "On" : "Off"); });

TEST_F(SoundScene, MusicThatAlreadyPlaysIsLeftAloneFlagAndAll) {
    // The entry is given a 30 second clip so that the position read after one second cannot have
    // wrapped round to the start.
    base->bgm_game = Effect("long_theme", 30);
    base->PlayMusic(base->bgm_game, false);
    h.RunFor(1);
    // Same clip again with the other flag value: the call must change neither the play position
    // nor the flag.
    base->PlayMusic(base->bgm_game, true);
    EXPECT_FALSE(base->pausing_music);
    EXPECT_EQ(mixer().played().size(), 1u);
    // A restart would put the position back near 0 instead of 1.
    EXPECT_NEAR(base->audioSource->time(), 1.0f, 0.05f);
}

TEST_F(SoundScene, SilentTrackStopsTheMusicAndMarksItPaused) {
    base->PlayMusic(base->bgm_game, false);
    // An entry without a clip is a request for silence: the source stops, the flag still takes the
    // argument, and the mixer records no new play.
    base->PlayMusic(base->bgm_NULL, true);
    EXPECT_FALSE(base->audioSource->isPlaying());
    EXPECT_TRUE(base->pausing_music);
    EXPECT_EQ(mixer().played().size(), 1u);
    // The fail music that follows plays as any new music does.
    base->PlayMusic(base->bgm_fail, false);
    EXPECT_TRUE(base->audioSource->isPlaying());
    EXPECT_FALSE(base->pausing_music);
}

TEST_F(SoundScene, FadeOutReachesSilenceInOneSecondAndStops) {
    base->PlayMusic(base->bgm_game, false);
    base->SetBGM_FadeOut();
    EXPECT_TRUE(base->start_fade_out);
    h.RunFor(0.5);
    // The volume falls evenly by 1 per second, so half a second leaves 0.5. The tolerance is a
    // little more than one 60 Hz frame of fading, about 0.017.
    EXPECT_NEAR(base->audioSource->volume, 0.5f, 0.02f);
    EXPECT_TRUE(base->start_fade_out);
    // Brings the total to 1.05 seconds, a few frames past the end, so that rounding in the frame
    // steps cannot leave the fade unfinished.
    h.RunFor(0.55);
    EXPECT_FLOAT_EQ(base->audioSource->volume, 0);
    EXPECT_FALSE(base->start_fade_out);
    h.RunFor(1);
    EXPECT_FLOAT_EQ(base->audioSource->volume, 0);  // never below silence
    // The clip keeps running silently under the fade.
    EXPECT_TRUE(base->audioSource->isPlaying());
}

TEST_F(SoundScene, FadeOutWaitsWhileTheGameIsPausedAndDoesNothingAtSilence) {
    base->PlayMusic(base->bgm_game, false);
    base->SetBGM_FadeOut();
    h.RunFor(0.25);
    fe::Time::SetTimeScale(0);
    // Two real seconds pass while scaled time stands still. A fade on the real clock would have
    // reached 0 by now; this one must stay at 0.75, where the first quarter second left it.
    h.RunForRealtime(2);
    EXPECT_NEAR(base->audioSource->volume, 0.75f, 0.02f);
    fe::Time::SetTimeScale(1);

    base->audioSource->volume = 0;  // the music switched off in the settings
    // The earlier fade was still under way at 0.75, so this call has to leave the flag cleared and
    // not just refrain from setting it.
    base->SetBGM_FadeOut();
    EXPECT_FALSE(base->start_fade_out);
}

// The tension routine fades the stage music, waits, and starts the tension music; the win show fades
// and starts the bonus music. Music started while a fade runs is heard at full volume.
TEST_F(SoundScene, MusicStartedDuringAFadePlaysAtFullVolume) {
    base->PlayMusic(base->bgm_game, false);
    base->SetBGM_FadeOut();
    h.RunFor(0.5);
    base->PlayMusic(base->bgm_game_tension, false);
    // Starting other music cancels the fade; otherwise the new clip would go on losing volume from
    // the old one's fade.
    EXPECT_FALSE(base->start_fade_out);
    EXPECT_FLOAT_EQ(base->audioSource->volume, 1);
    // Longer than a whole fade, so one that was still running would show as a lower volume.
    h.RunFor(2);
    EXPECT_FLOAT_EQ(base->audioSource->volume, 1);
    EXPECT_EQ(base->audioSource->clip.name, "bgm_game_tension");
}

// The stage music faded to silence and then asked for again (a stage continued after its offer) comes
// back without starting over.
TEST_F(SoundScene, FadedMusicAskedForAgainComesBackWhereItWas) {
    base->PlayMusic(base->bgm_game, false);
    base->SetBGM_FadeOut();
    // Half a second past the end of the fade. The clip still runs silently, which is why the next
    // request counts as music that already plays.
    h.RunFor(1.5);
    ASSERT_FLOAT_EQ(base->audioSource->volume, 0);
    // Only the volume is restored: the clip is not started again, and pausing_music keeps its
    // false although true is passed.
    base->PlayMusic(base->bgm_game, true);
    EXPECT_FLOAT_EQ(base->audioSource->volume, 1);
    EXPECT_FALSE(base->pausing_music);
    EXPECT_EQ(mixer().played().size(), 1u);

    // With the music switch off it comes back to silence, as any music does.
    base->SetBGM_FadeOut();
    store.SetMusic(false);
    // Leaves the fade part way, at about 0.8, so the next call has both a running fade to cancel
    // and a switched-off volume to apply.
    h.RunFor(0.2);
    base->PlayMusic(base->bgm_game, false);
    EXPECT_FLOAT_EQ(base->audioSource->volume, 0);
    EXPECT_FALSE(base->start_fade_out);
}

}  // namespace
}  // namespace game::testing
