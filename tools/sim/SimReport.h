// What ferrumo-sim reports of a stage as it stands: the board cell by cell, the goals still open
// and the stars the score has earned.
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
// "kind" for ingredient goals. A score stage's goal is the first star's score.
nlohmann::ordered_json GoalsJson(const game::LevelManager& level, int score);

// The stars the score has reached, by the stage's three thresholds in order.
int StarsFor(const game::LevelManager& level, int score);

}  // namespace sim
