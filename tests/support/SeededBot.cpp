// The seeded-play bot and the board as text.
#include "support/SeededBot.h"

#include <vector>

#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"

namespace game::testing {
namespace {

// Colour numbers from 0 up to but not including this one can match; MatchColour and BoardText both
// use it as their upper bound.
constexpr int kColourless = 10000;

// The colour a piece matches by, or nothing for an empty cell or a colourless piece.
std::optional<int> MatchColour(const LevelManager& level, int col, int row) {
    const Square* square = level.GetSquare(col, row, true);
    if (!square || !square->item) return std::nullopt;
    const int colour = square->item->COLOR;
    if (colour < 0 || colour >= kColourless) return std::nullopt;
    return colour;
}

// A scratch copy of the board's colours, stored row by row, so that swaps can be tried without
// touching a real square. With 5 columns, cell (2, 1) is at index 2 + 1 * 5 = 7. The index is not
// checked here; callers keep col and row in range.
struct Colours {
    int                             cols, rows;
    std::vector<std::optional<int>> at;
    std::optional<int>&             operator()(int col, int row) { return at[col + row * cols]; }
};

// Counts equal neighbours outwards from the cell in each direction, leaving out the cell itself,
// so two on one axis mean a line of three. One match on the left and one on the right give 1 + 1 =
// 2, which is enough; one on the left and one above are not, as the axes are counted apart.
bool MakesLine(Colours& g, int col, int row) {
    const std::optional<int> c = g(col, row);
    // Two empty optionals compare equal, so without this test a row of empty cells would pass for
    // a line.
    if (!c) return false;
    const auto run = [&](int dc, int dr) {
        int n = 0;
        for (int x = col + dc, y = row + dr; x >= 0 && y >= 0 && x < g.cols && y < g.rows; x += dc, y += dr) {
            if (g(x, y) != c) break;
            ++n;
        }
        return n;
    };
    return run(-1, 0) + run(1, 0) >= 2 || run(0, -1) + run(0, 1) >= 2;
}

// A special piece standing on a cell the chooser lets the player pick.
bool SwappableSpecial(const Square* square) {
    // A null square gives a null item, so FirstPairSwap can hand over what GetSquare returns
    // without testing it.
    const Item* item = square ? square->item.get() : nullptr;
    if (!item || item->falling || item->destroying || !square->accessible || !square->dropable) return false;
    switch (item->currentType) {
        case ItemsTypes::VERTICAL_STRIPPED:
        case ItemsTypes::HORIZONTAL_STRIPPED:
        case ItemsTypes::PACKAGE:
        case ItemsTypes::BOMB:
        case ItemsTypes::MARMALADE:
            return square->type != SquareTypes::WIREBLOCK && square->type != SquareTypes::LITEWIREBLOCK;
        default:
            return false;
    }
}

}  // namespace

std::optional<std::pair<Square*, Square*>> FirstPairSwap(const LevelManager& level) {
    for (int row = 0; row < level.maxRows; ++row)
        for (int col = 0; col < level.maxCols; ++col)
            for (const auto& [dc, dr] : {std::pair(1, 0), std::pair(0, 1)}) {
                Square* const a = level.GetSquare(col, row, false);
                Square* const b = level.GetSquare(col + dc, row + dr, false);
                if (SwappableSpecial(a) && SwappableSpecial(b)) return std::pair(a, b);
            }
    return std::nullopt;
}

std::optional<std::pair<Square*, Square*>> FirstLineSwap(const LevelManager& level) {
    // Every cell starts as nullopt and is then filled from the board before the first trial swap.
    Colours g{level.maxCols, level.maxRows, std::vector<std::optional<int>>(level.maxCols * level.maxRows)};
    for (int row = 0; row < g.rows; ++row)
        for (int col = 0; col < g.cols; ++col) g(col, row) = MatchColour(level, col, row);
    for (int row = 0; row < g.rows; ++row)
        for (int col = 0; col < g.cols; ++col)
            for (const auto& [dc, dr] : {std::pair(1, 0), std::pair(0, 1)}) {
                const int c2 = col + dc, r2 = row + dr;
                // The bounds come first because a column too far would read the next row: with 5
                // columns, (5, 0) has index 5, which is cell (0, 1). A swap also needs a colour on
                // both sides.
                if (c2 >= g.cols || r2 >= g.rows || !g(col, row) || !g(c2, r2)) continue;
                std::swap(g(col, row), g(c2, r2));
                // Both ends are tested, since either of the two moved pieces may be the one that
                // completes a line.
                const bool line = MakesLine(g, col, row) || MakesLine(g, c2, r2);
                // Swapped back before the result is used, so the next trial starts from the
                // board's real colours.
                std::swap(g(col, row), g(c2, r2));
                if (line) return std::pair(level.GetSquare(col, row, false), level.GetSquare(c2, r2, false));
            }
    return std::nullopt;
}

std::string BoardText(const LevelManager& level) {
    std::string out;
    for (int row = 0; row < level.maxRows; ++row) {
        for (int col = 0; col < level.maxCols; ++col) {
            const Square* square = level.GetSquare(col, row, true);
            out += col ? " " : "";
            if (!square) {
                out += "?";
                continue;
            }
            out += std::to_string(static_cast<int>(square->type)) + ":";
            const Item* item = square->item.get();
            if (!item) {
                out += "-";
                continue;
            }
            // Uses the same range as MatchColour, so a piece written as 'x' is one that
            // FirstLineSwap never moves.
            out += item->COLOR >= 0 && item->COLOR < kColourless ? std::to_string(item->COLOR) : "x";
            out += "/" + std::to_string(static_cast<int>(item->currentType.value()));
        }
        out += "\n";
    }
    return out;
}

}  // namespace game::testing
