// MovesLabel: the limit's icon on the heads-up display, the moves icon or the clock by the stage's
// kind of limit, set each time a board is built.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace game {

class MovesLabel : public fe::Behaviour {
  public:
    std::vector<fe::Sprite> sprites;  // by LIMIT: the moves icon, the clock

    // The label's image shows the sprite of the stage's limit (nothing without a stage controller).
    void Reset();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    int subscription_ = 0;
};

}  // namespace game
