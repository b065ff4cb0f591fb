// The lives timer: the per-second ticker, saving, the date check and its reckoning of a time away.
#include "online/LifeTimer.h"

#include <fmt/format.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "board/LevelManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "flow/map/LevelsMap.h"
#include "foundation/Common.h"
#include "foundation/LinkManager.h"
#include "foundation/debug/DebugSettings.h"
#include "online/ErrorMsg.h"
#include "online/PHPServerController.h"
#include "online/ServerReply.h"
#include "online/ServerRequest.h"
#include "online/WorldMapView.h"
#include "online/protocol/ServerDate.h"
#include "online/shop/PointShop.h"

namespace game {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// Refills lives while the game runs and for the time spent away from it. A ticker carries seconds
// into minutes and minutes into lives in memory; the store receives the count when a life is spent
// or added, on a pause, and when the lives are full. On a start outside the game scene and on a
// resume, a server date check measures the absence, Reckon turns it into a count, and both memory
// and store take it over. The shared `counting` flag is true while that check is out: it blocks a
// second check and the save on pause, and the lives display shows dashes.
constexpr std::string_view kDashes = "---------------------------------";
constexpr std::size_t      kLeastDateFields = 3;
// The version field is read only from a reply of exactly this many fields; with any other accepted
// length kNoStoreVersion takes its place.
constexpr std::size_t      kFieldsWithVersion = 4;
constexpr std::string_view kNoStoreVersion = "1.0";
constexpr int              kDateCheckOs = 2;
constexpr std::size_t      kPreviousField = 0, kNowField = 1, kDailyFlagField = 2, kVersionField = 3;

// A store version as a number; nothing when the text is none.
std::optional<double> ReadVersion(std::string_view text) {
    // strtod needs a terminated string, which a string_view does not promise, and `end` points
    // into this copy.
    const std::string copy(text);
    char*             end = nullptr;
    const double      value = std::strtod(copy.c_str(), &end);
    // The whole text must be consumed: "1.2" gives 1.2, while "1.2.3" stops at the second dot and
    // gives nothing. Empty text would leave `end` at the start and pass the second test, so it is
    // tested by itself.
    if (copy.empty() || end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

// A page's behaviour stands for the page's object.
template <class Page>
bool IsActive(const fe::Ref<Page>& page) {
    // A missing reference counts as not showing, and so does a page that is active itself under a
    // hidden parent.
    return page && page->gameObject().activeInHierarchy();
}

}  // namespace

// ---- reckoning a time away ----------------------------------------------------------------------

TimeAway LifeTimer::Reckon(LifeCount stored, Clock::time_point localPrevious,
                           Clock::time_point serverPrevious, Clock::time_point now) {
    // Both gaps end at the server's `now`; only the starting points differ. floor rounds
    // downwards, so a previous date half a second ahead of `now` gives -1 and counts as lying in
    // the future, where a plain cast would give 0.
    const seconds localGap = std::chrono::floor<seconds>(now - localPrevious);
    const seconds serverGap = std::chrono::floor<seconds>(now - serverPrevious);
    TimeAway      result;
    // The shorter of two usable gaps wins, so one early previous date cannot lengthen the absence.
    // With 600 s local and 900 s server the result is 600 s with fromLocal true; equal gaps count
    // as the server's.
    if (localGap >= seconds(0) && serverGap >= seconds(0)) {
        result.fromLocal = localGap < serverGap;
        result.away = result.fromLocal ? localGap : serverGap;
    } else if (localGap >= seconds(0)) {
        result.fromLocal = true;
        result.away = localGap;
    } else if (serverGap >= seconds(0)) {
        result.away = serverGap;
    } else {
        // Both previous dates lie after `now`, so neither can be measured from; a fixed 24 hours
        // goes through the same steps below.
        result.away = hours(24);
    }
    if (result.away >= hours(kFullRefillHours)) {
        result.full = true;
        result.count = {kMaxLifes, 0, 0};
        return result;
    }
    const auto awayHours = std::chrono::floor<hours>(result.away);
    const auto awayMinutes = std::chrono::floor<minutes>(result.away - awayHours);
    const auto awaySeconds = result.away - awayHours - awayMinutes;
    // kSecondsPerMinute serves here as the 60 minutes of an hour. Away 1 h 5 min 50 s with 10 min
    // 20 s stored gives 60 + 10 + 5 = 75 minutes and 70 seconds, which the carry below makes 76
    // minutes and 10 seconds.
    int        totalMinutes = static_cast<int>(awayHours.count()) * kSecondsPerMinute + stored.minutes +
                       static_cast<int>(awayMinutes.count());
    int secs = stored.seconds + static_cast<int>(awaySeconds.count());
    int lifes = stored.lifes;
    if (secs >= kSecondsPerMinute) {
        ++totalMinutes;
        secs -= kSecondsPerMinute;
    }
    // Each full kMinutesPerLife buys one life, and the remainder stays as progress towards the
    // next, so repeated short absences lose nothing.
    for (; totalMinutes >= kMinutesPerLife; totalMinutes -= kMinutesPerLife) ++lifes;
    // Only the lives are capped here; leftover minutes and seconds stay in the result until the
    // ticker sees a full count and SetLifeFull zeroes them.
    if (lifes > kMaxLifes) lifes = kMaxLifes;
    result.count = {lifes, totalMinutes, secs};
    return result;
}

// ---- lifecycle -----------------------------------------------------------------------------------

void LifeTimer::Start() {
    if (!game_scene) {
        fe::Log::Write(std::string(kDashes));
        fe::Log::Write("--------LifeTimer.Start()--------");
        fe::Log::Write(std::string(kDashes));
        StartTimerTick();
    }
    // The ticker starts from the stored count without waiting for the date check, whose answer
    // later overwrites the running fields.
    StartCoroutine(
        TimerTick(store_.GetLifeTimerMinutes(), store_.GetLifeTimerSeconds(), store_.GetLifeTimerLifes()),
        "TimerTick");
}

void LifeTimer::OnApplicationPause(bool paused) {
    // A save during a check would put a newer count in the store while the check still holds the
    // older local date, and the reply would then add the same time twice.
    if (counting) return;
    if (paused) {
        PauseTimerTick();
        return;
    }
    fe::Log::Write(std::string(kDashes));
    fe::Log::Write("--------!OnApplicationPause().pauseStatus--------");
    fe::Log::Write(std::string(kDashes));
    StartTimerTick();
}

bool LifeTimer::LogsLifeTimer() const {
    return DebugSettings && DebugSettings->life_timer;
}

LifeCount LifeTimer::Count() const {
    return {local_life, local_minute, local_second};
}

// ---- spending, adding and saving -------------------------------------------------------------------

void LifeTimer::SpendLife() {
    // There is no lower limit here: spending at 0 gives -1, which AddLife and the lives display
    // each bring back to 0.
    local_life -= 1;
    SaveLifeInfo(false);
}

void LifeTimer::AddLife(bool upload_to_server) {
    // A negative count is raised to 0 first, so that the added life is really there: -1 becomes 1,
    // not 0.
    if (local_life < 0) local_life = 0;
    local_life += 1;
    SaveLifeInfo(upload_to_server);
}

void LifeTimer::SetLifeFull() {
    local_life = kMaxLifes;
    local_minute = 0;
    local_second = 0;
    store_.SetLifeTimerLifes(kMaxLifes);
    store_.SetLifeTimerMinutes(0);
    store_.SetLifeTimerSeconds(0);
}

void LifeTimer::SaveLifeInfo(bool upload_to_server) {
    store_.SetLifeTimerLifes(local_life);
    store_.SetLifeTimerMinutes(local_minute);
    store_.SetLifeTimerSeconds(local_second);
    // The date belongs to the count saved just above, since Reckon adds the time passed since this
    // date to that count. Saving one without the other would lose time or count it twice.
    store_.SetLocalPreviousDate(localClock());
    if (upload_to_server && _PHPServerController)
        _PHPServerController->PHP_Update_Users_Date(std::to_string(store_.GetUserID()), store_.GetUserUUID());
}

void LifeTimer::PauseTimerTick() {
    SaveLifeInfo(true);
}

// ---- the ticker ------------------------------------------------------------------------------------

fe::Routine LifeTimer::TimerTick(fe::ObscuredInt minutes, fe::ObscuredInt seconds, fe::ObscuredInt lifes) {
    local_minute = minutes;
    local_second = seconds;
    local_life = lifes;
    // The first pass counts no second; it only settles the starting values, so a stored full count
    // is cleaned up before the first wait.
    TickOnce(false);
    for (;;) {
        co_await fe::WaitForSecondsRealtime(1);
        TickOnce(true);
    }
}

void LifeTimer::TickOnce(bool countSecond) {
    if (countSecond) {
        // Refill time runs only below the maximum, so a life spent from a full count starts a
        // whole new interval. The support time below runs down either way and stops at 0.
        if (local_life < kMaxLifes) local_second += 1;
        const int support = store_.GetSupportChanceVIPTime();
        store_.SetSupportChanceVIPTime(support >= 1 ? support - 1 : 0);
    }
    if (debugUI_life) {
        debugUI_life->text = std::to_string(local_life);
        if (debugUI_minute) debugUI_minute->text = std::to_string(kMinutesPerLife - 1 - local_minute);
        if (debugUI_second) debugUI_second->text = std::to_string(kSecondsPerMinute - local_second);
    }
    // This comes before the carries, so a life that completes the set is noticed on the following
    // tick, which also writes the full count to the store.
    if (local_life >= kMaxLifes) {
        SetLifeFull();
        return;
    }
    // Seconds carry before minutes, so a single tick can complete a minute and, with it, a life.
    // These carries change memory only; the store follows at the next save.
    if (local_second >= kSecondsPerMinute) {
        local_second = 0;
        local_minute += 1;
    }
    if (local_minute >= kMinutesPerLife) {
        local_minute = 0;
        local_life += 1;
        if (local_life > kMaxLifes) local_life = kMaxLifes;
    }
}

// ---- the date check --------------------------------------------------------------------------------

void LifeTimer::StartTimerTick() {
    // Leaving here happens before `counting` is set, so the ticker's count stays in use and
    // btn_play is left as it was.
    if (store_.GetRegisterCondition()) return;
    // One check at a time: a resume while the retry of a failed one waits on the popup starts a new one,
    // and the retry then finds it outstanding.
    if (counting) return;
    StartCoroutine(HTTP_StartTimerTick(), "HTTP_StartTimerTick");
}

void LifeTimer::ShowChecking(bool checking) {
    counting = checking;
    // This only hides the button. Showing it again is left to the successful end of the check, so
    // a failed one cannot bring it back.
    if (btn_play && checking) btn_play->SetActive(false);
    if (!game_scene || !game_scene_loading || !_LinkManager) return;
    game_scene_loading->SetActive(checking);
    // The map is hidden when a check begins, but comes back at the end only if the daily bonus
    // page is not open over it.
    if (checking || !IsActive(_LinkManager->DailyBonus)) SetWorldMapShown(*_LinkManager, !checking);
}

fe::Routine LifeTimer::HTTP_StartTimerTick() {
    ShowChecking(true);
    const Clock::time_point localPrevious = store_.GetLocalPreviousDate();
    fe::WebForm             form;
    form.AddField("id", std::to_string(store_.GetUserID()));
    form.AddField("uuid", store_.GetUserUUID());
    form.AddField("os", kDateCheckOs);
    RequestGuard guard;
    if (_LinkManager)
        guard = RequestGuard::Retry(_LinkManager->ErrorMsg, *this, [hub = _LinkManager] {
            // The retry goes through the hub to whichever timer it holds when OK is pressed, and
            // does nothing if either is gone.
            if (hub && hub->LifeTimer) hub->LifeTimer->StartTimerTick();
        });
    const std::shared_ptr<ServerRequest> request =
        ServerRequest::Guarded(Common::URL_GET_DATE_VERIFICATION, form, std::move(guard));
    co_await fe::WaitDone(request);
    if (!request->Passed()) {
        DateCheckFailed(false);
        co_return;
    }
    const std::vector<std::string> fields = SplitReply(request->text(), ",");
    if (fields.size() < kLeastDateFields) {
        fe::Log::Write("(ERROR) 錯誤的資料長度 request : " + request->text());
        // The request itself passed and only its content is unusable, so the failure has to be
        // declared here.
        request->Fail();
        DateCheckFailed(true);
        co_return;
    }
    const std::optional<protocol::ServerTime> previous = protocol::ParseServerDate(fields[kPreviousField]);
    const std::optional<protocol::ServerTime> now = protocol::ParseServerDate(fields[kNowField]);
    if (!previous || !now) {
        fe::Log::Write("(ERROR) 錯誤的日期 request : " + request->text());
        request->Fail();
        DateCheckFailed(true);
        co_return;
    }
    if (LogsLifeTimer())
        fe::Log::Write(
            fmt::format("LifeTimer local previous date : {} , server previous date : {} , now : {}",
                        protocol::FormatServerDate(std::chrono::floor<seconds>(localPrevious)),
                        fields[kPreviousField], fields[kNowField]));
    // Nothing has been stored up to this point, so a reply that is too short or has unreadable
    // dates leaves lives, support time and bonus flag untouched.
    ApplyDates(fields);
    const TimeAway reckoned =
        Reckon({store_.GetLifeTimerLifes(), store_.GetLifeTimerMinutes(), store_.GetLifeTimerSeconds()},
               localPrevious, *previous, *now);
    // The ticker takes one off per second, so the absence is taken off in seconds too: 100 left
    // after 30 s away gives 70, and a longer absence ends at 0.
    const int support = store_.GetSupportChanceVIPTime() - static_cast<int>(reckoned.away.count());
    store_.SetSupportChanceVIPTime(support < 1 ? 0 : support);
    if (reckoned.full) {
        SetLifeFull();
        if (LogsLifeTimer()) fe::Log::Write("restore = max");
    } else {
        local_life = reckoned.count.lifes;
        local_minute = reckoned.count.minutes;
        local_second = reckoned.count.seconds;
        store_.SetLifeTimerLifes(local_life);
        store_.SetLifeTimerMinutes(local_minute);
        store_.SetLifeTimerSeconds(local_second);
    }
    if (LogsLifeTimer())
        fe::Log::Write(fmt::format("LifeTimer away {} s ({}) => life : {} , minutes : {} , seconds : {}",
                                   reckoned.away.count(), reckoned.fromLocal ? "local" : "server",
                                   static_cast<int>(local_life), static_cast<int>(local_minute),
                                   static_cast<int>(local_second)));
    // `counting` falls only after the new count is in place, so the lives display goes from dashes
    // straight to the reckoned values.
    ShowChecking(false);
    if (btn_play) btn_play->SetActive(true);
    // This relies on ApplyDates having stored the reply's daily flag.
    CheckNewDay();
}

// The version check and the daily-bonus flag of a reply that has passed its shape test.
void LifeTimer::ApplyDates(const std::vector<std::string>& fields) {
    const std::string_view serverVersion =
        fields.size() == kFieldsWithVersion ? std::string_view(fields[kVersionField]) : kNoStoreVersion;
    const std::optional<double> newest = ReadVersion(serverVersion);
    const std::optional<double> installed = ReadVersion(store_.GetAppStoreVersion());
    if (newest && installed && *newest > *installed) {
        if (_LinkManager && _LinkManager->ErrorMsg) {
            _LinkManager->ErrorMsg->SetError(104);
            // The action joins those already waiting for OK. The check itself goes on, so the
            // lives are reckoned even when an update is announced.
            _LinkManager->ErrorMsg->SetAction(*this, [] {
                fe::Platform::Browser().OpenURL(
                    Common::ServerAddress(CommonSettings::Current().WebBase(), Common::URL_STORE));
            });
        }
    } else if (!newest) {
        fe::Log::Write("(ERROR) 錯誤的版本 : " + std::string(serverVersion));
    } else {
        fe::Log::Write("Get Server Version Success!");
    }
    store_.SetDailyBonusAvailable(fields[kDailyFlagField]);
}

// Every way out of a failed check clears `counting`, so pause and resume save and check again; the Play
// button stays hidden until a check succeeds.
void LifeTimer::DateCheckFailed(bool shortReply) {
    counting = false;
    if (!_LinkManager || !game_scene || !game_scene_loading) return;
    // When the request itself failed while the bonus page is open, loading screen and map stay as
    // they are; an unusable reply restores them regardless.
    if (!shortReply && IsActive(_LinkManager->DailyBonus)) return;
    game_scene_loading->SetActive(false);
    SetWorldMapShown(*_LinkManager, true);
}

// A new day in the game scene: the daily bonus is due, so the player goes back to the title — at once on
// the map, else at the next return to the map.
void LifeTimer::CheckNewDay() {
    if (!game_scene || !_LinkManager) return;
    if (!store_.GetDailyBonusAvailable() || !store_.GetTutorialHasReadByStageNo(5)) return;
    const fe::Ref<InformPopup>& inform = _LinkManager->InformPopup;
    // Nothing is noted for later in this case; the stored bonus flag stays, and the next
    // successful check decides again.
    if ((inform && inform->show_InformPopup) || IsActive(_LinkManager->DailyBonus)) return;
    const fe::Ref<LevelManager>& level = LevelManager::THIS();
    const bool                   onMap = level && level->GameStatus == GameState::Map;
    // An open point shop counts as being away from the map, as does a missing stage controller, so
    // the move is stored instead of cutting the player off.
    if (!onMap || (_LinkManager->PointShop && _LinkManager->PointShop->using_point_shop)) {
        store_.SetMapStateMoveToMainScene(true);
        return;
    }
    fe::SceneManager::LoadScene("main");
}

// ---- the lives display -----------------------------------------------------------------------------

void LIFESAddCounter::OnEnable() {
    // Restarting by name keeps a single refresh loop however often the object is switched on.
    RestartCoroutine("TimeAddCounterCor", TimeAddCounterCor());
}

fe::Routine LIFESAddCounter::TimeAddCounterCor() {
    for (;;) {
        Refresh();
        co_await fe::WaitForSecondsRealtime(1);
    }
}

void LIFESAddCounter::Refresh() {
    const auto setLives = [this](const std::string& text) {
        if (life_text_pro) life_text_pro->text = text;
        if (life_text) life_text->text = text;
    };
    LifeTimer* const timer = _LinkManager ? _LinkManager->LifeTimer.get() : nullptr;
    if (!timer) return;
    if (timer->counting) {
        if (txt_timer) txt_timer->text = "--:--";
        setLives("-");
        return;
    }
    const LifeCount running = timer->Count();
    show_lifes = std::clamp(running.lifes, 0, LifeTimer::kMaxLifes);
    show_minutes = std::clamp(running.minutes, 0, LifeTimer::kMinutesPerLife - 1);
    show_seconds = std::clamp(running.seconds, 0, LifeTimer::kSecondsPerMinute - 1);
    // Out-of-range values are corrected at their source, in the running timer and the store, not
    // just on screen: -1 lives is shown as 0 and becomes 0 in both.
    if (LifeCount{show_lifes, show_minutes, show_seconds} != running) {
        timer->local_life = show_lifes;
        timer->local_minute = show_minutes;
        timer->local_second = show_seconds;
        store_.SetLifeTimerLifes(show_lifes);
        store_.SetLifeTimerMinutes(show_minutes);
        store_.SetLifeTimerSeconds(show_seconds);
    }
    if (show_lifes >= LifeTimer::kMaxLifes) {
        if (txt_timer) txt_timer->text = "Max";
        // The text is a literal that does not follow kMaxLifes; Ani_ChangeLifeText writes the same
        // one.
        setLives("5");
        return;
    }
    // The timer counts elapsed time, while the label shows what is left: 20 elapsed seconds read
    // as 39, and 0 as 59, so two digits are enough.
    if (txt_timer)
        txt_timer->text = fmt::format("{:02}:{:02}", LifeTimer::kMinutesPerLife - 1 - show_minutes,
                                      LifeTimer::kSecondsPerMinute - 1 - show_seconds);
    setLives(std::to_string(show_lifes));
}

void ShowZeroLifeAnimation::Ani_ChangeLifeText() {
    // Only the label changes; the timer's count is not touched here.
    if (life_text) life_text->text = "5";
}

}  // namespace game
