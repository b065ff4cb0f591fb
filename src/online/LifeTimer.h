// LifeTimer: the player's lives — at most five, one more every thirty minutes while the game runs or
// stays away — with the support time counting down, and the date check that settles a time away by the
// server's dates. Each scene has one; the hub's LifeTimer is the scene's.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/storage/Obscured.h"
#include "engine/ui/Text.h"
#include "foundation/storage/DataStorageManager.h"

namespace game {

struct DebugSettings;
class LinkManager;
class PHPServerController;

// A running count of lives and the minutes and seconds counted toward the next one.
struct LifeCount {
    int lifes = 0;
    int minutes = 0;
    int seconds = 0;

    bool operator==(const LifeCount&) const = default;
};

// What the server's dates make of a time away: a full refill, or the count it brings the stored one to.
struct TimeAway {
    std::chrono::seconds away{0};  // never negative
    bool                 full = false;
    LifeCount            count;              // when not full
    bool                 fromLocal = false;  // the local previous date decided
};

class LifeTimer : public fe::Behaviour {
  public:
    static constexpr int kMaxLifes = 5;
    static constexpr int kMinutesPerLife = 30;
    static constexpr int kSecondsPerMinute = 60;
    static constexpr int kFullRefillHours = 3;

    using Clock = std::chrono::system_clock;

    // ---- scene references and the running count --------------------------------------------------
    fe::Ref<fe::Text>                    debugUI_life;  // optional diagnostic display
    fe::Ref<fe::Text>                    debugUI_minute;
    fe::Ref<fe::Text>                    debugUI_second;
    fe::ObscuredInt                      local_life;
    fe::ObscuredInt                      local_minute;
    fe::ObscuredInt                      local_second;
    bool                                 game_scene = false;  // the game scene's instance
    bool                                 counting = false;    // a date check is outstanding
    fe::Ref<PHPServerController>         _PHPServerController;
    std::shared_ptr<game::DebugSettings> DebugSettings;
    fe::Ref<LinkManager>                 _LinkManager;
    fe::Ref<fe::GameObject>              btn_play;  // the title's Play button, hidden while checking
    fe::Ref<fe::GameObject>              game_scene_loading;  // the game scene's overlay while checking
    // The device clock the local save date is taken from; tests set their own.
    std::function<Clock::time_point()> localClock = [] { return Clock::now(); };

    void Start() override;
    void OnApplicationPause(bool paused) override;

    // Takes one life and saves without upload. Callers check that a life is there first.
    void SpendLife();
    // One life more (a count below 0 counts from 0), then saved; a count above five comes back to five.
    void AddLife(bool upload_to_server);
    // Five lives, the countdown at 0; stored at once, no date saved.
    void SetLifeFull();
    // Stores the running count and the local date; with upload the server records the date too.
    void SaveLifeInfo(bool upload_to_server);
    void PauseTimerTick();
    // The date check, for a registered player, unless one is outstanding.
    void StartTimerTick();

    LifeCount Count() const;

    // How a time away between a previous date and the server's now changes the stored count: both
    // previous dates are measured against now; the later of those not after now decides (the server's
    // on a tie), and with neither, one day counts as away. Three hours or more refill all lives.
    static TimeAway Reckon(LifeCount stored, Clock::time_point localPrevious,
                           Clock::time_point serverPrevious, Clock::time_point now);

  private:
    DataStorageManager store_;

    fe::Routine TimerTick(fe::ObscuredInt minutes, fe::ObscuredInt seconds, fe::ObscuredInt lifes);
    fe::Routine HTTP_StartTimerTick();
    void        TickOnce(bool countSecond);
    void        ShowChecking(bool checking);
    void        ApplyDates(const std::vector<std::string>& fields);
    void        DateCheckFailed(bool shortReply);
    void        CheckNewDay();
    bool        LogsLifeTimer() const;
};

// LIFESAddCounter: a lives display — the lives and the countdown to the next one, once a real second.
class LIFESAddCounter : public fe::Behaviour {
  public:
    fe::Ref<fe::Text>    life_text_pro;  // optional
    fe::Ref<fe::Text>    life_text;      // optional
    fe::Ref<fe::Text>    txt_timer;
    fe::Ref<LinkManager> _LinkManager;
    int                  show_lifes = 0;
    int                  show_minutes = 0;
    int                  show_seconds = 0;

    void OnEnable() override;
    // One refresh of the labels from the hub's lives timer.
    void Refresh();

  private:
    DataStorageManager store_;
    fe::Routine        TimeAddCounterCor();
};

// ShowZeroLifeAnimation: an animation event sets its lives label back to five.
class ShowZeroLifeAnimation : public fe::Behaviour {
  public:
    fe::Ref<fe::Text> life_text;
    void              Ani_ChangeLifeText();
};

}  // namespace game
