// SupportTimerCounter: the label that counts bought support time down, once a real second; the map's
// label hides itself at zero.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"
#include "foundation/storage/DataStorageManager.h"

namespace game {

class SupportTimerCounter : public fe::Behaviour {
  public:
    static constexpr float kTickSeconds = 1;  // real time

    int               show_minutes = 0;
    int               show_seconds = 0;
    fe::Ref<fe::Text> txt_timer;
    bool              is_this_map_timer = false;  // set in the scene

    void OnEnable() override;

    // "MM:SS" with at least two digits of minutes, which never fold into hours: 7503 s is "125:03".
    static std::string TimerText(int seconds);

  private:
    DataStorageManager _DataStorageManager;

    fe::Routine TimerTick();
};

}  // namespace game
