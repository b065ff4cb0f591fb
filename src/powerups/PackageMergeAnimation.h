// Two packages merging into one blast: a frame animation over the package's cell that holds the
// falling cycle's watchdog on every frame it shows, as a frame animation does, and removes its own
// object once its frames have played.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace fe {
class SpriteRenderer;
}

namespace game {

class PackageMergeAnimation : public fe::Behaviour {
  public:
    fe::Ref<fe::SpriteRenderer> spr;  // the frame display
    std::vector<fe::Sprite>     frames;
    float                       frame_time = 0.1f;
    // How long it plays without frames of its own (a bare object).
    float lifetime = 1.8f;

    float Length() const;

  protected:
    void Update() override;

  private:
    float played_ = 0;
    int   shown_ = -1;
};

}  // namespace game
