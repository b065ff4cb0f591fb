// Requests the server refuses: another player's uuid, a wrong digest, numbers that do not parse, fields out
// of order, names and passwords outside the rules. A refusal is one word and changes nothing.
#include <gtest/gtest.h>

#include <map>

#include "ServerFixture.h"

namespace gameserver::test {
namespace {

using protocol::DigestScript;
using protocol::Script;
using Fields = std::vector<std::pair<std::string, std::string>>;

// Adds the fields in the order of the vector. A map would sort them and lose the order that the
// server checks.
fe::WebForm ToForm(const Fields& fields) {
    fe::WebForm form;
    for (const auto& [name, value] : fields) form.AddField(name, value);
    return form;
}

// Each test takes an accepted request from Valid, breaks one thing in it and expects one
// particular error word, so the answer can be traced to that change. The second player exists to
// lend a real uuid that belongs to somebody else. Tests that must prove nothing was granted
// compare Balances before and after.
class RefusalsTest : public ServerTest {
  protected:
    // The base SetUp has to run first, as registering needs a running server.
    void SetUp() override {
        ServerTest::SetUp();
        player = Register();
        other = Register();
    }

    // A request of the script that the server accepts, for this test's player.
    Fields Valid(Script script) const {
        // The tests reach into these lists by position: index 1 for the uuid, index 2 for a shop
        // number, index 4 for the mail quantity, index 5 for the key of BuyItem. Moving a field
        // here changes what those tests break, besides making the server refuse the form.
        const std::string id = std::to_string(player.id), uuid = player.uuid;
        switch (script) {
            case Script::Register:
                return {{"uuid", "00ff00ff00ff00ff00ff00ff00ff00ff_wxyz"},
                        {"uuid_random", "abcdEFGH"},
                        {"ownerName", "Registering"},
                        {"os", "Linux"},
                        {"appver", "29"}};
            case Script::UpdateVersion:
                return {{"id", id}, {"appver", "29"}};
            case Script::Login:
                return {{"id", id}, {"uuid", uuid}, {"appver", "29"}};
            // The key covers sum1 to sum4; sum5 travels outside it.
            case Script::SetAllItem:
                return {{"id", id},    {"uuid", uuid},
                        {"sum1", "0"}, {"sum2", "0"},
                        {"sum3", "0"}, {"sum4", "0"},
                        {"sum5", "0"}, {"value_key", ValueKey(DigestScript::SetAllItem, {0, 0, 0, 0})}};
            case Script::BackupUpload:
                return {{"id", id}, {"uuid", uuid}, {"pw", "secret-pass1"}};
            case Script::BackupDownload:
                return {{"id", id}, {"pw", "secret-pass1"}};
            // This uuid is a new one that carries the account's id inside it, not the uuid the
            // account has now. The request relies on the password upload and download that come
            // earlier in kAnswered.
            case Script::BackupDownload2:
                return {{"id", id}, {"uuid", "1111222233334444aaaabbbbccccdddd_wxyz_" + id + "_abcdEFGH"}};
            // The key takes the score before the stage, the reverse of the order of the form
            // fields.
            case Script::ScoreUpload:
                return {{"id", id},
                        {"uuid", uuid},
                        {"uno", id},
                        {"stage_no", "3"},
                        {"score", "1200"},
                        {"starcount", "2"},
                        {"appver", "29"},
                        {"success", "1"},
                        {"dougu_times", "0"},
                        {"choosing_friend_id", "1"},
                        {"value_key", ValueKey(DigestScript::ScoreUpload, {1200, 3})}};
            case Script::ScoreRankingAll:
                return {{"id", id}, {"uuid", uuid}, {"stage_no", "3"}};
            case Script::UsersDateUpload:
                return {{"id", id}, {"uuid", uuid}};
            case Script::GetDateVerification:
                return {{"id", id}, {"uuid", uuid}, {"os", "2"}};
            // Just the coin count goes into the key, so the shop number can change without a new
            // key.
            case Script::BuyLife:
                return {{"id", id},
                        {"uuid", uuid},
                        {"shop_no", "1109"},
                        {"point", "100"},
                        {"value_key", ValueKey(DigestScript::BuyLife, {100})}};
            case Script::GetDailyBonus:
            case Script::GetDailyBonusAd:
                return {{"id", id}, {"uuid", uuid}};
            // Here value_key stands in the middle of the form, with the coin count and five item
            // counts after it.
            case Script::MailItemVerification:
                return {{"id", id},
                        {"uuid", uuid},
                        {"mail_server_no", "1001"},
                        {"mail_item_no", "3"},
                        {"mail_item_quantity", "3"},
                        {"value_key", ValueKey(DigestScript::MailItem, {1001, 3})},
                        {"point", "100"},
                        {"item_01", "0"},
                        {"item_02", "0"},
                        {"item_03", "0"},
                        {"item_04", "0"},
                        {"item_05", "0"}};
            case Script::RegisterOwnerName:
                return {{"id", id}, {"uuid", uuid}, {"ownername", "ぶた"}};
            case Script::BuyItem:
                return {{"id", id},
                        {"uuid", uuid},
                        {"shop_item_no", "1009"},
                        {"sum", "0"},
                        {"money", "100"},
                        {"value_key", ValueKey(DigestScript::BuyItem, {1009, 0})}};
            case Script::GetShopContent:
                return {{"id", id}, {"uuid", uuid}, {"sell_method", "2"}};
            // Unlike the purchases paid with coins, this request has no value_key.
            case Script::BuyContent:
                return {{"id", id},           {"uuid", uuid},       {"shop_item_no", "1117"},
                        {"local_item1", "0"}, {"local_item2", "0"}, {"local_item3", "0"},
                        {"local_item4", "0"}, {"support_buff", "0"}};
            // Reached by the scripts of kAnswered that take no fields; their valid request is an
            // empty form.
            default:
                return {};
        }
    }

