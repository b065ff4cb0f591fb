// The sprite catalogue's lookups: a piece or a companion to its sprite, with the fixed fallbacks.
#include "foundation/SpriteDataManager.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/Log.h"

namespace game {
namespace {

// Companion 1 stands in for an identifier outside the eight.
int FriendIndex(const int friend_id) {
    return friend_id >= 1 && friend_id <= SpriteDataManager::kFriends ? friend_id - 1 : 0;
}

int IconStep(const int friend_level) {
    if (friend_level == 2 || friend_level == 3) return 1;
    if (friend_level == 4) return 2;
    return 0;
}

// Colour 0 to 5 to sprite 01 to 06; any other colour sprite 01.
int ColourStep(const int color) {
    return color >= 1 && color < SpriteDataManager::kColours ? color : 0;
}

// The sprite the scene set, or, when it set none, the sprite of that name with a log line.
fe::Sprite SetOrNamed(const fe::Sprite& sprite, const std::string& name) {
    if (sprite) return sprite;
    fe::Log::Write("(ERROR) SpriteDataManager : " + name + " is not set in the scene");
    return fe::Sprite::Named(name);
}

// The kinds drawn without a colour of their own.
bool Coloured(const ItemsTypes types) {
    return types != ItemsTypes::BOMB && types != ItemsTypes::ROBOT && types != ItemsTypes::INFLUENZA &&
           types != ItemsTypes::OLD;
}

const char* StemOf(const ItemsTypes types) {
    switch (types) {
        case ItemsTypes::VERTICAL_STRIPPED:
            return "vertical_stripped";
        case ItemsTypes::HORIZONTAL_STRIPPED:
            return "horizontal_stripped";
        case ItemsTypes::PACKAGE:
            return "package";
        case ItemsTypes::MARMALADE:
            return "marmalade";
        case ItemsTypes::BOMB:
            return "bomb";
        case ItemsTypes::ROBOT:
            return "robot";
        case ItemsTypes::INFLUENZA:
            return "influenza";
        case ItemsTypes::OLD:
            return "old";
        default:
            return "normal";
    }
}

struct PieceKind {
    const SpriteDataManager::ColourRun* run;  // null: a kind without colour
    const fe::Sprite*                   open;
    const fe::Sprite*                   closed;
};

PieceKind KindOf(const SpriteDataManager& c, const ItemsTypes types) {
    switch (types) {
        case ItemsTypes::VERTICAL_STRIPPED:
            return {&c.puzzle_vertical_stripped, nullptr, nullptr};
        case ItemsTypes::HORIZONTAL_STRIPPED:
            return {&c.puzzle_horizontal_stripped, nullptr, nullptr};
        case ItemsTypes::PACKAGE:
            return {&c.puzzle_package, nullptr, nullptr};
        case ItemsTypes::MARMALADE:
            return {&c.puzzle_marmalade, nullptr, nullptr};
        case ItemsTypes::BOMB:
            return {nullptr, &c.puzzle_bomb_openEye, &c.puzzle_bomb_closeEye};
        case ItemsTypes::ROBOT:
            return {nullptr, &c.puzzle_robot_openEye, &c.puzzle_robot_closeEye};
        case ItemsTypes::INFLUENZA:
            return {nullptr, &c.puzzle_influenza_openEye, &c.puzzle_influenza_closeEye};
        case ItemsTypes::OLD:
            return {nullptr, &c.puzzle_old_openEye, &c.puzzle_old_closeEye};
        default:
            return {&c.puzzle_normal, nullptr, nullptr};
    }
}

}  // namespace

fe::Sprite SpriteDataManager::GetPuzzleSprite(const int color, const ItemsTypes types,
                                              const bool openEye) const {
    const PieceKind   kind = KindOf(*this, types);
    const std::string name = PuzzleSpriteName(color, types, openEye);
    if (!kind.run) return SetOrNamed(openEye ? *kind.open : *kind.closed, name);
    const std::size_t at = static_cast<std::size_t>(ColourStep(color) + (openEye ? 0 : kColours));
    return SetOrNamed((*kind.run)[at], name);
}

fe::Sprite SpriteDataManager::GetFriendIcon(const int friend_id, const int friend_level) const {
    const int f = FriendIndex(friend_id), step = IconStep(friend_level);
    return SetOrNamed(friend_icons[static_cast<std::size_t>(f * kFriendIconSteps + step)],
                      FriendIconName(f + 1, step + 1));
}

fe::Sprite SpriteDataManager::GetFriendSkillIcon(const int friend_id, const int friend_level) const {
    const int f = FriendIndex(friend_id), step = IconStep(friend_level);
    return SetOrNamed(friend_skill_icons[static_cast<std::size_t>(f * kFriendIconSteps + step)],
                      FriendSkillIconName(f + 1, step + 1));
}

fe::Sprite SpriteDataManager::GetFriendSkillSmallIcon(const int friend_id) const {
    const int f = FriendIndex(friend_id);
    return SetOrNamed(friend_skill_small_icons[static_cast<std::size_t>(f)], FriendSkillSmallIconName(f + 1));
}

fe::Sprite SpriteDataManager::GetMapIconFriend(const int friend_id, const int friend_level) const {
    const int f = FriendIndex(friend_id);
    const int step = friend_level >= 1 && friend_level <= kMapIconSteps ? friend_level - 1 : 0;
    return SetOrNamed(map_icon_friends[static_cast<std::size_t>(f * kMapIconSteps + step)],
                      MapIconFriendName(f + 1, step + 1));
}

std::string SpriteDataManager::PuzzleSpriteName(const int color, const ItemsTypes types, const bool openEye) {
    const char* eyes = openEye ? "openEye" : "closeEye";
    const char* stem = StemOf(types);
    return Coloured(types) ? fmt::format("puzzle_{}_{:02}_{}", stem, ColourStep(color) + 1, eyes)
                           : fmt::format("puzzle_{}_{}", stem, eyes);
}

std::string SpriteDataManager::FriendIconName(const int friend_id, const int step) {
    return fmt::format("friend_{:02}_{:02}", friend_id, step);
}

std::string SpriteDataManager::FriendSkillIconName(const int friend_id, const int step) {
    return fmt::format("friend_skill_icon_{:02}_{:02}", friend_id, step);
}

std::string SpriteDataManager::FriendSkillSmallIconName(const int friend_id) {
    return fmt::format("friend_skill_small_icon_{:02}", friend_id);
}

std::string SpriteDataManager::MapIconFriendName(const int friend_id, const int step) {
    return fmt::format("map_icon_friend_{:02}_{:02}", friend_id, step);
}

}  // namespace game
