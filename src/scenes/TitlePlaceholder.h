// TitlePlaceholder: the title screen until the real one arrives — the game's name over every piece the
// placeholder painter knows; a tap on a piece plays its tone and bounces it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace game {

class TitlePlaceholder : public fe::Behaviour {
  public:
    void Update() override;

  private:
    struct Bounce {
        fe::Ref<fe::Transform> piece;
        float                  restScale;
        double                 startedAt;
    };
    std::vector<Bounce> bounces_;
};

void BuildTitlePlaceholder(fe::Scene& scene);

}  // namespace game
