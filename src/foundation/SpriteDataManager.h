// The sprite catalogue of the game scene, as far as the world map and the stories use it: the companion
// pictures and the map avatar pictures set in the scene, and the lookups from a companion and a level.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace game {

class SpriteDataManager final : public fe::Behaviour {
  public:
    static constexpr int kFriends = 8;
    static constexpr int kFriendIconSteps = 3;  // level 1, levels 2 and 3, level 4
    static constexpr int kMapIconSteps = 4;     // one per level

    // ---- set in the scene --------------------------------------------------------------------------
    // By companion, then step: friend_01_01 ... friend_08_03 and map_icon_friend_01_01 ...
    // map_icon_friend_08_04.
    std::array<fe::Sprite, kFriends * kFriendIconSteps> friend_icons;
    std::array<fe::Sprite, kFriends * kMapIconSteps>    map_icon_friends;
    std::array<fe::Sprite, kFriends * kFriendIconSteps> friend_skill_icons;  // friend_skill_01_01 ...

    // Level 2 or 3 gives step 2, level 4 step 3, any other level step 1; a companion outside 1 to 8 gives
    // companion 1's picture.
    const fe::Sprite& GetFriendIcon(int friend_id, int friend_level) const;
    // The skill icon, grouped by level and with the fallbacks of GetFriendIcon.
    const fe::Sprite& GetFriendSkillIcon(int friend_id, int friend_level) const;
    // Level 1 to 4 gives its own step, any other level step 1; the same companion fallback.
    const fe::Sprite& GetMapIconFriend(int friend_id, int friend_level) const;

    // The names the scene fills the two tables with, by companion and step (both from 1).
    static std::string FriendIconName(int friend_id, int step);
    static std::string MapIconFriendName(int friend_id, int step);
    static std::string FriendSkillIconName(int friend_id, int step);
};

}  // namespace game
