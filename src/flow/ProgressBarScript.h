// The score bar of a stage: its fill, and the marks of the first two stars placed along it by the
// stage's star scores (the third sits at its end).
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace fe {
class Image;
}

namespace game {

class ProgressBarScript : public fe::Behaviour {
  public:
    // The bar of the scene, kept in the game session; empty when the scene has none.
    static fe::Ref<ProgressBarScript>& Instance();

    // ---- set in the scene --------------------------------------------------------------------------
    // The three star marks; the first child of each is its lit look.
    std::array<fe::Ref<fe::GameObject>, 3> stars;

    fe::Ref<fe::Image> slider;  // the bar's own image; its fill shows the progress
    float              maxWidth = 1.0f;

    // Back to an empty bar for a stage whose star scores were just read.
    void InitBar();
    // Fills maxWidth x fraction of the bar, the full bar at most.
    void UpdateDisplay(float fraction);
    // The first two marks to their scores' places along the bar, every lit look hidden. A third star's
    // score of 0 or less (which a stored stage could carry) leaves the marks where they are.
    void PrepareStars();
    // The fill shown, 0 to maxWidth.
    float displayFraction() const;

  protected:
    void OnEnable() override;
};

}  // namespace game
