// The title against the real server: the first run registers one account and seeds the store, later runs
// log in and apply the data-version updates, and every request of both chains recovers from a fault.
#include <gtest/gtest.h>

#include "TitleFixture.h"
#include "board/LevelManager.h"
#include "board/LocalMapCommon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/UiTesting.h"
#include "flow/map/LevelsMap.h"
#include "foundation/Common.h"
#include "foundation/LinkManager.h"
#include "foundation/storage/DataStorageManager.h"
#include "online/ErrorMsg.h"
#include "online/LifeTimer.h"
#include "online/LoginManager.h"
#include "online/PHPServerController.h"
#include "online/ServerRequest.h"
#include "scenes/TitleScene.h"

namespace game::test {
namespace {

using gameserver::FaultKind;
using protocol::Script;

class LoginManagerTest : public TitleTest {};

TEST_F(LoginManagerTest, FirstRunRegistersOneAccountSeedsTheStoreAndCopiesTheCatalogue) {
    StartRun();
    ASSERT_TRUE(UntilSettledOrPopup());
    DataStorageManager store;
    EXPECT_EQ(Accounts(), 1);
    EXPECT_FALSE(store.GetRegisterCondition());
    EXPECT_EQ(store.GetUserID(), 1);
    EXPECT_TRUE(store.HasUserUUID());
    EXPECT_EQ(store.GetPoint(), Common::INIT_POINT);
    // The server's welcome mail, record 30, came with the registration's update.
    EXPECT_EQ(store.GetAppVersion(), 30);
    EXPECT_EQ(store.GetMail(30).title, "ようこそ");
    EXPECT_EQ(store.GetLifeTimerLifes(), LifeTimer::kMaxLifes);
    EXPECT_EQ(store.GetOwnerName(), "Registering");
    EXPECT_TRUE(store.GetDailyBonusAvailable());
    EXPECT_TRUE(store.GetFirstBuyAvailable());
    EXPECT_EQ(store.GetFriendLevel(1), 1);
    EXPECT_EQ(store.GetFriendLevel(2), 0);
    EXPECT_TRUE(store.GetMapIconAvailable(1));
    EXPECT_FALSE(store.GetMapIconAvailable(2));
    EXPECT_TRUE(store.GetAreaClearAvailable(140));
    EXPECT_EQ(store.GetAppStoreVersion(), "1.04");
    // The catalogue's stages 1 to 160, each as built in.
    EXPECT_TRUE(store.GetHasSetStageContentByAntiCheat());
    for (int stage = 1; stage <= Common::APP_VERSION_MAX_STAGE_NO; ++stage)
        ASSERT_EQ(store.GetStageContent(stage), LocalMapCommon::GetInstance().StageContent(stage)) << stage;
    EXPECT_EQ(store.GetStageContent(161), "");
    // The account the store holds is the server's: its uuid passes the login.
    EndRun();
    StartRun();
    ASSERT_TRUE(UntilSettledOrPopup());
    EXPECT_EQ(Accounts(), 1);
    EXPECT_EQ(fe::GameObject::Find("Title_Canvas_Top/release_user_uid")->GetComponent<fe::Text>()->text,
              "ID:" + LoginManager::ShownPlayerId(1));
}

TEST_F(LoginManagerTest, ShownPlayerIdIsHexOfTheDistanceTo100Million) {
    EXPECT_EQ(LoginManager::ShownPlayerId(1), "5f5e0ff");
    EXPECT_EQ(LoginManager::ShownPlayerId(0), "5f5e100");
}

TEST_F(LoginManagerTest, PlayOpensTheGameSceneOnTheWorldMap) {
    StartRun();
    ASSERT_TRUE(UntilSettledOrPopup());
    ASSERT_TRUE(h->TapObject(TitleScene::kPlayButtonPath));
    ASSERT_TRUE(h->RunUntil([] { return fe::SceneManager::GetActiveScene().name() == "game"; }, 60));
    h->Step();
    ASSERT_TRUE(LevelManager::THIS());
    const LevelsMap* map = fe::SceneManager::GetActiveScene().FindObjectOfType<LevelsMap>();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->gameObject().activeInHierarchy());
    // The game scene keeps its own lives timer, on the hub.
    EXPECT_TRUE(fe::SceneManager::GetActiveScene().FindObjectOfType<LifeTimer>()->game_scene);
}

TEST_F(LoginManagerTest, SecondRunTakesTheServersBalancesAndAppliesUpdatesInOrder) {
    RegisterDevice();
    const std::string stage3 = std::string(LocalMapCommon::GetInstance().StageContent(3));
    const std::string stage4 = std::string(LocalMapCommon::GetInstance().StageContent(4));
    const std::string refused = "MODE 0\r\nSIZE 99/99\r\n";
    std::string       error;
    ASSERT_TRUE(server->AddStageRecord({31, 5, stage3}, error)) << error;
    ASSERT_TRUE(server->AddStageRecord({32, 6, refused}, error)) << error;
    ASSERT_TRUE(
        server->AddMailRecord({33, "お知らせ", "ありがとう", 6, 50, 900, "2024-06-01 09:00:00"}, error))
        << error;
    ASSERT_TRUE(server->AddStageRecord({34, 5, stage4}, error)) << error;

    // The device's own balances drift from the server's in between.
    StartRun();
    DataStorageManager store;
    store.SetPoint(7);
    store.SetItemQuantity(2, 4);
    ASSERT_TRUE(UntilSettledOrPopup());
    EXPECT_EQ(store.GetPoint(), Common::INIT_POINT);
    EXPECT_EQ(store.GetItemQuantity(2), 0);
    // The later record for stage 5 wins; the refused text for stage 6 is skipped and the built-in stays.
    EXPECT_EQ(store.GetStageContent(5), stage4);
    EXPECT_EQ(store.GetStageContent(6), LocalMapCommon::GetInstance().StageContent(6));
    EXPECT_EQ(fe::Log::CountContaining("（ERROR）更新關卡內容資料錯誤！ record 32 stage 6"), 1u);
    EXPECT_EQ(store.GetMail(33).title, "お知らせ");
    EXPECT_EQ(static_cast<int>(store.GetMail(33).item_quantity), 50);
    EXPECT_EQ(store.GetAppVersion(), 34);
    EndRun();

    // Nothing new on the next run: the version stays and nothing is applied twice.
    StartRun();
    ASSERT_TRUE(UntilSettledOrPopup());
    EXPECT_EQ(DataStorageManager().GetAppVersion(), 34);
    EXPECT_EQ(fe::Log::CountContaining("（ERROR）更新關卡內容資料錯誤！"), 0u);
}

// A grant the server applied, whose answer the device never got: the next login takes the server's stock
// and leaves the server's as it is.
TEST_F(LoginManagerTest, LoginKeepsAGrantWhoseAnswerWasLost) {
    RegisterDevice();
    StartRun();
    ASSERT_TRUE(UntilSettledOrPopup());
    Fault(Script::BuyItem, FaultKind::Drop);
    fe::WebForm        form;
    DataStorageManager store;
    form.AddField("id", store.GetUserID());
    form.AddField("uuid", store.GetUserUUID());
    form.AddField("shop_item_no", 1009);  // one shipping truck for 15 coins
    form.AddField("sum", 0);
    form.AddField("money", 100);
    form.AddField("value_key", PHPServerController::ValueKey(protocol::DigestScript::BuyItem, {1009, 0}));
    const auto lost = ServerRequest::Guarded(Common::URL_BUY_ITEM, form);
    ASSERT_TRUE(Pump([&] { return lost->IsDone(); }));
    EXPECT_FALSE(lost->Passed());
    EXPECT_EQ(store.GetItemQuantity(1), 0);
    EndRun();

    StartRun();
    ASSERT_TRUE(UntilSettledOrPopup());
    EXPECT_EQ(store.GetItemQuantity(1), 1);
    EXPECT_EQ(store.GetPoint(), 85);
    EXPECT_EQ(ServerStock(1, 1), 1);
    // Spent in a stage, the truck is reported at once and the server's stock follows.
    store.SetItemQuantity(1, 0);
    fe::SceneManager::GetActiveScene().FindObjectOfType<LinkManager>()->PHPServerController->PHP_SetAllItem(
        std::to_string(store.GetUserID()), store.GetUserUUID(), {0, 0, 0, 0, 0});
    ASSERT_TRUE(Pump([] { return fe::WebRequest::InFlightCount() == 0; }));
    EXPECT_EQ(ServerStock(1, 1), 0);
}

TEST_F(LoginManagerTest, RegistrationThatFailsAfterRegisterMakesNoSecondAccount) {
    // In one run: the retry goes on from the request that failed.
    Fault(Script::GetFriendsVerification, FaultKind::Status500);
    StartRun();
    ASSERT_FALSE(UntilSettledOrPopup());
    EXPECT_EQ(Accounts(), 1);
    Popup().Btn_OK();
    ASSERT_TRUE(Pump([this] { return Settled(); }));
    EXPECT_EQ(Accounts(), 1);
    EXPECT_EQ(DataStorageManager().GetUserID(), 1);
    EndRun();
}

struct FaultCase {
    Script    script;
    bool      registration;  // the first run's chain; else the login chain of a later run
    FaultKind kind;
};

std::string CaseName(const ::testing::TestParamInfo<FaultCase>& info) {
    constexpr const char* kKinds[] = {"None", "Delay",    "Status500", "Status204",
                                      "Drop", "Truncate", "Garbage"};
    std::string           name(protocol::ScriptFile(info.param.script));
    name = name.substr(0, name.find('.'));
    std::erase(name, '_');
    return std::string(info.param.registration ? "Register_" : "Login_") + name + "_" +
           kKinds[static_cast<int>(info.param.kind)];
}

// Closed on the popup, before or after register.php was answered (its answer lost on the way, the account
// made): the next start goes on with the account the server made.
class RegistrationClosedTest : public TitleTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(RegistrationClosedTest, GoesOnAtTheNextStartWithTheSameAccount) {
    server->SetFault(GetParam().script, {GetParam().kind, kDelaySec, -1});
    StartRun();
    ASSERT_FALSE(UntilSettledOrPopup());
    EXPECT_TRUE(DataStorageManager().GetRegisterCondition());
    EndRun();  // closed on the popup

