// The kinds of pre-stage boosts and in-stage board tools; stage texts and the store hold them as
// numbers.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace game {

enum class BoostType {
    ExtraMoves = 0,       // in-stage: 5 more moves, or 30 more seconds on a time stage
    Packages = 1,         // pre-stage
    Stripes = 2,          // pre-stage
    ExtraTime = 3,        // in-stage, as ExtraMoves
    Bomb = 4,             // icon only: shows the stock of item 1
    Colorful_bomb = 5,    // pre-stage
    Hand = 6,             // the next swap stands without a match and costs no move
    Random_color = 7,     // an effect type
    None = 8,             // no tool chosen
    StripesInGame = 9,    // the cross pipe, stock item 2
    PackageInGame = 10,   // the large bomb, stock item 3
    KingButaInGame = 11,  // the golden orb, stock item 4
    BombOrigin = 12,      // the shipping truck, stock item 1
};

// The store's item number whose stock a kind spends: 2, 3 and 4 for the cross pipe, the large bomb and
// the golden orb, 1 for every other kind.
constexpr int StockItemOf(const BoostType type) {
    switch (type) {
        case BoostType::StripesInGame:
            return 2;
        case BoostType::PackageInGame:
            return 3;
        case BoostType::KingButaInGame:
            return 4;
        default:
            return 1;
    }
}

// The kinds ticked on the stage-start panel: they spend no stock, only set a count the first fill uses.
constexpr bool IsPreStageBoost(const BoostType type) {
    return type == BoostType::Packages || type == BoostType::Stripes || type == BoostType::Colorful_bomb;
}

// The kinds whose count is a stock of the store: the four tools and the icon that shows item 1.
constexpr bool HasStockOfItsOwn(const BoostType type) {
    switch (type) {
        case BoostType::Bomb:
        case BoostType::StripesInGame:
        case BoostType::PackageInGame:
        case BoostType::KingButaInGame:
        case BoostType::BombOrigin:
            return true;
        default:
            return false;
    }
}

// The member names, by number, for log lines and the developer tools.
inline constexpr std::array<std::string_view, 13> kBoostTypeNames = {
    "ExtraMoves",   "Packages", "Stripes",       "ExtraTime",     "Bomb",           "Colorful_bomb", "Hand",
    "Random_color", "None",     "StripesInGame", "PackageInGame", "KingButaInGame", "BombOrigin"};

constexpr std::string_view BoostTypeName(const BoostType type) {
    const auto at = static_cast<std::size_t>(type);
    return at < kBoostTypeNames.size() ? kBoostTypeNames[at] : std::string_view("None");
}

inline std::optional<BoostType> BoostTypeFromName(const std::string_view name) {
    for (std::size_t i = 0; i < kBoostTypeNames.size(); ++i)
        if (kBoostTypeNames[i] == name) return static_cast<BoostType>(i);
    return std::nullopt;
}

}  // namespace game
