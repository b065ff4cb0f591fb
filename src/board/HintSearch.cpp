// The search for a possible move: the patterns a swap can complete, tested around every cell of a
// snapshot of the board, in the order the hint prefers them.
#include "board/HintSearch.h"

#include <algorithm>
#include <span>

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

// The tables above as the scan uses them: grouped by the mover's side, the threes and 2 x 2 blocks
// first. Every longer shape holds a three with the same mover, so a mover that makes no three (or
// block) makes nothing longer either, and its longer shapes need not be tried.
struct Indexed {
    MoveShape shape = MoveShape::ThreeInLine;
    int       test = 0;  // the place in the shape's table; a five's comes after the four pair tests
    Pattern   pattern{};
};
constexpr int kShortPerMover = 6;  // four threes and two blocks
constexpr int kLongPerMover = 5;   // a five, two Ls or Ts, two fours
struct MoverGroup {
    Offset                              mover{};
    std::array<Indexed, kShortPerMover> shorter{};
    std::array<Indexed, kLongPerMover>  longer{};
};

// The movers in the order of the fives, so the fives of one cell are met in their table's order.
constexpr Offset kMovers[] = {{+1, 0}, {-1, 0}, {0, +1}, {0, -1}};

constexpr bool SameOffset(const Offset a, const Offset b) {
    return a.row == b.row && a.col == b.col;
}

constexpr std::array<MoverGroup, 4> GroupByMover() {
    struct Table {
        MoveShape                shape;
        std::span<const Pattern> patterns;
        int                      firstTest;
        bool                     isShort;
    };
    const Table tables[] = {
        {MoveShape::ThreeInLine, kThrees, 0, true},         {MoveShape::Square, kSquares, 0, true},
        {MoveShape::FiveInLine, kFives, kPairTests, false}, {MoveShape::LOrT, kLsAndTs, 0, false},
        {MoveShape::FourInLine, kFours, 0, false},
    };
    std::array<MoverGroup, 4> groups{};
    for (std::size_t g = 0; g < groups.size(); ++g) {
        groups[g].mover = kMovers[g];
        std::size_t shorter = 0;
        std::size_t longer = 0;
        for (const Table& t : tables)
            for (std::size_t k = 0; k < t.patterns.size(); ++k) {
                if (!SameOffset(t.patterns[k].cells[0], kMovers[g])) continue;
                const Indexed entry{t.shape, t.firstTest + static_cast<int>(k), t.patterns[k]};
                if (t.isShort)
                    groups[g].shorter[shorter++] = entry;
                else
                    groups[g].longer[longer++] = entry;
            }
    }
    return groups;
}
constexpr std::array<MoverGroup, 4> kByMover = GroupByMover();

// Whether every cell of small but its mover is one of big's.
constexpr bool Within(const Pattern& small, const Pattern& big) {
    for (int i = 1; i < small.count; ++i) {
        bool found = false;
        for (int j = 1; j < big.count; ++j) found = found || SameOffset(small.cells[i], big.cells[j]);
        if (!found) return false;
    }
    return true;
}

constexpr bool EveryLongerShapeHoldsAThree() {
    for (const MoverGroup& g : kByMover) {
        for (const Indexed& small : g.shorter)
            if (small.pattern.count == 0) return false;  // a table lost an entry
        for (const Indexed& big : g.longer) {
            if (big.pattern.count == 0) return false;
            bool held = false;
            for (const Indexed& small : g.shorter)
                held = held || (small.shape == MoveShape::ThreeInLine && Within(small.pattern, big.pattern));
            if (!held) return false;
        }
    }
    return true;
}
static_assert(EveryLongerShapeHoldsAThree());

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

// A move as the scan meets it; written out as a HintMove only when it is kept.
struct Found {
    MoveShape      shape;
    int            test;
    int            color;  // -1 for a pair
    int            col;
    int            row;
    Offset         mover;
    const Pattern* pattern;  // none for a pair

