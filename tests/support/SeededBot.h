// The bots of the game's seeded-play tests: the first swap, reading the board from the top-left,
// right before down, that lines up three plain colours, or that joins two special pieces; and the
// board written as text.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace game {
class LevelManager;
class Square;
}  // namespace game

namespace game::testing {

std::optional<std::pair<Square*, Square*>> FirstLineSwap(const LevelManager& level);

// The first two side neighbours, reading from the top-left, right before down, that are both special
// pieces (stripes, packages, colour bombs, marmalades) a player could swap.
std::optional<std::pair<Square*, Square*>> FirstPairSwap(const LevelManager& level);

// Each cell as square type, then the piece's colour ('x' colourless) and kind, or '-' for no piece.
std::string BoardText(const LevelManager& level);

}  // namespace game::testing
