// BuyContent: the form of buy_content.php and the reading of its reply.
#include "online/shop/BuyContent.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/WebForm.h"
#include "foundation/Common.h"
#include "foundation/storage/DataStorageManager.h"
#include "online/ServerReply.h"

namespace game {
namespace {

// Sends a shop item number with the player's current stocks to buy_content.php and turns the
// comma-separated reply into new balances. Post builds the form, ReadReply checks and parses the
// text, and Apply writes the totals to the store. They run in that order, so a reply that
// ReadReply refuses leaves the stored values as they were.
constexpr std::size_t kReplyFields = 6;

}  // namespace

std::shared_ptr<ServerRequest> BuyContent::Post(DataStorageManager& store, int shopItemNo,
                                                std::string_view receipt, RequestGuard guard) {
    fe::WebForm form;
    form.AddField("id", store.GetUserID());
    form.AddField("uuid", store.GetUserUUID());
    form.AddField("shop_item_no", shopItemNo);
    for (int item = 1; item <= 4; ++item)
        form.AddField("local_item" + std::to_string(item), store.GetItemQuantity(item));
    form.AddField("support_buff", store.GetSupportChanceVIPTime());
    if (!receipt.empty()) form.AddField("receipt", receipt);
    return ServerRequest::Guarded(Common::URL_BUY_CONTENT, form, std::move(guard));
}

std::optional<ContentBalances> BuyContent::ReadReply(std::string_view reply) {
    const std::vector<std::string> data = SplitReply(reply, ",");
    if (data.size() != kReplyFields) {
        fe::Log::Write("(ERROR) server result = " + std::string(reply));
        return std::nullopt;
    }
    std::array<std::int32_t, kReplyFields> values{};
    for (std::size_t i = 0; i < kReplyFields; ++i) {
        const std::optional<std::int32_t> value = ParseReplyInt(data[i]);
        // Zero passes, while -1 is refused just like text that is no number; the log names the
        // field by its index from 0.
        if (!value || *value < 0) {
            LogReplyNumberError("buy_content field " + std::to_string(i), data[i]);
            return std::nullopt;
        }
        values[i] = *value;
    }
    // The reply order is coins, items 1 to 4, support seconds: 120,1,0,2,3,0 gives 120 coins, the
    // stocks 1, 0, 2, 3 and no support time.
    return ContentBalances{values[0], {values[1], values[2], values[3], values[4]}, values[5]};
}

void BuyContent::Apply(DataStorageManager& store, const ContentBalances& balances) {
    store.SetPoint(balances.coins);
    for (int item = 1; item <= 4; ++item)
        store.SetItemQuantity(item, balances.items[static_cast<std::size_t>(item - 1)]);
    store.SetSupportChanceVIPTime(balances.supportSeconds);
}

}  // namespace game
