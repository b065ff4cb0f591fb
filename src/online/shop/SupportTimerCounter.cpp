// SupportTimerCounter: shows the support time the lives timer counts down; it never changes it.
#include "online/shop/SupportTimerCounter.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"

namespace game {

// A negative time counts as zero. Minutes get a leading zero below 600 s, which is ten minutes,
// and seconds below ten: 65 gives "01:05", 600 gives "10:00".
std::string SupportTimerCounter::TimerText(int seconds) {
    if (seconds < 0) seconds = 0;
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    return fmt::format("{}{}{}{}", seconds < 600 ? "0" : "", minutes, rest < 10 ? ":0" : ":", rest);
}

// With no time left the label hides at once, whether or not it is the map's.
void SupportTimerCounter::OnEnable() {
    if (_DataStorageManager.GetSupportChanceVIPTime() > 0) {
        StartCoroutine(TimerTick(), "TimerTick");
        return;
    }
    show_minutes = show_seconds = 0;
    gameObject().SetActive(false);
}

// The time is read from storage again on each tick instead of being counted down here, so a change
// made elsewhere shows at the next tick. A label that is not the map's keeps ticking at zero.
fe::Routine SupportTimerCounter::TimerTick() {
    const fe::Ref<SupportTimerCounter> self(*this);
    while (true) {
        const int left = self->_DataStorageManager.GetSupportChanceVIPTime();
        self->show_minutes = left / 60;
        self->show_seconds = left % 60;
        if (self->txt_timer) self->txt_timer->text = TimerText(left);
        if (self->is_this_map_timer && self->show_minutes <= 0 && self->show_seconds <= 0) {
            self->gameObject().SetActive(false);
            co_return;
        }
        co_await fe::WaitForSecondsRealtime(kTickSeconds);
    }
}

}  // namespace game
