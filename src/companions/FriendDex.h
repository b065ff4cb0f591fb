// The companion skill table: the server's reply checked entry by entry and stored, and the owned
// companions' current skills copied from the entries of their levels.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "companions/FriendInfo.h"
#include "foundation/storage/IDataStorageManager.h"

namespace game {

// One entry of the table: what companion friend_id's skill is at level.
struct FriendDexEntry {
    int         friend_id = 0;  // 1 to 8
    int         level = 0;      // 1 to 4
    Skill       skill = Skill::DESTROY_SOLO_MINIBUTA_LV1;
    int         color = 0;  // stored as the server sends it; the stage's colour list takes only 0 to 5
    int         required_quantity = 0;
    int         target_quantity = 0;
    ItemsTypes  itemsTypes = ItemsTypes::NONE;  // NONE: a piece of any kind charges
    std::string skill_intro;
};

// How one entry of a reply fared.
enum class FriendDexCheck {
    Accepted = 0,
    WrongLength = 1,          // not 8 fields: skipped
    BadFriendID = 2,          // skipped
    BadLevel = 3,             // skipped
    BadSkill = 4,             // no skill of that number: it could never end its show; skipped
    BadRequiredQuantity = 5,  // 0 or less would charge at every piece; skipped
    NotANumber = 6,           // a numeric field that is no decimal integer: the whole reply fails
};

struct FriendDexEntryResult {
    FriendDexCheck check = FriendDexCheck::WrongLength;
    FriendDexEntry entry;  // filled when accepted
};

// How a whole reply fared.
enum class FriendDexUpdate {
    Stored = 0,      // every accepted entry is stored (the refused ones were skipped with a log line)
    WrongCount = 1,  // not 32 entries: logged, nothing stored, the chain goes on
    Failed = 2,      // a field that must be a number is none: nothing stored, the request counts as
                     // failed (the caller shows error 100 and retries)
};

inline constexpr int kFriendDexEntries = 32;
inline constexpr int kFriendDexFields = 8;

// Checks the fields of one entry (the reply's piece split on "," with empty pieces dropped) and logs
// why a refused one is refused. login_verification writes the accepted entry's line too.
FriendDexEntryResult CheckFriendDexEntry(const std::vector<std::string_view>& fields,
                                         bool                                 login_verification);

// Checks every entry of a reply already split into entries and fields, then stores the accepted ones in
// reply order (a pair sent twice: the later wins). Nothing is stored unless the whole reply passes.
FriendDexUpdate UpdateFriendDexByServerFields(IDataStorageManager&                              store,
                                              const std::vector<std::vector<std::string_view>>& entries,
                                              bool login_verification);

// The same from the reply body: split on ";" into entries and on "," into fields, empty pieces dropped.
FriendDexUpdate UpdateFriendDexByServerString(IDataStorageManager& store, std::string_view server_info,
                                              bool login_verification);

// The table entry of companion friend_id at level as stored. A required quantity of 0 or less, which
// an older store may hold, reads as 1 with a log line: the charge never divides by it.
FriendDexEntry GetFriendDexEntry(IDataStorageManager& store, int friend_id, int level);

// Copies the entry of that companion and level into its current skill: skill, colour, required
// quantity, target quantity, required kind and text, in that order.
void SetFriendInfoByLocalFriendDex(IDataStorageManager& store, int friend_id, int level);

// For every owned companion (stored level 1 to 4) the entry of its level becomes its current skill;
// companions of level 0 keep theirs.
void CheckFriendsInfoByLocalFriendDex(IDataStorageManager& store);

}  // namespace game
