// The stage controller's questions about the board: cells in lines, crosses, blocks and rings;
// whether a match stands, hits and falls have finished, ingredients are on their way; and the
// resets of the hit guards and of the pieces' places.
#include <algorithm>
#include <string>
#include <vector>

#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace game {
namespace {

// Column first, then row. Rows count downwards, so a negative dRow points up.
struct Offset {
    int dCol, dRow;
};

// The ring at distance 2 around a cell: the row above the block, then the sides of the three
// middle rows, then the row below.
// clang-format off
constexpr Offset kLargeOutside[] = {
    {-2, -2}, {-1, -2}, {0, -2}, {1, -2}, {2, -2},
    {-2, -1}, {2, -1},
    {-2, 0},  {2, 0},
    {-2, 1},  {2, 1},
    {-2, 2},  {-1, 2},  {0, 2},  {1, 2},  {2, 2}};
// clang-format on

Item* PieceOf(const Square* square) {
    return square ? square->item.get() : nullptr;
}

// With keepEmpty the result lines up entry by entry with the squares given, null where there is no
// piece; without it the nulls are dropped and positions no longer match.
std::vector<Item*> PiecesOf(const std::vector<Square*>& squares, const bool keepEmpty) {
    std::vector<Item*> out;
    for (const Square* square : squares) {
        Item* piece = PieceOf(square);
        if (piece || keepEmpty) out.push_back(piece);
    }
    return out;
}

// One line of the board: a row, walked from column 0 rightwards, or a column, from row 0 down.
enum class Axis { Row, Column };

// A row is as long as the board has columns, and a column as long as it has rows.
int LengthOf(const LevelManager& level, const Axis axis) {
    return axis == Axis::Row ? level.maxCols : level.maxRows;
}

// The cell at place `at` along line `line`, clamped into the board.
Square* CellOf(const LevelManager& level, const Axis axis, const int line, const int at) {
    // The clamp applies to the line number as well: a row below the board reads as the last row
    // instead of giving nothing.
    return axis == Axis::Row ? level.GetSquare(at, line, true) : level.GetSquare(line, at, true);
}

// Every place of the line, an empty cell as a null entry.
std::vector<Item*> LinePieces(const LevelManager& level, const Axis axis, const int line) {
    std::vector<Item*> out;
    for (int at = 0; at < LengthOf(level, axis); ++at) out.push_back(PieceOf(CellOf(level, axis, line, at)));
    return out;
}

bool NotUndestroyable(const Square& square) {
    return square.type != SquareTypes::UNDESTROYABLE;
}

bool Destroyable(const Square& square) {
    return square.destroyable;
}

// Cells the test turns down are left out, so an index into the result is not a place on the line.
std::vector<Square*> LineSquares(const LevelManager& level, const Axis axis, const int line,
                                 bool (*keep)(const Square&)) {
    std::vector<Square*> out;
    for (int at = 0; at < LengthOf(level, axis); ++at)
        if (Square* s = CellOf(level, axis, line, at); s && keep(*s)) out.push_back(s);
    return out;
}

// Outward from place `from` along the line, `from` itself left out, towards place 0 when
// towardStart; a puncture-proof cell is the last one. The walk stays on the board, so a cell given
// at an edge yields no clamped repeats.
std::vector<Square*> LineSquaresBySide(const LevelManager& level, const Axis axis, const int line,
                                       const int from, const bool towardStart) {
    std::vector<Square*> out;
    const int            length = LengthOf(level, axis);
    const int            step = towardStart ? -1 : 1;
    // The start is pulled to the board's edge when from lies outside it. On a line of 9, from 0
    // towards the start begins at -1 and yields nothing, and from 12 begins at 8.
    for (int at = towardStart ? std::min(from - 1, length - 1) : std::max(from + 1, 0);
         at >= 0 && at < length; at += step) {
        Square* s = CellOf(level, axis, line, at);
        if (!s) continue;
        out.push_back(s);
        // Tested after the push, so the blocking cell itself is part of the result and only the
        // cells behind it are spared.
        if (s->defend_puncture) break;
    }
    return out;
}

// The block of cells within radius of the cell, row by row, clamped: (2 radius + 1) squared entries.
std::vector<Square*> BlockAround(const LevelManager& level, const Square& square, const int radius) {
    std::vector<Square*> out;
    // Clamping repeats cells at the edges instead of shortening the result. Around the corner cell
    // (0, 0) with radius 1 there are still 9 entries, and 4 of them are the corner itself. A
    // caller that acts on each entry must allow for the repeats.
    for (int dRow = -radius; dRow <= radius; ++dRow)
        for (int dCol = -radius; dCol <= radius; ++dCol)
            out.push_back(level.GetSquare(square.col + dCol, square.row + dRow, true));
    return out;
}

}  // namespace

