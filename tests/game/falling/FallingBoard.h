// A board for the falling-cycle suites: the fill suites' board, with colours laid by hand, a move's
// cycle started as a kept swap starts it, and the checks of a settled board.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../board4b/FillBoard.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game::testing {

class FallingBoard : public FillBoard {
  public:
    explicit FallingBoard(std::uint64_t seed = 1) : FillBoard(seed) { fe::Time::SetTimeScale(1); }
    ~FallingBoard() { fe::Time::SetTimeScale(1); }

    // Opens the board and lets its fly-in end, so the squares stand still.
    bool OpenStill(const std::string& text) {
        if (!Open(text)) return false;
        harness.RunFor(kFlyIn);
        return true;
    }
    bool OpenFixture(const std::string& name) {
        if (!OpenStill(ReadFixture(name))) return false;
        level.GameStatus = GameState::Playing;
        return true;
    }
    static constexpr double kFlyIn = 1.5;

    // Colours by row, one digit per column; '.' leaves the square as it is.
    void Paint(const std::vector<std::string>& rows) {
        for (int row = 0; row < static_cast<int>(rows.size()); ++row)
            for (int col = 0; col < static_cast<int>(rows[static_cast<std::size_t>(row)].size()); ++col) {
                const char c = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
                if (c >= '0' && c <= '5')
                    if (Item* piece = PieceAt(col, row)) piece->SetColor(c - '0');
            }
    }

    // As a kept swap does: the drag block set, then the cycle.
    void StartCycle() {
        level.dragBlocked = true;
        level.FindMatches();
    }

    // True when the cycle ended within maxFrames.
    bool RunCycle(int maxFrames = 3000) {
        const int before = level.fallingRunsFinished;
        StartCycle();
        return harness.RunUntil([&] { return level.fallingRunsFinished > before; }, maxFrames);
    }

    // Every square that takes a piece holds one that stands still on it and points back at it.
    void ExpectSettledFull() const {
        for (int row = 0; row < level.maxRows; ++row)
            for (int col = 0; col < level.maxCols; ++col) {
                SCOPED_TRACE(std::to_string(col) + "," + std::to_string(row));
                const Square& square = At(col, row);
                if (!square.accessible) continue;
                const Item* piece = square.item.get();
                ASSERT_NE(piece, nullptr);
                EXPECT_EQ(piece->square.get(), &square);
                EXPECT_FALSE(piece->falling);
                EXPECT_TRUE(piece->falling_path.empty());
                const fe::Vector3 at = piece->transform().position();
                const fe::Vector3 rest = square.transform().position();
                EXPECT_NEAR(at.x, rest.x, 1e-4);
                EXPECT_NEAR(at.y, rest.y, 1e-4);
            }
        EXPECT_TRUE(level.FinishMatch());
        EXPECT_FALSE(level.dragBlocked);
    }
};

}  // namespace game::testing
