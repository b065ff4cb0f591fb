// Builds a scene's sound service: the object, its music source and every entry's clip by name.
#pragma once

#include "engine/core/Scene.h"
#include "foundation/SoundBase.h"

namespace game {

// Every entry gets the clip of its own name ("bgm_map", "click_effect_01"; list entries add "_01",
// "_02", ...), so a file dropped into assets/sounds/ under that name replaces the generated tone.
// bgm_NULL stays without a clip: it is the silence that stops the music. Call it while the scene is
// being built, with its main camera in the same build or already there: the service moves under it.
SoundBase& BuildSoundObject(fe::Scene& scene);

// How many entries the list entries hold.
constexpr int kSwishCount = 2;
constexpr int kPuzzleSuccessStarsCount = 3;
constexpr int kStarCount = 3;
constexpr int kGameOverCount = 2;
constexpr int kDropCount = 3;

}  // namespace game
