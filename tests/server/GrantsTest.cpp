// Grants are applied once: a request the game sends again after losing the answer gets the same answer,
// while a new purchase with new values is charged and credited again.
#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

#include "ServerFixture.h"

namespace gameserver::test {
namespace {

using protocol::DigestScript;
using protocol::Script;

class GrantsTest : public ServerTest {
  protected:
    void SetUp() override {
        ServerTest::SetUp();
        player = Register();
    }

    fe::WebForm BuyItem(int shopNo, int sum, int money) const {
        fe::WebForm form = Keys(player);
        form.AddField("shop_item_no", shopNo);
        form.AddField("sum", sum);
        form.AddField("money", money);
        form.AddField("value_key", ValueKey(DigestScript::BuyItem, {shopNo, sum}));
        return form;
    }
    fe::WebForm BuyLife(int shopNo, int point) const {
        fe::WebForm form = Keys(player);
        form.AddField("shop_no", shopNo);
        form.AddField("point", point);
        form.AddField("value_key", ValueKey(DigestScript::BuyLife, {point}));
        return form;
    }
    fe::WebForm Content(int shopNo, std::array<int, 4> local, int support) const {
        fe::WebForm form = Keys(player);
        form.AddField("shop_item_no", shopNo);
        for (std::size_t i = 0; i < local.size(); ++i)
            form.AddField("local_item" + std::to_string(i + 1), local[i]);
        form.AddField("support_buff", support);
        return form;
    }
    // A store purchase: the same form with the store's receipt of the product.
    fe::WebForm StoreContent(int shopNo, std::array<int, 4> local, int support, std::string_view product,
                             std::string_view transaction, const Player& who) const {
        fe::WebForm form = Keys(who);
        form.AddField("shop_item_no", shopNo);
        for (std::size_t i = 0; i < local.size(); ++i)
            form.AddField("local_item" + std::to_string(i + 1), local[i]);
        form.AddField("support_buff", support);
        const nlohmann::json data = {{"productId", product}, {"orderId", transaction}};
        const nlohmann::json payload = {{"json", data.dump()}, {"signature", ""}};
        form.AddField("receipt",
                      nlohmann::json{
                          {"Store", "FakeStore"}, {"TransactionID", transaction}, {"Payload", payload.dump()}}
                          .dump());
        return form;
    }
    // stocks: what the game reports it holds of items 1 to 5.
    fe::WebForm Mail(int serverNo, int itemNo, int quantity, std::array<int, 5> stocks = {}) const {
        fe::WebForm form = Keys(player);
        form.AddField("mail_server_no", serverNo);
        form.AddField("mail_item_no", itemNo);
        form.AddField("mail_item_quantity", quantity);
        form.AddField("value_key", ValueKey(DigestScript::MailItem, {serverNo, itemNo}));
        form.AddField("point", 0);
        for (std::size_t i = 0; i < stocks.size(); ++i)
            form.AddField("item_0" + std::to_string(i + 1), stocks[i]);
        return form;
    }
    // The login reply: coins, then the stocks of items 1 to 5.
    std::vector<std::string> Balances() {
        fe::WebForm login = Keys(player);
        login.AddField("appver", 29);
        return Split(Reply(Script::Login, login), ",");
    }
    std::string Coins() { return Balances()[0]; }

