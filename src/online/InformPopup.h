// InformPopup: the pages about the system's tracking permission — the one before the request and the two
// that say where the setting can be changed. Closing it leads to the daily bonus; while it shows, and for a
// while after, the lives timer does not send the player to the title at a new day. Only the platform layer
// opens it, and this platform has no such permission: nothing in the game does.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace game {

class LinkManager;

// The behaviour stays on an active holder so that its timer outlives the popup's own object.
class InformPopup : public fe::Behaviour {
  public:
    static constexpr float kQuietSeconds = 10;  // the flag stays true this long after a close

    bool                    show_InformPopup = false;  // showing, or closed less than kQuietSeconds ago
    fe::Ref<fe::GameObject> popup;                     // the popup itself, over its three pages
    fe::Ref<fe::GameObject> att_page;
    fe::Ref<fe::GameObject> iOS_setting_page_above145;
    fe::Ref<fe::GameObject> iOS_setting_page_below145;
    fe::Ref<LinkManager>    _LinkManager;

    void ShowATTPage();
    void ShowiOSSettingAbove145();
    void ShowiOSSettingBelow145();

    void Btn_ATTPage_Next();
    void Btn_iOSSetting();
    void Btn_Close();
    // Hides the popup and opens the daily bonus with its buttons usable.
    void CloseMenu();

    // Runs action after time seconds of game time.
    fe::Routine DelayMethod(std::function<void()> action, float time);

  private:
    void Open(const fe::Ref<fe::GameObject>& page);
};

}  // namespace game