// ---- geometry ------------------------------------------------------------------------------------

fe::Vector2 LevelManager::GetPosition(const Square& square) const {
    // Board coordinates, column as x and row as y, not a place in the scene.
    return {static_cast<float>(square.col), static_cast<float>(square.row)};
}

// A piece without a square gets (-1, -1), which no cell of the board has.
fe::Vector2 LevelManager::GetPosition(const Item& item) const {
    const Square* square = item.square.get();
    return square ? GetPosition(*square) : fe::Vector2(-1, -1);
}

// Entry i is the piece in column i, null where the cell is empty, so callers must test each entry.
std::vector<Item*> LevelManager::GetRow(const int row) const {
    return LinePieces(*this, Axis::Row, row);
}

std::vector<Item*> LevelManager::GetColumn(const int col) const {
    return LinePieces(*this, Axis::Column, col);
}

// Drops undestroyable cells only; the Obstacles variant below goes by the square's destroyable
// flag instead, and the two can differ for the same cell.
std::vector<Square*> LevelManager::GetRowSquares(const int row) const {
    return LineSquares(*this, Axis::Row, row, NotUndestroyable);
}

std::vector<Square*> LevelManager::GetColumnSquares(const int col) const {
    return LineSquares(*this, Axis::Column, col, NotUndestroyable);
}

std::vector<Square*> LevelManager::GetRowSquaresObstacles(const int row) const {
    return LineSquares(*this, Axis::Row, row, Destroyable);
}

std::vector<Square*> LevelManager::GetColumnSquaresObstacles(const int col) const {
    return LineSquares(*this, Axis::Column, col, Destroyable);
}

std::vector<Square*> LevelManager::GetRowSquaresBySide(const int row, const int col,
                                                       const bool left_side) const {
    return LineSquaresBySide(*this, Axis::Row, row, col, left_side);
}

// The parameters keep the row, col order of the row version, but here the column is the line and
// the row is the starting place, hence the swapped arguments.
std::vector<Square*> LevelManager::GetColumnSquaresBySide(const int row, const int col,
                                                          const bool top_side) const {
    return LineSquaresBySide(*this, Axis::Column, col, row, top_side);
}

// The whole column comes first, then the row without the crossing cell, so that cell is listed
// once. On a 9 x 9 board a cross has up to 17 cells.
std::vector<Square*> LevelManager::GetCrossSquares(const int row_val, const int col_val) const {
    std::vector<Square*> out;
    for (int row = 0; row < maxRows; ++row)
        if (Square* s = GetSquare(col_val, row, true)) out.push_back(s);
    for (int col = 0; col < maxCols; ++col)
        if (col != col_val)
            if (Square* s = GetSquare(col, row_val, true)) out.push_back(s);
    return out;
}

// The centre cell is included, fifth of the nine entries when it is away from the edges.
std::vector<Square*> LevelManager::GetSquareAround(const Square& square) const {
    return BlockAround(*this, square, 1);
}

// Keeps empty cells as nulls, so there are always nine entries in block order. GetItemsAround
// drops them, and its entries can be used without a null test. Near an edge both can list a piece
// more than once.
std::vector<Item*> LevelManager::GetItemAround(const Square& square) const {
    return PiecesOf(GetSquareAround(square), true);
}

