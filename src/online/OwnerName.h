// OwnerName: the rules a player's name meets before it is sent, and the form of the name request that both
// the registration story and the settings screen send to "release/register_owner_name.php".
#pragma once

#include <optional>
#include <string_view>

#include "engine/net/WebForm.h"

namespace game {

class IDataStorageManager;

struct OwnerName {
    static constexpr int kMaxUnits = 8;  // UTF-16 code units, as the server counts
    // The error popup's codes for a refused name.
    static constexpr int kTooLongCode = 102;
    static constexpr int kRefusedCode = 103;
    // The one reply that means the server took the name.
    static constexpr std::string_view kAccepted = "SUCCESS";

    // The popup code a name is refused with before anything is sent: too long (tested first), then a
    // refused character (Common::SPCHARAS, of either width) or a blank name. None: it may be sent.
    static std::optional<int> Refusal(std::string_view name);

    // Fields in the server's order: "id" (the stored user id), "uuid", "ownername".
    static fe::WebForm Form(IDataStorageManager& store, std::string_view name);
};

}  // namespace game
