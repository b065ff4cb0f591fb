// The sound service of a scene: the looping background music and every sound effect, with the music
// and sound switches of the settings read from the local data store.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "foundation/storage/DataStorageManager.h"

namespace game {

// One sound as the scene sets it: a clip with the volume and pitch it plays at.
struct AudioFile {
    fe::AudioClip _AudioClip;
    float         vol = 0.5f;
    float         pitch = 1;
};

class SoundBase : public fe::Behaviour {
  public:
    SoundBase();

    // ---- class-wide ------------------------------------------------------------------------------
    static fe::Ref<SoundBase>& Instance();           // the service of the current scene, in the session
    static DataStorageManager  _DataStorageManager;  // holds nothing; the switches are read on every use

    // ---- music -----------------------------------------------------------------------------------
    AudioFile bgm_login, bgm_map, bgm_game, bgm_game_tension, bgm_story_mode;
    AudioFile bgm_NULL;  // a silent track: playing it stops the music
    AudioFile bgm_bonus, bgm_success, bgm_fail;

    // ---- sound effects ---------------------------------------------------------------------------
    AudioFile convert_to_tension_bgm_sound_effect, convert_to_success_bgm_sound_effect,
        convert_to_fail_bgm_sound_effect, game_complete, exp_get_star, click_effect_01, click_effect_02,
        select_friend;
    std::vector<AudioFile> swish;
    AudioFile              map_choose_country, buy_life, collect, collect_complete, convert_to_grass, truck,
        friend_level_up, pink_bubble, change_skill, puzzle_success_brass;
    std::vector<AudioFile> puzzle_success_stars;  // first, second and third star
    AudioFile destroy_ice_block_01, destroy_ice_block_02, merge_sound, bomb_appear, bomb_start, bomb_star_hit,
        double_bomb, marmalade_appear, marmalade_into_shuriken, marmalade_shuriken_flying,
        marmalade_destroy01, stripped_appear, stripped_destroy, large_stripped_destroy, package_appear,
        packageAndpackage_merge, package_start, package_hit_01, package_hit_02, pig_match_3, wrongMatch,
        minibuta_skill_start, minibuta_skill_hit, kaisendon_skill_start, kaisendon_skill_hit,
        samurai_skill_start, samurai_skill_hit, fujisan_skill_start, sakura_skill_start, sakura_skill_hit,
        kimuchi_skill_start, kimuchi_skill_hit, chugori_skill_start, chugori_skill_hit, mango_skill_start,
        mango_skill_hit, ranking_open, ranking_close, story_mini_pig, story_big_pig, story_tap;

    // The object copied for each effect; it carries a SoundBehaviour.
    fe::Template sound_behaviour;

    // ---- plain clips, played as one-shots on the music source ------------------------------------
    fe::AudioClip              alert, timeOut;
    std::vector<fe::AudioClip> star, gameOver;
    fe::AudioClip              cash, boostBomb, boostColorReplace, explosion, getStarIngr, strippedExplosion,
        block_destroy, noMatch, appearStipedColorBomb, appearPackage, destroyPackage, colorBombExpl;
    std::vector<fe::AudioClip> drop;

    // ---- music state -----------------------------------------------------------------------------
    fe::Ref<fe::AudioSource> audioSource;             // the music source
    float                    fade_out_speed = 1;      // volume units per scaled second
    bool                     pausing_music = false;   // the last music change asked for the music paused
    bool                     start_fade_out = false;  // a fade-out is running

    // Plays a sound effect once on an object of its own, when sound is on.
    void PlaySound(const AudioFile& audioFile);
    // Switches the background music; the clip already playing is not restarted.
    void PlayMusic(const AudioFile& audioFile, bool pausing_music_val = false);
    // Starts fading the music out, when it is heard at all.
    void SetBGM_FadeOut();

    void Awake() override;
    void Update() override;

    // How often a sound object looks whether its clip has ended.
    static constexpr float kDetectInterval = 0.05f;

  private:
    bool fadedOut_ = false;  // a fade-out lowered the music of the current clip
};

}  // namespace game
