// The daily bonus (content and claims) and gift-mail claims.
#include "core/ScriptSupport.h"

namespace gameserver {
namespace {

constexpr int kCoinsReward = 0;  // daily reward id of coins; 1 to 5 are the items
constexpr int kCoinsGift = 6;    // mail gift kind of coins; 1 to 5 are the items

struct Reward {
    std::int64_t id = 0;
    std::int64_t amount = 0;
};

// The reward of a day: the seed's list, repeated from day 0 (1 January 1970).
Reward RewardOfDay(Database& db, std::int64_t day) {
    Statement          count(db, "SELECT count(*) FROM daily_rewards");
    const std::int64_t n = count.Step() ? count.Int(0) : 0;
    if (n == 0) return {};
    Statement row(db, "SELECT item_id, amount FROM daily_rewards WHERE position = ?");
    row.BindAll(((day % n) + n) % n);
    return row.Step() ? Reward{row.Int(0), row.Int(1)} : Reward{};
}

// Coins for kind 0, else the stock of item kind (1 to 5).
std::int64_t& Balance(Account& a, std::int64_t kind) {
    return kind == kCoinsReward ? a.coins : a.items[static_cast<std::size_t>(kind - 1)];
}

ScriptReply ClaimDaily(ScriptContext& c, Account& a, std::int64_t factor) {
    const Reward reward = RewardOfDay(c.db, DayOf(c.now));
    if (reward.id < 0 || reward.id > 5) return Refuse(Refusal::Refused);
    std::int64_t& balance = Balance(a, reward.id);
    // One claim a day: a second one (the game sending again, or the other variant) is told the total.
    if (a.dailyTakenDay != DayOf(c.now)) {
        balance = ClampBalance(balance + reward.amount * factor);
        a.dailyTakenDay = DayOf(c.now);
        SaveAccount(c.db, a);
    }
    return Reply(Join({"success", Num(reward.id), Num(balance)}));
}

}  // namespace

ScriptReply GetDailyContent(ScriptContext& c, const Form&) {
    std::string reply;
    for (std::int64_t d = 0; d < 4; ++d) {
        const Reward reward = RewardOfDay(c.db, DayOf(c.now) + d);
        if (!reply.empty()) reply += ',';
        reply += Join({Num(reward.id), Num(reward.amount)});
    }
    return Reply(reply);
}

ScriptReply GetDailyBonus(ScriptContext& c, const Form&, Account& a) {
    return ClaimDaily(c, a, 1);
}

ScriptReply GetDailyBonusAd(ScriptContext& c, const Form&, Account& a) {
    // After a rewarded video the game has shown twice the amount.
    return ClaimDaily(c, a, 2);
}

ScriptReply MailItemVerification(ScriptContext& c, const Form& f, Account& a) {
    const std::optional<std::int32_t> serverNo = f.Int("mail_server_no"), itemNo = f.Int("mail_item_no");
    const std::optional<std::int32_t> quantity = f.Int("mail_item_quantity"), point = f.Int("point");
    std::array<std::int32_t, 5>       stocks{};
    for (std::size_t i = 0; i < stocks.size(); ++i) {
        const std::optional<std::int32_t> stock = f.Int("item_0" + std::to_string(i + 1));
        if (!stock || *stock < 0) return Refuse(Refusal::Number);
        stocks[i] = *stock;
    }
    if (!serverNo || !itemNo || !quantity || !point) return Refuse(Refusal::Number);
    if (!DigestMatches(c, protocol::DigestScript::MailItem, {*serverNo, *itemNo}, f.Text("value_key")))
        return Refuse(Refusal::Digest);
    // A plain message carries no gift; the game sends its button press all the same.
    if (*itemNo == 0) return Reply(Join({"success", "0", "0"}));

    Statement mail(
        c.db,
        "SELECT count(*) FROM update_records WHERE type = 2 AND server_item_no = ? AND item_no = ? "
        "AND quantity = ?");
    mail.BindAll(*serverNo, *itemNo, *quantity);
    if (!mail.Step() || mail.Int(0) == 0 || *itemNo < 1 || *itemNo > kCoinsGift)
        return Refuse(Refusal::Refused);

    std::int64_t&     balance = Balance(a, *itemNo == kCoinsGift ? kCoinsReward : *itemNo);
    const std::string again = Join({"success", Num(*itemNo), Num(balance)});
    // The claim is recorded before anything else is touched: a gift already taken (the game sending again
    // after a lost answer, or a second device) is told the current total and changes nothing at all, not
    // even the stocks the request reports.
    Statement claimed(c.db, "INSERT OR IGNORE INTO mail_claims (account_id, server_item_no) VALUES (?, ?)");
    claimed.BindAll(a.id, *serverNo).Run();
    if (c.db.Changes() != 1) return Reply(again);

    for (std::size_t i = 0; i < stocks.size(); ++i)
        a.items[i] = std::min<std::int64_t>(a.items[i], stocks[i]);
    balance = ClampBalance(balance + *quantity);
    SaveAccount(c.db, a);
    return Reply(Join({"success", Num(*itemNo), Num(balance)}));
}

}  // namespace gameserver
