// The stage's backgrounds behind the board; the board's fly-in fades the blurred one in.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fe {
class SpriteRenderer;
}

namespace game {

class Background : public fe::Behaviour {
  public:
    fe::Ref<fe::SpriteRenderer> blur_background;

    // Transparent white, then a tween to white with this alpha over time seconds.
    void SetBlurBackGroundAlpha(float alpha, float time);
};

}  // namespace game
