// FailStageAnimation: the overlay's fall and its hiding.
#include "flow/FailStageAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void FailStageAnimation::OnEnable() {
    fe::Log::Write("OnEnable()");
}

void FailStageAnimation::OnDisable() {
    fe::Log::Write("OnDisable()");
}

void FailStageAnimation::FallDownStage() {
    if (animator) animator->SetTrigger("falldown");
    // A hidden overlay runs no routine: there is nothing left to hide.
    if (!gameObject().activeInHierarchy()) return;
    RestartCoroutine("HideAfterFall", HideAfterFall());
}

fe::Routine FailStageAnimation::HideAfterFall() {
    co_await fe::WaitForSecondsRealtime(kHideAfterFallSeconds);
    gameObject().SetActive(false);
}

}  // namespace game
