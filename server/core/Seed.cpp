// Reading the seed file (JSON) into the seed tables, with the checks that keep the replies well formed.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <set>
#include <utility>

#include "core/Schema.h"
#include "core/UpdateRecords.h"
#include "online/protocol/ServerDate.h"

namespace gameserver {
namespace {

using nlohmann::json;

// Fails the seed with a message; every reader below returns false once one is set.
struct SeedReader {
    Database&   db;
    // Empty while all is well; holds the first failure only.
    std::string error;

    // Returns false so that a reader can fail with "return Fail(...)". Later messages are dropped,
    // which keeps the one nearest the cause.
    bool Fail(std::string message) {
        if (error.empty()) error = "seed: " + std::move(message);
        return false;
    }

    // Reads a whole number within low..high, both included. A missing key arrives here as a JSON
    // null and fails like any other wrong type, as does 1.0, which JSON reads as a floating-point
    // number. The cast to int loses nothing as long as the callers keep their bounds within 32
    // bits.
    bool Int(const json& value, const std::string& what, std::int64_t low, std::int64_t high, int& out) {
        if (!value.is_number_integer()) return Fail(what + " is not an integer");
        const std::int64_t number = value.get<std::int64_t>();
        if (number < low || number > high)
            return Fail(what + " = " + std::to_string(number) + " is outside " + std::to_string(low) + ".." +
                        std::to_string(high));
        out = static_cast<int>(number);
        return true;
    }

    // A text that may stand as one field of a ","-separated reply.
    bool FlatText(const json& value, const std::string& what, std::string& out) {
        if (!value.is_string()) return Fail(what + " is not a text");
        out = value.get<std::string>();
        // Join separates reply fields with commas, so a comma inside a text would shift each field
        // after it. An empty text is refused too.
        if (out.empty() || out.find_first_of(",;") != std::string::npos)
            return Fail(what + " is empty or holds \",\" or \";\"");
        return true;
    }

    // Rows of integers with fixed bounds per column.
    bool Rows(const json& root, const char* name,
              const std::vector<std::pair<std::int64_t, std::int64_t>>& bounds,
              std::vector<std::vector<int>>&                            rows) {
        // The key is tested first because operator[] on a const json must not be used with a
        // missing key. The const reference keeps the resulting temporary alive to the end of the
        // function.
        const json& list = root.contains(name) ? root[name] : json();
        if (!list.is_array() || list.empty()) return Fail(std::string(name) + " is missing or empty");
        for (std::size_t r = 0; r < list.size(); ++r) {
            const json&       row = list[r];
            // Names the place for messages: a second column of 5 in the third item pack gives
            // "seed: item_packs[2][1] = 5 is outside 1..4".
            const std::string where = std::string(name) + "[" + std::to_string(r) + "]";
            // The number of bounds is also the required row length, so the callers may index each
            // column of the rows they get back without a further check.
            if (!row.is_array() || row.size() != bounds.size())
                return Fail(where + " needs " + std::to_string(bounds.size()) + " numbers");
            std::vector<int> values(bounds.size());
            for (std::size_t c = 0; c < bounds.size(); ++c)
                if (!Int(row[c], where + "[" + std::to_string(c) + "]", bounds[c].first, bounds[c].second,
                         values[c]))
                    return false;
            rows.push_back(std::move(values));
        }
        return true;
    }

