// The generator's board and the game's fall links, derived the way the game derives them.
#include "StageBoard.h"

#include <algorithm>
#include <unordered_set>

namespace stagegen {
namespace {

// The obstacles a piece stands under; the others take the cell for themselves.
constexpr int kPieceObstacles[] = {0, 3, 15, 19, 20, 21};

}  // namespace

// Stores the board as a flat array of cells and derives from it the links that falling pieces
// follow. ComputeLinks works in stages: next from teleports and gravity, leaves from next unless
// the text names them, enter from the neighbours, and last upstream by walking enter. In these
// links -1 means no cell. The free Downstream function walks next the other way, from a cell
// towards its path's end.
StageBoard::StageBoard(const int cols, const int rows)
    : cols_(cols), rows_(rows), cells_(static_cast<std::size_t>(cols * rows)) {}

// Reflects left to right within the row: on 9 columns, column 2 becomes 6 and column 4 stays put.
int StageBoard::Mirror(const int index) const {
    const At at = Place(index);
    return Index({cols_ - 1 - at.col, at.row});
}

bool StageBoard::Permanent(const int index) const {
    const Cell& c = cell(index);
    return c.base == kinds::kHole || c.obstacle == kinds::kUndestroyable;
}

bool StageBoard::Open(const int index) const {
    return Playable(index) && cell(index).obstacle == 0;
}

// Wider than Open, which accepts no obstacle at all.
bool StageBoard::HoldsPiece(const int index) const {
    return Playable(index) &&
           std::ranges::find(kPieceObstacles, cell(index).obstacle) != std::end(kPieceObstacles);
}

std::vector<int> StageBoard::Neighbours(const int index) const {
    const At at = Place(index);
    const At sides[] = {
        {at.col, at.row + 1}, {at.col, at.row - 1}, {at.col - 1, at.row}, {at.col + 1, at.row}};
    // The list has four entries, in the order bottom, top, left, right, with -1 for a side off the
    // board. Callers index it by position, so entries must not be dropped or reordered.
    std::vector<int> out;
    for (const At side : sides) out.push_back(OnBoard(side) ? Index(side) : -1);
    return out;
}

// One step by gravity alone; teleports are not looked at. Gives -1 at the board's edge or for a
// cell without direction.
int StageBoard::Downstream(const int index) const {
    const std::vector<int> n = Neighbours(index);
    switch (cell(index).direction) {
        case kinds::DOWN:
            return n[0];
        case kinds::UP:
            return n[1];
        case kinds::LEFT:
            return n[2];
        case kinds::RIGHT:
            return n[3];
        default:
            return -1;
    }
}

Links ComputeLinks(const StageBoard& board) {
    const int n = board.size();
    Links     links;
    links.next.assign(static_cast<std::size_t>(n), -1);
    links.enter.assign(static_cast<std::size_t>(n), -1);
    std::vector<int> teleportTo(static_cast<std::size_t>(n), -1),
        teleportFrom(static_cast<std::size_t>(n), -1);
    // A cell has one link each way, so if two teleports share a starting cell the later one
    // replaces the earlier.
    for (const Teleport& t : board.teleports) {
        teleportTo[static_cast<std::size_t>(board.Index(t.from))] = board.Index(t.to);
        teleportFrom[static_cast<std::size_t>(board.Index(t.to))] = board.Index(t.from);
    }
    const auto at = [](std::vector<int>& v, const int i) -> int& { return v[static_cast<std::size_t>(i)]; };

    // Where each piece goes: a teleport first, else gravity; a cell without gravity takes from no one.
    for (int i = 0; i < n; ++i) {
        if (at(teleportTo, i) >= 0) {
            at(links.next, i) = at(teleportTo, i);
        } else if (board.cell(i).direction != kinds::NONE) {
            at(links.next, i) = board.Downstream(i);
        } else {
            at(links.next, i) = -1;
            for (const int side : board.Neighbours(i))
                if (side >= 0 && at(teleportTo, side) < 0 && board.Downstream(side) == i)
                    at(links.next, side) = -1;
        }
    }

    // Path ends: the named ones alone when the text names any.
    std::vector<bool> leaf(static_cast<std::size_t>(n), false);
    for (const At a : board.leaves) leaf[static_cast<std::size_t>(board.Index(a))] = true;
    const bool named = !board.leaves.empty();
    for (int i = 0; i < n; ++i) {
        // Reads next, so it has to run after the loop above has finished. A cell without gravity
        // becomes a leaf only by being named.
        if (!named && at(links.next, i) < 0 && board.cell(i).direction != kinds::NONE)
            leaf[static_cast<std::size_t>(i)] = true;
        // Leaves come out in index order, and a cell named twice is listed once.
        if (leaf[static_cast<std::size_t>(i)]) links.leaves.push_back(i);
    }

    // Where each piece comes from: a teleport first, else the last neighbour that points in, in the order
    // top, bottom, left, right.
    for (int i = 0; i < n; ++i) {
        if (at(teleportFrom, i) >= 0) {
            at(links.enter, i) = at(teleportFrom, i);
            continue;
        }
        const std::vector<int>    s = board.Neighbours(i);  // bottom, top, left, right
        const std::pair<int, int> feeds[] = {
            {s[1], kinds::DOWN}, {s[0], kinds::UP}, {s[2], kinds::RIGHT}, {s[3], kinds::LEFT}};
        // There is no break, so a later match overwrites: a cell fed from above and from the left
        // keeps the left one. Several cells may have the same next, but enter holds just one of
        // them.
        for (const auto& [side, pointing] : feeds)
            if (side >= 0 && board.cell(side).direction == pointing) at(links.enter, i) = side;
    }

    links.upstream.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Starting with the cell itself catches a path that returns to it. If 0 and 1 feed each
        // other, cell 0 gets upstream {1}, then meets 0 again, and loop is set.
        std::unordered_set<int> seen{i};
        for (int s = at(links.enter, i); s >= 0; s = at(links.enter, s)) {
            if (!seen.insert(s).second) {
                links.loop = true;
                break;
            }
            // Nearest feeder first; on a loop, the cells gathered so far are kept.
            links.upstream[static_cast<std::size_t>(i)].push_back(s);
        }
    }
    return links;
}

std::vector<int> Downstream(const Links& links, const int index) {
    std::vector<int>        path;
    std::unordered_set<int> seen{index};
    // The failed insert ends the walk on a circular path, which would otherwise go on for ever.
    // The starting cell is not part of the result.
    for (int s = links.next[static_cast<std::size_t>(index)]; s >= 0 && seen.insert(s).second;
         s = links.next[static_cast<std::size_t>(s)])
        path.push_back(s);
    return path;
}

}  // namespace stagegen
