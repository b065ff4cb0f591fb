// The server component against the real server: the date push (sent only when registered, a failure only
// logged), the skill-table and player-setting readers, the digest the server accepts, and random letters.
#include <gtest/gtest.h>

#include <algorithm>

#include "OnlineFixture.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "foundation/Common.h"
#include "online/ErrorMsg.h"
#include "online/PHPServerController.h"
#include "online/ServerReply.h"
#include "online/protocol/ServerDate.h"

namespace game::test {
namespace {

using gameserver::FaultKind;
using protocol::Script;

// The helpers read id and uuid from the store when called, so a test must run RegisterPlayer
// before it uses ServerPreviousDate or PushDate.
class PHPServerControllerTest : public OnlineTest {
  protected:
    // A guarded request pumped to its end; the reply when it passed.
    std::optional<std::string> Fetch(std::string_view script, const fe::WebForm& form = {}) {
        // An empty optional means the request failed; a reply that passed is returned even when
        // its text is an error code, as the digest test relies on.
        const auto request = ServerRequest::Guarded(script, form, RequestGuard::Show(Hub().ErrorMsg));
        EXPECT_TRUE(Pump([&] { return request->IsDone(); }));
        if (!request->Passed()) return std::nullopt;
        return request->text();
    }
    // The previous date the server holds for the stored player.
    std::string ServerPreviousDate() {
        fe::WebForm form;
        form.AddField("id", store.GetUserID());
        form.AddField("uuid", store.GetUserUUID());
        form.AddField("os", 2);
        const std::optional<std::string> reply = Fetch(Common::URL_GET_DATE_VERIFICATION, form);
        EXPECT_TRUE(reply);
        const std::vector<std::string> fields = SplitReply(reply.value_or(""), ",");
        return fields.empty() ? std::string() : fields[0];
    }
    // Settle waits until the push has been answered, so a date fetched afterwards already reflects
    // it.
    void PushDate() {
        Server().PHP_Update_Users_Date(std::to_string(store.GetUserID()), store.GetUserUUID());
        Settle();
    }

