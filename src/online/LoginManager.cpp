// The title's manager: start-up, the registration and login chains, data-version updates and Play.
#include "online/LoginManager.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <vector>

#include "board/LocalMapCommon.h"
#include "board/StageText.h"
#include "companions/FriendDex.h"
#include "companions/FriendSeeds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Common.h"
#include "foundation/LinkManager.h"
#include "foundation/SoundBase.h"
#include "foundation/debug/DebugSettings.h"
#include "online/ErrorMsg.h"
#include "online/LifeTimer.h"
#include "online/PHPServerController.h"
#include "online/ServerReply.h"
#include "online/ServerRequest.h"
#include "online/protocol/ServerDate.h"

namespace game {
namespace {

constexpr double      kTallTitleRatio = 1.6;
constexpr fe::Vector2 kVersionLabelAtExpand{700, -60};
constexpr fe::Vector2 kPlayerIdLabelAtExpand{700, -120};
constexpr std::size_t kLoginFields = 9;
constexpr std::size_t kLoginDailyFlagField = 8;
constexpr int         kItemKinds = 5;
constexpr std::size_t kStageRecordFields = 4;
constexpr std::size_t kMailRecordFields = 8;
constexpr int         kMapIcons = 32;
constexpr int         kIconsPerFriend = 4;

constexpr std::array<std::pair<int, AreaClearEventType>, 3> kAreaClearSeeds = {{
    {90, AreaClearEventType::JAPAN_CLEAR},
    {140, AreaClearEventType::KOREAN_CLEAR},
    {160, AreaClearEventType::TAIWAN_CLEAR},
}};

void SetText(const fe::Ref<fe::Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}

void SetShown(const fe::Ref<fe::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The fields of a reply split on ",", each read as a number from first to last; nothing when one is none
// (that one is logged).
std::optional<std::vector<std::int32_t>> ReadNumbers(const std::vector<std::string>& fields,
                                                     std::size_t first, std::size_t last,
                                                     std::string_view what) {
    std::vector<std::int32_t> numbers;
    for (std::size_t i = first; i <= last; ++i) {
        const std::optional<std::int32_t> number = ParseReplyInt(fields[i]);
        if (!number) {
            LogReplyNumberError(fmt::format("{}[{}]", what, i), fields[i]);
            return std::nullopt;
        }
        numbers.push_back(*number);
    }
    return numbers;
}

}  // namespace

bool LoginManager::LogsVerification() const {
    return DebugSettings && DebugSettings->login_verification;
}

std::string LoginManager::ShownPlayerId(int userId) {
    return fmt::format("{:x}", static_cast<std::int64_t>(kShownIdBase) - userId);
}

bool LoginManager::Ready() const {
    return loading_page && !loading_page->activeSelf();
}

// ---- start ----------------------------------------------------------------------------------------

void LoginManager::Start() {
    FitTitleCanvases();
    if (release_user_uid) release_user_uid->gameObject().SetActive(false);
    store_.SetAppStoreVersion(kStoreVersion);
    Login();
    DetermineDebugOrRelease();
}

void LoginManager::FitTitleCanvases() {
    const double ratio =
        std::round(static_cast<double>(fe::Screen::height()) / fe::Screen::width() * 100.0) / 100.0;
    const bool tall = ratio > kTallTitleRatio;
    for (const fe::Ref<fe::CanvasScaler>& scaler : {Title_Canvas_Bottom, Title_Canvas_Top}) {
        if (!scaler) continue;
        scaler->screenMatchMode = tall ? fe::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight
                                       : fe::CanvasScaler::ScreenMatchMode::Expand;
        if (tall) scaler->matchWidthOrHeight = 0;
    }
    if (tall) return;
    const auto moveTo = [](const fe::Ref<fe::Text>& label, fe::Vector2 at) {
        if (!label) return;
        if (auto* rect = label->gameObject().GetComponent<fe::RectTransform>()) rect->SetAnchoredPosition(at);
    };
    moveTo(release_version_number, kVersionLabelAtExpand);
    moveTo(release_user_uid, kPlayerIdLabelAtExpand);
}

void LoginManager::Login() {
    if (const fe::Ref<SoundBase>& sound = SoundBase::Instance()) sound->PlayMusic(sound->bgm_login);
    LocalMapCommon::GetInstance().Initialize();
    ResetAllStageContentByLocalMapCommon();
    SetShown(loading_page, true);
    const std::string shownId = ShownPlayerId(store_.GetUserID());
    if (store_.GetRegisterCondition()) {
        Register();
    } else {
        if (release_user_uid) {
            release_user_uid->gameObject().SetActive(true);
            release_user_uid->text = "ID:" + shownId;
        }
        SetText(release_version_number,
                "ver" + store_.GetAppStoreVersion() + "." + std::to_string(store_.GetAppVersion()));
        PHP_Update_Version_and_LoginVerification();
    }
    SetText(show_id, shownId);
}

void LoginManager::ResetAllStageContentByLocalMapCommon() {
    LocalMapCommon::GetInstance().CopyStageTextsIntoStore(store_);
}

void LoginManager::DetermineDebugOrRelease() {
    if (DebugSettings) DebugSettings->TurnOffSwitches();
    if (log_console) fe::Destroy(*log_console);
    const std::string shownId = ShownPlayerId(store_.GetUserID());
    for (const fe::Ref<fe::Text>& label : {uid_info, uuid_info, txt_debug_realtime_version})
        if (label) label->gameObject().SetActive(false);
    SetText(uid_info, "uid : " + shownId + " , source => " + std::to_string(store_.GetUserID()));
    // The uuid is a secret of the account: the hidden label never holds it.
    SetText(uuid_info, std::string("uuid : ") + (store_.HasUserUUID() ? "(stored)" : "(none)"));
    SetText(txt_debug_realtime_version, "Realtime Version : " + std::to_string(store_.GetAppVersion()));
}

void LoginManager::DisableLoadingPage() {
    SetShown(loading_page, false);
}

void LoginManager::Btn_DebugCanvasScaleFixer() {
    SetShown(debug_canvas_scale_fixer, true);
}

// ---- registration -----------------------------------------------------------------------------------

void LoginManager::Register() {
    // A device whose register.php was answered in an earlier run keeps that account and goes on with
    // the requests after it.
    if (registerStep_ == RegisterStep::Register && store_.GetUserID() > 0 && store_.HasUserUUID())
        registerStep_ = RegisterStep::UpdateVersion;
    RestartCoroutine("RegisterCor", RegisterCor());
}

fe::Routine LoginManager::RegisterCor() {
    const auto retry = [this] {
        return RequestGuard::Retry(_LinkManager ? _LinkManager->ErrorMsg : fe::Ref<ErrorMsg>(), *this,
                                   [self = fe::Ref<LoginManager>(*this)] { self->Register(); });
    };
    if (registerStep_ == RegisterStep::Register) {
        const std::string os = fe::Platform::Device().OperatingSystem();
        uuid = fe::Platform::Device().UniqueIdentifier();
        // A registration whose answer never came is sent again as it was: the server may have made its
        // account, and new letters would make a second one.
        const std::optional<DataStorageManager::PendingRegistration> pending =
            store_.GetPendingRegistration();
        const std::string letters = pending ? pending->letters : PHPServerController::GetRandomWords(8);
        const std::string four = pending ? std::string() : PHPServerController::GetRandomWords(4);
        const std::string sent = pending ? pending->uuid : uuid + "_" + four;
        if (!pending && !four.empty() && !letters.empty()) store_.SetPendingRegistration(sent, letters);
        store_.SetFirstBuyAvailable(true);
        store_.SetSupportChanceUI(false);
        store_.SetSupportChanceAvailable(false);
        appver = Common::APP_VERSION_AT_INSTALL;
        store_.SetAppVersion(appver);
        // The device identifier is never logged: it is the stem of the account's uuid.
        if (LogsVerification()) fe::Log::Write("appver = " + std::to_string(appver));
        co_await fe::WaitForFixedUpdate();

        fe::WebForm form;
        form.AddField("uuid", sent);
        form.AddField("uuid_random", letters);
        form.AddField("ownerName", kRegisteringName);
        form.AddField("os", os);
        form.AddField("appver", appver);
        RequestGuard guard = retry();
        guard.logTransport = false;
        const auto request = ServerRequest::Guarded(Common::URL_REGISTER, form, std::move(guard));
        co_await fe::WaitDone(request);
        if (!request->Passed()) co_return;
        if (LogsVerification()) fe::Log::Write("registerID = " + request->text());
        const std::optional<std::int32_t> id = ParseReplyInt(request->text());
        if (!id || *id <= 0) {
            fe::Log::Write("(ERROR) Can NOT int.parse the user_uid from server");
            request->Fail();
            co_return;
        }
        store_.SetUserID(*id);
        store_.SetUserUUID(sent + "_" + request->text() + "_" + letters);
        store_.ClearPendingRegistration();
        store_.SetPoint(Common::INIT_POINT);
        for (int item = 1; item <= kItemKinds; ++item) store_.SetItemQuantity(item, 0);
        store_.SetSupportChanceVIPTime(0);
        registerStep_ = RegisterStep::UpdateVersion;
    }
    co_await fe::WaitForFixedUpdate();

    if (registerStep_ == RegisterStep::UpdateVersion) {
        fe::WebForm form;
        form.AddField("id", store_.GetUserID());
        form.AddField("appver", store_.GetAppVersion());
        const auto request = ServerRequest::Guarded(Common::URL_UPDATE_VERSION, form, retry());
        co_await fe::WaitDone(request);
        if (!request->Passed()) co_return;
        UpdateStageAndMail(request->text());
        if (_LifeTimer) _LifeTimer->SetLifeFull();
        registerStep_ = RegisterStep::FriendDex;
    }

    if (registerStep_ == RegisterStep::FriendDex) {
        const auto request =
            ServerRequest::Guarded(Common::URL_GET_FRIENDS_VERIFICATION, fe::WebForm{}, retry());
        co_await fe::WaitDone(request);
        if (!request->Passed() || !ApplyFriendDex(*request)) co_return;
        registerStep_ = RegisterStep::PlayerSetting;
    }
    co_await fe::WaitForFixedUpdate();

    if (registerStep_ == RegisterStep::PlayerSetting) {
        const auto request =
            ServerRequest::Guarded(Common::URL_GET_PLAYERSETTING_VERIFICATION, fe::WebForm{}, retry());
        co_await fe::WaitDone(request);
        if (!request->Passed()) co_return;
        ApplyPlayerSetting(*request);
        SeedNewPlayer();
        registerStep_ = RegisterStep::Done;
    }
    co_await fe::WaitForFixedUpdate();
    DisableLoadingPage();
}

bool LoginManager::ApplyFriendDex(ServerRequest& request) {
    if (LogsVerification()) fe::Log::Write("server_result_friendDex_info = " + request.text());
    if (UpdateFriendDexByServerString(store_, request.text(), LogsVerification()) != FriendDexUpdate::Failed)
        return true;
    request.Fail();
    return false;
}

void LoginManager::ApplyPlayerSetting(const ServerRequest& request) {
    if (LogsVerification()) fe::Log::Write("server_result_player_setting_info = " + request.text());
    if (_PHPServerController) _PHPServerController->UpdatePlayerSettingByServerString(request.text());
}

void LoginManager::SeedNewPlayer() {
    InitAllFriendsInfo(store_);
    InitAllAreaClearInfo();
    InitAllMapIconInfo();
    store_.ResetLifeAdsTimes();
    store_.SetDailyBonusAvailable("hasNOT");
    store_.SetOwnerName(kRegisteringName);
    store_.SetRegisterCondition();
}

void LoginManager::InitAllAreaClearInfo() {
    for (const auto& [stage, type] : kAreaClearSeeds) store_.SetAreaClearInfo(stage, type);
}

MapIconInfo LoginManager::GetInitMapIconInfo(int index) {
    MapIconInfo info;
    info.ID = index;
    info.friend_id = (index - 1) / kIconsPerFriend + 1;
    info.friend_level = (index - 1) % kIconsPerFriend + 1;
    info.get_order = index == 1 ? 1 : 0;
    return info;
}

void LoginManager::InitAllMapIconInfo() {
    for (int id = 1; id <= kMapIcons; ++id) store_.SetMapIcon(GetInitMapIconInfo(id));
    store_.SetChoosingMapIcon(1);
}

// ---- login --------------------------------------------------------------------------------------------

void LoginManager::PHP_Update_Version_and_LoginVerification() {
    RestartCoroutine("HTTP_Update_Version_and_LoginVerification",
                     HTTP_Update_Version_and_LoginVerification());
}

fe::Routine LoginManager::HTTP_Update_Version_and_LoginVerification() {
    const auto retry = [this](int code = 100) {
        RequestGuard guard = RequestGuard::Retry(
            _LinkManager ? _LinkManager->ErrorMsg : fe::Ref<ErrorMsg>(), *this,
            [self = fe::Ref<LoginManager>(*this)] { self->PHP_Update_Version_and_LoginVerification(); },
            code);
        guard.logTransport = false;
        return guard;
    };
    {
        fe::WebForm form;
        form.AddField("id", store_.GetUserID());
        form.AddField("appver", store_.GetAppVersion());
        const auto request = ServerRequest::Guarded(Common::URL_UPDATE_VERSION, form, retry());
        co_await fe::WaitDone(request);
        if (!request->Passed()) co_return;
        if (LogsVerification()) fe::Log::Write("Update_Version = " + request->text());
        UpdateStageAndMail(request->text());
    }
    {
        fe::WebForm form;
        form.AddField("id", store_.GetUserID());
        form.AddField("uuid", store_.GetUserUUID());
        form.AddField("appver", store_.GetAppVersion());
        const auto request = ServerRequest::Guarded(Common::URL_LOGIN, form, retry());
        co_await fe::WaitDone(request);
        if (!request->Passed()) co_return;
        if (LogsVerification()) fe::Log::Write("Login Info = " + request->text());
        const std::vector<std::string> fields = SplitReply(request->text(), ",");
        if (fields.size() != kLoginFields) {
            fe::Log::Write("verification_st ERROR lenth = " + std::to_string(fields.size()));
            request->Fail(105);
            co_return;
        }
        const std::optional<std::vector<std::int32_t>> numbers = ReadNumbers(fields, 0, kItemKinds, "login");
        if (!numbers) {
            request->Fail(105);
            co_return;
        }
        const int coins = (*numbers)[0];
        if (LogsVerification())
            fe::Log::Write(store_.GetPoint() == coins ? std::string("Server Money Check OK")
                                                      : "(Waring) Server point set local to " + fields[0]);
        store_.SetPoint(coins);
        ApplyLoginStocks(fields);
        store_.SetDailyBonusAvailable(fields[kLoginDailyFlagField]);
        if (store_.GetDailyBonusAvailable()) store_.ResetLifeAdsTimes();
    }
    {
        const auto request =
            ServerRequest::Guarded(Common::URL_GET_FRIENDS_VERIFICATION, fe::WebForm{}, retry());
        co_await fe::WaitDone(request);
        if (!request->Passed() || !ApplyFriendDex(*request)) co_return;
        CheckFriendsInfoByLocalFriendDex(store_);
    }
    {
        const auto request =
            ServerRequest::Guarded(Common::URL_GET_PLAYERSETTING_VERIFICATION, fe::WebForm{}, retry());
        co_await fe::WaitDone(request);
        if (!request->Passed()) co_return;
        ApplyPlayerSetting(*request);
    }
    DisableLoadingPage();
}

// The server holds the stocks, as it holds the coins: a grant it applied whose answer never arrived is
// in its stock and not in ours, so ours give way to its own.
void LoginManager::ApplyLoginStocks(const std::vector<std::string>& fields) {
    for (int item = 1; item <= kItemKinds; ++item) {
        const int server = *ParseReplyInt(fields[static_cast<std::size_t>(item)]);
        const int local = store_.GetItemQuantity(item);
        if (LogsVerification())
            fe::Log::Write(server == local ? fmt::format("Item{} Check OK", item)
                                           : fmt::format("Item {} :: server_result:{},pref_result:{}", item,
                                                         server, local));
        if (server != local) store_.SetItemQuantity(item, server);
    }
}

void LoginManager::PHP_SetAllItem(std::string id, std::string uuid_, int sum1, int sum2, int sum3, int sum4,
                                  int sum5) {
    if (_PHPServerController)
        _PHPServerController->PHP_SetAllItem(std::move(id), std::move(uuid_), {sum1, sum2, sum3, sum4, sum5});
}

// ---- data-version updates -------------------------------------------------------------------------------

void LoginManager::UpdateStageAndMail(std::string_view str) {
    const std::vector<std::string> pieces = SplitReply(str, "::");
    if (LogsVerification() && !pieces.empty())
        fe::Log::Write("共" + std::to_string(pieces.size() - 1) + "筆資料：");
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        const std::vector<std::string> fields = SplitReply(pieces[i], ";");
        if (fields.size() == kMailRecordFields) {
            ApplyMailRecord(fields);
        } else if (fields.size() == kStageRecordFields) {
            ApplyStageRecord(fields);
        } else {
            fe::Log::Write("ERROR：lenth=" + std::to_string(fields.size()));
            for (const std::string& piece : pieces) fe::Log::Write("update info：" + piece);
        }
    }
}

bool LoginManager::ApplyStageRecord(const std::vector<std::string>& fields) {
    if (fields[1] != "0") {
        fe::Log::Write("（ERROR）更新關卡內容資料錯誤！");
        return false;
    }
    const std::optional<std::int32_t> no = ParseReplyInt(fields[0]);
    const std::optional<std::int32_t> stage = ParseReplyInt(fields[2]);
    if (!no || !stage || *stage < 1 || *stage > Common::APP_VERSION_MAX_STAGE_NO) {
        fe::Log::Write("（ERROR）更新關卡內容資料錯誤！ record " + fields[0] + " stage " + fields[2]);
        return false;
    }
    if (LogsVerification())
        fe::Log::Write(
            fmt::format("stage record no : {} , type : {} , stage : {}", fields[0], fields[1], fields[2]));
    // The text is checked whole before it replaces the stored one: a text the board would refuse must not
    // take the place of one it plays. The colours drawn here are thrown away.
    fe::RandomStream      scratch;
    const StageTextResult parsed = ParseStageText(fields[3], 0, scratch);
    if (!parsed.ok()) {
        fe::Log::Write(fmt::format("（ERROR）更新關卡內容資料錯誤！ record {} stage {} : {}", *no, *stage,
                                   StageTextErrorLine(parsed.error)));
        return false;
    }
    store_.SetStageContent(*stage, fields[3]);
    store_.SetAppVersion(*no);
    return true;
}

bool LoginManager::ApplyMailRecord(const std::vector<std::string>& fields) {
    if (fields[1] != "2") {
        fe::Log::Write("（ERROR）更新信件內容資料錯誤！");
        return false;
    }
    const std::optional<std::int32_t>         no = ParseReplyInt(fields[0]);
    const std::optional<std::int32_t>         item = ParseReplyInt(fields[4]);
    const std::optional<std::int32_t>         quantity = ParseReplyInt(fields[5]);
    const std::optional<std::int32_t>         serverItem = ParseReplyInt(fields[6]);
    const std::optional<protocol::ServerTime> date = protocol::ParseServerDate(fields[7]);
    if (!no || !item || !quantity || !serverItem || !date) {
        fe::Log::Write("（ERROR）更新信件內容資料錯誤！ record " + fields[0]);
        return false;
    }
    if (LogsVerification())
        fe::Log::Write(
            fmt::format("mail record no : {} , title : {} , content : {} , item : {} , quantity : {} , "
                        "server item : {} , date : {}",
                        fields[0], fields[2], fields[3], fields[4], fields[5], fields[6], fields[7]));
    store_.CreateMail(*no, fields[2], fields[3], *item, *quantity, *serverItem, *date);
    store_.SetAppVersion(*no);
    return true;
}

// ---- Play ------------------------------------------------------------------------------------------------

void LoginManager::Btn_Play() {
    if (sceneLoad_) return;  // the load is under way
    if (const fe::Ref<SoundBase>& sound = SoundBase::Instance()) sound->PlaySound(sound->click_effect_01);
    SetShown(scene_loading_page, true);
    SetShown(scene_loading_page_load, true);
    SetShown(scene_loading_page_complete, false);
    if (scene_loading_progressbar) scene_loading_progressbar->sprite = yellow_progress_bar;
    if (_LifeTimer) _LifeTimer->SaveLifeInfo(false);
    StartCoroutine(LoadScene(), "LoadScene");
}

fe::Routine LoginManager::LoadScene() {
    sceneLoad_ = fe::SceneManager::LoadSceneAsync("game");
    for (;;) {
        const float v = std::min(sceneLoad_->progress * 10.0f / 9.0f, 1.0f);
        SetText(scene_loading_progress_text, fmt::format("{:.7g}%", v * 100.0f));
        if (scene_loading_progressbar) scene_loading_progressbar->SetFillAmount(v);
        if (std::abs(v - 1) < 0.01f) {
            if (scene_loading_progressbar) scene_loading_progressbar->sprite = green_progress_bar;
            SetShown(scene_loading_page_load, false);
            SetShown(scene_loading_page_complete, true);
        }
        if (sceneLoad_->isDone) co_return;
        co_await fe::NextFrame();
    }
}

}  // namespace game
