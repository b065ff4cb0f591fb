// The bonus of the support offer that a stage names on its ADTYPE line.
#pragma once

namespace game {

enum class AdvertisementTypes {
    Plus5 = 0,        // five more moves
    KingButa = 1,     // one piece turned into a bomb
    FriendSkill = 2,  // the companion's gauge filled
    Lenth = 3,        // none
};
inline constexpr int kAdvertisementTypesCount = 4;

}  // namespace game
