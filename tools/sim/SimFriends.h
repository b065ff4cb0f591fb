// The companions a sim run can take: each one's level-1 skill as a local server's table holds it.
#pragma once

#include <memory>

#include "companions/FriendInfo.h"

namespace sim {

inline constexpr int kSimFriends = 8;

// Companion id (1 to 8) at level 1 with its skill; none for any other id.
std::shared_ptr<game::FriendInfo> SimFriend(int id);

}  // namespace sim
