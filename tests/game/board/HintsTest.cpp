// The hint script in play: the hint's timing and its repeat, what a move or a lost piece does to a
// hint already scheduled, and a board without moves announced and dealt again — kept pieces in
// place and a move at the end — or, when no deal can help it, played as it stands without a loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/AI.h"
#include "board/HintSearch.h"
#include "support/BoardFixture.h"

namespace game {
namespace {

using testing::Board;
using testing::DrawnStage;

constexpr const char* kGaveUp = "(ERROR) No deal gives this board a move";

// A still board in play with exactly these pieces, as the fly-in hands it to play, and its hint
// script restarted from nothing, so a search started now is the only one.
AI& Playing(Board& board, const std::vector<std::string>& cells, const std::vector<std::string>& pieces,
            const int colours = 6) {
    EXPECT_TRUE(board.Fill(DrawnStage(cells, {.colours = colours}, true)));
    EXPECT_TRUE(board.harness.RunUntil([&] { return board.level.GameStatus == GameState::Playing; }, 200));
    if (!pieces.empty()) board.PlacePieces(pieces);
    board.level.SetSquares_can_NOT_match_with_other();
    AI& ai = *AI::THIS();
    ai.StopAllCoroutines();
    ai.corCount = 0;
    fe::Log::ClearCapture();
    fe::AudioMixer::Current().Clear();
    return ai;
}

bool Tipping(const Item* piece) {
    return piece && piece->anim && piece->anim->currentStateName() == "tip";
}

TEST(Hints, TheMovePlaysItsHintTwoSecondsAfterTheSearchAndAgainEveryFourAndAHalf) {
    Board board({.sound = true, .hints = true});
    AI&   ai = Playing(board, {"...."}, {"0 0 1 0"});
    ai.StartSearch();

    board.harness.RunFor(1.45);
    EXPECT_FALSE(board.PieceAt(3, 0)->will_be_tip);
    board.harness.RunFor(0.1);
    for (const int col : {0, 1, 3}) EXPECT_TRUE(board.PieceAt(col, 0)->will_be_tip) << col;
    EXPECT_FALSE(board.PieceAt(2, 0)->will_be_tip);

    board.harness.RunFor(1.9);  // 3.45 s
    EXPECT_FALSE(Tipping(board.PieceAt(3, 0)));
    board.harness.RunFor(0.1);
    for (const int col : {0, 1, 3}) EXPECT_TRUE(Tipping(board.PieceAt(col, 0))) << col;
    EXPECT_FALSE(Tipping(board.PieceAt(2, 0)));

    // The next search a second after the animation began, and its hint two seconds after that.
    board.harness.RunFor(4.4);  // 7.95 s
    EXPECT_FALSE(Tipping(board.PieceAt(3, 0)));
    board.harness.RunFor(0.1);
    EXPECT_TRUE(Tipping(board.PieceAt(3, 0)));
    EXPECT_EQ(ai.corCount, 1);
}

struct MeanwhileCase {
    const char* name;
    float (*meanwhile)(Board&);  // the seconds it ran the board
    bool tips;
};

// A move as the swap and the falling cycle mark it: the lock, the move number, the cycle's start.
void StartMove(Board& board) {
    board.level.DragBlocked(true);
    board.level.moveID += 1;
    BoardServices::Current().fallingStopHints();
}

TEST(Hints, AHintScheduledBeforeAMoveWaitsForItsFallAndDropsLostPieces) {
    const MeanwhileCase cases[] = {
        {"nothing happens", [](Board&) { return 0.0f; }, true},
        {"a move is still falling",
         [](Board& b) {
             StartMove(b);
             return 0.0f;
         },
         false},
        {"a move has fallen already",
         [](Board& b) {
             StartMove(b);
             b.harness.RunFor(0.5);
             b.level.DragBlocked(false);
             return 0.5f;
         },
         true},
        {"a piece of the hint is cleared",
         [](Board& b) {
             b.TakePiece(0, 0);
             return 0.0f;
         },
         false},
    };
    for (const MeanwhileCase& c : cases) {
        SCOPED_TRACE(c.name);
        Board board({.hints = true});
        AI&   ai = Playing(board, {"...."}, {"0 0 1 0"});
        ai.StartSearch();
        board.harness.RunFor(1.6);  // the hint is scheduled
        ASSERT_TRUE(board.PieceAt(3, 0)->will_be_tip);
        board.harness.RunFor(2.0 - c.meanwhile(board));
        EXPECT_EQ(Tipping(board.PieceAt(3, 0)), c.tips);
        EXPECT_EQ(Tipping(board.PieceAt(1, 0)), c.tips);
        board.harness.RunFor(1.0);
        EXPECT_EQ(ai.corCount, 0);
    }
}

TEST(Hints, ABoardWithoutMovesIsAnnouncedAndDealtAgainWithAMove) {
    Board board({.sound = true, .hints = true});
    // A frozen piece, an ingredient, a piece under wire and a stripe; nothing can move.
    AI& ai =
        Playing(board, {"I...", "W...", "....", "...."}, {"0 I - -", "1 - V2 -", "- - - -", "- - - -"}, 4);
    ASSERT_FALSE(AnyMove(board.level));
    std::vector<fe::Ref<Item>> kept;
    for (const testing::Place& at : std::vector<testing::Place>{{0, 0}, {1, 0}, {0, 1}, {2, 1}})
        kept.emplace_back(board.PieceAt(at.first, at.second));
    ai.StartSearch();

    board.harness.RunFor(1.45);
    EXPECT_EQ(board.level.GameStatus, GameState::Playing);
    EXPECT_TRUE(Board::Sounds().empty());
    board.harness.RunFor(0.1);
    EXPECT_EQ(board.level.GameStatus, GameState::RegenLevel);
    EXPECT_EQ(Board::Sounds(), (std::vector<std::string>{"noMatch"}));
    ASSERT_TRUE(board.level.noMoreMatches_UI);
    EXPECT_TRUE(board.level.noMoreMatches_UI->activeSelf());

    board.harness.RunFor(0.9);  // the deal has not begun
    EXPECT_EQ(board.PieceAt(3, 3), nullptr);
    ASSERT_TRUE(board.harness.RunUntil(
        [&] { return board.level.GameStatus == GameState::Playing && !board.level.dragBlocked; }, 300));
    for (std::size_t i = 0; i < kept.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(kept[i]);
        EXPECT_EQ(kept[i]->square->item.get(), kept[i].get());
    }
    EXPECT_EQ(kept[1]->square.get(), &board.At(1, 0));
    EXPECT_NE(board.PieceAt(3, 3), nullptr);
    EXPECT_EQ(Board::PlainMatches(board.Snapshot()), 0);
    EXPECT_TRUE(AnyMove(board.level));
    EXPECT_FALSE(fe::Log::Contains(kGaveUp));

    // Play goes on with a hint on the new board.
    board.harness.RunFor(4.0);
    EXPECT_FALSE(board.level.noMoreMatches_UI->activeSelf());  // it hid itself
    EXPECT_EQ(Board::Sounds().size(), 1u);
    const std::optional<HintMove> move = FirstMove(board.level);
    ASSERT_TRUE(move);
    EXPECT_TRUE(board.PieceAt(move->moved.col, move->moved.row)->will_be_tip);
}

struct HopelessCase {
    const char*              name;
    std::vector<std::string> cells;
    int                      colours;
};

TEST(Hints, ABoardNoDealCanHelpIsPlayedAsItStandsUntilAMoveChangesIt) {
    const HopelessCase cases[] = {
        {"three cells and two colours", {"..."}, 2},
        {"everything frozen", {"II", "II"}, 4},
    };
    for (const HopelessCase& c : cases) {
        SCOPED_TRACE(c.name);
        Board board({.sound = true, .hints = true});
        AI&   ai = Playing(board, c.cells, {}, c.colours);
        ASSERT_FALSE(AnyMove(board.level));
        ai.StartSearch();
        ASSERT_TRUE(
            board.harness.RunUntil([&] { return board.level.GameStatus == GameState::RegenLevel; }, 200));
        ASSERT_TRUE(board.harness.RunUntil(
            [&] { return board.level.GameStatus == GameState::Playing && !board.level.dragBlocked; }, 300));
        EXPECT_EQ(fe::Log::CountContaining(kGaveUp), 1u);
        EXPECT_EQ(fe::Log::CountContaining("----------infinity_while_defender----------"), 3u);
        EXPECT_TRUE(board.level.BoardCannotBeHelped());

        // Searches go on, but the board is not dealt again.
        board.harness.RunFor(10.0);
        EXPECT_EQ(board.level.GameStatus, GameState::Playing);
        EXPECT_EQ(Board::Sounds(), (std::vector<std::string>{"noMatch"}));

        // A move's fall changes the board: it may be tried again.
        ASSERT_TRUE(board.RunCycle());
        EXPECT_FALSE(board.level.BoardCannotBeHelped());
        ASSERT_TRUE(
            board.harness.RunUntil([&] { return board.level.GameStatus == GameState::RegenLevel; }, 200));
    }
}

}  // namespace
}  // namespace game
