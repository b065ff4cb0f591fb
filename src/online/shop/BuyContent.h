// BuyContent: the request buy_content.php — a coin-shop purchase credited by the game server, which
// answers with the player's new coins, tool stocks and support time.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "online/ServerRequest.h"

namespace game {

class DataStorageManager;

struct ContentBalances {
    std::int32_t                coins = 0;
    std::array<std::int32_t, 4> items{};  // items 1 to 4
    std::int32_t                supportSeconds = 0;
};

struct BuyContent {
    // Posts id, uuid, shop_item_no, local_item1 to local_item4, support_buff from the store's current
    // values, then the store receipt of the purchase when there is one (a purchase the server sells at
    // once has none), as a guarded request.
    static std::shared_ptr<ServerRequest> Post(DataStorageManager& store, int shopItemNo,
                                               std::string_view receipt, RequestGuard guard);

    // The six totals of a reply that passed the transport and status tests, each read before any is used;
    // nothing (with its line logged) for another number of fields or a field that is no count.
    static std::optional<ContentBalances> ReadReply(std::string_view reply);

    // Stores the totals in place of the local ones.
    static void Apply(DataStorageManager& store, const ContentBalances& balances);
};

}  // namespace game
