// The stage table: one row of layout parameters per stage, read from a plain CSV file so that a
// tuning pass can change a stage's moves, colours, density or stars and lay it out again.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stagegen {

// The goals the catalogue uses, with the numbers of the MODE line.
enum class Goal { SCORE = 0, COLLECT = 1, INGREDIENT = 2, BLOCKS = 3, SOLID = 4, GRASS = 5 };

// How gravity runs over the board: one direction everywhere, or a layout of regions.
enum class Layout {
    Down,     // every cell falls down
    Up,       // every cell falls up
    Left,     // every cell falls left
    Right,    // every cell falls right
    SplitLR,  // the left half falls left, the right half right, an odd middle column down
    SplitUD,  // the top half falls up, the bottom half down, an odd middle row down: pieces rise from the
              // middle
    Halves,   // the left half falls down, the right half up
    Rows,     // even rows fall right, odd rows left
    Zigzag,   // even columns fall down, odd columns up
};

// Where a stage's ingredients come from.
enum class IngredientMode {
    None,
    Long,    // from the generators that head the longest fall paths
    Pocket,  // from one-cell pockets that are their own exits, locked under an obstacle
};

struct StageRecipe {
    int                               line = 0;   // of the table, for messages
    int                               stage = 0;  // 2 to 200; 0 for the placeholder
    std::string                       area;
    Goal                              goal = Goal::SCORE;
    int                               cols = 9;
    int                               rows = 9;
    std::optional<int>                adType;    // none: the text has no ADTYPE line
    std::optional<int>                friendId;  // none: no SUGGEST FRIEND line
    int                               moves = 20;
    int                               colors = 5;
    std::optional<std::array<int, 3>> stars;  // none: estimated from the board
    std::array<int, 2>                items{0, 0};
    std::array<int, 2>                count{0, 0};
    std::string                       shape = "full";
    Layout                            layout = Layout::Down;
    int                               teleports = 0;
    bool                              leaf = false;
    int                               walls = 0;          // undestroyable cells
    std::vector<int>                  obstacles;          // kinds drawn for each patch; repeats weigh
    int                               density = 0;        // percent of the open cells under them
    int                               blockPercent = 0;   // BLOCKS: percent of the piece cells
    int                               doublePercent = 0;  // of those, percent with two layers
    int                               grassSeeds = 0;     // GRASS: cells that start covered
    IngredientMode                    ingredients = IngredientMode::None;
    int                               pocketObstacle = 0;
    std::uint64_t                     seed = 0;
    int                               reach = 0;  // blocks and excrement keep to this many top rows; 0: all

    bool placeholder() const { return stage == 0; }
    // "stage 12" or "the placeholder", for messages.
    std::string Name() const;
};

struct TableResult {
    std::vector<StageRecipe> rows;
    std::string              error;  // empty when the whole table was read
};

// Reads the table: '#' lines are comments, the first other line names the columns, then one row per
// stage. Every fault names its line and column.
TableResult ReadStageTable(std::string_view text);

std::string_view GoalName(Goal goal);

}  // namespace stagegen