std::vector<Item*> LevelManager::GetItemsAround(const Square& square) const {
    return PiecesOf(GetSquareAround(square), false);
}

// The 5 x 5 block, 25 entries with the centre included.
std::vector<Square*> LevelManager::GetSquareLargeAround(const Square& square) const {
    return BlockAround(*this, square, 2);
}

std::vector<Item*> LevelManager::GetItemLargeAround(const Square& square) const {
    return PiecesOf(GetSquareLargeAround(square), false);
}

// 16 entries in the fixed order of the table, whatever the cell. Near an edge, clamping can bring
// in repeats and cells closer than distance 2.
std::vector<Square*> LevelManager::GetSquareLargeOutsideAround(const Square& square) const {
    std::vector<Square*> out;
    for (const Offset o : kLargeOutside)
        out.push_back(GetSquare(square.col + o.dCol, square.row + o.dRow, true));
    return out;
}

// At an edge the clamped lookup comes back to the cell itself, whose piece is no neighbour of its own.
std::vector<Item*> LevelManager::GetItemsCross(const Square& square, const std::vector<Item*>& exceptList,
                                               const int COLOR) const {
    constexpr Offset   kCross[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};  // left, right, up, down
    std::vector<Item*> out;
    for (const Offset o : kCross) {
        const Square* s = GetSquare(square.col + o.dCol, square.row + o.dRow, true);
        Item*         piece = PieceOf(s);
        if (!piece || s == &square) continue;
        if (std::find(exceptList.begin(), exceptList.end(), piece) != exceptList.end()) continue;
        // A COLOR of -1 accepts neighbours of every colour.
        if (COLOR != -1 && piece->COLOR != COLOR) continue;
        out.push_back(piece);
    }
    return out;
}

// For each column, the lowest cell whose type is not NONE, which can lie above the last row when
// the board's outline is uneven. A column without such a cell adds nothing, so an index into the
// result is not a column number.
std::vector<Square*> LevelManager::GetBottomRow() const {
    std::vector<Square*> out;
    for (int col = 0; col < maxCols; ++col)
        for (int row = maxRows - 1; row >= 0; --row)
            if (Square* s = GetSquare(col, row, false); s && s->type != SquareTypes::NONE) {
                out.push_back(s);
                break;
            }
    return out;
}

// ---- tests ---------------------------------------------------------------------------------------

bool LevelManager::IsSquareNotNull(const Square* square) const {
    // Asks for a piece as well as a square: an empty cell gives false.
    return square && square->item;
}

bool LevelManager::CheckSquare(const Square* square, const int color) const {
    return square && square->item && square->item->COLOR == color;
}

// True when no run is left on the board. Each cell looks only right and down, which is enough
// because every line or block is met at its leftmost or topmost cell. Only colours are compared,
// not piece types.
bool LevelManager::FinishMatch() const {
    const auto same = [this](const int col, const int row, const int color) {
        return CheckSquare(GetSquare(col, row, false), color);
    };
    for (int row = 0; row < maxRows; ++row) {
        for (int col = 0; col < maxCols; ++col) {
            const Item* piece = PieceOf(GetSquare(col, row, false));
            if (!piece) continue;
            const int c = piece->COLOR;
            // The bound keeps both lookups on the board: with 9 columns the last start is column
            // 6, which tests 7 and 8.
            if (col < maxCols - 2 && same(col + 1, row, c) && same(col + 2, row, c)) return false;
            if (row < maxRows - 2 && same(col, row + 1, c) && same(col, row + 2, c)) return false;
            // Four of one colour in a 2 x 2 block count as a match even without a line of three.
            if (row < maxRows - 1 && col < maxCols - 1 && same(col + 1, row, c) && same(col, row + 1, c) &&
                same(col + 1, row + 1, c))
                return false;
        }
    }
    return true;
}

