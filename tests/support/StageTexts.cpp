// Stage texts for the game's tests: fixture files and texts written cell by cell.
#include "support/StageTexts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace game::testing {

std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(FERRUMO_FIXTURES) + "/stages/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Cell(const int base, const int obstacle, const int gravity, const int source, const int color,
                 const int type, const int grass) {
    std::string text;
    for (const int n : {base, obstacle, gravity, source, color, type, grass}) text += std::to_string(n) + ",";
    return text + "0";
}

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

}  // namespace game::testing
