// Purchases with coins (lives, board tools), the coin shop's special set, and store purchases credited.
#include <array>
#include <charconv>
#include <nlohmann/json.hpp>

#include "core/ScriptSupport.h"

namespace gameserver {
namespace {

constexpr std::int64_t kFirstBuyShopNo = 3571;
constexpr std::int64_t kWeeklyPurchases = 3;
constexpr std::size_t  kMaxReceiptBytes = 64 * 1024;
constexpr std::size_t  kMaxTransactionBytes = 256;

// The store's products and the shop item number the game sends when one of them is bought.
struct StoreProduct {
    std::string_view id;
    std::int64_t     credit;
};
constexpr std::array<StoreProduct, 9> kStoreProducts{{
    {"vorlane_point_100", 0},
    {"vorlane_set_beginner_01", 3571},
    {"vorlane_set_170", 2017},
    {"vorlane_set_510", 2011},
    {"vorlane_point_30", 1117},
    {"vorlane_point_150", 1123},
    {"vorlane_point_450", 1129},
    {"vorlane_point_1300", 1151},
    {"vorlane_point_1850", 1153},
}};

// What the server reads of a store receipt: JSON {"Store", "TransactionID", "Payload"}, whose Payload is
// JSON text with a "json" text that names the "productId".
struct Receipt {
    std::string  store;
    std::string  transaction;
    std::int64_t credit = -1;  // the shop item number its product is credited as
};

const nlohmann::json* TextField(const nlohmann::json& object, const char* name) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? &*it : nullptr;
}

nlohmann::json ParseJson(std::string_view text) {
    return nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
}

std::optional<Receipt> ReadReceipt(std::string_view text) {
    if (text.size() > kMaxReceiptBytes) return std::nullopt;
    const nlohmann::json  receipt = ParseJson(text);
    const nlohmann::json* store = TextField(receipt, "Store");
    const nlohmann::json* transaction = TextField(receipt, "TransactionID");
    const nlohmann::json* payload = TextField(receipt, "Payload");
    if (!store || !transaction || !payload) return std::nullopt;
    const std::string& id = transaction->get_ref<const std::string&>();
    if (id.empty() || id.size() > kMaxTransactionBytes) return std::nullopt;
    const nlohmann::json  payloadJson = ParseJson(payload->get_ref<const std::string&>());
    const nlohmann::json* data = TextField(payloadJson, "json");
    if (!data) return std::nullopt;
    const nlohmann::json  purchase = ParseJson(data->get_ref<const std::string&>());
    const nlohmann::json* product = TextField(purchase, "productId");
    if (!product) return std::nullopt;
    for (const StoreProduct& known : kStoreProducts)
        if (known.id == product->get_ref<const std::string&>())
            return Receipt{store->get<std::string>(), id, known.credit};
    return std::nullopt;
}

// The account a receipt was credited to, if it was.
std::optional<std::int64_t> ReceiptOwner(Database& db, const Receipt& receipt) {
    Statement row(db, "SELECT account_id FROM store_receipts WHERE store = ? AND transaction_id = ?");
    row.BindAll(std::string_view(receipt.store), std::string_view(receipt.transaction));
    if (!row.Step()) return std::nullopt;
    return row.Int(0);
}

struct Set {
    std::int64_t                shopNo = 0;
    std::string                 kind;
    std::int64_t                credit = 0;
    std::int64_t                coins = 0;
    std::array<std::int64_t, 4> items{};
    std::int64_t                supportMinutes = 0;
    std::string                 price;
};

std::optional<Set> LoadSet(Database& db, std::string_view where, std::int64_t value) {
    Statement row(db,
                  "SELECT shop_no, kind, credit, coins, item1, item2, item3, item4, support_minutes, price "
                  "FROM sets WHERE " +
                      std::string(where) + " = ?");
    row.BindAll(value);
    if (!row.Step()) return std::nullopt;
    return Set{
        row.Int(0), row.Text(1), row.Int(2), row.Int(3), {row.Int(4), row.Int(5), row.Int(6), row.Int(7)},
        row.Int(8), row.Text(9)};
}

// Weeks start on Monday 00:00 UTC; 1 January 1970 was a Thursday.
std::int64_t WeekOf(std::int64_t now) {
    const std::int64_t day = DayOf(now) + 3;
    return day >= 0 ? day / 7 : (day - 6) / 7;
}

std::optional<Set> WeeklyOffer(Database& db, std::int64_t now) {
    Statement          count(db, "SELECT count(*) FROM weekly_rotation");
    const std::int64_t n = count.Step() ? count.Int(0) : 0;
    if (n == 0) return std::nullopt;
    Statement row(db, "SELECT shop_no FROM weekly_rotation WHERE position = ?");
    row.BindAll(((WeekOf(now) % n) + n) % n);
    return row.Step() ? LoadSet(db, "shop_no", row.Int(0)) : std::nullopt;
}

std::string SetReply(const Set& set, std::string_view kind, std::int64_t ref, std::int64_t end) {
    return Join({Num(set.shopNo), Num(set.coins), Num(set.items[0]), Num(set.items[1]), Num(set.items[2]),
                 Num(set.items[3]), Num(set.supportMinutes), std::string(kind), DateText(ref), DateText(end),
                 set.price});
}

std::string BalancesReply(const Account& a, std::int64_t now) {
    return Join({Num(a.coins), Num(a.items[0]), Num(a.items[1]), Num(a.items[2]), Num(a.items[3]),
                 Num(a.SupportSeconds(now))});
}

void Credit(Account& a, const Set& set, std::int64_t now) {
    a.coins = ClampBalance(a.coins + set.coins);
    for (std::size_t i = 0; i < set.items.size(); ++i) a.items[i] = ClampBalance(a.items[i] + set.items[i]);
    a.SetSupportSeconds(now, a.SupportSeconds(now) + set.supportMinutes * 60);
}

// A set credited for a store purchase: the week's offer when it is the one the number stands for, else the
// set of that number itself.
std::optional<Set> CreditedSet(Database& db, std::int64_t shopNo, std::int64_t now) {
    const std::optional<Set> offer = WeeklyOffer(db, now);
    if (offer && shopNo != kFirstBuyShopNo && offer->credit == shopNo) return offer;
    return LoadSet(db, "shop_no", shopNo);
}

// A resent set purchase carries the same stocks and a support time that has only run down since.
bool SameSetPurchase(const LastGrant& last, std::string_view fingerprint, std::int64_t support,
                     std::int64_t now) {
    const std::size_t bar = last.fingerprint.find('|');
    if (bar == std::string::npos ||
        last.fingerprint.substr(0, bar) != fingerprint.substr(0, fingerprint.find('|')))
        return false;
    std::int64_t           before = 0;
    const std::string_view text = std::string_view(last.fingerprint).substr(bar + 1);
    std::from_chars(text.data(), text.data() + text.size(), before);
    return support <= before && support >= before - (now - last.at) - 60;
}

// The balances are still those a stored reply reported, in its fields from `first` on.
bool Still(std::string_view reply, std::size_t first, std::initializer_list<std::int64_t> balances) {
    std::size_t field = 0, start = 0;
    auto        expected = balances.begin();
    while (expected != balances.end() && start <= reply.size()) {
        const std::size_t comma = std::min(reply.find(',', start), reply.size());
        if (field >= first) {
            std::int64_t     value = -1;
            std::string_view text = reply.substr(start, comma - start);
            std::from_chars(text.data(), text.data() + text.size(), value);
            if (value != *expected++) return false;
        }
        ++field;
        start = comma + 1;
    }
    return expected == balances.end();
}

}  // namespace