    DataStorageManager store;
};

TEST_F(PHPServerControllerTest, TheDatePushRecordsNowAsThePreviousDate) {
    RegisterPlayer();
    const std::string registered = ServerPreviousDate();
    // Moves the server's clock from 12:00 to 13:00 UTC, so the pushed date can be told from the
    // one held after registration.
    now += 3600;
    PushDate();
    EXPECT_NE(ServerPreviousDate(), registered);
    EXPECT_EQ(ServerPreviousDate(),
              protocol::FormatServerDate(protocol::ServerTime(std::chrono::seconds(now))));
    EXPECT_EQ(LogCount("push failed"), 0u);
}

TEST_F(PHPServerControllerTest, AFailedDatePushIsOnlyLogged) {
    RegisterPlayer();
    // Fault applies to one request by default, so each kind is set anew. Clearing the capture
    // keeps the count of one per kind.
    for (const FaultKind kind : {FaultKind::Status500, FaultKind::Drop}) {
        fe::Log::ClearCapture();
        Fault(Script::UsersDateUpload, kind);
        PushDate();
        EXPECT_EQ(LogCount("(ERROR) release/users_date_upload.php push failed: "), 1u);
        // This is the line a guarded request writes when its transport fails. Its absence, with no
        // popup, shows that the push does not go through that handling.
        EXPECT_EQ(LogCount("ERROR request.isNetworkError"), 0u);
        EXPECT_FALSE(Popup().IsShowing());
    }
}

TEST_F(PHPServerControllerTest, AnUnregisteredPlayerSendsNoDatePush) {
    Server().PHP_Update_Users_Date("0", std::string(IDataStorageManager::kUserUUIDNoKey));
    // Checked before any frame runs, so a request started by the call itself would still be in
    // flight. The server's empty log after Settle confirms that none arrived, which is why this
    // test does not register a player.
    EXPECT_EQ(fe::WebRequest::InFlightCount(), 0u);
    EXPECT_EQ(LogCount("HTTP_Update_Users_Date: not registered, nothing sent"), 1u);
    Settle();
    EXPECT_TRUE(ServerLog().empty());
}

TEST_F(PHPServerControllerTest, TheServersSkillTableIsStoredWhole) {
    const std::optional<std::string> reply = Fetch(Common::URL_GET_FRIENDS_VERIFICATION);
    ASSERT_TRUE(reply);
    // Switched on before the table is read, because the verification lines counted below are
    // written during that call.
    Hub().DebugSettings->login_verification = true;
    EXPECT_TRUE(Server().UpdateFriendDexByServerString(*reply));
    // One line per entry: 8 companions with 4 levels each make 32.
    EXPECT_EQ(LogCount("Server驗證Dex => Friend_id:"), 32u);
    EXPECT_EQ(
        LogCount("Server驗證Dex => Friend_id:1 , Level1 , Skill:DESTROY_SOLO_MINIBUTA_LV1 , color : 0 , "
                 "Required_Quantity : 15 , Target_Quantity : 3 , ItemsTypes : NONE , SkillIntro : "
                 "ランダムな3マスを消す"),
        1u);
    for (int id = 1; id <= 8; ++id)
        for (int level = 1; level <= 4; ++level) {
            SCOPED_TRACE(std::to_string(id) + "/" + std::to_string(level));
            EXPECT_FALSE(store.GetFriendDexSkillIntro(id, level).empty());
            EXPECT_GT(store.GetFriendDexSkillRequiredQuantity(id, level), 0);
        }
}

// The reader's result and what it stores are separate matters. A wrong total is accepted but
// writes nothing, an entry with a bad companion, level or length is skipped while the other 31 are
// written, and a number that cannot be read refuses the whole reply.
TEST_F(PHPServerControllerTest, TheSkillTableReaderChecksCountEntriesAndNumbers) {
    const std::optional<std::string> served = Fetch(Common::URL_GET_FRIENDS_VERIFICATION);
    ASSERT_TRUE(served);
    const std::vector<std::string> entries = SplitReply(*served, ";");
    ASSERT_EQ(entries.size(), 32u);
    // Puts ";" after each piece, the last included, so every joined table has a trailing
    // separator.
    auto join = [](std::vector<std::string> pieces) {
        std::string text;
        for (const std::string& piece : pieces) text += piece + ";";
        return text;
    };
    // Replaces one entry and keeps the total at 32, so the case gets past the count check.
    // Counting from 0, position 5 is companion 2 at level 2 and position 31 is companion 8 at
    // level 4.
    auto with = [&](std::size_t at, std::string entry) {
        std::vector<std::string> copy = entries;
        copy[at] = std::move(entry);
        return join(copy);
    };
    std::vector<std::string> fewer(entries.begin(), entries.end() - 1);
    std::vector<std::string> more = entries;
    more.push_back(entries[0]);

    // Empty pieces are dropped before counting: "2,2,,0,15,3,0,text" has 7 fields instead of 8,
    // and the comma inside "te,xt" makes 9. The blank in " 1" sits in the last entry, yet stored
    // is 0, so the reader must go through all the numbers before it writes the first entry.
    const struct {
        const char* what;
        std::string reply;
        bool        accepted;
        int         stored;  // entries written
        const char* line;    // the log line it writes
    } cases[] = {
        {"31 entries", join(fewer), true, 0, "(錯誤的豬豬夥伴總數)friendDex_st.Length = 31"},
        {"33 entries", join(more), true, 0, "(錯誤的豬豬夥伴總數)friendDex_st.Length = 33"},
        {"\";;\" between entries and a trailing \";\"", ";;" + join(entries) + ";", true, 32, nullptr},
        {"companion 9", with(5, "9,1,0,0,15,3,0,text"), true, 31,
         "(錯誤的FriendID)friendDexServerInfo[0] = 9"},
        {"level 0", with(5, "2,0,0,0,15,3,0,text"), true, 31,
         "(錯誤的Friend level)friendDexServerInfo[1] = 0"},
        {"an empty field", with(5, "2,2,,0,15,3,0,text"), true, 31,
         "(錯誤的長度)friendDexServerInfo.Length = 7"},
        {"a text with \",\"", with(5, "2,2,2,0,15,3,0,te,xt"), true, 31,
         "(錯誤的長度)friendDexServerInfo.Length = 9"},
        {"a quantity that is no number", with(5, "2,2,2,0,15x,3,0,text"), false, 0,
         "(ERROR) System.Exception e = friendDexServerInfo[4] is not a number: \"15x\""},
        {"a number with a blank", with(31, "8,4,20, 1,15,3,0,text"), false, 0,
         "(ERROR) System.Exception e = friendDexServerInfo[3] is not a number: \" 1\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fe::Log::ClearCapture();
        // A marker in every entry shows which were written.
        for (int id = 1; id <= 8; ++id)
            for (int level = 1; level <= 4; ++level)
                store.SetFriendDex(id, level, Skill::DESTROY_SOLO_MINIBUTA_LV1, 0, -1, 0, ItemsTypes::NONE,
                                   "old");
        EXPECT_EQ(Server().UpdateFriendDexByServerString(c.reply), c.accepted);
        // An entry counts as written once its intro is no longer "old". Position 5 replaced by
        // companion 9 leaves 2/2 with its marker, which gives 31.
        int written = 0;
        for (int id = 1; id <= 8; ++id)
            for (int level = 1; level <= 4; ++level)
                written += store.GetFriendDexSkillIntro(id, level) != "old";
        EXPECT_EQ(written, c.stored);
        // The case without a line checks only the result and the number of entries written.
        if (c.line) {
            EXPECT_EQ(LogCount(c.line), 1u);
        }
    }
}

TEST_F(PHPServerControllerTest, ThePlayerSettingStoresTheVideoLifeLimitOnlyFromAWellFormedReply) {
    const std::optional<std::string> served = Fetch(Common::URL_GET_PLAYERSETTING_VERIFICATION);
    ASSERT_TRUE(served);
    EXPECT_TRUE(Server().UpdatePlayerSettingByServerString(*served));
    EXPECT_TRUE(store.GetLifeAdsAvailable()) << "the seed's limit is 3, none used";

    // With the limit at 0 no video life is available, so a rejected reply that still stored its 3
    // would turn GetLifeAdsAvailable true. The replies cover a wrong first word, one field too
    // many, one too few, a value that is no number and an empty text.
    store.SetLifeAdsLimit(0);
    for (const char* reply : {"fail,3", "success,3,1", "success", "success,x", ""}) {
        SCOPED_TRACE(reply);
        fe::Log::ClearCapture();
        EXPECT_FALSE(Server().UpdatePlayerSettingByServerString(reply));
        EXPECT_EQ(LogCount(std::string("(ERROR) PlayerSetting驗證錯誤! => server_info : ") + reply), 1u);
        EXPECT_FALSE(store.GetLifeAdsAvailable());
    }
}

TEST_F(PHPServerControllerTest, TheServerAcceptsTheDigestBuiltFromTheGamesKeys) {
    RegisterPlayer();
    // The digest is built from the same point value as the form's point field, with the keys the
    // game holds at the time of the call.
    auto buyLife = [&](int point) {
        fe::WebForm form;
        form.AddField("id", store.GetUserID());
        form.AddField("uuid", store.GetUserUUID());
        form.AddField("shop_no", 1103);
        form.AddField("point", point);
        form.AddField("value_key", PHPServerController::ValueKey(protocol::DigestScript::BuyLife, {point}));
        return Fetch(Common::URL_BUY_LIFE, form).value_or("");
    };
    // The player starts with 100 coins and the purchase leaves 50.
    EXPECT_EQ(buyLife(100), "success,50");
    // Keys of a different agreement give a digest the server refuses.
    std::string error;
    ASSERT_TRUE(CommonSettings::Current().digestKeys.Set("digest_buy_life", "3,4", error)) << error;
    // The call sends 50, the balance left by the first purchase, so the changed keys are the only
    // thing wrong with it.
    EXPECT_EQ(buyLife(50), "error_digest");
}

// Needs neither server nor scene: the functions are static, and a bare harness is enough.
TEST(PHPServerControllerDigest, ShaTextAndRandomLetters) {
    fe::Harness h;
    EXPECT_EQ(PHPServerController::CreateSha256("-1"),
              "1bad6b8cf97131fceab8543e81f7757195fbb1d36b376ee994ad1cf17699c464");
    // A negative value is included so that its sign has to enter the digest text the same way on
    // both sides.
    const std::string key = PHPServerController::ValueKey(protocol::DigestScript::ScoreUpload, {-100000, 7});
    EXPECT_EQ(key,
              protocol::DigestKeys::Defaults().ValueKey(protocol::DigestScript::ScoreUpload, {-100000, 7}));
    // SHA-256 gives 32 bytes, which are 64 hex digits; the check below also requires the letters
    // among them to be lowercase.
    EXPECT_EQ(key.size(), 64u);
    EXPECT_TRUE(
        std::all_of(key.begin(), key.end(), [](char c) { return std::isxdigit(c) && !std::isupper(c); }));

    // A length of zero or below gives an empty text.
    EXPECT_EQ(PHPServerController::GetRandomWords(0), "");
    EXPECT_EQ(PHPServerController::GetRandomWords(-3), "");
    const std::string words = PHPServerController::GetRandomWords(8);
    EXPECT_EQ(words.size(), 8u);
    EXPECT_TRUE(std::all_of(words.begin(), words.end(),
                            [](char c) { return Common::RANDOM_WORDS.find(c) != std::string_view::npos; }));
    // Two draws of 16 letters could in principle match, but so rarely that a failure here points
    // to a generator that repeats itself.
    EXPECT_NE(PHPServerController::GetRandomWords(16), PHPServerController::GetRandomWords(16));
}

}  // namespace
}  // namespace game::test
