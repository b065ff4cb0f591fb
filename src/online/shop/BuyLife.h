// BuyLife: the request buy_life.php — lives bought with coins from the game server. The life shop sends it
// for a full refill and the loss offer for a continue; both read its reply the same way.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "online/ServerRequest.h"

namespace game {

struct BuyLife {
    static constexpr int kRefillShopNo = 1103;  // five lives
    static constexpr int kRefillPrice = 50;
    static constexpr int kContinueShopNo = 1109;  // a lost stage continued
    static constexpr int kContinuePrice = 30;

    // Posts the form id, uuid, shop_no, point, value_key in that order, as a guarded request. point is
    // the coin count before the price is taken; key its request digest.
    static std::shared_ptr<ServerRequest> Post(std::string_view id, std::string_view uuid, int shop_no,
                                               int point, std::string_view key, RequestGuard guard);

    // The new coin total of a reply that passed the transport and status tests: exactly two fields, the
    // first "success", the second a coin count (a whole number from 0). Logs "data = " with both fields,
    // then what is wrong: wrongLength followed by the reply for another number of fields, "ERROR
    // data[0] not success result : " and the reply for any other first word, the number line for a total
    // that is no coin count. Nothing, then: the request has failed.
    static std::optional<std::int32_t> ReadReply(std::string_view reply, std::string_view wrongLength);
};

}  // namespace game