    Player player;
};

TEST_F(GrantsTest, ResentCoinPurchaseIsAnsweredAgainWithoutChargingTwice) {
    EXPECT_EQ(Reply(Script::BuyItem, BuyItem(1009, 0, 100)), "success,1,1,85");
    EXPECT_EQ(Reply(Script::BuyItem, BuyItem(1009, 0, 100)), "success,1,1,85");
    // A grant of another kind in between leaves the coins and the trucks as answered: still a resend.
    ASSERT_EQ(Reply(Script::GetDailyBonus, Keys(player)), "success,3,1");
    EXPECT_EQ(Reply(Script::BuyItem, BuyItem(1009, 0, 100)), "success,1,1,85");
    EXPECT_EQ(Coins(), "85");
    // The game stored the answer: its next purchase carries the new values and is a new one.
    EXPECT_EQ(Reply(Script::BuyItem, BuyItem(1009, 1, 85)), "success,1,2,70");

    EXPECT_EQ(Reply(Script::BuyLife, BuyLife(1109, 70)), "success,40");
    EXPECT_EQ(Reply(Script::BuyLife, BuyLife(1109, 70)), "success,40");
    EXPECT_EQ(Coins(), "40");
}

TEST_F(GrantsTest, SameLookingPurchaseAfterOtherChangesIsANewOne) {
    EXPECT_EQ(Reply(Script::BuyLife, BuyLife(1109, 100)), "success,70");
    // Thirty coins come back through a coin pack; the game now holds 100 again and buys once more.
    EXPECT_EQ(Reply(Script::BuyContent, Content(1117, {0, 0, 0, 0}, 0)), "100,0,0,0,0,0");
    EXPECT_EQ(Reply(Script::BuyLife, BuyLife(1109, 100)), "success,70");
}

TEST_F(GrantsTest, GiftMailIsGrantedOncePerAccount) {
    ASSERT_EQ(Reply(Script::BuyItem, BuyItem(1009, 0, 100)), "success,1,1,85");
    EXPECT_EQ(Reply(Script::MailItemVerification, Mail(1001, 3, 3, {1, 0, 0, 0, 0})), "success,3,3");
    // Claimed again, reporting stocks that have since run low: the current total, and nothing changes.
    EXPECT_EQ(Reply(Script::MailItemVerification, Mail(1001, 3, 3)), "success,3,3");
    const std::vector<std::string> balances = Balances();
    ASSERT_GE(balances.size(), 6u);
    EXPECT_EQ(balances[1], "1") << "the truck the repeat reported as used";
    EXPECT_EQ(balances[3], "3");
    // The stock the game reports (0: it used the bombs) is lower than the server's and is taken.
    const Player second = Register();
    fe::WebForm  claim = Keys(second);
    claim.AddField("mail_server_no", 1001);
    claim.AddField("mail_item_no", 3);
    claim.AddField("mail_item_quantity", 3);
    claim.AddField("value_key", ValueKey(DigestScript::MailItem, {1001, 3}));
    claim.AddField("point", 100);
    for (const char* item : {"item_01", "item_02", "item_03", "item_04", "item_05"}) claim.AddField(item, 0);
    EXPECT_EQ(Reply(Script::MailItemVerification, claim), "success,3,3");
    EXPECT_EQ(Reply(Script::MailItemVerification, Mail(0, 0, 0)), "success,0,0");
}

TEST_F(GrantsTest, DailyBonusIsGrantedOnceADayWhicheverScript) {
    EXPECT_EQ(Reply(Script::GetDailyBonusAd, Keys(player)), "success,3,2");
    EXPECT_EQ(Reply(Script::GetDailyBonus, Keys(player)), "success,3,2");
    EXPECT_EQ(Reply(Script::GetDailyBonusAd, Keys(player)), "success,3,2");
}

TEST_F(GrantsTest, SetsAreCreditedOnceWhenResentAndWeeklyOnesThreeTimesAnOffer) {
    // First-buy: once per account, even when reported again later with other values.
    EXPECT_EQ(Reply(Script::BuyContent, Content(3571, {0, 0, 0, 0}, 0)), "400,3,3,3,3,3600");
    AdvanceSeconds(20);  // the game's support time ran down while the answer was lost
    EXPECT_EQ(Reply(Script::BuyContent, Content(3571, {0, 0, 0, 0}, 0)), "400,3,3,3,3,3600");
    EXPECT_EQ(Reply(Script::BuyContent, Content(3571, {3, 3, 3, 3}, 3580)), "400,3,3,3,3,3580");

    // The week's set (2069, credited as 2017): 180 coins, 1,1,1,2 and 30 minutes, three times.
    std::string reply = Reply(Script::BuyContent, Content(2017, {3, 3, 3, 3}, 3580));
    EXPECT_EQ(reply, "580,4,4,4,5,5380");
    AdvanceSeconds(15);
    EXPECT_EQ(Reply(Script::BuyContent, Content(2017, {3, 3, 3, 3}, 3565)), reply) << "a resend";
    EXPECT_EQ(Reply(Script::BuyContent, Content(2017, {4, 4, 4, 5}, 5365)), "760,5,5,5,7,7165");
    EXPECT_EQ(Reply(Script::BuyContent, Content(2017, {5, 5, 5, 7}, 7165)), "940,6,6,6,9,8965");
    EXPECT_EQ(Reply(Script::BuyContent, Content(2017, {6, 6, 6, 9}, 8965)), "940,6,6,6,9,8965") << "a fourth";

    // Coin packs change nothing the game sends, so two purchases look alike; each is credited.
    EXPECT_EQ(Reply(Script::BuyContent, Content(1117, {6, 6, 6, 9}, 8965)), "970,6,6,6,9,8965");
    EXPECT_EQ(Reply(Script::BuyContent, Content(1117, {6, 6, 6, 9}, 8965)), "1000,6,6,6,9,8965");
}

TEST_F(GrantsTest, ScoreUploadKeepsTheBestAndRanksTies) {
    const Player second = Register(), third = Register(), fourth = Register();
    auto         upload = [this](const Player& p, int score, int stars) {
        fe::WebForm form = Keys(p);
        for (const auto& [field, value] : {std::pair{"uno", p.id},
                                           {"stage_no", 5},
                                           {"score", score},
                                           {"starcount", stars},
                                           {"appver", 29},
                                           {"success", 1},
                                           {"dougu_times", 0},
                                           {"choosing_friend_id", 1}})
            form.AddField(field, value);
        form.AddField("value_key", ValueKey(DigestScript::ScoreUpload, {score, 5}));
        return Reply(Script::ScoreUpload, form);
    };
    EXPECT_EQ(upload(player, 900, 3), "success,1,1");
    EXPECT_EQ(upload(second, 800, 2), "success,2,2");
    EXPECT_EQ(upload(third, 800, 2), "success,2,3");
    EXPECT_EQ(upload(fourth, 700, 1), "success,4,4");
    // A lower score and a resent one leave the best as it was.
    EXPECT_EQ(upload(player, 500, 1), "success,1,4");
    EXPECT_EQ(upload(fourth, 700, 1), "success,4,4");

    fe::WebForm ranking = Keys(third);
    ranking.AddField("stage_no", 5);
    EXPECT_EQ(Reply(Script::ScoreRankingAll, ranking),
              "2::900,Registering::800,Registering::800,Registering::700,Registering::");
    fe::WebForm unranked = Keys(Register());
    unranked.AddField("stage_no", 5);
    EXPECT_EQ(Split(Reply(Script::ScoreRankingAll, unranked), "::", true).front(), "") << "no own rank";
}

// A store receipt is credited once, however often the game sends it, and only to the account and for the
// product it names; a new receipt of the same pack is a new purchase.
TEST_F(GrantsTest, StoreReceiptIsCreditedOnceToItsAccountAndProduct) {
    EXPECT_EQ(
        Reply(Script::BuyContent, StoreContent(1117, {0, 0, 0, 0}, 0, "vorlane_point_30", "t1", player)),
        "130,0,0,0,0,0");
    EXPECT_EQ(
        Reply(Script::BuyContent, StoreContent(1117, {0, 0, 0, 0}, 0, "vorlane_point_30", "t1", player)),
        "130,0,0,0,0,0")
        << "sent again";
    EXPECT_EQ(
        Reply(Script::BuyContent, StoreContent(1117, {0, 0, 0, 0}, 0, "vorlane_point_30", "t2", player)),
        "160,0,0,0,0,0")
        << "another purchase of the pack";
    // A weekly set bought through its product is credited as the week's offer once, even when the game's
    // stocks have changed since.
    const std::string weekly =
        Reply(Script::BuyContent, StoreContent(2017, {0, 0, 0, 0}, 0, "vorlane_set_170", "t3", player));
    EXPECT_EQ(Reply(Script::BuyContent, StoreContent(2017, {0, 0, 0, 0}, 0, "vorlane_set_170", "t3", player)),
              weekly);
    EXPECT_EQ(Balances()[0], Split(weekly, ",")[0]);

    const Player other = Register("fedcba9876543210fedcba9876543210");
    struct Case {
        const char* what;
        fe::WebForm form;
    } cases[] = {
        {"another account's receipt", StoreContent(1117, {0, 0, 0, 0}, 0, "vorlane_point_30", "t1", other)},
        {"a receipt of a smaller pack",
         StoreContent(1153, {0, 0, 0, 0}, 0, "vorlane_point_30", "t9", player)},
        {"an unknown product", StoreContent(1117, {0, 0, 0, 0}, 0, "vorlane_point_31", "t9", player)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Reply(Script::BuyContent, c.form), "error_refused");
    }
    fe::WebForm broken = Content(1117, {0, 0, 0, 0}, 0);
    broken.AddField("receipt", "not json");
    EXPECT_EQ(Reply(Script::BuyContent, broken), "error_refused");
    EXPECT_EQ(Balances()[0], Split(weekly, ",")[0]) << "nothing credited by a refused receipt";
}

}  // namespace
}  // namespace gameserver::test