ScriptReply BuyLife(ScriptContext& c, const Form& f, Account& a) {
    const std::optional<std::int32_t> shopNo = f.Int("shop_no"), point = f.Int("point");
    if (!shopNo || !point) return Refuse(Refusal::Number);
    if (!DigestMatches(c, protocol::DigestScript::BuyLife, {*point}, f.Text("value_key")))
        return Refuse(Refusal::Digest);
    Statement price(c.db, "SELECT price FROM life_prices WHERE shop_no = ?");
    price.BindAll(*shopNo);
    if (!price.Step()) return Refuse(Refusal::Refused);

    const std::string fingerprint = Num(*shopNo) + ":" + Num(*point);
    if (const std::optional<LastGrant> last = LoadLastGrant(c.db, a, protocol::Script::BuyLife);
        last && last->fingerprint == fingerprint && Still(last->reply, 1, {a.coins}))
        return Reply(last->reply);
    if (a.coins < price.Int(0)) return Refuse(Refusal::Coins);
    a.coins -= price.Int(0);
    SaveAccount(c.db, a);
    const std::string reply = Join({"success", Num(a.coins)});
    RecordGrant(c.db, a, protocol::Script::BuyLife, fingerprint, reply, c.now);
    return Reply(reply);
}

ScriptReply BuyItem(ScriptContext& c, const Form& f, Account& a) {
    const std::optional<std::int32_t> shopNo = f.Int("shop_item_no"), sum = f.Int("sum"),
                                      money = f.Int("money");
    if (!shopNo || !sum || !money || *sum < 0) return Refuse(Refusal::Number);
    if (!DigestMatches(c, protocol::DigestScript::BuyItem, {*shopNo, *sum}, f.Text("value_key")))
        return Refuse(Refusal::Digest);
    Statement pack(c.db, "SELECT item, count, price FROM item_packs WHERE shop_no = ?");
    pack.BindAll(*shopNo);
    if (!pack.Step()) return Refuse(Refusal::Refused);
    const std::int64_t item = pack.Int(0), count = pack.Int(1), cost = pack.Int(2);

    const std::string fingerprint = Num(*shopNo) + ":" + Num(*sum) + ":" + Num(*money);
    if (const std::optional<LastGrant> last = LoadLastGrant(c.db, a, protocol::Script::BuyItem);
        last && last->fingerprint == fingerprint &&
        Still(last->reply, 2, {a.items[static_cast<std::size_t>(item - 1)], a.coins}))
        return Reply(last->reply);
    if (a.coins < cost) return Refuse(Refusal::Coins);
    std::int64_t& stock = a.items[static_cast<std::size_t>(item - 1)];
    stock = ClampBalance(std::min<std::int64_t>(stock, *sum) + count);
    a.coins -= cost;
    SaveAccount(c.db, a);
    const std::string reply = Join({"success", Num(item), Num(stock), Num(a.coins)});
    RecordGrant(c.db, a, protocol::Script::BuyItem, fingerprint, reply, c.now);
    return Reply(reply);
}

