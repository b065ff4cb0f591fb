// The eight companions' starting records: what a first run stores, and what the debug reset restores.
#pragma once

#include "companions/FriendInfo.h"
#include "foundation/storage/IDataStorageManager.h"

namespace game {

// The two sets of stage ranges a seed can take. They differ only for companions 4 and 5: the
// registration gives stage 64 to companion 5, the debug reset to companion 4.
enum class FriendSeedRanges {
    Registration = 0,
    DebugReset = 1,
};

// The starting record of companion index (1 to 8): level 1 for the first, 0 (not owned) for the others,
// no progress or use, and the current skill of the stored skill table's level-1 entry. Another index
// gives a record that holds only that copy.
FriendInfo GetInitFriendInfo(IDataStorageManager& store, int index,
                             FriendSeedRanges ranges = FriendSeedRanges::Registration);

// Stores the registration seeds of companions 1 to 8 in that order. Run after the skill table has been
// stored, so the current skills come from it.
void InitAllFriendsInfo(IDataStorageManager& store);

}  // namespace game
