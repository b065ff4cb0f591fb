// The stage the world map hands on when a stage is chosen or reached, and the event that carries it.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

class LevelsMap;

struct LevelReachedEventArgs {
    explicit LevelReachedEventArgs(int number) : Number(number) {}
    const int Number;  // the stage
};

// Handlers take the map that raised it (empty when none lives) and the stage.
using LevelReachedEvent = fe::Event<const fe::Ref<LevelsMap>&, const LevelReachedEventArgs&>;

}  // namespace game
