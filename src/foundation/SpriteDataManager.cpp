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

}  // namespace

const fe::Sprite& SpriteDataManager::GetFriendIcon(int friend_id, int friend_level) const {
    int step = 0;
    if (friend_level == 2 || friend_level == 3) step = 1;
    if (friend_level == 4) step = 2;
    return friend_icons[static_cast<std::size_t>(FriendIndex(friend_id) * kFriendIconSteps + step)];
}

const fe::Sprite& SpriteDataManager::GetMapIconFriend(int friend_id, int friend_level) const {
    const int step = friend_level >= 1 && friend_level <= kMapIconSteps ? friend_level - 1 : 0;
    return map_icon_friends[static_cast<std::size_t>(FriendIndex(friend_id) * kMapIconSteps + step)];
}

std::string SpriteDataManager::FriendIconName(int friend_id, int step) {
    return fmt::format("friend_{:02}_{:02}", friend_id, step);
}

std::string SpriteDataManager::MapIconFriendName(int friend_id, int step) {
    return fmt::format("map_icon_friend_{:02}_{:02}", friend_id, step);
}

}  // namespace game
