// ErrorMsg: the error popup of a scene's server requests — a title, two lines and an OK button that runs
// what the failed senders asked for.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

// The behaviour sits on an object that stays active; the popup it shows and hides is `popup` (the scene
// builds it, see scenes/ServerObjects). All senders of a scene share it. When several requests fail
// before the player answers, the popup shows the last one's texts, and OK runs every action set since the
// previous OK, each once, in the order they were set — so every failed sender starts again.
class ErrorMsg : public fe::Behaviour {
  public:
    // ---- scene references --------------------------------------------------------------------------
    fe::Ref<fe::GameObject> popup;  // shown by SetError, hidden by OK
    fe::Ref<fe::Text>       txt_title;
    fe::Ref<fe::Text>       txt_content1;
    fe::Ref<fe::Text>       txt_content2;

    // ---- pending actions ---------------------------------------------------------------------------
    bool                              event_action = false;  // some action waits for OK
    std::vector<fe::Callback<void()>> action;                // what OK runs, oldest first

    // Fills the three lines with the code's text and shows the popup; a code outside 100 to 106 is logged
    // and changes nothing. Leaves the pending actions as they are.
    void SetError(int error_code);
    void SetError(std::string_view title, std::string_view content1, std::string_view content2);
    // Adds an action for OK, bound to its owner: it is dropped, unrun, if the owner is gone by then.
    void SetAction(fe::Owner owner, std::function<void()> run);
    void SetAction(fe::Callback<void()> run);
    // The OK button: click sound, lines emptied, popup hidden, then every pending action run once.
    void Btn_OK();

    bool IsShowing() const;
};

}  // namespace game
