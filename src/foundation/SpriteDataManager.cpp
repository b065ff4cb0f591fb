// The sprite catalogue's lookups: a companion and a level to its picture, with the fixed fallbacks.
#include "foundation/SpriteDataManager.h"

#include <fmt/format.h>

#include <string>

namespace game {
namespace {

// Companion 1 stands in for an identifier outside the eight.
int FriendIndex(int friend_id) {
    return friend_id >= 1 && friend_id <= SpriteDataManager::kFriends ? friend_id - 1 : 0;
}

// Level 2 or 3 gives the second picture, level 4 the third, any other level the first.
std::size_t IconEntry(int friend_id, int friend_level) {
    int step = 0;
    if (friend_level == 2 || friend_level == 3) step = 1;
    if (friend_level == 4) step = 2;
    return static_cast<std::size_t>(FriendIndex(friend_id) * SpriteDataManager::kFriendIconSteps + step);
}

}  // namespace

const fe::Sprite& SpriteDataManager::GetFriendIcon(int friend_id, int friend_level) const {
    return friend_icons[IconEntry(friend_id, friend_level)];
}

const fe::Sprite& SpriteDataManager::GetFriendSkillIcon(int friend_id, int friend_level) const {
    return friend_skill_icons[IconEntry(friend_id, friend_level)];
}

const fe::Sprite& SpriteDataManager::GetMapIconFriend(int friend_id, int friend_level) const {
    const int step = friend_level >= 1 && friend_level <= kMapIconSteps ? friend_level - 1 : 0;
    return map_icon_friends[static_cast<std::size_t>(FriendIndex(friend_id) * kMapIconSteps + step)];
}

std::string SpriteDataManager::FriendIconName(int friend_id, int step) {
    return fmt::format("friend_{:02}_{:02}", friend_id, step);
}

std::string SpriteDataManager::FriendSkillIconName(int friend_id, int step) {
    return fmt::format("friend_skill_{:02}_{:02}", friend_id, step);
}

std::string SpriteDataManager::MapIconFriendName(int friend_id, int step) {
    return fmt::format("map_icon_friend_{:02}_{:02}", friend_id, step);
}

}  // namespace game
