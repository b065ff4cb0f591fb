// The search for a possible move: the patterns a swap can complete, tested around every cell of a
// snapshot of the board, in the order the hint prefers them.
#include "board/HintSearch.h"

#include <algorithm>
#include <span>
#include <tuple>

#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"

namespace game {
namespace {

constexpr int kPieceColors = 6;

// A cell relative to the target cell; rows grow downwards.
struct Offset {
    int row;
    int col;
};

// The cells a pattern needs, the mover first: the piece the swap brings onto the target. Every cell
// must hold a piece of the mover's colour, and the mover must be able to move.
struct Pattern {
    std::array<Offset, 5> cells;
    int                   count;
};

// clang-format off
constexpr Pattern kFives[] = {
    {{{{+1, 0}, {0, -1}, {0, -2}, {0, +1}, {0, +2}}}, 5},
    {{{{-1, 0}, {0, -1}, {0, -2}, {0, +1}, {0, +2}}}, 5},
    {{{{0, +1}, {-2, 0}, {-1, 0}, {+1, 0}, {+2, 0}}}, 5},
    {{{{0, -1}, {-2, 0}, {-1, 0}, {+1, 0}, {+2, 0}}}, 5},
};
constexpr Pattern kLsAndTs[] = {
    {{{{+1, 0}, {-1, 0}, {-2, 0}, {0, +1}, {0, +2}}}, 5},
    {{{{-1, 0}, {+1, 0}, {+2, 0}, {0, +1}, {0, +2}}}, 5},
    {{{{0, +1}, {-2, 0}, {-1, 0}, {0, -1}, {0, -2}}}, 5},
    {{{{0, -1}, {0, +1}, {0, +2}, {-1, 0}, {-2, 0}}}, 5},
    {{{{+1, 0}, {-1, 0}, {-2, 0}, {0, -1}, {0, +1}}}, 5},
    {{{{-1, 0}, {+1, 0}, {+2, 0}, {0, -1}, {0, +1}}}, 5},
    {{{{0, -1}, {0, +1}, {0, +2}, {+1, 0}, {-1, 0}}}, 5},
    {{{{0, +1}, {0, -1}, {0, -2}, {-1, 0}, {+1, 0}}}, 5},
};
constexpr Pattern kFours[] = {
    {{{{+1, 0}, {0, -1}, {0, -2}, {0, +1}}}, 4},
    {{{{+1, 0}, {0, -1}, {0, +1}, {0, +2}}}, 4},
    {{{{-1, 0}, {0, -1}, {0, -2}, {0, +1}}}, 4},
    {{{{-1, 0}, {0, -1}, {0, +1}, {0, +2}}}, 4},
    {{{{0, +1}, {-1, 0}, {+1, 0}, {+2, 0}}}, 4},
    {{{{0, +1}, {-2, 0}, {-1, 0}, {+1, 0}}}, 4},
    {{{{0, -1}, {-2, 0}, {-1, 0}, {+1, 0}}}, 4},
    {{{{0, -1}, {-1, 0}, {+1, 0}, {+2, 0}}}, 4},
};
constexpr Pattern kSquares[] = {
    {{{{0, -1}, {0, +1}, {-1, 0}, {-1, +1}}}, 4},
    {{{{0, +1}, {0, -1}, {-1, 0}, {-1, -1}}}, 4},
    {{{{-1, 0}, {+1, 0}, {0, +1}, {+1, +1}}}, 4},
    {{{{-1, 0}, {+1, 0}, {0, -1}, {+1, -1}}}, 4},
    {{{{+1, 0}, {-1, 0}, {-1, +1}, {0, +1}}}, 4},
    {{{{+1, 0}, {-1, 0}, {-1, -1}, {0, -1}}}, 4},
    {{{{0, -1}, {0, +1}, {+1, 0}, {+1, +1}}}, 4},
    {{{{0, +1}, {0, -1}, {+1, 0}, {+1, -1}}}, 4},
};
constexpr Pattern kThrees[] = {
    {{{{+1, 0}, {0, -1}, {0, -2}}}, 3},
    {{{{-1, 0}, {0, -1}, {0, -2}}}, 3},
    {{{{+1, 0}, {0, +1}, {0, +2}}}, 3},
    {{{{-1, 0}, {0, +1}, {0, +2}}}, 3},
    {{{{0, +1}, {-1, 0}, {-2, 0}}}, 3},
    {{{{0, +1}, {+1, 0}, {+2, 0}}}, 3},
    {{{{0, -1}, {-1, 0}, {-2, 0}}}, 3},
    {{{{0, -1}, {+1, 0}, {+2, 0}}}, 3},
    {{{{0, -1}, {0, +1}, {0, +2}}}, 3},
    {{{{0, +1}, {0, -1}, {0, -2}}}, 3},
    {{{{-1, 0}, {+1, 0}, {+2, 0}}}, 3},
    {{{{+1, 0}, {-1, 0}, {-2, 0}}}, 3},
    {{{{-1, 0}, {0, -1}, {0, +1}}}, 3},
    {{{{+1, 0}, {0, -1}, {0, +1}}}, 3},
    {{{{0, -1}, {-1, 0}, {+1, 0}}}, 3},
    {{{{0, +1}, {-1, 0}, {+1, 0}}}, 3},
};
// clang-format on

// A special's partner is looked for below, above, right and left of it.
constexpr Offset kPairNeighbours[] = {{+1, 0}, {-1, 0}, {0, +1}, {0, -1}};
constexpr int    kPairTests = 4;

// The shapes in the hint's order; a special pair shares the first pass with the fives and is tested
// before them at each cell.
struct ShapePass {
    MoveShape                shape;
    std::span<const Pattern> patterns;
};
constexpr ShapePass kPasses[] = {
    {MoveShape::FiveInLine, kFives}, {MoveShape::LOrT, kLsAndTs},       {MoveShape::FourInLine, kFours},
    {MoveShape::Square, kSquares},   {MoveShape::ThreeInLine, kThrees},
};

bool PairsWithSpecials(const ItemsTypes kind) {
    return kind == ItemsTypes::VERTICAL_STRIPPED || kind == ItemsTypes::HORIZONTAL_STRIPPED ||
           kind == ItemsTypes::PACKAGE || kind == ItemsTypes::MARMALADE;
}

bool IsSpecial(const ItemsTypes kind) {
    return PairsWithSpecials(kind) || kind == ItemsTypes::BOMB;
}

// Ingredients, robots, infected and old pieces never take part in a pair.
bool CanBeSwitched(const ItemsTypes kind) {
    return kind != ItemsTypes::INGREDIENT_01 && kind != ItemsTypes::INGREDIENT_02 &&
           kind != ItemsTypes::ROBOT && kind != ItemsTypes::INFLUENZA && kind != ItemsTypes::OLD;
}

// As the search reads a pair from the special on the target cell.
bool PairsFrom(const ItemsTypes target, const ItemsTypes partner) {
    if (target == ItemsTypes::BOMB) return CanBeSwitched(partner);
    return PairsWithSpecials(target) && IsSpecial(partner);
}

// The pass a move was found in, and its place in that pass: colour, column, row, pattern.
auto OrderKey(const HintMove& move) {
    const int pass = move.shape == MoveShape::SpecialPair ? 0 : static_cast<int>(move.shape) - 1;
    return std::tuple(pass, std::max(move.color, 0), move.onto.col, move.onto.row, move.test);
}

}  // namespace

bool FormsSpecialPair(const ItemsTypes a, const ItemsTypes b) {
    return PairsFrom(a, b) || PairsFrom(b, a);
}

// ---- the snapshot --------------------------------------------------------------------------------

void HintSearch::Read(const LevelManager& level) {
    cols_ = std::max(level.maxCols, 0);
    rows_ = std::max(level.maxRows, 0);
    stride_ = cols_ + 2 * kPad;
    const std::size_t size = static_cast<std::size_t>(stride_ * (rows_ + 2 * kPad));
    lineColor_.assign(size, kNoColor);
    moverColor_.assign(size, kNoColor);
    kind_.assign(size, kNoKind);
    flags_.assign(size, 0);
    for (int row = 0; row < rows_; ++row)
        for (int col = 0; col < cols_; ++col) {
            const Square* square = level.GetSquare(col, row, false);
            const Item*   piece = square ? square->item.get() : nullptr;
            if (!piece) continue;
            const std::size_t i = static_cast<std::size_t>(Index(col, row));
            // A colourless kind and a piece frozen under ice hold numbers that are no colour.
            const uint8_t color = piece->COLOR >= 0 && piece->COLOR < kPieceColors
                                      ? static_cast<uint8_t>(piece->COLOR)
                                      : kNoColor;
            kind_[i] = static_cast<uint8_t>(piece->currentType);
            lineColor_[i] = color;
            uint8_t flags = square->accessible ? kAccessible : 0;
            if (square->dropable) {
                moverColor_[i] = color;
                flags |= kDropable;
                if (!square->can_NOT_match_with_other) flags |= kTarget;
            }
            flags_[i] = flags;
        }
}

// ---- the scan ------------------------------------------------------------------------------------

template <class OnHit>
bool HintSearch::ScanPairs(const int col, const int row, OnHit&& onHit) const {
    const int        target = Index(col, row);
    const ItemsTypes kind = static_cast<ItemsTypes>(kind_[static_cast<std::size_t>(target)]);
    if (!IsSpecial(kind)) return false;
    for (int k = 0; k < kPairTests; ++k) {
        const Offset      at = kPairNeighbours[k];
        const std::size_t partner = static_cast<std::size_t>(target + at.row * stride_ + at.col);
        if (kind_[partner] == kNoKind || !(flags_[partner] & kDropable)) continue;
        if (!PairsFrom(kind, static_cast<ItemsTypes>(kind_[partner]))) continue;
        HintMove move;
        move.shape = MoveShape::SpecialPair;
        move.onto = {col, row};
        move.moved = {col + at.col, row + at.row};
        move.pieces[0] = move.onto;
        move.pieces[1] = move.moved;
        move.pieceCount = 2;
        move.test = k;
        if (onHit(move)) return true;
    }
    return false;
}

template <class OnHit>
bool HintSearch::ScanShape(const MoveShape shape, OnHit&& onHit) const {
    const auto pass = std::find_if(std::begin(kPasses), std::end(kPasses),
                                   [shape](const ShapePass& p) { return p.shape == shape; });
    const bool withPairs = shape == MoveShape::FiveInLine;
    for (int col = 0; col < cols_; ++col)
        for (int row = 0; row < rows_; ++row) {
            const int     target = Index(col, row);
            const uint8_t flags = flags_[static_cast<std::size_t>(target)];
            if (!(flags & kTarget)) continue;
            if (withPairs && ScanPairs(col, row, onHit)) return true;
            if (!(flags & kAccessible)) continue;
            for (std::size_t k = 0; k < pass->patterns.size(); ++k) {
                const Pattern& pattern = pass->patterns[k];
                const auto     cell = [&](int j) {
                    return static_cast<std::size_t>(target + pattern.cells[j].row * stride_ +
                                                    pattern.cells[j].col);
                };
                const uint8_t color = moverColor_[cell(0)];
                if (color == kNoColor) continue;
                bool complete = true;
                for (int j = 1; j < pattern.count && complete; ++j) complete = lineColor_[cell(j)] == color;
                if (!complete) continue;
                HintMove move;
                move.shape = shape;
                move.color = color;
                move.onto = {col, row};
                move.moved = {col + pattern.cells[0].col, row + pattern.cells[0].row};
                for (int j = 0; j < pattern.count; ++j)
                    move.pieces[static_cast<std::size_t>(j)] = {col + pattern.cells[j].col,
                                                                row + pattern.cells[j].row};
                move.pieceCount = pattern.count;
                move.test = static_cast<int>(k) + (withPairs ? kPairTests : 0);
                if (onHit(move)) return true;
            }
        }
    return false;
}

// The hint's order is colour by colour, and within a colour by column, row and pattern. A scan by
// column, row and pattern meets the moves of every colour at once: the first move of colour 0 it
// meets is the best of its pass (a pair counts as colour 0), and otherwise the first of the lowest
// colour met.
std::optional<HintMove> HintSearch::FirstMove() const {
    for (const ShapePass& pass : kPasses) {
        std::optional<HintMove> best;
        ScanShape(pass.shape, [&best](const HintMove& move) {
            if (move.color <= 0) {
                best = move;
                return true;
            }
            if (!best || move.color < best->color) best = move;
            return false;
        });
        if (best) return best;
    }
    return std::nullopt;
}

bool HintSearch::AnyMove() const {
    for (const ShapePass& pass : kPasses)
        if (ScanShape(pass.shape, [](const HintMove&) { return true; })) return true;
    return false;
}

void HintSearch::FindMoves(std::vector<HintMove>& out) const {
    out.clear();
    for (const ShapePass& pass : kPasses)
        ScanShape(pass.shape, [&out](const HintMove& move) {
            out.push_back(move);
            return false;
        });
    std::sort(out.begin(), out.end(),
              [](const HintMove& a, const HintMove& b) { return OrderKey(a) < OrderKey(b); });

    // One entry per swap, the best: a swap is named by its upper or left cell and its axis.
    swapSeen_.assign(static_cast<std::size_t>(cols_ * rows_), 0);
    const auto firstOfSwap = [this](const HintMove& move) {
        const BoardPlace& a = move.moved;
        const BoardPlace& b = move.onto;
        const BoardPlace& first = (a.row < b.row || (a.row == b.row && a.col < b.col)) ? a : b;
        const uint8_t     axis = a.row == b.row ? 1 : 2;
        uint8_t&          seen = swapSeen_[static_cast<std::size_t>(first.col + first.row * cols_)];
        if (seen & axis) return false;
        seen |= axis;
        return true;
    };
    std::size_t kept = 0;
    for (const HintMove& move : out)
        if (firstOfSwap(move)) out[kept++] = move;
    out.resize(kept);
}

// ---- one-call forms ------------------------------------------------------------------------------

std::optional<HintMove> FirstMove(const LevelManager& level) {
    HintSearch search;
    search.Read(level);
    return search.FirstMove();
}

bool AnyMove(const LevelManager& level) {
    HintSearch search;
    search.Read(level);
    return search.AnyMove();
}

std::vector<HintMove> FindMoves(const LevelManager& level) {
    HintSearch search;
    search.Read(level);
    std::vector<HintMove> moves;
    search.FindMoves(moves);
    return moves;
}

}  // namespace game
