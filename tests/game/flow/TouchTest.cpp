// The stage controller's frame: a touch in play picks a piece or goes to the chosen board tool, pieces
// under ice or wire cannot be picked, taps during the pre-win sequence speed it up, the skip button runs
// it at 20 times the speed until the banner, and the developer's hotkeys.
#include <gtest/gtest.h>

#include <string>

#include "FlowStages.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "flow/FlowServices.h"
#include "foundation/GameSession.h"
#include "foundation/debug/DebugSettings.h"
#include "powerups/BoostIcon.h"
#include "scenes/GameHud.h"

namespace game {
namespace {

using testing::Board;
using testing::PlayingStage;

// The part before the slash chooses the kind of limit and the part after it the amount: "0/5" is a
// stage of five moves.
std::string Standard(const std::string& limit = "0/5") {
    return testing::Text({.limit = limit, .rows = testing::StandardRows()});
}

// A press on the cell and one frame: what the press picked.
void Press(Board& board, const int col, const int row) {
    // The press takes effect in the frame that Step() runs, and the pointer stays down afterwards,
    // so a test can look at the picked square and the chooser before calling Release.
    board.harness.Press(board.Screen(col, row));
    board.harness.Step();
}

void Release(Board& board) {
    // The frame after the lift is needed as well: it lets the level end the touch and drop the
    // square it held before the next press.
    board.harness.Release({0, 0});
    board.harness.Step();
}

TEST(Touch, APressInPlayAnnouncesTheStartOfPlayEvenOffTheBoard) {
    Board board(PlayingStage(Standard()));
    int   started = 0;
    GameSession::Current().OnStartPlay.Subscribe(fe::Owner::None(), [&started] { ++started; });
    board.harness.Press({5, 5});
    board.harness.Step();
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(board.level.touching);
    Release(board);
    Press(board, 1, 1);
    // The announcement comes with every press in play, not once a stage: the press off the board
    // made it 1, this one makes it 2.
    EXPECT_EQ(started, 2);
    EXPECT_TRUE(board.level.touching);
    EXPECT_EQ(board.level.nowHittingSquare.get(), &board.At(1, 1));
    EXPECT_TRUE(board.Chooser().enabled());
    Release(board);
    EXPECT_FALSE(board.level.touching);
    EXPECT_FALSE(board.level.nowHittingSquare);
}

TEST(Touch, TheChosenToolTakesTheTouchesItCanUse) {
    const struct {
        BoostType   tool;
        const char* cell;  // what stands on the touched cell: "plain", "none", "ingredient", "bomb"
        bool        toTool;
    } cases[] = {
        {BoostType::StripesInGame, "plain", true},
        {BoostType::StripesInGame, "none", true},
        {BoostType::PackageInGame, "none", true},
        {BoostType::BombOrigin, "plain", true},
        {BoostType::BombOrigin, "ingredient", false},
        {BoostType::KingButaInGame, "plain", true},
        {BoostType::KingButaInGame, "bomb", false},
        {BoostType::KingButaInGame, "ingredient", false},
        {BoostType::Hand, "plain", false},
        {BoostType::None, "plain", false},
    };
    // Each case gets a fresh board, since the chosen tool and the altered cell would otherwise
    // carry over into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.tool)) + " " + c.cell);
        Board             board(PlayingStage(Standard()));
        LevelManager&     level = board.level;
        Item&             piece = *board.PieceAt(1, 1);
        const std::string cell = c.cell;
        // With no piece on the cell the stripes and package tools still take the touch, and the
        // item handed to them is then null.
        if (cell == "none") board.TakePiece(1, 1);
        if (cell == "ingredient" || cell == "bomb") {
            piece.currentType = piece.debugType =
                cell == "bomb" ? ItemsTypes::BOMB : ItemsTypes::INGREDIENT_01;
            // Refreshed after the type has changed, so that the colour belongs to the new type and
            // not to the plain piece that stood there.
            piece.COLOR = piece.InstanceColor();
        }
        fe::GameObject& go = board.Scene().CreateObject("Tool");
        BoostIcon&      icon = go.AddComponent<BoostIcon>();
        icon.type = c.tool;
        level.ActivatedBoost(&icon);
        int       toTool = 0;
        BoostType given = BoostType::None;
        // This handler only records the call and leaves the board alone, so the square and piece
        // can be compared by address. It captures the loop's locals by reference and must not be
        // called once the iteration is over.
        FlowServices::Current().boostSetInfo.Set(fe::Owner::None(),
                                                 [&](BoostType kind, Square& at, Item* item) {
                                                     ++toTool;
                                                     given = kind;
                                                     EXPECT_EQ(&at, &board.At(1, 1));
                                                     EXPECT_EQ(item, board.PieceAt(1, 1));
                                                 });
        Press(board, 1, 1);
        EXPECT_EQ(toTool, c.toTool ? 1 : 0);
        EXPECT_EQ(given, c.toTool ? c.tool : BoostType::None);
        // A piece is picked only when the tool leaves the touch alone and there is something to
        // pick. KingButaInGame on a bomb picks it as usual; PackageInGame on an empty cell picks
        // nothing.
        EXPECT_EQ(board.Chooser().enabled(), !c.toTool && cell != "none");
        Release(board);
    }
}

TEST(Touch, PiecesUnderIceOrWireCannotBePicked) {
    Board board(PlayingStage(testing::Text({.rows = {"Fa b c", "b Wc a", "c a b"}})));
    for (const testing::Place& at : {testing::Place{0, 0}, testing::Place{1, 1}}) {
        Press(board, at.first, at.second);
        EXPECT_FALSE(board.Chooser().enabled());
        // The square is still registered as hit, so it is the picking that is refused and not the
        // touch itself.
        EXPECT_EQ(board.level.nowHittingSquare.get(), &board.At(at.first, at.second));
        Release(board);
    }
    // The plain piece in the corner shows that the same press does pick on this board, so the
    // refusals above come from the ice and the wire.
    Press(board, 2, 2);
    EXPECT_TRUE(board.Chooser().enabled());
    Release(board);
}

TEST(Touch, TapsDuringThePreWinSequenceSpeedItUpFasterAndFaster) {
    Board board(PlayingStage(Standard()));
    board.level.GameStatus = GameState::PreWinAnimations;
    // The state was written straight to its field, which starts none of the sequence, so the test
    // sets the starting scale itself.
    fe::Time::SetTimeScale(1.1f);
    for (int tap = 1; tap <= 3; ++tap) board.harness.Tap({5, 5});
    EXPECT_EQ(board.level.prewin_click_times, 3);
    // Each tap adds 0.004 times its own number: 0.004, 0.008 and 0.012 make 0.024, taking the
    // scale from 1.1 to 1.124.
    EXPECT_NEAR(fe::Time::timeScale(), 1.1f + (1 + 2 + 3) * 0.004f, 1e-5);
    for (int tap = 0; tap < 40; ++tap) board.harness.Tap({5, 5});
    EXPECT_LE(fe::Time::timeScale(), 6.0f);
    EXPECT_GT(fe::Time::timeScale(), 5.9f);
}

TEST(Touch, TheSkipButtonRunsThePreWinSequenceFastUntilTheBanner) {
    Board         board(PlayingStage(testing::Text(
                {.mode = 3, .limit = "0/5", .rows = {"a b c a b", "b c a b c", "c a b c a", "Ba Ba Bd a d"}})));
    LevelManager& level = board.level;
    // The swap moves an a next to the two on the left, and the line of three clears all three
    // blocks. The goal is met with one of five moves spent, which leaves four for the bonus to run
    // through.
    testing::Swipe(board, 2, 3, 1, 0);
    ASSERT_EQ(level.GameStatus, GameState::PreWinAnimations);
    const std::string skip = std::string(GameScene::kHudCanvasPath) + "/Bottom/SkipButton";
    fe::Button*       button = level.bottom_ui_skip_btn->GetComponent<fe::Button>();
    EXPECT_TRUE(level.bottom_ui_skip_btn->activeSelf());
    EXPECT_FALSE(button->interactable());  // until it has slid in
    // The button is visible before it can be used, so the test waits for the slide to finish; only
    // then does a tap count.
    ASSERT_TRUE(board.harness.RunUntil([&] { return button->interactable(); }, 120));
    EXPECT_NEAR(level.bottom_ui_skip_btn->transform().localPosition.y, -5, 1e-3);
    ASSERT_TRUE(board.harness.TapObject(skip));
    EXPECT_FLOAT_EQ(fe::Time::timeScale(), 20);
    EXPECT_TRUE(level.skip_all_puzzle_animation);
    // One press uses the button up, so the speed-up cannot be started twice.
    EXPECT_FALSE(button->interactable());
    ASSERT_TRUE(board.harness.RunUntil([&] { return level.preCompleteBanner->activeSelf(); }, 600));
    // The banner brings the scale down from 20 to 1.2, so the fast run covers the bonus but not
    // the ending.
    EXPECT_FLOAT_EQ(fe::Time::timeScale(), 1.2f);
    ASSERT_TRUE(testing::RunToTheEnd(board));
    // Skipping changes the pace and not the result: the moves left are still spent down to 0.
    EXPECT_EQ(level.Limit(), 0);
}

TEST(Touch, TheDevelopersHotkeysActOnlyWhileTheyAreOn) {
    Board          board(PlayingStage(Standard("0/20")));
    LevelManager&  level = board.level;
    DebugSettings& debug = DebugSettings::Current();
    board.harness.Key("F2");
    board.harness.Step();
    EXPECT_EQ(level.Limit(), 20);
    debug.enableHotkeys = true;
    // The keys are pressed in order on one stage, so F3 acts with the 1 left by F2 already on the
    // counter.
    const struct {
        const char* key;
        int         limit;
    } keys[] = {{"F2", 1}, {"F3", 6}};
    for (const auto& k : keys) {
        board.harness.Key(k.key);
        board.harness.Step();
        EXPECT_EQ(level.Limit(), k.limit) << k.key;
    }
    board.harness.Key("F9");
    board.harness.Step();
    EXPECT_TRUE(level.skip_all_puzzle_animation);
    // F1 comes last because it takes the stage out of play, and the keys before it are tried while
    // play goes on.
    board.harness.Key("F1");
    board.harness.Step();
    EXPECT_EQ(level.GameStatus, GameState::PreWinAnimations);
}

}  // namespace
}  // namespace game
