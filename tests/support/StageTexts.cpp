// Stage texts for the game's tests: fixture files and texts written cell by cell.
#include "support/StageTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace game::testing {

std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(FERRUMO_FIXTURES) + "/stages/" + name, std::ios::binary);
    // A failed expectation does not stop the function; reading the unopened stream then yields no
    // characters.
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each of the seven numbers is followed by a comma and a fixed 0 closes the cell, so the defaults
// give "1,0,0,0,10,0,0,0".
std::string Cell(const int base, const int obstacle, const int gravity, const int source, const int color,
                 const int type, const int grass) {
    std::string text;
    for (const int n : {base, obstacle, gravity, source, color, type, grass}) text += std::to_string(n) + ",";
    return text + "0";
}

// The cells are looked up by position while the grid is written, so an entry outside cols x rows
// is never reached and leaves no trace in the text.
std::string StageText(const int cols, const int rows, const std::map<Place, std::string>& cells,
                      const StageHeader& header) {
    std::string text = "MODE " + std::to_string(header.mode) + "\nSIZE " + std::to_string(cols) + "/" +
                       std::to_string(rows) + "\nLIMIT " + header.limit + "\nCOLOR LIMIT " +
                       std::to_string(header.colours) + "\nSTARS 100/200/300\n";
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const auto at = cells.find({c, r});
            text += (c ? " " : "") + (at == cells.end() ? Cell() : at->second);
        }
        text += "\n";
    }
    return text + header.tail;
}

std::string DrawnStage(const std::vector<std::string>& rows, const StageHeader& header, const bool still) {
    struct Code {
        char c;
        int  base, obstacle, source, grass;
    };
    // Each entry holds the character, then base, obstacle, source and grass. 'w' has base 1 and
    // obstacle 15, so with still it becomes "1,15,4,0,10,0,0,0".
    static constexpr Code kCodes[] = {
        {'.', 1, 0, 0, 0},  {'#', 0, 0, 0, 0}, {'g', 1, 0, 1, 0},  {'G', 1, 0, 0, 1},  {'b', 2, 0, 0, 0},
        {'B', 5, 0, 0, 0},  {'W', 1, 3, 0, 0}, {'w', 1, 15, 0, 0}, {'I', 1, 19, 0, 0}, {'i', 1, 20, 0, 0},
        {'S', 1, 4, 0, 0},  {'E', 1, 9, 0, 0}, {'e', 1, 11, 0, 0}, {'T', 1, 7, 0, 0},  {'K', 1, 22, 0, 0},
        {'k', 1, 23, 0, 0}, {'U', 1, 6, 0, 0},
    };
    constexpr int                kNoGravity = 4;
    std::map<Place, std::string> cells;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(rows[static_cast<std::size_t>(r)].size()); ++c) {
            const char ch = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            const auto code =
                std::find_if(std::begin(kCodes), std::end(kCodes), [ch](const Code& k) { return k.c == ch; });
            EXPECT_NE(code, std::end(kCodes)) << "no cell is drawn as '" << ch << "'";
            // The expectation above only records the failure, so this keeps the end pointer from
            // being read; the cell stays out of the map and StageText writes a plain one.
            if (code == std::end(kCodes)) continue;
            cells[{c, r}] =
                Cell(code->base, code->obstacle, still ? kNoGravity : 0, code->source, 10, 0, code->grass);
        }
    // The first row sets the width for all: in later rows, characters beyond it are dropped and
    // missing ones become plain cells. After "..#", a row "#" reads as a hole and two plain cells.
    const int cols = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    return StageText(cols, static_cast<int>(rows.size()), cells, header);
}

}  // namespace game::testing