    // The hint's order: the pass (a pair shares the fives'), colour, column, row, pattern.
    std::uint64_t Key() const {
        const auto pass =
            static_cast<std::uint64_t>(shape == MoveShape::SpecialPair ? 0 : static_cast<int>(shape) - 1);
        return pass << 56 | static_cast<std::uint64_t>(std::max(color, 0)) << 48 |
               static_cast<std::uint64_t>(col) << 32 | static_cast<std::uint64_t>(row) << 16 |
               static_cast<std::uint64_t>(test);
    }
    // A pair or a five of colour 0: nothing can come before it.
    bool Unbeatable() const { return Key() >> 48 == 0; }

    HintMove Move() const {
        HintMove move;
        move.shape = shape;
        move.color = color;
        move.test = test;
        move.onto = {col, row};
        move.moved = {col + mover.col, row + mover.row};
        if (!pattern) {
            move.pieces[0] = move.onto;
            move.pieces[1] = move.moved;
            move.pieceCount = 2;
            return move;
        }
        for (int j = 0; j < pattern->count; ++j) {
            const Offset at = pattern->cells[static_cast<std::size_t>(j)];
            move.pieces[static_cast<std::size_t>(j)] = {col + at.col, row + at.row};
        }
        move.pieceCount = pattern->count;
        return move;
    }
};

std::uint64_t OrderKey(const HintMove& move) {
    return Found{move.shape, move.test, move.color, move.onto.col, move.onto.row, {}, nullptr}.Key();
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
            kind_[i] = static_cast<uint8_t>(piece->currentType.value());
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
        if (onHit(Found{MoveShape::SpecialPair, k, -1, col, row, at, nullptr})) return true;
    }
    return false;
}

// Every target cell, column by column and each from the top: its special pairs, then for each side
// a mover can come from, the shapes that mover completes.
template <class OnHit>
bool HintSearch::Scan(OnHit&& onHit) const {
    for (int col = 0; col < cols_; ++col)
        for (int row = 0; row < rows_; ++row) {
            const int     target = Index(col, row);
            const uint8_t flags = flags_[static_cast<std::size_t>(target)];
            if (!(flags & kTarget)) continue;
            if (ScanPairs(col, row, onHit)) return true;
            if (!(flags & kAccessible)) continue;
            // Every cell of the pattern but its mover holds a piece of the mover's colour.
            const auto complete = [&](const Pattern& pattern, const uint8_t color) {
                for (int j = 1; j < pattern.count; ++j) {
                    const Offset at = pattern.cells[static_cast<std::size_t>(j)];
                    if (lineColor_[static_cast<std::size_t>(target + at.row * stride_ + at.col)] != color)
                        return false;
                }
                return true;
            };
            for (const MoverGroup& group : kByMover) {
                const uint8_t color = moverColor_[static_cast<std::size_t>(
                    target + group.mover.row * stride_ + group.mover.col)];
                if (color == kNoColor) continue;
                const auto hit = [&](const Indexed& entry) {
                    return onHit(
                        Found{entry.shape, entry.test, color, col, row, group.mover, &entry.pattern});
                };
                bool made = false;
                for (const Indexed& entry : group.shorter)
                    if (complete(entry.pattern, color)) {
                        made = true;
                        if (hit(entry)) return true;
                    }
                if (!made) continue;
                for (const Indexed& entry : group.longer)
                    if (complete(entry.pattern, color) && hit(entry)) return true;
            }
        }
    return false;
}

// The hint's order is shape by shape, then colour by colour, column, row and pattern. One scan
// meets every move and keeps the best; a special pair or a five of colour 0 met first is the best
// there can be, since the scan meets cells in column and row order and, at each, the pairs and
// then the fives in their tables' order.
std::optional<HintMove> HintSearch::FirstMove() const {
    std::optional<Found> best;
    std::uint64_t        bestKey = 0;
    Scan([&](const Found& found) {
        const std::uint64_t key = found.Key();
        if (best && key >= bestKey) return false;
        best = found;
        bestKey = key;
        return best->Unbeatable();
    });
    if (!best) return std::nullopt;
    return best->Move();
}

bool HintSearch::AnyMove() const {
    return Scan([](const Found&) { return true; });
}

void HintSearch::FindMoves(std::vector<HintMove>& out) const {
    out.clear();
    Scan([&out](const Found& found) {
        out.push_back(found.Move());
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
