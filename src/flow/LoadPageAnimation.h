// The three dots of a loading page: left, middle, right, one lit at a time, for as long as the page shows.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace fe {
class Image;
}

namespace game {

class LoadPageAnimation : public fe::Behaviour {
  public:
    int                index = 0;                 // the dot lit next; kept when the page is shown again
    float              animator_interval = 0.3f;  // seconds (scaled) per dot
    fe::Ref<fe::Image> img_left;
    fe::Ref<fe::Image> img_middle;
    fe::Ref<fe::Image> img_right;

    // Never ends by itself; it stops with the page.
    fe::Routine LoadingAnimationCor();

  protected:
    void OnEnable() override;
};

}  // namespace game
