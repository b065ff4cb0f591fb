// A stage's board as the generator builds it: the eight numbers of every cell, the teleports, the
// ingredient exits and the named path ends; and the fall links the game will derive from them.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace stagegen {

// Cell numbers as the stage text writes them (base, obstacle, direction, source, colour, kind, grass,
// condition).
struct Cell {
    int base = 1;
    int obstacle = 0;
    int direction = 0;
    int source = 0;
    int color = 10;  // no preset piece
    int kind = 0;
    int grass = 0;
    int condition = 0;
};

struct At {
    int col = 0;
    int row = 0;

    bool operator==(const At&) const = default;
};

struct Teleport {
    At from;
    At to;
};

// Numbers of the kinds the generator places.
namespace kinds {
inline constexpr int kHole = 0;
inline constexpr int kBlock = 2;
inline constexpr int kDoubleBlock = 5;
inline constexpr int kUndestroyable = 6;
inline constexpr int kPlainSource = 1;
inline constexpr int kIngredient1Source = 5;
inline constexpr int kIngredient2Source = 8;
inline constexpr int kGrass = 1;
enum Direction { DOWN = 0, UP = 1, LEFT = 2, RIGHT = 3, NONE = 4 };
}  // namespace kinds

class StageBoard {
  public:
    StageBoard(int cols, int rows);

    int  cols() const { return cols_; }
    int  rows() const { return rows_; }
    int  size() const { return cols_ * rows_; }
    int  Index(const At at) const { return at.col + at.row * cols_; }
    At   Place(const int index) const { return {index % cols_, index / cols_}; }
    bool OnBoard(const At at) const { return at.col >= 0 && at.col < cols_ && at.row >= 0 && at.row < rows_; }
    // The cell mirrored across the vertical middle line.
    int Mirror(const int index) const;

    Cell&       cell(const int index) { return cells_[static_cast<std::size_t>(index)]; }
    const Cell& cell(const int index) const { return cells_[static_cast<std::size_t>(index)]; }

    // No piece ever stands here: a hole or an undestroyable block.
    bool Permanent(int index) const;
    bool Playable(int index) const { return !Permanent(index); }
    // A playable cell with no obstacle: pieces stand on it and fall through it.
    bool Open(int index) const;
    // A piece stands on it (under wire or ice, perhaps), so the first fill gives it one.
    bool HoldsPiece(int index) const;
    bool Generator(int index) const { return cell(index).source != 0; }

    // The side neighbours in the order bottom, top, left, right; -1 off the board.
    std::vector<int> Neighbours(int index) const;
    // The neighbour a piece on the cell falls to by its gravity; -1 off the board or with none.
    int Downstream(int index) const;

    std::vector<Teleport> teleports;
    std::vector<At>       exits;   // the FALL line
    std::vector<At>       leaves;  // the LEAF line

  private:
    int               cols_;
    int               rows_;
    std::vector<Cell> cells_;
};

// The links the game derives once a board is built: where each cell's piece goes and where it comes
// from, with teleports, gravity and named path ends as the game reads them.
struct Links {
    std::vector<int>              next;          // -1 for none
    std::vector<int>              enter;         // -1 for none
    std::vector<int>              leaves;        // path ends, in board order
    std::vector<std::vector<int>> upstream;      // each cell's enter chain, nearest first
    bool                          loop = false;  // some chain runs in a circle
};

Links ComputeLinks(const StageBoard& board);

// The cells each playable cell's pieces fall along to the end of its path, through teleports.
std::vector<int> Downstream(const Links& links, int index);

}  // namespace stagegen
