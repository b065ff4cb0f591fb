// HintSearch: which swaps on the board make a move — a line of three or more, a 2 x 2 block or a
// special pair — and which one the hint shows. A pure query over a snapshot of the board: it shows
// nothing and changes nothing, so a bot can call it as often as it likes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "board/BoardTypes.h"

namespace game {

class LevelManager;

// A cell by column and row; row 0 is the top row.
struct BoardPlace {
    int col = 0;
    int row = 0;

    bool operator==(const BoardPlace&) const = default;
};

// What a move makes, in the order the hint prefers them.
enum class MoveShape {
    SpecialPair = 0,  // two specials swapped together, or a colour bomb with any piece it can take
    FiveInLine = 1,
    LOrT = 2,  // an L or a T of five
    FourInLine = 3,
    Square = 4,  // a 2 x 2 block
    ThreeInLine = 5,
};

// One move: the piece at `moved` swaps with the piece at `onto`, its side neighbour. `pieces` are the
// cells the hint points at, the moved piece first; after the swap they line up (or pair).
struct HintMove {
    MoveShape                 shape = MoveShape::ThreeInLine;
    int                       color = -1;  // the colour that lines up; -1 for a special pair
    BoardPlace                moved;
    BoardPlace                onto;
    std::array<BoardPlace, 5> pieces{};
    int                       pieceCount = 0;
    int                       test = 0;  // the pattern's place within its shape, for the hint's order
};

// Whether a swap of two pieces of these kinds forms a special pair (either order): stripes, packages
// and marmalades pair with any special piece; a colour bomb pairs with any piece that can be swapped
// (no ingredient, robot, infected or old piece).
bool FormsSpecialPair(ItemsTypes a, ItemsTypes b);

class HintSearch {
  public:
    // Reads the board as it stands. The snapshot's storage is kept, so reading the same board size
    // again allocates nothing.
    void Read(const LevelManager& level);

    // The move the hint shows: special pairs and fives first, then an L or T, a four, a 2 x 2 block,
    // a three; within a shape the lower colour number, then the leftmost column, the topmost row and
    // the pattern's order. None when the board has no move.
    std::optional<HintMove> FirstMove() const;
    bool                    AnyMove() const;
    // Every swap that makes a move, each once (under its best shape), best first; out is emptied first.
    void FindMoves(std::vector<HintMove>& out) const;

    int cols() const { return cols_; }
    int rows() const { return rows_; }

  private:
    // Lookups run over a grid padded by two cells on every side, so no pattern needs a bounds test:
    // a padding cell holds no piece.
    static constexpr int     kPad = 2;
    static constexpr uint8_t kNoColor = 0xFF;
    static constexpr uint8_t kNoKind = 0xFF;
    enum CellFlags : uint8_t { kTarget = 1, kAccessible = 2, kDropable = 4 };

    int                          cols_ = 0;
    int                          rows_ = 0;
    int                          stride_ = 0;
    std::vector<uint8_t>         lineColor_;   // the colour a piece lines up with, or kNoColor
    std::vector<uint8_t>         moverColor_;  // the same for a piece that can move, else kNoColor
    std::vector<uint8_t>         kind_;        // the piece's ItemsTypes, or kNoKind
    std::vector<uint8_t>         flags_;
    mutable std::vector<uint8_t> swapSeen_;  // FindMoves: per cell, the swaps right (1) and down (2) listed

    int Index(int col, int row) const { return (row + kPad) * stride_ + col + kPad; }

    // Meets every move once, in no particular order; onHit returns true to stop.
    template <class OnHit>
    bool Scan(OnHit&& onHit) const;
    template <class OnHit>
    bool ScanPairs(int col, int row, OnHit&& onHit) const;
};

// The one-call forms, each on a fresh snapshot of the board.
std::optional<HintMove> FirstMove(const LevelManager& level);
bool                    AnyMove(const LevelManager& level);
std::vector<HintMove>   FindMoves(const LevelManager& level);

}  // namespace game
