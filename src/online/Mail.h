// One gift mail as the local store keeps it.
#pragma once

#include <chrono>
#include <string>

namespace game {

// Every field starts zero or empty; the store fills all but mail_no, which the caller sets.
// The item numbers are obscured in memory in the full game; they read as plain ints here.
struct Mail {
    int                                   mail_no = 0;
    std::string                           title;
    std::string                           content;
    int                                   item_no = 0;
    int                                   item_quantity = 0;
    int                                   server_item_no = 0;
    bool                                  has_checked = false;
    bool                                  has_taken = false;
    std::chrono::system_clock::time_point dateTime{};
};

}  // namespace game
