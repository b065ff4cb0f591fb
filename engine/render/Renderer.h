// Renderer: what every world-space drawable shares — its sorting layer (by name) and order in that layer.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace fe {

class Renderer : public Behaviour {
  public:
    std::string sortingLayerName = "Default";
    int         sortingOrder = 0;
};

}  // namespace fe
