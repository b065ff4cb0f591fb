// FailStageAnimation: the overlay over a lost stage; it falls away when the stage is continued or
// restarted, and hides itself once it has fallen.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace game {

class FailStageAnimation : public fe::Behaviour {
  public:
    // Counted in real seconds: the time scale of the moment does not stretch the fall.
    static constexpr float kHideAfterFallSeconds = 3.0f;

    fe::Ref<fe::Animator> animator;  // trigger "falldown"

    void OnEnable() override;
    void OnDisable() override;

    // Sets off the fall; the overlay hides itself kHideAfterFallSeconds later.
    void FallDownStage();

  private:
    fe::Routine HideAfterFall();
};

}  // namespace game