ScriptReply GetShopContent(ScriptContext& c, const Form& f, Account& a) {
    const std::optional<std::int32_t> method = f.Int("sell_method");
    if (!method || (*method != 1 && *method != 2)) return Refuse(Refusal::Number);
    if (*method == 2 && !a.firstBuyDone) {
        // The first-buy set runs for a number of days from registration; once over, its end date lies
        // before the reference date and the game asks again for the weekly set.
        Statement                row(c.db, "SELECT shop_no FROM sets WHERE kind = 'first_buy'");
        const std::optional<Set> set = row.Step() ? LoadSet(c.db, "shop_no", row.Int(0)) : std::nullopt;
        if (!set) return Refuse(Refusal::Refused);
        const std::int64_t end = a.registeredAt + Setting(c.db, "first_buy_days") * kSecondsPerDay;
        return Reply(SetReply(*set, "first_buy", c.now, end));
    }
    const std::optional<Set> offer = WeeklyOffer(c.db, c.now);
    if (!offer) return Refuse(Refusal::Refused);
    const std::int64_t nextWeek = ((WeekOf(c.now) + 1) * 7 - 3) * kSecondsPerDay;
    return Reply(SetReply(*offer, "weekly", c.now, nextWeek));
}

ScriptReply BuyContent(ScriptContext& c, const Form& f, Account& a) {
    const std::optional<std::int32_t> shopNo = f.Int("shop_item_no"), support = f.Int("support_buff");
    std::array<std::int32_t, 4>       local{};
    for (std::size_t i = 0; i < local.size(); ++i) {
        const std::optional<std::int32_t> stock = f.Int("local_item" + std::to_string(i + 1));
        if (!stock || *stock < 0) return Refuse(Refusal::Number);
        local[i] = *stock;
    }
    if (!shopNo || !support || *support < 0) return Refuse(Refusal::Number);
    // A store purchase carries its receipt, credited once: a receipt seen before gets the balances as they
    // are, and a receipt of another product or another account is refused.
    std::optional<Receipt> receipt;
    if (const std::string_view text = f.Text("receipt"); !text.empty()) {
        receipt = ReadReceipt(text);
        if (!receipt || receipt->credit != *shopNo) return Refuse(Refusal::Refused);
    }
    const std::optional<std::int64_t> owner = receipt ? ReceiptOwner(c.db, *receipt) : std::nullopt;
    if (owner && *owner != a.id) return Refuse(Refusal::Refused);
    const bool credit = !owner;

    Statement pack(c.db, "SELECT coins FROM coin_packs WHERE shop_no = ?");
    pack.BindAll(*shopNo);
    const bool               isPack = pack.Step();
    const std::int64_t       packCoins = isPack ? pack.Int(0) : 0;
    const std::optional<Set> set = isPack ? std::nullopt : CreditedSet(c.db, *shopNo, c.now);
    if (!isPack && !set) return Refuse(Refusal::Refused);

    // A set changes the stocks or the support time the game sends, so a request that still carries the
    // old ones is the game sending again after a lost answer. A coin pack changes neither: two purchases of
    // one pack look the same, and each is credited.
    const std::string fingerprint = Num(*shopNo) + ":" + Num(local[0]) + ":" + Num(local[1]) + ":" +
                                    Num(local[2]) + ":" + Num(local[3]) + "|" + Num(*support);
    if (set && !receipt) {
        const std::optional<LastGrant> last = LoadLastGrant(c.db, a, protocol::Script::BuyContent);
        if (last && Still(last->reply, 0, {a.coins, a.items[0], a.items[1], a.items[2], a.items[3]}) &&
            SameSetPurchase(*last, fingerprint, *support, c.now))
            return Reply(last->reply);
    }

    // A receipt seen before is a resend whose stocks predate its credit: the balances stay as they are.
    if (!credit) return Reply(BalancesReply(a, c.now));
    for (std::size_t i = 0; i < local.size(); ++i) a.items[i] = std::min<std::int64_t>(a.items[i], local[i]);
    a.SetSupportSeconds(c.now, std::min<std::int64_t>(a.SupportSeconds(c.now), *support));
    if (isPack) {
        a.coins = ClampBalance(a.coins + packCoins);
    } else if (set->kind == "first_buy") {
        // Once per account; a later report is told the balances.
        if (!a.firstBuyDone) Credit(a, *set, c.now);
        a.firstBuyDone = true;
    } else {
        if (a.weeklyShopNo != set->shopNo) {
            a.weeklyShopNo = set->shopNo;
            a.weeklyBought = 0;
        }
        if (a.weeklyBought < kWeeklyPurchases) {
            Credit(a, *set, c.now);
            ++a.weeklyBought;
        }
    }
    if (receipt)
        Statement(
            c.db,
            "INSERT INTO store_receipts (store, transaction_id, account_id, shop_no, at) VALUES (?, ?, ?, "
            "?, ?)")
            .BindAll(std::string_view(receipt->store), std::string_view(receipt->transaction), a.id,
                     std::int64_t{*shopNo}, c.now)
            .Run();
    SaveAccount(c.db, a);
    const std::string reply = BalancesReply(a, c.now);
    if (set && !receipt) RecordGrant(c.db, a, protocol::Script::BuyContent, fingerprint, reply, c.now);
    return Reply(reply);
}

}  // namespace gameserver
