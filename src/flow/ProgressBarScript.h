// The score bar of a stage: its fill and the star marks for the stage's star scores.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class ProgressBarScript : public fe::Behaviour {
  public:
    // The bar of the scene, kept in the game session; empty when the scene has none.
    static fe::Ref<ProgressBarScript>& Instance();

    // The fraction of the bar shown, 0 to 1.
    float displayFraction = 0;

    void Awake() override;

    // Back to an empty bar for a stage whose star scores were just read.
    void InitBar();
};

}  // namespace game