// One square still holding a matched item, or still tagged MATCH_SQUARE, is enough to make this
// false. Missing squares do not count.
bool LevelManager::IsAllDestroyFinished() const {
    return std::none_of(squaresArray.begin(), squaresArray.end(), [](const fe::Ref<Square>& s) {
        return s && (s->matched_item || s->squareTagCondition == SquareTagCondition::MATCH_SQUARE);
    });
}

bool LevelManager::IsAllItemsFallDown() const {
    return std::none_of(squaresArray.begin(), squaresArray.end(), [](const fe::Ref<Square>& s) {
        const Item* piece = s ? s->item.get() : nullptr;
        // Falling pieces with another tag are ignored, so they do not hold up the answer.
        return piece && piece->falling && piece->itemTag == ItemTagCondition::ITEM;
    });
}

// During PreWinAnimations the answer is true whatever the board holds; otherwise one falling
// ingredient of either kind is enough.
bool LevelManager::IsIngredientFalling() const {
    if (GameStatus == GameState::PreWinAnimations) return true;
    return std::any_of(squaresArray.begin(), squaresArray.end(), [](const fe::Ref<Square>& s) {
        const Item* piece = s ? s->item.get() : nullptr;
        return piece && piece->falling && Item::IsIngredient(piece->currentType);
    });
}

// An index other than 1 or 2 is logged and answered with true, the same answer as for an
// ingredient still needed.
bool LevelManager::CheckIngredientNeedGenByTarget(const int num) const {
    if (num == 1) return int(targetItems_1) > 0;
    if (num == 2) return int(targetItems_2) > 0;
    fe::Log::Write("(必看)例外狀況-CheckIngredientNeedGenByTarget的索引值可能發生錯誤");
    return true;
}

// Here too a bad index gives true, so a caller cannot tell it from a piece that was found.
// GetIngredients reports the same case as nullopt.
bool LevelManager::CheckIngredientExist(const int num) const {
    if (num != 1 && num != 2) {
        fe::Log::Write("(必看)例外狀況-CheckIngredientExist的索引值可能發生錯誤");
        return true;
    }
    const ItemsTypes kind = num == 1 ? ItemsTypes::INGREDIENT_01 : ItemsTypes::INGREDIENT_02;
    return std::any_of(squaresArray.begin(), squaresArray.end(), [kind](const fe::Ref<Square>& s) {
        const Item* piece = s ? s->item.get() : nullptr;
        return piece && piece->currentType == kind;
    });
}

// Not a mere test: it destroys the ingredients standing on exit squares and returns whether there
// were any. Calling it again is not free of effects.
bool LevelManager::CheckIngredient() {
    bool collected = false;
    for (const fe::Ref<Square>& ref : squaresArray) {
        Square* square = ref.get();
        if (!square || !square->can_let_ingredient_fall_out) continue;
        if (Item* piece = PieceOf(square); piece && piece->currentType == ItemsTypes::INGREDIENT_01) {
            piece->IngredientDestroy(true);
            collected = true;
        }
        // The piece is read again instead of reusing the pointer from above, since
        // IngredientDestroy may have changed what the square holds.
        if (Item* piece = PieceOf(square); piece && piece->currentType == ItemsTypes::INGREDIENT_02) {
            piece->IngredientDestroy(false);
            collected = true;
        }
    }
    return collected;
}

// ---- actions -------------------------------------------------------------------------------------

void LevelManager::SetAllSquaresDestroyable() {
    for (const fe::Ref<Square>& square : squaresArray)
        if (square) square->SetDestroyable();
}

// Puts each piece back at its square's place, overwriting whatever offset it had, one left by a
// fall or a swap included.
void LevelManager::CheckItemsPositions() {
    for (const fe::Ref<Square>& square : squaresArray) {
        Item* piece = square ? square->item.get() : nullptr;
        if (!piece) continue;
        fe::Vector3 p = square->transform().position();
        // The piece keeps a depth of 0.2 off its square, so the two do not share one plane.
        p.z -= 0.2f;
        piece->transform().SetPosition(p);
    }
}

}  // namespace game
