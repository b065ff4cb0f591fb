// The game scene on a device as a first run leaves it: the eight companions, companion 1 owned at level 1,
// avatar icon 1 chosen and the name registered, so the registration story stays away unless prepare
// takes the flag back.
#pragma once

#include <functional>

#include "foundation/LinkManager.h"
#include "foundation/storage/DataStorageManager.h"

namespace game::testing {

// Seeds the store, runs prepare on it, registers the scenes and loads the game scene; its hub, or null.
LinkManager* LoadFirstRunGameScene(DataStorageManager&                             store,
                                   const std::function<void(DataStorageManager&)>& prepare);

}  // namespace game::testing
