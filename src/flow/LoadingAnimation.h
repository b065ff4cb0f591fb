// The black overlay of the game scene's start: it fades out over a second, then hides itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace fe {
class Image;
}

namespace game {

class LinkManager;

class LoadingAnimation : public fe::Behaviour {
  public:
    static constexpr float kFadeSeconds = 1;

    fe::Ref<LinkManager> _LinkManager;
    fe::Ref<fe::Image>   loading_img;  // the overlay's own image, taken when it is shown

    // Gives the map its input back at once, and hides the overlay delay_time seconds (scaled) later.
    fe::Routine DelayDisable(float delay_time);

  protected:
    void OnEnable() override;
};

}  // namespace game
