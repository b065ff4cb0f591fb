// BuildSoundObject: the sound service's object with its entries named after their clips.
#include "foundation/SoundSetup.h"

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace game {
namespace {

// Ties a clip name to the SoundBase field that takes it. The pointer to member names a field, not
// an object, so the table is a compile-time constant that serves whichever SoundBase is passed to
// NameEveryEntry.
struct FileEntry {
    const char* name;
    AudioFile SoundBase::*entry;
};
// The same for a field that is a vector. Here name is only the stem: NameEveryEntry sizes the
// vector to count, and ListItemName adds the number.
struct FileList {
    const char*            name;
    std::vector<AudioFile> SoundBase::*entries;
    int                                count;
};
// A field that is a bare clip, without volume and pitch. It needs a type of its own because a
// FileEntry cannot hold a pointer to an fe::AudioClip member.
struct ClipEntry {
    const char*   name;
    fe::AudioClip SoundBase::*clip;
};
// The vector form of ClipEntry, with stem and count used as in FileList.
struct ClipList {
    const char*                name;
    std::vector<fe::AudioClip> SoundBase::*clips;
    int                                    count;
};

// bgm_NULL is left out on purpose: without a clip it plays as silence.
constexpr FileEntry kFiles[] = {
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

// The counts come from SoundSetup.h, and raising one there asks for one more clip name: with
// kSwishCount at 2 the names are swish_01 and swish_02.
constexpr FileList kFileLists[] = {
    {"swish", &SoundBase::swish, kSwishCount},
    {"puzzle_success_stars", &SoundBase::puzzle_success_stars, kPuzzleSuccessStarsCount},
};

// Each name stands twice, as text and as a field, and the compiler checks only the field. A new
// clip field of SoundBase needs a row here, or NameEveryEntry passes it by.
constexpr ClipEntry kClips[] = {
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

constexpr ClipList kClipLists[] = {
    {"star", &SoundBase::star, kStarCount},
    {"gameOver", &SoundBase::gameOver, kGameOverCount},
    {"drop", &SoundBase::drop, kDropCount},
};

// "swish" and 2 give "swish_02".
std::string ListItemName(const char* list, int number) {
    // The list name becomes a std::string first, since two plain character pointers cannot be
    // added. Numbers below 10 are padded: 9 gives "_09", 10 gives "_10".
    return std::string(list) + (number < 10 ? "_0" : "_") + std::to_string(number);
}

void NameEveryEntry(SoundBase& base) {
    // f.entry is read first and then applied to base; without the parentheses, the member access
    // after them would bind to f.entry. Only the clip is set, so the entry keeps its volume and
    // pitch, 0.5 and 1 by default.
    for (const FileEntry& f : kFiles) (base.*f.entry)._AudioClip = fe::AudioClip::Named(f.name);
    for (const FileList& l : kFileLists) {
        std::vector<AudioFile>& files = base.*l.entries;
        // assign replaces whatever the list held with count fresh entries at volume 0.5 and pitch
        // 1, so the indexing below stays in range and a second run does not lengthen the list.
        files.assign(static_cast<std::size_t>(l.count), AudioFile{});
        // Positions count from 0 but names from 1: entry 0 of puzzle_success_stars gets
        // puzzle_success_stars_01, entry 2 gets puzzle_success_stars_03.
        for (int i = 0; i < l.count; ++i)
            files[static_cast<std::size_t>(i)]._AudioClip = fe::AudioClip::Named(ListItemName(l.name, i + 1));
    }
    for (const ClipEntry& c : kClips) base.*c.clip = fe::AudioClip::Named(c.name);
    for (const ClipList& l : kClipLists) {
        std::vector<fe::AudioClip>& clips = base.*l.clips;
        // push_back only appends, so without clearing first a second run would leave star with 6
        // clips in place of 3.
        clips.clear();
        for (int i = 0; i < l.count; ++i) clips.push_back(fe::AudioClip::Named(ListItemName(l.name, i + 1)));
    }
}

}  // namespace

SoundBase& BuildSoundObject(fe::Scene& scene) {
    // The whole object is put together between BeginBuild and EndBuild; a return added in between
    // would leave the build open.
    scene.BeginBuild();
    fe::GameObject& object = scene.CreateObject("SoundBase");
    auto&           music = object.AddComponent<fe::AudioSource>();
    // The music source loops, unlike the source that SoundBehaviour adds for an effect, which has
    // loop off and is watched for its end.
    music.loop = true;
    auto& base = object.AddComponent<SoundBase>();
    base.audioSource = music;
    NameEveryEntry(base);
    scene.EndBuild();
    return base;
}

}  // namespace game
