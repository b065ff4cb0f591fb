// The game scene's hints: the hint script and the panel shown when the board has no move left.
#pragma once

#include "engine/core/Scene.h"

namespace game {

class LevelManager;

namespace GameScene {

// Builds the object "AI" with the hint script, and the panel "NoMoreMatches" (hidden; shown, it plays
// its clip and hides itself at the clip's end) on a canvas of its own, handed to the stage controller.
void BuildHints(fe::Scene& scene, LevelManager& level);

inline constexpr float kNoMoreMatchesSeconds = 1.6f;

}  // namespace GameScene
}  // namespace game
