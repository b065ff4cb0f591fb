// One gift mail as the local store keeps it.
#pragma once

#include <chrono>
#include <string>

#include "engine/storage/Obscured.h"

namespace game {

// Every field starts zero or empty; the store fills all but mail_no, which the caller sets.
struct Mail {
    fe::ObscuredInt                       mail_no = 0;
    std::string                           title;
    std::string                           content;
    fe::ObscuredInt                       item_no = 0;
    fe::ObscuredInt                       item_quantity = 0;
    fe::ObscuredInt                       server_item_no = 0;
    bool                                  has_checked = false;
    bool                                  has_taken = false;
    std::chrono::system_clock::time_point dateTime{};
};

}  // namespace game
