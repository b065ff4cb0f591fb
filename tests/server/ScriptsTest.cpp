// Every script's reply to a well-formed request, as the game reads it.
#include <gtest/gtest.h>

#include "ServerFixture.h"
#include "online/protocol/ServerDate.h"

namespace gameserver::test {
namespace {

using protocol::DigestScript;
using protocol::Script;

// Adds nothing to the fixture but gives the suite its name. gtest builds a new fixture object for
// each test, and the expected values count on a fresh start: the first player gets id 1, and the
// clock stands at 2024-06-10 12:00:00 until a test advances it.
class ScriptsTest : public ServerTest {};

// The request for scripts that take no fields.
fe::WebForm Empty() {
    return {};
}

TEST_F(ScriptsTest, RegistrationChainGivesANewAccountItsStartingState) {
    const Player first = Register();
    const Player second = Register();
    EXPECT_EQ(first.id, 1);
    EXPECT_EQ(second.id, 2);

    fe::WebForm update;
    update.AddField("id", first.id);
    update.AddField("appver", 29);
    // From version 29 just record 30 is newer. It reads version, kind (2 for a mail, 0 for a
    // stage), title, content, item number, quantity, mail number and date; "::" closes a record
    // and "end" closes the reply. The 1001 is what a client later sends as mail_server_no.
    EXPECT_EQ(Reply(Script::UpdateVersion, update),
              "30;2;ようこそ;ferrumoへようこそ。ささやかな贈り物です。;3;3;1001;2024-01-01 00:00:00::end");

    const std::vector<std::string> records = Split(Reply(Script::GetFriendsVerification, Empty()), ";");
    ASSERT_EQ(records.size(), 32u);
    for (int i = 0; i < 32; ++i) {
        SCOPED_TRACE(records[static_cast<std::size_t>(i)]);
        const std::vector<std::string> fields = Split(records[static_cast<std::size_t>(i)], ",");
        ASSERT_EQ(fields.size(), 8u);
        // The records run through four levels for each of eight numbers: record 0 is 1,1, record 5
        // is 2,2 and record 31 is 8,4.
        EXPECT_EQ(fields[0], std::to_string(i / 4 + 1));
        EXPECT_EQ(fields[1], std::to_string(i % 4 + 1));
    }
    EXPECT_EQ(Reply(Script::GetPlayerSettingVerification, Empty()), "success,3");

    fe::WebForm login = Keys(first);
    login.AddField("appver", 30);
    EXPECT_EQ(Reply(Script::Login, login), "100,0,0,0,0,0,0,30,hasNOT");
}

TEST_F(ScriptsTest, UpdateReplyCarriesOnlyRecordsAboveTheVersionInOrder) {
    std::string error;
    // Version 0 lets the server number the records, so this one becomes 31 and the mail after it
    // 32. The line break in the text has to arrive unchanged, as it is no separator of the reply.
    ASSERT_TRUE(server->AddStageRecord({0, 12, "STAGE 12\nLIMIT 0/20"}, error)) << error;
    ASSERT_TRUE(server->AddMailRecord(
        {0, "お知らせ", "メンテナンスのお知らせ", 0, 0, 0, "2024-06-10 09:00:00"}, error))
        << error;
    fe::WebForm update;
    // Id 0 belongs to no account; the update is answered all the same.
    update.AddField("id", 0);
    update.AddField("appver", 30);
    EXPECT_EQ(
        Reply(Script::UpdateVersion, update),
        "31;0;12;STAGE 12\nLIMIT 0/20::32;2;お知らせ;メンテナンスのお知らせ;0;0;0;2024-06-10 09:00:00::end");
    fe::WebForm latest;
    latest.AddField("id", 0);
    // A client already at the newest version gets the closing word alone.
    latest.AddField("appver", 32);
    EXPECT_EQ(Reply(Script::UpdateVersion, latest), "end");

    // A record the update reply could not carry is refused whole.
    EXPECT_FALSE(server->AddStageRecord({0, 13, "a;b"}, error));
    EXPECT_FALSE(server->AddStageRecord({0, 161, "text"}, error));
    // The content is refused because "::" is what closes a record in the reply.
    EXPECT_FALSE(server->AddMailRecord({0, "t", "c::d", 1, 1, 5, "2024-06-10 09:00:00"}, error));
    EXPECT_FALSE(server->AddMailRecord({0, "t", "c", 1, 1, 5, "10 June 2024"}, error));
    // Version 31 already belongs to the stage record added above.
    EXPECT_FALSE(server->AddMailRecord({31, "t", "c", 1, 1, 5, "2024-06-10 09:00:00"}, error));
}

TEST_F(ScriptsTest, StocksPushedAtLoginOnlyFall) {
    const Player player = Register();
    // Three large bombs from the welcome mail put stock 3 on the server.
    fe::WebForm mail = Keys(player);
    mail.AddField("mail_server_no", 1001);
    mail.AddField("mail_item_no", 3);
    mail.AddField("mail_item_quantity", 3);
    mail.AddField("value_key", ValueKey(DigestScript::MailItem, {1001, 3}));
    mail.AddField("point", 100);
    for (const char* item : {"item_01", "item_02", "item_03", "item_04", "item_05"}) mail.AddField(item, 0);
    ASSERT_EQ(Reply(Script::MailItemVerification, mail), "success,3,3");

    fe::WebForm push = Keys(player);
    for (const auto& [name, value] :
         {std::pair{"sum1", 4}, {"sum2", 0}, {"sum3", 1}, {"sum4", 0}, {"sum5", 0}})
        push.AddField(name, value);
    // Signs the first four sums as they are sent, including the 4 that the server will not take
    // over.
    push.AddField("value_key", ValueKey(DigestScript::SetAllItem, {4, 0, 1, 0}));
    EXPECT_EQ(Reply(Script::SetAllItem, push), "success");

    fe::WebForm login = Keys(player);
    login.AddField("appver", 30);
    // For each stock the lower of the two counts stays: item 1 is pushed as 4 against 0 on the
    // server and remains 0, item 3 is pushed as 1 against 3 and drops to 1.
    EXPECT_EQ(Reply(Script::Login, login), "100,0,0,1,0,0,0,30,hasNOT");
}

TEST_F(ScriptsTest, DateCheckReportsTheUploadedPreviousDateAndTheServersNow) {
    const Player player = Register();
    fe::WebForm  check = Keys(player);
    check.AddField("os", 2);
    // Nothing has been uploaded yet, so both dates show the time at which the clock started.
    EXPECT_EQ(Reply(Script::GetDateVerification, check),
              "2024-06-10 12:00:00,2024-06-10 12:00:00,hasNOT,1.04");

    AdvanceSeconds(3600);
    EXPECT_EQ(Reply(Script::UsersDateUpload, Keys(player)), "success");
    AdvanceSeconds(90);
    // The upload carried no date, so the server stamped its own time, 13:00:00 after 3600 seconds.
    // The second date is the time of this check, 90 seconds later.
    EXPECT_EQ(Reply(Script::GetDateVerification, check),
              "2024-06-10 13:00:00,2024-06-10 13:01:30,hasNOT,1.04");
}

TEST_F(ScriptsTest, OwnerNameIsStoredAndShownInTheRankings) {
    const Player player = Register();
    fe::WebForm  name = Keys(player);
    name.AddField("ownername", "ぶたのはな");
    EXPECT_EQ(Reply(Script::RegisterOwnerName, name), "SUCCESS");

    fe::WebForm score = Keys(player);
    for (const auto& [field, value] : {std::pair{"uno", player.id},
                                       {"stage_no", 7},
                                       {"score", 4321},
                                       {"starcount", 2},
                                       {"appver", 30},
                                       {"success", 1},
                                       {"dougu_times", 1},
                                       {"choosing_friend_id", 1}})
        score.AddField(field, value);
    score.AddField("value_key", ValueKey(DigestScript::ScoreUpload, {4321, 7}));
    EXPECT_EQ(Reply(Script::ScoreUpload, score), "success,1,1");

    fe::WebForm ranking = Keys(player);
    ranking.AddField("stage_no", 7);
    // The name is registered before the score is sent, and the ranking shows the two together.
    EXPECT_EQ(Reply(Script::ScoreRankingAll, ranking), "1::4321,ぶたのはな::");
}

TEST_F(ScriptsTest, DailyContentShowsFourDaysAndTheClaimGrantsTodaysReward) {
    // The seed's seven-day list, from day 0; 10 June 2024 is day 19884, position 4: a large bomb.
    EXPECT_EQ(Reply(Script::GetDailyContent, Empty()), "3,1,0,100,4,1,0,50");
    const Player player = Register();
    // Claims the first pair of the list above, item 3, and reports the new stock of 1.
    EXPECT_EQ(Reply(Script::GetDailyBonus, Keys(player)), "success,3,1");
    fe::WebForm login = Keys(player);
    login.AddField("appver", 30);
    EXPECT_EQ(Split(Reply(Script::Login, login), ",").back(), "has");

    AdvanceSeconds(12 * 3600);  // midnight UTC: the next day's coins, doubled after a video
    // Twelve hours after noon the date has changed, and with it the flag, though the player has
    // done nothing.
    EXPECT_EQ(Split(Reply(Script::Login, login), ",").back(), "hasNOT");
    // The reply gives the new total, not the amount granted: the list showed 100 coins for this
    // day, doubled to 200, on top of the starting 100.
    EXPECT_EQ(Reply(Script::GetDailyBonusAd, Keys(player)), "success,0,300");
}

TEST_F(ScriptsTest, PurchasesWithCoinsReportNewTotals) {
    const Player player = Register();
    fe::WebForm  item = Keys(player);
    item.AddField("shop_item_no", 1013);  // three trucks for 35 coins
    item.AddField("sum", 0);
    item.AddField("money", 100);
    item.AddField("value_key", ValueKey(DigestScript::BuyItem, {1013, 0}));
    // 100 coins less 35 leaves 65, the amount the next request has to state and sign.
    EXPECT_EQ(Reply(Script::BuyItem, item), "success,1,3,65");

    fe::WebForm life = Keys(player);
    life.AddField("shop_no", 1103);
    life.AddField("point", 65);
    life.AddField("value_key", ValueKey(DigestScript::BuyLife, {65}));
    // This life costs 50, taking 65 down to 15.
    EXPECT_EQ(Reply(Script::BuyLife, life), "success,15");

    fe::WebForm shortOfCoins = Keys(player);
    shortOfCoins.AddField("shop_no", 1109);
    shortOfCoins.AddField("point", 15);
    shortOfCoins.AddField("value_key", ValueKey(DigestScript::BuyLife, {15}));
    // Shop number 1109 exists but costs more than the 15 coins left. That has its own word, apart
    // from the error_refused for unknown numbers.
    EXPECT_EQ(Reply(Script::BuyLife, shortOfCoins), "error_coins");
}

TEST_F(ScriptsTest, ShopOffersTheFirstBuySetUntilItEndsThenTheWeeksSet) {
    const Player player = Register();
    fe::WebForm  firstBuy = Keys(player);
    firstBuy.AddField("sell_method", 2);
    // The offer ends exactly seven days after registration, at noon, while the weekly set below
    // ends at midnight on Monday.
    EXPECT_EQ(Reply(Script::GetShopContent, firstBuy),
              "3571,300,3,3,3,3,60,first_buy,2024-06-10 12:00:00,2024-06-17 12:00:00,¥120");
    fe::WebForm weekly = Keys(player);
    weekly.AddField("sell_method", 1);
    // Week 2841 (counted from the Monday before 1970) ends on Monday 17 June; rotation position 6 is 2069.
    EXPECT_EQ(Reply(Script::GetShopContent, weekly),
              "2069,180,1,1,1,2,30,weekly,2024-06-10 12:00:00,2024-06-17 00:00:00,¥170");

    AdvanceSeconds(8 * 86400);
    const std::vector<std::string> ended = Split(Reply(Script::GetShopContent, firstBuy), ",");
    ASSERT_EQ(ended.size(), 11u);
    EXPECT_EQ(ended[7], "first_buy");
    // Eight days later it is 18 June, noon. The ended set is still sent, and its end of 17 June
    // lying before the current time in field 8 is what marks it as over.
    EXPECT_LT(*protocol::ParseServerDate(ended[9]), *protocol::ParseServerDate(ended[8]));
    // The same eight days cross one Monday, so the rotation has moved on by one set.
    EXPECT_EQ(Split(Reply(Script::GetShopContent, weekly), ",")[0], "2081");
}

TEST_F(ScriptsTest, StorePurchasesAreCreditedWithCoinsStocksAndSupportTime) {
    const Player player = Register();
    fe::WebForm  coins = Keys(player);
    coins.AddField("shop_item_no", 1153);
    for (const char* item : {"local_item1", "local_item2", "local_item3", "local_item4", "support_buff"})
        coins.AddField(item, 0);
    // The reply lists coins, four stocks and the support time in seconds. This product adds 1850
    // coins to the starting 100.
    EXPECT_EQ(Reply(Script::BuyContent, coins), "1950,0,0,0,0,0");

    fe::WebForm firstBuy = Keys(player);
    firstBuy.AddField("shop_item_no", 3571);
    for (const char* item : {"local_item1", "local_item2", "local_item3", "local_item4", "support_buff"})
        firstBuy.AddField(item, 0);
    // Set 3571 holds 300 coins, three of each item and 60 minutes: 1950 + 300 = 2250, and 60
    // minutes are 3600 seconds.
    EXPECT_EQ(Reply(Script::BuyContent, firstBuy), "2250,3,3,3,3,3600");

    // The week's set is 2069, bought through the store product credited as 2017.
    fe::WebForm weekly = Keys(player);
    weekly.AddField("shop_item_no", 2017);
    for (const auto& [name, value] : {std::pair{"local_item1", 3},
                                      {"local_item2", 3},
                                      {"local_item3", 3},
                                      {"local_item4", 3},
                                      {"support_buff", 3590}})
        weekly.AddField(name, value);
    // Ten seconds pass before the request is sent, so the support_buff of 3590 in the form agrees
    // with what is left of the 3600.
    AdvanceSeconds(10);
    // Set 2069 adds 180 coins, items 1, 1, 1 and 2, and 30 minutes: 2250 + 180 = 2430, the stocks
    // rise from 3 to 4, 4, 4 and 5, and 3590 + 1800 = 5390 seconds.
    EXPECT_EQ(Reply(Script::BuyContent, weekly), "2430,4,4,4,5,5390");
}

TEST_F(ScriptsTest, ScriptWithoutASenderIsRefused) {
    // The id and uuid are those of a registered player, so the refusal is about the script and not
    // the account.
    EXPECT_EQ(Reply(Script::SetPoint, Keys(Register())), "error_refused");
}

}  // namespace
}  // namespace gameserver::test
