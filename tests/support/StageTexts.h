// Stage texts for the game's tests: the fixture files under tests/fixtures/stages/, and texts written
// cell by cell.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace game::testing {

using Place = std::pair<int, int>;  // col, row

// The text of tests/fixtures/stages/NAME; a missing file fails the test and gives "".
std::string ReadFixture(const std::string& name);

// One cell of a stage text, its numbers in the text's order: base, obstacle, gravity, generator
// kind, preset colour index (10: no preset), preset kind, grass or road cover.
std::string Cell(int base = 1, int obstacle = 0, int gravity = 0, int source = 0, int color = 10,
                 int type = 0, int grass = 0);

// The header lines of a stage text, and the lines that follow its cells.
struct StageHeader {
    int         mode = 0;
    int         colours = 4;
    std::string limit = "0/20";  // twenty moves; "1/60" is sixty seconds
    std::string tail = {};       // LEAF, TELEPORT, FALL ... lines
};

// A stage text of cols x rows plain cells (Cell()), with the cells named by (col, row) replaced.
std::string StageText(int cols, int rows, const std::map<Place, std::string>& cells = {},
                      const StageHeader& header = {});

// A stage text drawn one character per cell, rows top first:
//   '.' a plain cell   '#' a hole          'g' a plain generator   'G' a plain cell under grass
//   'b' a block        'B' a double block  'W' wire   'w' light wire   'I' ice   'i' double ice
//   'S' a solid block  'E' excrement       'e' double excrement    'T' a thriving block
//   'K' a one-layer blue chain   'k' a double blue chain   'U' undestroyable
// With still, no cell has gravity: nothing falls, so a cleared cell stays empty and a board's
// outcome reads straight off it.
std::string DrawnStage(const std::vector<std::string>& rows, const StageHeader& header = {},
                       bool still = false);

}  // namespace game::testing
