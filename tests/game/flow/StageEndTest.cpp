// Stages played to their end headless, swaps dragged through the harness on small boards that nothing
// refills: a win on every goal kind with its stars, the losses by moves, the state sequence from the
// stage's preparation to its end, the pre-win bonus spending the moves left, touch refused outside play.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FlowStages.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "foundation/GameSession.h"

namespace game {
namespace {

using testing::Board;
using testing::FlowStage;
using testing::kLineScore;
using testing::PlayingStage;

struct Move {
    int col, row, dx, dy;
};
constexpr Move kBottomLine{2, 3, 1, 0};   // the standard board's a a a
constexpr Move kSecondLine{2, 2, 0, -1};  // then its c c c

void Play(Board& board, const std::vector<Move>& moves) {
    for (const Move& m : moves) testing::Swipe(board, m.col, m.row, m.dx, m.dy);
}

std::vector<std::string> Rows(std::vector<std::pair<int, std::string>> replaced) {
    std::vector<std::string> rows = testing::StandardRows();
    for (auto& [row, text] : replaced) rows[static_cast<std::size_t>(row)] = std::move(text);
    return rows;
}

// Every cell of the standard board on grass but the two given cells of the bottom row.
std::vector<std::string> GrassRows() {
    return {"Ga Gb Gc Ga Gb", "Gb Gc Ga Gb Gc", "Gc Ga Gb Gc Ga", "Ga a d Ga Gd"};
}

struct GoalCase {
    const char*       name;
    FlowStage         stage;
    std::vector<Move> moves;
    int               stars;
    int               leftAfterMoves;  // the limit as the last move settles
};

TEST(StageEnd, EveryGoalKindIsWonWithTheStarsOfItsScore) {
    const GoalCase cases[] = {
        // A score stage runs to the end of its limit: two lines, 60 points, two stars.
        {"score",
         {.mode = 0, .limit = "0/2", .rows = testing::StandardRows()},
         {kBottomLine, kSecondLine},
         2,
         0},
        // The second goal's colour (index 2) is the row of c's.
        {"collect",
         {.mode = 1, .limit = "0/2", .collect = "0/3", .rows = testing::StandardRows()},
         {kBottomLine, kSecondLine},
         2,
         0},
        // Early wins: the moves left become 1000-point stripes, so three stars.
        {"ingredient",
         {.mode = 2,
          .limit = "0/3",
          .collect = "1/0",
          .rows = Rows({{2, "c I b c a"}}),
          .tail = "FALL 1 3\n"},
         {kBottomLine},
         3,
         2},
        {"blocks", {.mode = 3, .limit = "0/3", .rows = Rows({{3, "Ba Ba Bd a d"}})}, {kBottomLine}, 3, 2},
        {"solid", {.mode = 4, .limit = "0/3", .rows = Rows({{2, "c X b c a"}})}, {kBottomLine}, 3, 2},
        {"grass", {.mode = 5, .limit = "0/3", .rows = GrassRows()}, {kBottomLine}, 3, 2},
    };
    for (const GoalCase& c : cases) {
        SCOPED_TRACE(c.name);
        Board         board(PlayingStage(testing::Text(c.stage)));
        LevelManager& level = board.level;
        for (const Move& m : c.moves) {
            board.harness.Drag(board.Screen(m.col, m.row), board.Screen(m.col + m.dx, m.row + m.dy));
            ASSERT_TRUE(board.harness.RunUntil([&] { return !level.dragBlocked; }, 6000));
        }
        EXPECT_EQ(level.moveID, static_cast<int>(c.moves.size()));
        EXPECT_EQ(level.Limit(), c.leftAfterMoves);
        EXPECT_EQ(level.GameStatus, GameState::PreWinAnimations);
        ASSERT_TRUE(testing::RunToTheEnd(board));

        EXPECT_EQ(level.GameStatus, GameState::Win);
        EXPECT_EQ(level.stars, c.stars);
        EXPECT_EQ(level.TargetItems_1(), 0);
        EXPECT_EQ(level.TargetItems_2(), 0);
        EXPECT_EQ(level.TargetBlocks(), 0);
        EXPECT_EQ(level.Limit(), 0);  // the moves left were spent on the bonus
        EXPECT_GE(LevelManager::Score(),
                  kLineScore * static_cast<int>(c.moves.size()) + 1000 * c.leftAfterMoves);
        ASSERT_TRUE(level.stageOutcome->activeSelf());
        EXPECT_FALSE(level.bottom_ui_skip_btn->activeSelf());
        std::string stars;
        for (int star = 1; star <= 3; ++star) stars += star <= c.stars ? "★" : "☆";
        EXPECT_EQ(level.stageOutcomeText->text,
                  "ステージクリア！\n" + stars + "\nスコア " + std::to_string(LevelManager::Score()));
        EXPECT_TRUE(fe::Log::Contains("Stage 1 cleared : score " + std::to_string(LevelManager::Score())));
    }
}

TEST(StageEnd, RunningOutOfMovesShortOfTheScoreOrTheGoalIsALoss) {
    const struct {
        const char* name;
        FlowStage   stage;
    } cases[] = {
        {"score below the first star", {.mode = 0, .stars = "100/200/300", .rows = testing::StandardRows()}},
        // Both collect goals met, the score is not: still a loss.
        {"collect met, score short",
         {.mode = 1, .stars = "100/200/300", .collect = "0/3", .rows = testing::StandardRows()}},
        {"collect short", {.mode = 1, .collect = "3/3", .rows = testing::StandardRows()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Board board(PlayingStage(testing::Text(c.stage)));
        Play(board, {kBottomLine, kSecondLine});
        EXPECT_EQ(board.level.GameStatus, GameState::PreFailed);
        ASSERT_TRUE(testing::RunToTheEnd(board));
        EXPECT_EQ(board.level.Limit(), 0);
        EXPECT_EQ(board.level.stageOutcomeText->text, "ステージ失敗…\nスコア 60");
        EXPECT_TRUE(fe::Log::Contains("Stage 1 failed : score 60 , stars 0"));
    }
}

TEST(StageEnd, TheStatesRunFromThePreparationToTheWinOrTheLoss) {
    for (const bool win : {true, false}) {
        SCOPED_TRACE(win);
        FlowStage stage{.rows = testing::StandardRows()};
        if (!win) stage.stars = "100/200/300";
        Board board({.kind = testing::BoardKind::Playing, .stage = testing::Text(stage), .keepLog = true});
        Play(board, {kBottomLine, kSecondLine});
        ASSERT_TRUE(testing::RunToTheEnd(board));
        const std::vector<std::string> expected =
            win ? std::vector<std::string>{"PrepareGame", "WaitForPopup", "Playing", "PreWinAnimations",
                                           "Win"}
                : std::vector<std::string>{"PrepareGame", "WaitForPopup", "Playing", "PreFailed"};
        EXPECT_EQ(testing::StateChanges(), expected);
    }
}

// The blocks' stage won with four moves left: four stripes for 1000 points each, the counter run down
// to 0, then every special set off in turn (their own effects are not part of the board yet: each goes
// as a plain piece does), the banner, and the win.
TEST(StageEnd, ThePreWinBonusTurnsTheMovesLeftIntoStripes) {
    Board board(
        PlayingStage(testing::Text({.mode = 3, .limit = "0/5", .rows = Rows({{3, "Ba Ba Bd a d"}})})));
    LevelManager& level = board.level;
    testing::Swipe(board, kBottomLine.col, kBottomLine.row, kBottomLine.dx, kBottomLine.dy);
    ASSERT_EQ(level.GameStatus, GameState::PreWinAnimations);
    EXPECT_EQ(level.Limit(), 4);
    EXPECT_EQ(LevelManager::Score(), kLineScore);
    EXPECT_FLOAT_EQ(fe::Time::timeScale(), 1.1f);
    EXPECT_TRUE(level.complete_label->activeSelf());

    int mostStripes = 0, leastLimit = level.Limit();
    ASSERT_TRUE(board.harness.RunUntil(
        [&] {
            int stripes = 0;
            for (const Item* piece : level.GetAllExtaItems())
                stripes += piece->currentType == ItemsTypes::VERTICAL_STRIPPED ||
                           piece->currentType == ItemsTypes::HORIZONTAL_STRIPPED;
            mostStripes = std::max(mostStripes, stripes);
            leastLimit = std::min(leastLimit, level.Limit());
            return level.GameStatus == GameState::Win;
        },
        60 * 60));
    EXPECT_EQ(mostStripes, 4);
    EXPECT_EQ(leastLimit, 0);
    EXPECT_GE(LevelManager::Score(), kLineScore + 4000);
    EXPECT_EQ(level.stars, 3);
    EXPECT_TRUE(level.GetAllExtaItems().empty());  // every special was set off
    EXPECT_FALSE(level.complete_label->activeSelf());
    EXPECT_FALSE(level.preCompleteBanner->activeSelf());
    EXPECT_FLOAT_EQ(fe::Time::timeScale(), 1.0f);
    EXPECT_EQ(level.color_list, (std::vector<int>{0, 1, 2, 3, 4, 5}));  // every colour may come now
}

// Five plain pieces are left for eight moves: five stripes, and three moves stay on the counter.
TEST(StageEnd, AShortBonusListLeavesTheOtherMovesOnTheCounter) {
    Board board(PlayingStage(testing::Text({.mode = 3, .limit = "0/9", .rows = {"b c d c", "Ba Ba Bd a"}})));
    testing::Swipe(board, 2, 1, 1, 0);
    ASSERT_EQ(board.level.GameStatus, GameState::PreWinAnimations);
    ASSERT_EQ(board.level.Limit(), 8);
    ASSERT_TRUE(testing::RunToTheEnd(board));
    EXPECT_EQ(board.level.Limit(), 3);
    EXPECT_GE(LevelManager::Score(), kLineScore + 5000);
}

// The board's review pinned it: ice breaking off a block leaves the square EMPTY and the block
// uncounted, the goal one above what the board can give. The end check's recount gives the stage back.
TEST(StageEnd, ABlockUnderIceDoesNotHoldTheBlocksGoalForEver) {
    Board board(PlayingStage(
        testing::Text({.mode = 3, .limit = "0/3", .rows = Rows({{2, "BFc a b c a"}, {3, "Ba Ba d a d"}})})));
    ASSERT_EQ(board.level.TargetBlocks(), 3);
    testing::Swipe(board, kBottomLine.col, kBottomLine.row, kBottomLine.dx, kBottomLine.dy);
    EXPECT_TRUE(
        fe::Log::Contains("(嚴重錯誤) 關卡目標數量計算錯誤 => TargetBlocks : 1 , blocks_counter : 0"));
    EXPECT_EQ(board.level.TargetBlocks(), 0);
    EXPECT_EQ(board.level.GameStatus, GameState::PreWinAnimations);
    ASSERT_TRUE(testing::RunToTheEnd(board));
    EXPECT_EQ(board.level.GameStatus, GameState::Win);
}

TEST(StageEnd, TouchIsRefusedOutsidePlay) {
    Board         board(PlayingStage(testing::Text({.limit = "0/5", .rows = testing::StandardRows()})));
    LevelManager& level = board.level;
    int           started = 0;
    GameSession::Current().OnStartPlay.Subscribe(fe::Owner::None(), [&started] { ++started; });
    const std::vector<std::string> before = board.Snapshot();
    for (const GameState state : {GameState::Pause, GameState::WaitForPopup, GameState::PreFailed}) {
        SCOPED_TRACE(GameStateName(state));
        // The state's own work aside, only the touch is tried: the board is put back as it was.
        level.GameStatus = state;
        level.DisableAllSquaresCollider();
        testing::Swipe(board, kBottomLine.col, kBottomLine.row, kBottomLine.dx, kBottomLine.dy);
        EXPECT_EQ(level.moveID, 0);
        EXPECT_EQ(board.Snapshot(), before);
        EXPECT_FALSE(board.Chooser().enabled());
        EXPECT_EQ(started, 0);
    }
    level.gameStatus(GameState::Playing);
    testing::Swipe(board, kBottomLine.col, kBottomLine.row, kBottomLine.dx, kBottomLine.dy);
    EXPECT_EQ(level.moveID, 1);
    EXPECT_EQ(started, 1);
}

}  // namespace
}  // namespace game