    // Uses the login reply as a snapshot: it holds the coins, the stocks, the newest update
    // version and whether today's bonus is claimed. Two equal replies mean that none of these
    // changed in between.
    std::string Balances() {
        fe::WebForm login = Keys(player);
        login.AddField("appver", 29);
        return Reply(Script::Login, login);
    }

    Player player, other;
};

// A loose filter for picking the numeric fields out of Valid, not a parser: a lone "-" would pass.
// Uuids and names contain other characters and are left out.
bool IsNumber(const std::string& text) {
    return !text.empty() && text.find_first_not_of("-0123456789") == std::string::npos;
}

// Every script but set_point (which nobody sends), in an order in which each valid request is accepted:
// the backup's move to a new device comes last, as it gives the account a new uuid.
const Script kAnswered[] = {
    Script::Register,        Script::UpdateVersion,          Script::Login,
    Script::SetAllItem,      Script::GetFriendsVerification, Script::GetPlayerSettingVerification,
    Script::BackupUpload,    Script::BackupDownload,         Script::ScoreUpload,
    Script::ScoreRankingAll, Script::UsersDateUpload,        Script::GetDateVerification,
    Script::BuyLife,         Script::GetDailyContent,        Script::GetDailyBonus,
    Script::GetDailyBonusAd, Script::MailItemVerification,   Script::RegisterOwnerName,
    Script::BuyItem,         Script::GetShopContent,         Script::BuyContent,
    Script::BackupDownload2,
};

// The ground for the other tests here: if a request from Valid were itself refused, a refusal
// after breaking it would prove little. The requests share one database and run in sequence, so a
// script may need what an earlier one left behind, as BackupDownload needs the password set by
// BackupUpload.
TEST_F(RefusalsTest, EveryValidRequestIsAnswered) {
    for (const Script script : kAnswered) {
        SCOPED_TRACE(protocol::ScriptFile(script));
        const Exchange answer = Post(script, ToForm(Valid(script)));
        EXPECT_EQ(answer.status, 200);
        EXPECT_NE(answer.body.substr(0, 6), "error_") << answer.body;
        EXPECT_FALSE(answer.body.empty());
        EXPECT_NE(answer.body.back(), '\n');
    }
}

TEST_F(RefusalsTest, AnotherPlayersUuidIsRefusedEverywhere) {
    const std::string before = Balances();
    for (const Script script : kAnswered) {
        Fields fields = Valid(script);
        // Skips requests without the account's uuid in second place: empty forms, Register, whose
        // second field is uuid_random, and UpdateVersion and BackupDownload, which identify the
        // account otherwise. BackupDownload2 has a uuid there, but a new one that is meant to
        // differ from the stored one.
        if (fields.size() < 2 || fields[1].first != "uuid" || script == Script::BackupDownload2) continue;
        SCOPED_TRACE(protocol::ScriptFile(script));
        fields[1].second = other.uuid;
        EXPECT_EQ(Reply(script, ToForm(fields)), "error_auth");
        // A text that is no player's uuid gets the same word as a real uuid of someone else, so
        // the reply does not tell the two apart.
        fields[1].second = "UserUUID No Key Error";
        EXPECT_EQ(Reply(script, ToForm(fields)), "error_auth");
    }
    EXPECT_EQ(Balances(), before);
    // Makes sure the comparison above can notice a claimed bonus: had the snapshot already ended
    // in "has", a bonus granted to a refused request would not show.
    EXPECT_EQ(Split(before, ",").back(), "hasNOT");
}

TEST_F(RefusalsTest, FieldsMissingExtraOrOutOfOrderAreRefused) {
    for (const Script script : kAnswered) {
        SCOPED_TRACE(protocol::ScriptFile(script));
        Fields fields = Valid(script);
        Fields extra = fields;
        // Runs for the empty forms too, so scripts that take no fields must also refuse one they
        // do not know.
        extra.emplace_back("debug", "1");
        EXPECT_EQ(Reply(script, ToForm(extra)), "error_form");
        // An empty form has no last field to drop and no pair to swap.
        if (fields.size() < 2) continue;
        Fields missing(fields.begin(), fields.end() - 1);
        EXPECT_EQ(Reply(script, ToForm(missing)), "error_form");
        // The shortened copy was made before this swap, so each form sent has one defect. All
        // values are still valid here; the order alone causes the refusal.
        std::swap(fields[0], fields[1]);
        EXPECT_EQ(Reply(script, ToForm(fields)), "error_form");
    }
}

TEST_F(RefusalsTest, NumbersThatDoNotParseAreRefused) {
    const std::string before = Balances();
    // The accepted form is plain decimal without blanks, plus sign, leading zeros or negative
    // zero, even where common parsers would take them. 2147483648 is one more than a signed 32-bit
    // integer holds.
    const char* const bad[] = {"", "1.5", " 1", "1 ", "+1", "01", "-0", "0x10", "2147483648", "一"};
    for (const Script script : kAnswered) {
        const Fields fields = Valid(script);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (!IsNumber(fields[i].second) || fields[i].first == "pw") continue;
            for (const char* value : bad) {
                SCOPED_TRACE(std::string(protocol::ScriptFile(script)) + " " + fields[i].first + "=\"" +
                             value + "\"");
                Fields broken = fields;
                broken[i].second = value;
                // Numbers are read before they are used: a broken id gives error_number and not
                // error_auth, and a broken score gives it although the key no longer matches
                // either.
                EXPECT_EQ(Reply(script, ToForm(broken)), "error_number");
            }
        }
    }
    EXPECT_EQ(Balances(), before);
}

// These values parse but lie outside what the field allows, and they get the same word as text
// that is no number. The range comes before the digest: score -1 is sent with the key made for
// 1200 and still answers error_number. For stage_no both ends are tried, 0 and 161.
TEST_F(RefusalsTest, NumbersOutOfRangeAreRefused) {
    const struct {
        Script      script;
        const char* field;
        const char* value;
    } cases[] = {
        {Script::ScoreUpload, "starcount", "4"},
        {Script::ScoreUpload, "success", "2"},
        {Script::ScoreUpload, "score", "-1"},
        {Script::ScoreRankingAll, "stage_no", "0"},
        {Script::ScoreRankingAll, "stage_no", "161"},
        {Script::GetShopContent, "sell_method", "3"},
        {Script::SetAllItem, "sum5", "-2"},
        {Script::BuyContent, "support_buff", "-1"},
        {Script::MailItemVerification, "item_03", "-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(protocol::ScriptFile(c.script)) + " " + c.field + "=" + c.value);
        Fields fields = Valid(c.script);
        for (auto& [name, value] : fields)
            if (name == c.field) value = c.value;
        EXPECT_EQ(Reply(c.script, ToForm(fields)), "error_number");
    }
}

// The fields stay valid and just the key is replaced, mostly by the key of a neighbouring value:
// ScoreUpload sends 1200 with the key for 1201. One BuyItem case carries a key computed for
// BuyLife, so a key made for one script must not serve another.
TEST_F(RefusalsTest, WrongDigestIsRefusedAndGrantsNothing) {
    const std::string before = Balances();
    const struct {
        Script      script;
        std::string wrong;  // the digest of other values, or not a digest at all
    } cases[] = {
        {Script::SetAllItem, ValueKey(DigestScript::SetAllItem, {0, 0, 0, 1})},
        {Script::ScoreUpload, ValueKey(DigestScript::ScoreUpload, {1201, 3})},
        {Script::BuyLife, ValueKey(DigestScript::BuyLife, {101})},
        {Script::MailItemVerification, ValueKey(DigestScript::MailItem, {1001, 4})},
        {Script::BuyItem, ValueKey(DigestScript::BuyItem, {1009, 1})},
        {Script::BuyItem, ValueKey(DigestScript::BuyLife, {100})},
        {Script::BuyItem, std::string(64, '0')},
        {Script::BuyItem, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(protocol::ScriptFile(c.script));
        Fields fields = Valid(c.script);
        for (auto& [name, value] : fields)
            if (name == "value_key") value = c.wrong;
        EXPECT_EQ(Reply(c.script, ToForm(fields)), "error_digest");
    }
    EXPECT_EQ(Balances(), before);
    // The login reply says nothing about scores, so the ranking of stage 3 is asked separately. A
    // bare "::" means that no score was stored there.
    fe::WebForm ranking = Keys(player);
    ranking.AddField("stage_no", 3);
    EXPECT_EQ(Reply(Script::ScoreRankingAll, ranking), "::");
}

TEST_F(RefusalsTest, UnknownShopNumbersAndGiftsAreRefused) {
    Fields item = Valid(Script::BuyItem);
    item[2].second = "1010";
    // The key covers the shop number, so it has to be computed again for 1010; with the old one
    // the request would stop at error_digest before the shop was consulted.
    item[5].second = ValueKey(DigestScript::BuyItem, {1010, 0});
    EXPECT_EQ(Reply(Script::BuyItem, ToForm(item)), "error_refused");
    Fields life = Valid(Script::BuyLife);
    // The key covers just the coins and stays right, which leaves the unknown shop number as the
    // cause.
    life[2].second = "1104";
    EXPECT_EQ(Reply(Script::BuyLife, ToForm(life)), "error_refused");
    Fields content = Valid(Script::BuyContent);
    content[2].second = "9999";
    EXPECT_EQ(Reply(Script::BuyContent, ToForm(content)), "error_refused");
    Fields mail = Valid(Script::MailItemVerification);
    // The key is left as it was, and the answer is error_refused, not error_digest.
    mail[4].second = "30";  // the welcome gift is three, not thirty
    EXPECT_EQ(Reply(Script::MailItemVerification, ToForm(mail)), "error_refused");
}

// The length limit fits eight UTF-16 units: four of these emoji take two units each and pass, five
// make ten and fail, while six kana are six units. Other cases are blanks, the ideographic space
// among them, punctuation, and broken UTF-8 such as a three-byte character cut after two bytes. A
// ranking reply puts the name after a comma and before "::", so separators in a name would upset
// its fields.
TEST_F(RefusalsTest, OwnerNamesOutsideTheRulesAreRefused) {
    const struct {
        std::string name;
        bool        accepted;
    } cases[] = {
        {"12345678", true},   {"ぶたのはなこ", true}, {"😀😀😀😀", true},
        {"123456789", false}, {"😀😀😀😀😀", false},       {"", false},
        {"   ", false},       {"a b", false},         {"ab%", false},
        {"ab％", false},      {"a,b", false},         {"a;b", false},
        {"a:b", false},       {"a、b", false},        {"a\nb", false},
        {"\xff\xfe", false},  {"ab\xe3\x81", false},  {"a\u3000b", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fe::WebForm form = Keys(player);
        form.AddField("ownername", c.name);
        EXPECT_EQ(Reply(Script::RegisterOwnerName, form), c.accepted ? "SUCCESS" : "error_name");
    }
}

// Eight characters pass, seven and seventeen do not. The two cases with a space or a tab are nine
// and eight characters long, so it is the blank and not the length that gets them refused.
TEST_F(RefusalsTest, BackupPasswordsOutsideTheRulesAreRefused) {
    const struct {
        std::string password;
        bool        accepted;
    } cases[] = {
        {"1234567", false}, {"12345678901234567", false}, {"abc def12", false}, {"abcdefg\t", false},
        {"", false},        {"12345678", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        fe::WebForm form = Keys(player);
        form.AddField("pw", c.password);
        EXPECT_EQ(Reply(Script::BackupUpload, form), c.accepted ? "success,1" : "error_password");
    }
}

}  // namespace
}  // namespace gameserver::test
