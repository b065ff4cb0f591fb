// BuyLife: the form of buy_life.php and the one reading of its reply.
#include "online/shop/BuyLife.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/net/WebForm.h"
#include "foundation/Common.h"
#include "online/ServerReply.h"

namespace game {

// Builds the buy_life.php form from values the caller hands in and reads the reply into a new coin
// total. Nothing here changes the stored coins: the caller gets the total, or nothing after the
// reason is logged.
std::shared_ptr<ServerRequest> BuyLife::Post(std::string_view id, std::string_view uuid, int shop_no,
                                             int point, std::string_view key, RequestGuard guard) {
    fe::WebForm form;
    form.AddField("id", id);
    form.AddField("uuid", uuid);
    form.AddField("shop_no", shop_no);
    form.AddField("point", point);
    form.AddField("value_key", key);
    return ServerRequest::Guarded(Common::URL_BUY_LIFE, form, std::move(guard));
}

std::optional<std::int32_t> BuyLife::ReadReply(std::string_view reply, std::string_view wrongLength) {
    const std::vector<std::string> data = SplitReply(reply, ",");
    // Tested before the log line below, which reads data[1]; a lone "success" without a total ends
    // here.
    if (data.size() != 2) {
        fe::Log::Write(std::string(wrongLength) + std::string(reply));
        return std::nullopt;
    }
    fe::Log::Write("data = " + data[0] + "," + data[1]);
    if (data[0] != "success") {
        fe::Log::Write("ERROR data[0] not success result : " + std::string(reply));
        return std::nullopt;
    }
    const std::optional<std::int32_t> total = ParseReplyInt(data[1]);
    if (!total) {
        LogReplyNumberError("point", data[1]);
        return std::nullopt;
    }
    if (*total < 0) {
        fe::Log::Write("(ERROR) System.Exception e = point is below 0: \"" + data[1] + "\"");
        return std::nullopt;
    }
    // "success,70" gives 70. "success,0" gives a filled optional holding 0, so callers must test
    // for a value and not for a number above 0.
    return total;
}

}  // namespace game
