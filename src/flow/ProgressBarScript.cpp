// The score bar of a stage.
#include "flow/ProgressBarScript.h"

#include "foundation/GameSession.h"

namespace game {

fe::Ref<ProgressBarScript>& ProgressBarScript::Instance() {
    return GameSession::Current().progressBar;
}

void ProgressBarScript::Awake() {
    Instance() = fe::Ref<ProgressBarScript>(this);
}

void ProgressBarScript::InitBar() {
    displayFraction = 0;
}

}  // namespace game
