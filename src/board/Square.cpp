// A square's place among the others: its neighbour lookups in their fixed orders, the diagonal by
// gravity, and the "(row,col)" the log lines name it by.
#include "board/Square.h"

#include <fmt/format.h>

#include <array>
#include <utility>

#include "board/GrassSquare.h"
#include "board/Item.h"
#include "board/LevelManager.h"
#include "foundation/GameSession.h"
#include "foundation/debug/DebugKeeper.h"
#include "foundation/debug/DebugSettings.h"

namespace game {
namespace {

// Finds the squares around a square by adding column and row steps to its own place and asking the
// level manager for the result. The named lookups all go through Neighbor, and the list builders
// combine them in fixed orders, dropping nulls through PushIf. GetSquareOblique picks a diagonal
// from gravityDir. Apart from the lookups, LogKeeper writes a developer record when the switch of
// its topic is on.
struct Step {
    int dCol, dRow;
};

// Board directions: up is a smaller row.
constexpr Step                kLeftTop{-1, -1};
constexpr Step                kRightTop{1, -1};
constexpr Step                kLeftBottom{-1, 1};
constexpr Step                kRightBottom{1, 1};
// The diagonal lists are built in this order, upper pair first, so reordering it changes the order
// in which callers receive the squares.
constexpr std::array<Step, 4> kDiagonals{kLeftTop, kRightTop, kLeftBottom, kRightBottom};

void PushIf(std::vector<Square*>& out, Square* square) {
    if (square) out.push_back(square);
}

}  // namespace

std::string PlaceOf(const Square& square) {
    return fmt::format("({},{})", square.row, square.col);
}

bool Square::HasGrass() const {
    return grassSquare && grassSquare->_grass == Grass::GRASS;
}

// ---- developer records ---------------------------------------------------------------------------

void Square::LogKeeper(const DebugType debugLogType, std::string memo_val, const bool belong_square) const {
    const DebugSettings& settings = DebugSettings::Current();
    bool                 on = false;
    switch (debugLogType) {
        case DebugType::COMBINE:
            on = settings.combine;
            break;
        case DebugType::DESTROY:
            on = settings.destroy;
            break;
        case DebugType::FALL:
            on = settings.fall;
            break;
        case DebugType::TARGET_COUNT:
            on = settings.target_count;
            break;
        case DebugType::STAGE_CREATE:
            on = settings.stage_create;
            break;
        // A topic without a case here leaves on false, so a new topic needs its own case before it
        // records anything.
        default:
            break;
    }
    // Leaves before the record is built, so a topic that is switched off costs little more than
    // the switch.
    if (!on) return;
    DebugLogInfo record;
    // An empty square is recorded with COLOR_BOMB as its piece type, so that value alone does not
    // show that a piece stood there.
    record.DenugLogInfo(col, row, item ? item->currentType : ItemsTypes::COLOR_BOMB, type,
                        std::move(memo_val));
    GameSession::Current().debugKeeper->Log(debugLogType, std::move(record), belong_square);
}

// ---- neighbour lookups ---------------------------------------------------------------------------

Square* Square::Neighbor(const int dCol, const int dRow, const bool safe) const {
    // The column goes first here, while PlaceOf prints the row first. From row 3, column 5, a step
    // of dCol -1 and dRow 1 asks for column 4, row 4. Without a level manager the answer is null.
    const LevelManager* level = LevelManager::THIS().get();
    return level ? level->GetSquare(col + dCol, row + dRow, safe) : nullptr;
}

Square* Square::GetNeighborTop(const bool safe) const {
    return Neighbor(0, -1, safe);
}
Square* Square::GetNeighborBottom(const bool safe) const {
    return Neighbor(0, 1, safe);
}
Square* Square::GetNeighborLeft(const bool safe) const {
    return Neighbor(-1, 0, safe);
}
Square* Square::GetNeighborRight(const bool safe) const {
    return Neighbor(1, 0, safe);
}
Square* Square::GetNeighborLeftTop(const bool safe) const {
    return Neighbor(-1, -1, safe);
}
Square* Square::GetNeighborRightTop(const bool safe) const {
    return Neighbor(1, -1, safe);
}
Square* Square::GetNeighborLeftBottom(const bool safe) const {
    return Neighbor(-1, 1, safe);
}
Square* Square::GetNeighborRightBottom(const bool safe) const {
    return Neighbor(1, 1, safe);
}

// Starts with the bottom, whereas GetNeighborTopBottomLeftRight starts with the top, so the two
// cannot be exchanged where order matters. A corner square gets two entries.
std::vector<Square*> Square::GetAllNeghbors() const {
    std::vector<Square*> out;
    PushIf(out, GetNeighborBottom(false));
    PushIf(out, GetNeighborTop(false));
    PushIf(out, GetNeighborLeft(false));
    PushIf(out, GetNeighborRight(false));
    return out;
}

std::vector<Square*> Square::GetNeighborTopBottomLeftRight(const bool include_self) const {
    std::vector<Square*> out;
    PushIf(out, GetNeighborTop(false));
    PushIf(out, GetNeighborBottom(false));
    PushIf(out, GetNeighborLeft(false));
    PushIf(out, GetNeighborRight(false));
    // The method is const but the list holds mutable pointers, hence the cast. The square itself
    // comes after its side neighbours.
    if (include_self) out.push_back(const_cast<Square*>(this));
    return out;
}

std::vector<Square*> Square::GetNeighbor9Squares(const bool include_self) const {
    std::vector<Square*> out = GetNeighborTopBottomLeftRight(include_self);
    // The diagonals follow the square itself, so with include_self on an inner square it is the
    // fifth of nine entries, not the last.
    for (const Step d : kDiagonals) PushIf(out, Neighbor(d.dCol, d.dRow, false));
    return out;
}

std::vector<Square*> Square::GetNeighbor13Squares(const bool include_self) const {
    std::vector<Square*> out = GetNeighbor9Squares(include_self);
    // Two away on each side, only through a square that exists.
    constexpr std::array<Step, 4> kSides{Step{0, -1}, Step{0, 1}, Step{-1, 0}, Step{1, 0}};
    // Adds up to four squares to the nine, which makes 13 with include_self. The type is not
    // tested, so a hole counts as existing and the arm reaches across it.
    for (const Step d : kSides)
        if (Neighbor(d.dCol, d.dRow, false)) PushIf(out, Neighbor(2 * d.dCol, 2 * d.dRow, false));
    return out;
}

std::vector<Square*> Square::GetNeighbor_1_X_Squares() const {
    // Here the square itself comes first, unlike in the lists that take include_self.
    std::vector<Square*> out{const_cast<Square*>(this)};
    for (const Step d : kDiagonals) PushIf(out, Neighbor(d.dCol, d.dRow, false));
    return out;
}

std::vector<Square*> Square::GetNeighbor_2_X_Squares() const {
    std::vector<Square*> out{const_cast<Square*>(this)};
    // Works arm by arm, near square before far one: after the square itself come the left-top at
    // one step, the left-top at two, then the right-top at one. A full list has nine entries.
    for (const Step d : kDiagonals) {
        Square* first = Neighbor(d.dCol, d.dRow, false);
        // A missing near square ends this arm only; the other diagonals are still tried.
        if (!first) continue;
        out.push_back(first);
        PushIf(out, Neighbor(2 * d.dCol, 2 * d.dRow, false));
    }
    return out;
}

Square* Square::GetSquareOblique(const bool left_side, const bool fall_to) const {
    Direction dir = gravityDir;
    // Upstream is found by reversing the gravity and using the same table below. With gravity
    // DOWN, left_side true and fall_to false, the direction becomes UP and the result is the
    // left-top square, one row up and one column left.
    if (!fall_to) {
        switch (dir) {
            case Direction::DOWN:
                dir = Direction::UP;
                break;
            case Direction::UP:
                dir = Direction::DOWN;
                break;
            case Direction::LEFT:
                dir = Direction::RIGHT;
                break;
            case Direction::RIGHT:
                dir = Direction::LEFT;
                break;
            case Direction::NONE:
                break;
        }
    }
    // With vertical gravity left_side means the board's left, whichever way the pieces fall. With
    // horizontal gravity it means the upper row: for RIGHT, true gives right-top and false gives
    // right-bottom.
    switch (dir) {
        case Direction::DOWN:
            return left_side ? GetNeighborLeftBottom(false) : GetNeighborRightBottom(false);
        case Direction::UP:
            return left_side ? GetNeighborLeftTop(false) : GetNeighborRightTop(false);
        case Direction::LEFT:
            return left_side ? GetNeighborLeftTop(false) : GetNeighborLeftBottom(false);
        case Direction::RIGHT:
            return left_side ? GetNeighborRightTop(false) : GetNeighborRightBottom(false);
        case Direction::NONE:
            return nullptr;
    }
    // Reached only by a Direction value that none of the cases names.
    return nullptr;
}

}  // namespace game