    server->ClearFaults();
    StartRun();
    ASSERT_TRUE(UntilSettledOrPopup());
    DataStorageManager store;
    EXPECT_EQ(Accounts(), 1);
    EXPECT_FALSE(store.GetRegisterCondition());
    EXPECT_EQ(store.GetUserID(), 1);
    EXPECT_EQ(store.GetPoint(), Common::INIT_POINT);
    EndRun();
    StartRun();  // and it logs in with it
    ASSERT_TRUE(UntilSettledOrPopup());
    EXPECT_EQ(Accounts(), 1);
}

INSTANTIATE_TEST_SUITE_P(BeforeOrAfterTheAnswer, RegistrationClosedTest,
                         ::testing::Values(FaultCase{Script::Register, true, FaultKind::Drop},
                                           FaultCase{Script::GetPlayerSettingVerification, true,
                                                     FaultKind::Status500}),
                         CaseName);

// The login chain and the date check run side by side; when both fail, one OK starts both again.
TEST_F(LoginManagerTest, OneOkRetriesTheLoginChainAndTheDateCheckTogether) {
    RegisterDevice();
    Fault(Script::Login, FaultKind::Status500);
    Fault(Script::GetDateVerification, FaultKind::Drop);
    StartRun();
    ASSERT_TRUE(Pump([this] { return !Timer().counting && Popup().action.size() == 2; }));
    Popup().Btn_OK();
    ASSERT_TRUE(Pump([this] { return Settled(); }));
    EXPECT_EQ(DataStorageManager().GetPoint(), Common::INIT_POINT);
}

// ---- every guarded request of the two chains and the date check, failing once with each fault ----

std::vector<FaultCase> AllFaultCases() {
    const std::pair<Script, bool> requests[] = {
        {Script::Register, true},
        {Script::UpdateVersion, true},
        {Script::GetFriendsVerification, true},
        {Script::GetPlayerSettingVerification, true},
        {Script::UpdateVersion, false},
        {Script::Login, false},
        {Script::GetFriendsVerification, false},
        {Script::GetPlayerSettingVerification, false},
        {Script::GetDateVerification, false},
    };
    std::vector<FaultCase> cases;
    for (const auto& [script, registration] : requests)
        for (FaultKind kind : {FaultKind::Delay, FaultKind::Status500, FaultKind::Status204, FaultKind::Drop,
                               FaultKind::Truncate, FaultKind::Garbage})
            cases.push_back({script, registration, kind});
    return cases;
}

class ChainFaultTest : public TitleTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ChainFaultTest, FailsOnceThenRecoversOnOk) {
    const FaultCase c = GetParam();
    if (!c.registration) RegisterDevice();
    Fault(c.script, c.kind);
    StartRun();
    // A reply cut short or spoilt fails the requests whose reply is tested; the update, skill-table and
    // player-setting readers log what they cannot use and the chain goes on.
    const bool spoilt = c.kind == FaultKind::Truncate || c.kind == FaultKind::Garbage;
    const bool untested = c.script == Script::UpdateVersion || c.script == Script::GetFriendsVerification ||
                          c.script == Script::GetPlayerSettingVerification;
    const bool failure = !(spoilt && untested);
    const bool settled = UntilSettledOrPopup();
    EXPECT_EQ(settled, !failure);
    if (!settled) {
        EXPECT_EQ(Popup().txt_title->text,
                  c.script == Script::Login && spoilt ? "認証に失敗しました" : "通信に失敗しました");
        Popup().Btn_OK();
        ASSERT_TRUE(Pump([this] { return Settled(); }));
    }
    DataStorageManager store;
    EXPECT_FALSE(store.GetRegisterCondition());
    EXPECT_EQ(store.GetPoint(), Common::INIT_POINT);
    EXPECT_TRUE(fe::GameObject::Find(std::string(TitleScene::kPlayButtonPath))->activeInHierarchy());
    // A register.php whose reply was lost after the server made the account is sent again as it was and
    // answered with that account: never a second one.
    EXPECT_EQ(Accounts(), 1);
    EXPECT_EQ(store.GetUserID(), 1);
    EXPECT_FALSE(store.GetPendingRegistration());
}

INSTANTIATE_TEST_SUITE_P(EachRequestAndFault, ChainFaultTest, ::testing::ValuesIn(AllFaultCases()), CaseName);

}  // namespace
}  // namespace game::test
