// Colours and kinds that no look exists for — a negative colour, one past the last, a frozen
// piece's number, a kind from outside the enumeration — reach every leaving look of a piece (its
// destroy look, the fling, the shake and fall under colour-bomb stars) without indexing past a
// table: the piece leaves, and a colour above the last is logged and drawn as the last.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "support/BoardFixture.h"

namespace game {
namespace {

using testing::Board;
using testing::DrawnStage;

TEST(OutOfRange, ColoursAndKindsWithoutALookLeaveTheBoardSafely) {
    struct Case {
        int        colour;
        ItemsTypes kind;
    };
    const Case cases[] = {{-1, ItemsTypes::NONE},    {6, ItemsTypes::NONE},
                          {10100, ItemsTypes::NONE}, {2, static_cast<ItemsTypes>(99)},
                          {7, ItemsTypes::PACKAGE},  {-3, ItemsTypes::VERTICAL_STRIPPED}};
    // How the piece is reached: cleared directly, or finished by a stripe's or a star's visible hit.
    const ItemsTypes sources[] = {ItemsTypes::NONE, ItemsTypes::VERTICAL_STRIPPED, ItemsTypes::BOMB};
    for (const Case& c : cases)
        for (const ItemsTypes source : sources) {
            SCOPED_TRACE(std::to_string(c.colour) + " " + ItemsTypesName(c.kind) + " by " +
                         ItemsTypesName(source));
            Board board;
            ASSERT_TRUE(board.OpenStill(DrawnStage({"...", "...", "..."}, {.colours = 3}, true)));
            board.level.GameStatus = GameState::Playing;
            Square& cell = board.At(1, 1);
            Item&   piece = *cell.item;
            piece.currentType = piece.debugType = c.kind;
            piece.COLOR = c.colour;
            const fe::Ref<Item> ref(piece);
            const bool          waits = source != ItemsTypes::NONE;
            cell.DestroyBlock(waits, false);
            if (waits) cell.DestroyMatchBlock(source, {0, 0}, ParticleType::NONE);
            board.harness.RunFor(4.5);  // the longest: 1.2 s of shake and 3 s of fall under a star
            EXPECT_FALSE(ref);
            EXPECT_FALSE(cell.item);
            if (!waits && c.colour > 5) {
                EXPECT_TRUE(
                    fe::Log::Contains("color index out of range => color : " + std::to_string(c.colour)));
            }
        }
}

}  // namespace
}  // namespace game
