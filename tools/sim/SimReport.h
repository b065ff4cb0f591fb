// What ferrumo-sim reports of a stage as it stands: the board cell by cell and the goals still open,
// as the game counts them.
#pragma once

#include <nlohmann/json.hpp>

namespace game {
class LevelManager;
}

namespace sim {

// Rows from the top, each from the left: {"square", "item" (null on an empty cell), "color"
// (null on an empty cell and for colourless pieces)}.
nlohmann::ordered_json BoardJson(const game::LevelManager& level);

// One entry per goal of the stage: {"goal", "remaining"}, with "color" for collect goals and
// "kind" for ingredient goals, read off the stage controller's goal counters. A score stage's goal is
// the first star's score.
nlohmann::ordered_json GoalsJson(const game::LevelManager& level, int score);

}  // namespace sim
