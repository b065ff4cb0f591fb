// GUIEvents: the buttons of the map and the stage that open the ranking, the mail box, the settings, the
// pause menu, the coin shop and the companion book.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class LinkManager;

// Each button first plays the click, except the developer's.
class GUIEvents final : public fe::Behaviour {
  public:
    // ---- set in the scene --------------------------------------------------------------------------
    fe::Ref<fe::GameObject> ranking_page;  // the object carrying the ranking page (Ranking)
    fe::Ref<LinkManager>    _LinkManager;
    fe::Ref<fe::GameObject> debug_canvas_scale_fixer;

    // The ranking of the stage the controller holds.
    void Rank();
    void Mail();
    void Settings();
    // Only in play: the companion back to its neutral pose and the pause menu shown.
    void Pause();
    // The coin shop over the map, with the map's input off until the shop gives it back.
    void Shop();
    void PiggyDex();
    void Btn_DebugCanvasScaleFixer();
};

}  // namespace game