    // Each reads one part of the seed and inserts its rows as it goes. Settings must run before
    // UpdateRecords, which needs the maxStage it reads.
    bool Settings(const json& root, int& maxStage);
    bool Skills(const json& root);
    bool Tables(const json& root);
    bool Sets(const json& root);
    bool UpdateRecords(const json& root, int maxStage);
};

// The upper bound for values without a tighter limit; it keeps them within the int that Int writes
// to.
constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();

bool SeedReader::Settings(const json& root, int& maxStage) {
    const json& settings = root.contains("settings") ? root["settings"] : json();
    if (!settings.is_object()) return Fail("settings are missing");
    const std::pair<const char*, std::pair<std::int64_t, std::int64_t>> numbers[] = {
        {"initial_coins", {0, kMax}}, {"max_stage", {1, 9999}},      {"daily_video_life_limit", {0, kMax}},
        {"ranking_rows", {1, 1000}},  {"first_buy_days", {0, 3650}}, {"backup_restore_minutes", {1, 1440}},
    };
    // Each listed setting is required: a missing one becomes a null and fails in Int. Keys outside
    // this list and store_version are ignored.
    for (const auto& [key, range] : numbers) {
        int value = 0;
        if (!Int(settings.contains(key) ? settings[key] : json(), std::string("settings.") + key, range.first,
                 range.second, value))
            return false;
        if (std::string_view(key) == "max_stage") maxStage = value;
        // Numbers are stored as text, in the same column as store_version.
        Statement(db, "INSERT INTO settings (key, value) VALUES (?, ?)")
            .BindAll(key, std::to_string(value))
            .Run();
    }
    std::string version;
    if (!FlatText(settings.contains("store_version") ? settings["store_version"] : json(),
                  "settings.store_version", version))
        return false;
    // Only the characters need checking here, since FlatText has already refused an empty text,
    // which find_first_not_of would let through.
    if (version.find_first_not_of("0123456789.") != std::string::npos)
        return Fail("settings.store_version is not a decimal number");
    Statement(db, "INSERT INTO settings (key, value) VALUES ('store_version', ?)").BindAll(version).Run();
    return true;
}

bool SeedReader::Skills(const json& root) {
    const json& list = root.contains("skills") ? root["skills"] : json();
    // Eight companions times four levels make 32. With the bounds 1..8 and 1..4 below and the
    // refusal of repeated pairs, a list of 32 entries must hold every combination exactly once, so
    // no gap needs a check of its own.
    if (!list.is_array() || list.size() != 32) return Fail("skills must hold 32 entries");
    std::set<std::pair<int, int>> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json&       entry = list[i];
        const std::string where = "skills[" + std::to_string(i) + "]";
        if (!entry.is_array() || entry.size() != 8) return Fail(where + " needs 8 values");
        int                v[7] = {};
        // Bounds of the first seven values, in the column order of the INSERT below; the eighth
        // value is the text. Inserting a column means shifting both arrays, the loop and the index
        // 7 together.
        const std::int64_t lows[7] = {1, 1, 0, 0, 1, 0, 0};
        const std::int64_t highs[7] = {8, 4, 20, 5, kMax, kMax, 16};
        for (int c = 0; c < 7; ++c)
            if (!Int(entry[static_cast<std::size_t>(c)], where + "[" + std::to_string(c) + "]", lows[c],
                     highs[c], v[c]))
                return false;
        std::string text;
        if (!FlatText(entry[7], where + " text", text)) return false;
        if (!seen.insert({v[0], v[1]}).second) return Fail(where + " repeats companion and level");
        Statement(db,
                  "INSERT INTO skills (friend_id, level, skill, colour, required, target, kind, text) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
            .BindAll(v[0], v[1], v[2], v[3], v[4], v[5], v[6], text)
            .Run();
    }
    return true;
}

bool SeedReader::Tables(const json& root) {
    std::vector<std::vector<int>> rewards, lives, packs, coins, rotation;
    // All four lists are checked before the first of them is inserted. The item of a pack must lie
    // in 1..4 because BuyItem uses item - 1 as the index into the account's four stocks.
    if (!Rows(root, "daily_rewards", {{0, 5}, {1, kMax}}, rewards) ||
        !Rows(root, "life_prices", {{1103, 1109}, {0, kMax}}, lives) ||
        !Rows(root, "item_packs", {{1, kMax}, {1, 4}, {1, kMax}, {0, kMax}}, packs) ||
        !Rows(root, "coin_packs", {{0, kMax}, {0, kMax}}, coins))
        return false;
    // The place in the list becomes the position, counted from 0, so reordering the rewards in the
    // seed changes which position gets which reward.
    for (std::size_t i = 0; i < rewards.size(); ++i)
        Statement(db, "INSERT INTO daily_rewards (position, item_id, amount) VALUES (?, ?, ?)")
            .BindAll(static_cast<int>(i), rewards[i][0], rewards[i][1])
            .Run();
    for (const auto& row : lives)
        Statement(db, "INSERT INTO life_prices (shop_no, price) VALUES (?, ?)").BindAll(row[0], row[1]).Run();
    for (const auto& row : packs)
        Statement(db, "INSERT INTO item_packs (shop_no, item, count, price) VALUES (?, ?, ?, ?)")
            .BindAll(row[0], row[1], row[2], row[3])
            .Run();
    for (const auto& row : coins)
        Statement(db, "INSERT INTO coin_packs (shop_no, coins) VALUES (?, ?)").BindAll(row[0], row[1]).Run();
    return true;
}

bool SeedReader::Sets(const json& root) {
    const json& list = root.contains("sets") ? root["sets"] : json();
    if (!list.is_array() || list.empty()) return Fail("sets are missing");
    std::set<int> weekly;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json&       set = list[i];
        const std::string where = "sets[" + std::to_string(i) + "]";
        if (!set.is_object()) return Fail(where + " is not an object");
        // Returns a copy, or a null for a missing key, which the readers then report under the
        // key's name.
        auto        field = [&set](const char* key) { return set.contains(key) ? set[key] : json(); };
        int         shopNo = 0, credit = 0, coinCount = 0, minutes = 0, items[4] = {};
        std::string kind, price;
        // The limit on support_minutes is the largest whose seconds fit 32 bits: 35791394 * 60 =
        // 2147483640, while one minute more passes 2147483647. Credit does this multiplication
        // when the set is bought.
        if (!Int(field("shop_no"), where + ".shop_no", 1, kMax, shopNo) ||
            !Int(field("credit"), where + ".credit", 0, kMax, credit) ||
            !Int(field("coins"), where + ".coins", 0, kMax, coinCount) ||
            !Int(field("support_minutes"), where + ".support_minutes", 0, 35791394, minutes) ||
            !FlatText(field("kind"), where + ".kind", kind) ||
            !FlatText(field("price"), where + ".price", price))
            return false;
        // The purchase code branches on these words: "first_buy" is credited once per account, and
        // a set of the other kind counts against the weekly limit.
        if (kind != "first_buy" && kind != "weekly")
            return Fail(where + ".kind is neither first_buy nor weekly");
        const json itemList = field("items");
        if (!itemList.is_array() || itemList.size() != 4) return Fail(where + ".items needs 4 numbers");
        for (std::size_t k = 0; k < 4; ++k)
            if (!Int(itemList[k], where + ".items", 0, kMax, items[k])) return false;
        // Remembered so that the rotation below can be checked against it; this is why the sets
        // are read first.
        if (kind == "weekly") weekly.insert(shopNo);
        Statement(db,
                  "INSERT INTO sets (shop_no, kind, credit, coins, item1, item2, item3, item4, "
                  "support_minutes, price) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .BindAll(shopNo, kind, credit, coinCount, items[0], items[1], items[2], items[3], minutes, price)
            .Run();
    }
    const json& rotation = root.contains("weekly_rotation") ? root["weekly_rotation"] : json();
    if (!rotation.is_array() || rotation.empty()) return Fail("weekly_rotation is missing or empty");
    // Positions run from 0 without gaps, as WeeklyOffer needs: it takes the week number modulo the
    // row count and looks up that position. With 3 entries, week 10 uses position 1. A set may be
    // listed more than once to come up more often.
    for (std::size_t i = 0; i < rotation.size(); ++i) {
        int shopNo = 0;
        if (!Int(rotation[i], "weekly_rotation[" + std::to_string(i) + "]", 1, kMax, shopNo)) return false;
        // Catches a number that has no set, and also the first_buy set, which must not turn up as
        // a weekly offer.
        if (!weekly.count(shopNo))
            return Fail("weekly_rotation names " + std::to_string(shopNo) + ", no weekly set");
        Statement(db, "INSERT INTO weekly_rotation (position, shop_no) VALUES (?, ?)")
            .BindAll(static_cast<int>(i), shopNo)
            .Run();
    }
    // Counts the rows just inserted. GetShopContent takes the first row of this kind without
    // choosing among several, and refuses the request when there is none.
    Statement firstBuy(db, "SELECT count(*) FROM sets WHERE kind = 'first_buy'");
    if (!firstBuy.Step() || firstBuy.Int(0) != 1) return Fail("sets need exactly one first_buy set");
    return true;
}

bool SeedReader::UpdateRecords(const json& root, int maxStage) {
    // The only optional part of the seed: a missing key counts as an empty list, while a key that
    // is present must hold a list.
    const json& list = root.contains("update_records") ? root["update_records"] : json::array();
    if (!list.is_array()) return Fail("update_records is not a list");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json&       record = list[i];
        const std::string where = "update_records[" + std::to_string(i) + "]";
        if (!record.is_object()) return Fail(where + " is not an object");
        auto field = [&record](const char* key) { return record.contains(key) ? record[key] : json(); };
        // Yields an empty text for a missing or non-text value instead of failing. A record
        // without a type thus ends in the last branch below, and other empty texts are passed on
        // to the insert functions, which report what they refuse through problem.
        auto text = [&field](const char* key) {
            const json value = field(key);
            return value.is_string() ? value.get<std::string>() : std::string();
        };
        std::string problem;
        int         no = 0;
        // Record numbers start just above kInstalledDataVersion, so a number up to and including
        // it is refused.
        if (!Int(field("no"), where + ".no", kInstalledDataVersion + 1, kMax, no)) return false;
        if (text("type") == "stage") {
            int stage = 0;
            if (!Int(field("stage"), where + ".stage", 1, maxStage, stage)) return false;
            if (!InsertStageRecord(db, {no, stage, text("text")}, maxStage, problem))
                return Fail(where + ": " + problem);
        } else if (text("type") == "mail") {
            // The three zeros are placeholders that the Int calls below fill in before the record
            // is inserted.
            MailRecord mail{no, text("title"), text("content"), 0, 0, 0, text("date")};
            if (!Int(field("item_no"), where + ".item_no", 0, 6, mail.item_no) ||
                !Int(field("quantity"), where + ".quantity", 0, kMax, mail.quantity) ||
                !Int(field("server_item_no"), where + ".server_item_no", 0, kMax, mail.server_item_no))
                return false;
            if (!InsertMailRecord(db, mail, problem)) return Fail(where + ": " + problem);
        } else {
            return Fail(where + ".type is neither stage nor mail");
        }
    }
    return true;
}

}  // namespace

// Opens no transaction and undoes nothing: a false return can come after rows were already
// inserted, so the caller has to discard them. On success error is left untouched.
bool ApplySeed(Database& db, std::string_view seedJson, std::string& error) {
    // The false turns exceptions off for the parse; broken JSON comes back as a discarded value.
    const json root = json::parse(seedJson, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "seed: not a JSON object";
        return false;
    }
    SeedReader reader{db, {}};
    int        maxStage = 0;
    try {
        // Stops at the first reader that fails, whose message is then in reader.error.
        const bool ok = reader.Settings(root, maxStage) && reader.Skills(root) && reader.Tables(root) &&
                        reader.Sets(root) && reader.UpdateRecords(root, maxStage);
        if (!ok) {
            error = reader.error;
            return false;
        }
    } catch (const json::exception& e) {
        error = std::string("seed: ") + e.what();
        return false;
    }
    // The readers do not check the result of their inserts, so a failed one, such as a row the
    // schema rejects, is noticed here at the latest.
    if (db.Failed()) {
        error = "seed: " + db.FirstError();
        return false;
    }
    return true;
}

}  // namespace gameserver
