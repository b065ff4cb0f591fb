// One swap as a player makes it: the touched cell (row and column from the top-left, as in the
// stage text) and the direction the finger moves, and its text form "R,C,DIR".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sim {

enum class SwapDir { Up = 0, Down = 1, Left = 2, Right = 3 };

struct Swap {
    int     row = 0;
    int     col = 0;
    SwapDir dir = SwapDir::Right;

    bool operator==(const Swap&) const = default;
};

// The cell the touched piece moves to.
int TargetRow(const Swap& swap);
int TargetCol(const Swap& swap);

// "2,3,right"; the same form ParseSwap reads.
std::string SwapText(const Swap& swap);
// "R,C,DIR" with whole numbers and DIR one of up, down, left, right; nothing for anything else.
std::optional<Swap> ParseSwap(std::string_view text);

}  // namespace sim
