// The stage controller's score upload: a won or given-up stage reported to the server, and the win applied
// only once the server has answered it.
#include <fmt/format.h>

#include <optional>
#include <string>
#include <vector>

#include "board/LevelManager.h"
#include "engine/core/Log.h"
#include "engine/net/WebForm.h"
#include "engine/routine/Routine.h"
#include "flow/FlowServices.h"
#include "flow/MenuComplete.h"
#include "flow/map/MapCtrl.h"
#include "flow/map/MapLevel.h"
#include "foundation/Common.h"
#include "foundation/LinkManager.h"
#include "foundation/storage/StoreConventions.h"
#include "online/LifeTimer.h"
#include "online/PHPServerController.h"
#include "online/ServerReply.h"
#include "online/ServerRequest.h"

namespace game {
namespace {

constexpr std::size_t kWinReplyFields = 3;

}  // namespace

void LevelManager::Upload_Score_To_Server(const bool is_success) {
    fe::Log::Write(fmt::format("Upload_Score_To_Server(is_success => {})", is_success ? "True" : "False"));
    DataStorageManager store;
    // Only a stage opened straight from a stage file can end on a device that never registered: there is
    // nobody to report it for, so it ends on the board.
    if (!store.HasUserUUID()) {
        fe::Log::Write("Upload_Score_To_Server: not registered, nothing sent");
        ShowStageOutcome(is_success);
        return;
    }
    const int score = Score();
    StartCoroutine(
        HTTP_Score_Upload(
            std::to_string(store.GetUserID()), store.GetUserUUID(), currentLevel, score, stars,
            PHPServerController::ValueKey(protocol::DigestScript::ScoreUpload, {score, currentLevel}),
            is_success, dougu_InThisRound),
        "HTTP_Score_Upload");
}

fe::Routine LevelManager::HTTP_Score_Upload(const std::string id_para, const std::string uuid_para,
                                            const int stage_no_para, const int score_para,
                                            const int starcount, const std::string key, const bool is_success,
                                            const int dougu_times) {
    DataStorageManager store;
    fe::WebForm        form;
    form.AddField("id", id_para);
    form.AddField("uuid", uuid_para);
    form.AddField("uno", store.GetUserID());
    form.AddField("stage_no", stage_no_para);
    form.AddField("score", score_para);
    form.AddField("starcount", starcount);
    form.AddField("appver", store.GetAppVersion());
    form.AddField("success", is_success ? 1 : 0);
    form.AddField("dougu_times", dougu_times);
    form.AddField("choosing_friend_id", choosing_friend_id);
    form.AddField("value_key", key);

    // OK sends the report again with the values of that moment; there is no other way on from the popup.
    const fe::Ref<LevelManager> self(*this);
    RequestGuard                guard =
        RequestGuard::Retry(_LinkManager ? _LinkManager->ErrorMsg : fe::Ref<ErrorMsg>(), *this,
                            [self, is_success] { self->Upload_Score_To_Server(is_success); });
    fe::Log::Write("before URL_SCORE_UPLOAD request");
    const auto request = ServerRequest::Guarded(Common::URL_SCORE_UPLOAD, form, std::move(guard));
    co_await fe::WaitDone(request);
    fe::Log::Write("after URL_SCORE_UPLOAD request");
    if (!request->Passed()) co_return;
    const std::vector<std::string> fields = SplitReply(request->text(), ",");
    fe::Log::Write("has get URL_SCORE_UPLOAD request ?? : " + request->text());

    if (!is_success) {
        GivenUpReported();
        fe::Log::Write("End of HTTP_Score_Upload()");
        co_return;
    }
    // The streak ends with a win whatever the reply; this is all a failed report applies, and the same each
    // time, so a resent one applies the win once.
    store.SetLosingStreakTimes(0);
    if (fields.size() != kWinReplyFields) {
        fe::Log::Write("(ERROR) result = " + request->text());
        if (show_rank) show_rank->text.clear();
        request->Fail();
        co_return;
    }
    for (std::size_t i = 1; i < kWinReplyFields; ++i) {
        if (ParseReplyInt(fields[i])) continue;
        LogReplyNumberError(fmt::format("score_upload[{}]", i), fields[i]);
        if (show_rank) show_rank->text.clear();
        request->Fail();
        co_return;
    }
    if (show_rank) show_rank->text = "ランキング : " + fields[1];
    ApplyWin();
    fe::Log::Write("End of HTTP_Score_Upload()");
}

// A given-up stage moves on once its report is answered: the loss offer slides away to the retry page;
// without the offer, the loss ends on the board.
void LevelManager::GivenUpReported() {
    FlowServices& services = FlowServices::Current();
    if (services.preFailedToRetryPage)
        services.preFailedToRetryPage();
    else
        ShowStageOutcome(false);
}

void LevelManager::ApplyWin() {
    DataStorageManager store;
    LinkManager* const hub = _LinkManager.get();
    MenuComplete*      page = hub ? hub->MenuComplete.get() : nullptr;

    // Best score and stars: only a better result is stored. More stars move the stage's companion on and
    // leave its level-up show pending; otherwise no level-up page follows the stage.
    const bool best = store.GetStageScore(currentLevel) < Score();
    if (best) store.SetStageScore(currentLevel, Score());
    if (store.GetStageStarsCount(currentLevel) < stars)
        store.SetStageStarsCount(currentLevel, stars);
    else
        store.ClearLevelUpInfo();

    if (hub && hub->LifeTimer) hub->LifeTimer->AddLife(false);
    GameSession::Current().OnMenuComplete.Invoke();
    if (_FriendSkillCounter && _FriendSkillCounter->choosing_friendInfo) {
        const int id = _FriendSkillCounter->choosing_friendInfo->ID;
        store.SetFriendUsageCounter(id, store::CountedUp(store.GetFriendUsageCounter(id)));
    }
    FlowServices::Current().levelUpStageNo(currentLevel);

    if (page) {
        page->highest_score = best;
        page->scores = Score();
        page->stars = stars;
        page->gameObject().SetActive(true);
    } else {
        ShowStageOutcome(true);
    }
    GameSession::Current().OnWin.Invoke();
    ShowNextStageOnMap(hub ? hub->MapCtrl.get() : nullptr, store.GetStageProgress());
}

// The map after a win: the first clear of the highest open stage brings the next stage's icon in and looks
// at it; clearing an older stage again looks at that stage. The last stage looks at itself.
void LevelManager::ShowNextStageOnMap(MapCtrl* const map, const int progress) {
    if (!map) return;
    const auto icon = [map](const int index) -> fe::GameObject* {
        return index >= 0 && index < MapCtrl::kLevelSlots
                   ? map->levels_obj[static_cast<std::size_t>(index)].get()
                   : nullptr;
    };
    if (currentLevel == Common::APP_VERSION_MAX_STAGE_NO) {
        if (fe::GameObject* last = icon(currentLevel - 1)) last->SetActive(true);
        map->LookAtLevel(currentLevel, true);
        return;
    }
    fe::GameObject* const next = icon(currentLevel);
    if (currentLevel + 1 == progress) {
        if (MapLevel* level = next ? next->GetComponent<MapLevel>() : nullptr)
            level->PlayStageIconAnimation();
        map->LookAtLevel(currentLevel + 1, true);
    } else {
        map->LookAtLevel(currentLevel, true);
    }
    if (next) next->SetActive(true);
}

}  // namespace game
