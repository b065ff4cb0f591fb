// One piece's fall along its recorded path: steps that speed up and snap onto the square, a path
// that lists a square twice walked once, and the jump through a teleport to just before its exit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/debug/DebugSettings.h"
#include "support/BoardFixture.h"

namespace game {
namespace {

using testing::Board;
using testing::StageText;

TEST(ItemFall, APiecePulledOneSquareStepsDownFasterAndLandsExactly) {
    Board board;
    ASSERT_TRUE(board.OpenStill(StageText(1, 3)));
    board.TakePiece(0, 2);
    Item* const piece = board.PieceAt(0, 1);
    board.level.Verticle_Fall();
    ASSERT_EQ(board.PieceAt(0, 2), piece);
    ASSERT_EQ(piece->falling_path.size(), 1u);

    const float start = piece->transform().position().y;
    const float rest = board.At(0, 2).transform().position().y;
    EXPECT_TRUE(piece->StartFalling(0.2f));
    EXPECT_TRUE(piece->falling);
    EXPECT_NEAR(piece->transform().position().y, start - 0.2f, 1e-5);  // the first step at once
    const fe::RoutineHandle fall = piece->fallRoutine_;
    piece->StartFalling(0.2f);  // ignored while the fall runs
    EXPECT_EQ(piece->fallRoutine_, fall);
    EXPECT_NEAR(piece->transform().position().y, start - 0.2f, 1e-5);

    // 0.2, then 0.2025, 0.205, ...: the fourth step passes the square and snaps onto it.
    std::vector<float> seen;
    ASSERT_TRUE(board.harness.RunUntil(
        [&] {
            seen.push_back(piece->transform().position().y);
            return piece->falling_path.empty();
        },
        60));
    for (const float y : seen) EXPECT_GE(y, rest - 1e-5);
    EXPECT_FALSE(piece->falling);
    EXPECT_FALSE(piece->justCreatedItem);
    EXPECT_FLOAT_EQ(piece->transform().position().y, rest);
    EXPECT_FLOAT_EQ(piece->transform().position().x, board.At(0, 2).transform().position().x);
}

TEST(ItemFall, ARepeatedSquareIsWalkedOnceAndATeleportJumpsToJustBeforeItsExit) {
    Board board;
    // The bottom of column 0 leads to the top of column 1.
    ASSERT_TRUE(board.OpenStill(StageText(2, 2, {}, {.tail = "TELEPORT 0,0,1,1,0\n"})));
    for (const auto& [col, row] : {std::pair{1, 1}, {1, 0}, {0, 1}}) board.TakePiece(col, row);
    Item* const piece = board.PieceAt(0, 0);
    board.level.Verticle_Fall();
    ASSERT_EQ(board.PieceAt(1, 1), piece);
    piece->falling_path.insert(piece->falling_path.begin() + 1, piece->falling_path.front());

    const fe::Vector3 entry = board.At(0, 1).transform().position();
    const fe::Vector3 exit = board.At(1, 0).transform().position();
    const fe::Vector3 rest = board.At(1, 1).transform().position();
    DebugSettings::Current().fall = true;
    piece->StartFalling(0.2f);
    DebugSettings::Current().fall = false;
    EXPECT_TRUE(fe::Log::Contains("(falling_path)I will fall to(1,1),fall ani list:{ (1,0)(1,1) }"));

    ASSERT_TRUE(board.harness.RunUntil(
        [&] {
            const fe::Vector3 at = piece->transform().position();
            if (std::abs(at.x - entry.x) < 1e-4) {
                EXPECT_GE(at.y, entry.y - 1e-4);  // never below the entry: it jumps when it gets there
            } else {
                EXPECT_NEAR(at.x, exit.x, 1e-4);
                EXPECT_LE(at.y, exit.y + 0.6f + 1e-4);
                EXPECT_GE(at.y, rest.y - 1e-4);
            }
            return !piece->falling && piece->falling_path.empty();
        },
        120));
    EXPECT_FLOAT_EQ(piece->transform().position().x, rest.x);
    EXPECT_FLOAT_EQ(piece->transform().position().y, rest.y);
}

}  // namespace
}  // namespace game
