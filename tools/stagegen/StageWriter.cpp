// Writing a stage text: keyword lines, board rows, then the teleport, exit and path-end lines.
#include "StageWriter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace stagegen {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Points a typical move scores on a full 9 x 9 board, by the number of colours: fewer colours give
// longer cascades. A quarter above what the simulator's first-line bot scores, so star 1 lies near
// that bot's score and star 3 at about twice it.
constexpr int    kPointsPerMove[] = {0, 0, 14000, 130, 100, 78, 65};
constexpr double kStar1 = 0.8;
constexpr double kStar2 = 1.2;
constexpr double kStar3 = 1.6;
constexpr int    kFullBoard = 81;

int RoundTo(const double value, const int step) {
    return std::max(step, static_cast<int>(std::lround(value / step)) * step);
}

}  // namespace

std::array<int, 3> StarsFor(const StageRecipe& recipe, const StageBoard& board) {
    if (recipe.stars) return *recipe.stars;
    int open = 0;
    for (int i = 0; i < board.size(); ++i) open += board.Open(i) ? 1 : 0;
    const double typical = static_cast<double>(recipe.moves) *
                           kPointsPerMove[std::clamp(recipe.colors, 2, 6)] *
                           std::min(1.0, static_cast<double>(open) / kFullBoard);
    const int step = typical < 2000 ? 10 : 50;
    return {RoundTo(typical * kStar1, step), RoundTo(typical * kStar2, step),
            RoundTo(typical * kStar3, step)};
}

std::string WriteStageText(const StageRecipe& recipe, const StageBoard& board) {
    std::string text;
    const auto  line = [&](const std::string& s) {
        text += s;
        text += kLineEnd;
    };
    const std::array<int, 3> stars = StarsFor(recipe, board);
    line(fmt::format("MODE {}", static_cast<int>(recipe.goal)));
    line(fmt::format("SIZE {}/{}", recipe.cols, recipe.rows));
    if (recipe.adType) line(fmt::format("ADTYPE {}", *recipe.adType));
    if (recipe.friendId) line(fmt::format("SUGGEST FRIEND {}", *recipe.friendId));
    line(fmt::format("LIMIT 0/{}", recipe.moves));
    line(fmt::format("COLOR LIMIT {}", recipe.colors));
    line(fmt::format("STARS {}/{}/{}", stars[0], stars[1], stars[2]));
    line(fmt::format("COLLECT ITEMS {}/{}", recipe.items[0], recipe.items[1]));
    line(fmt::format("COLLECT COUNT {}/{}", recipe.count[0], recipe.count[1]));
    for (int r = 0; r < board.rows(); ++r) {
        std::string row;
        for (int c = 0; c < board.cols(); ++c) {
            const Cell& x = board.cell(board.Index({c, r}));
            if (c > 0) row += ' ';
            row += fmt::format("{},{},{},{},{},{},{},{}", x.base, x.obstacle, x.direction, x.source, x.color,
                               x.kind, x.grass, x.condition);
        }
        line(row);
    }
    for (const Teleport& t : board.teleports)
        line(fmt::format("TELEPORT 0,{},{},{},{}", t.from.col, t.from.row, t.to.col, t.to.row));
    // The exit and path-end lines end in a space, as the game's own texts write them.
    for (const auto& [keyword, cells] : {std::pair{"FALL", &board.exits}, std::pair{"LEAF", &board.leaves}}) {
        if (cells->empty()) continue;
        std::string l = keyword;
        for (const At a : *cells) l += fmt::format(" {} {}", a.col, a.row);
        line(l + ' ');
    }
    return text;
}

}  // namespace stagegen
