// The sprite catalogue of the game scene: the piece sprites by kind, colour and eyes, the companion
// pictures, skill icons and map avatar pictures, all set in the scene, and the lookups from a piece
// or a companion with their fixed fallbacks. A sprite the scene left unset is logged and drawn by
// its name (a file, the placeholder painter, or a labelled tile).
#pragma once

#include <array>
#include <string>

#include "board/BoardTypes.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace game {

class SpriteDataManager final : public fe::Behaviour {
  public:
    static constexpr int kFriends = 8;
    static constexpr int kFriendIconSteps = 3;  // level 1, levels 2 and 3, level 4
    static constexpr int kMapIconSteps = 4;     // one per level
    static constexpr int kColours = 6;

    // A run of coloured piece sprites: 01 to 06 with open eyes, then 01 to 06 with closed eyes.
    using ColourRun = std::array<fe::Sprite, 2 * kColours>;

    // ---- set in the scene --------------------------------------------------------------------------
    fe::Sprite puzzle_bomb_openEye, puzzle_bomb_closeEye, puzzle_influenza_openEye, puzzle_influenza_closeEye,
        puzzle_old_openEye, puzzle_old_closeEye, puzzle_robot_openEye, puzzle_robot_closeEye;
    ColourRun puzzle_normal, puzzle_horizontal_stripped, puzzle_vertical_stripped, puzzle_package,
        puzzle_marmalade;
    // By companion, then step: friend_01_01 ... friend_08_03, friend_skill_icon_01_01 ...
    // friend_skill_icon_08_03, friend_skill_small_icon_01 ... _08 and map_icon_friend_01_01 ...
    // map_icon_friend_08_04.
    std::array<fe::Sprite, kFriends * kFriendIconSteps> friend_icons;
    std::array<fe::Sprite, kFriends * kFriendIconSteps> friend_skill_icons;
    std::array<fe::Sprite, kFriends>                    friend_skill_small_icons;
    std::array<fe::Sprite, kFriends * kMapIconSteps>    map_icon_friends;

    // The piece's sprite: the striped, package and marmalade kinds by colour, the bomb, robot, infected
    // and old kinds without one, every other kind the plain piece of its colour; colour 1 to 5 gives
    // sprite 02 to 06, any other colour 01.
    fe::Sprite GetPuzzleSprite(int color, ItemsTypes types, bool openEye) const;
    // Level 2 or 3 gives step 2, level 4 step 3, any other level step 1; a companion outside 1 to 8 gives
    // companion 1's picture.
    fe::Sprite GetFriendIcon(int friend_id, int friend_level) const;
    fe::Sprite GetFriendSkillIcon(int friend_id, int friend_level) const;
    // Companion 2 to 8 its own, any other companion 1's.
    fe::Sprite GetFriendSkillSmallIcon(int friend_id) const;
    // Level 1 to 4 gives its own step, any other level step 1; the same companion fallback.
    fe::Sprite GetMapIconFriend(int friend_id, int friend_level) const;

    // The names of the sprites, as the scene fills the tables (companions and steps from 1).
    static std::string PuzzleSpriteName(int color, ItemsTypes types, bool openEye);
    static std::string FriendIconName(int friend_id, int step);
    static std::string FriendSkillIconName(int friend_id, int step);
    static std::string FriendSkillSmallIconName(int friend_id);
    static std::string MapIconFriendName(int friend_id, int step);
};

}  // namespace game
