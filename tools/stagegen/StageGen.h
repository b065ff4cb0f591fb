// ferrumo-stagegen: lays out the stages of the stage table and writes, checks or reports their texts.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "StageTable.h"

namespace stagegen {

struct Generated {
    std::string text;       // the stage text; empty when it failed
    std::string error;      // why, naming the stage
    int         units = 0;  // what the goal asks for (GoalUnits)
    int         open = 0;   // open cells of the board
};

// Lays out one row and writes its text; the text is read back with the game's own parser.
Generated Generate(const StageRecipe& recipe);

// The file a row's text goes to: "stageN.txt", or "placeholder.txt".
std::string FileName(const StageRecipe& recipe);

// Runs the tool with its command-line arguments (see the usage text); returns the exit status.
int RunStageGen(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace stagegen
