// The swap: drags that take a direction or none, refused switches, a swap undone with its sound,
// what a kept swap costs and starts, and a drag through the harness on a built board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "foundation/GameSession.h"
#include "support/BoardFixture.h"

namespace game {
namespace {

using testing::Board;
using testing::InPlay;

// Row 0: swapping (0,0) with (1,0) lines up three of colour a; fillers never match.
const std::vector<std::string> kLineOnSwap{"abaa", "....", "...."};

// The offsets are fed in order and expected is compared after the last one, so a path can end away
// from its result: (0, 0.6), (0.6, 0.6), (0.6, 0) ends to the right of the centre and still
// expects 1.
struct DragCase {
    const char*              name;
    std::vector<fe::Vector2> offsets;   // touch point minus cell centre, one per frame, scene units
    int                      expected;  // _swipeDirectionInt: 1 up, 2 down, 3 left, 4 right, 0 none
};

// The cases bracket the threshold from both sides: 0.52 takes nothing and 0.56 does. The last case
// shows that keeping a direction is easier than taking one, since a drag that reached 0.6 still
// holds its direction at 0.52.
TEST(SwapInput, DragsPastTheThresholdWithinTheBandTakeADirection) {
    Board          board(InPlay("0/20", 3, 3));
    OnChooseItem&  chooser = board.Chooser();
    const DragCase cases[] = {
        {"0.45 up: none, though past half a scaled cell", {{0, 0.45f}}, 0},
        {"0.52 up: none", {{0, 0.52f}}, 0},
        {"0.56 up", {{0, 0.56f}}, 1},
        {"0.56 down", {{0, -0.56f}}, 2},
        {"0.56 left", {{-0.56f, 0}}, 3},
        {"0.56 right", {{0.56f, 0}}, 4},
        {"diagonal (0.6, 0.6): none", {{0.6f, 0.6f}}, 0},
        {"up then sideways keeps up", {{0, 0.6f}, {0.6f, 0.6f}, {0.6f, 0}}, 1},
        {"up, back to the centre, then left", {{0, 0.6f}, {0, 0}, {-0.6f, 0}}, 3},
        {"the band between 0.5 and 0.55 drops nothing", {{0, 0.6f}, {0, 0.52f}}, 1},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        // No press is sent in this test, so the square and piece that a pick would supply are set
        // by hand before DragTo is called directly.
        chooser._square = board.At(1, 1);
        chooser._item = board.At(1, 1).item;
        const fe::Vector3 centre = board.Centre(1, 1);
        chooser.DragTo(centre);  // every gesture starts in the central box here
        for (const fe::Vector2 o : c.offsets) chooser.DragTo(board.Touch(1, 1, o));
        EXPECT_EQ(chooser._swipeDirectionInt, c.expected);
        // One chooser serves the whole table. Going back to the centre drops the direction this
        // case took, so it can't leak into the next case or into the check after the loop.
        chooser.DragTo(centre);
    }
    // Back in the central box, the upper neighbour's piece shows again.
    const fe::Vector3 centre = board.Centre(1, 1);
    // Rows count downwards from the top, so 0.6 up from (1,1) points at (1,0). That piece's own
    // renderer is off while the direction is held.
    chooser.DragTo(board.Touch(1, 1, {0, 0.6f}));
    EXPECT_FALSE(board.PieceAt(1, 0)->sprRenderer()->enabled());
    chooser.DragTo(centre);
    EXPECT_TRUE(board.PieceAt(1, 0)->sprRenderer()->enabled());
}

// The same 0.6 upwards gives direction 1 from (1,1). From row 0 it would lead to row -1, so what
// refuses it is the lack of a neighbour and not the distance.
TEST(SwapInput, OutwardsFromTheTopRowTakesNoDirection) {
    Board         board(InPlay("0/20", 3, 3));
    OnChooseItem& chooser = board.Chooser();
    chooser._square = board.At(1, 0);
    chooser.DragTo(board.Centre(1, 0));
    chooser.DragTo(board.Touch(1, 0, {0, 0.6f}));
    EXPECT_EQ(chooser._swipeDirectionInt, 0);
    EXPECT_FALSE(chooser.neighborSquare);
}

TEST(SwapInput, APressPicksThePieceHeldUpAtHalfAgainAPiecesSize) {
    Board board(InPlay());
    board.Paint(kLineOnSwap);
    Item* const         picked = board.PieceAt(0, 0);
    Item* const         partner = board.PieceAt(1, 0);
    // The name is copied before the gesture, so the later comparison with the preview doesn't
    // depend on what happens to the partner's own sprite.
    const std::string   partnerLook = partner->sprRenderer()->sprite.name;
    OnChooseItem&       chooser = board.Chooser();
    fe::SpriteRenderer& held = *chooser.spriteRenderer;
    fe::SpriteRenderer& preview = *board.level.chooseSystem_NeighborItem->GetComponent<fe::SpriteRenderer>();
    // A piece has local scale 0.6 under the field, so its world size is the field's scale times
    // 0.6. With a field scale of 1 that gives 0.6 for a piece and 0.9 for the held one.
    const float         piece = board.level.GameField->transform().lossyScale().x * 0.6f;

    board.harness.Press(board.Screen(0, 0));
    board.harness.Step();
    ASSERT_TRUE(chooser.enabled());
    EXPECT_EQ(chooser.randomColor, picked->COLOR);
    const fe::Animation* pick = held.gameObject().GetComponent<fe::Animation>();
    ASSERT_NE(pick, nullptr);
    EXPECT_TRUE(pick->isPlaying());
    board.harness.MoveTo(board.Screen(1, 0));
    board.harness.Step(20);  // the pick is over and the preview has slid in
    EXPECT_NEAR(held.transform().lossyScale().x, 1.5f * piece, 1e-4f);
    EXPECT_NEAR(preview.transform().lossyScale().x, piece, 1e-4f);

    // While the two pieces move, the held piece is a piece's size and the partner stays in view.
    board.harness.Release(board.Screen(1, 0));
    // Counts the frames in which the chooser was still on after the release. Without the check
    // that it is above zero, a chooser that went off at once would skip the size checks and the
    // test would still pass.
    int moving = 0;
    for (int frame = 0; frame < 30; ++frame) {
        board.harness.Step();
        // The chooser going off marks the end of the motion. Leaving before the checks keeps them
        // to frames in which the held piece and the preview are in use.
        if (!chooser.enabled()) break;
        ++moving;
        EXPECT_NEAR(held.transform().lossyScale().x, piece, 1e-4f);
        EXPECT_TRUE(preview.enabled());
        EXPECT_EQ(preview.sprite.name, partnerLook);
    }
    EXPECT_GT(moving, 0);
    EXPECT_EQ(board.PieceAt(0, 0), partner);
    ASSERT_TRUE(board.Settle());
}

// Press and MoveTo are both sent before the first Step, so the pointer is already over (1,0) when
// the chooser first runs. It has to pick from the point of the press, (0,0), and not from the
// pointer's present place.
TEST(SwapInput, AFlickWhosePressAndFirstMoveShareAFrameSwapsTheCellItStartedOn) {
    Board board(InPlay());
    board.Paint(kLineOnSwap);
    // Held as a Ref and tested before use in the wait below, because pieces can be destroyed while
    // the board runs.
    const fe::Ref<Item> partner = *board.PieceAt(1, 0);
    board.harness.Press(board.Screen(0, 0));
    board.harness.MoveTo(board.Screen(1, 0));
    board.harness.Step();
    EXPECT_EQ(board.Chooser()._square.get(), &board.At(0, 0));
    // A second frame with the pointer over (1,0) comes before the release, so the drag is read
    // after the pick has been made.
    board.harness.Step();
    board.harness.Release(board.Screen(1, 0));
    ASSERT_TRUE(
        board.harness.RunUntil([&] { return partner && partner->square.get() == &board.At(0, 0); }, 30));
    EXPECT_EQ(board.level.limit, 19);
    ASSERT_TRUE(board.Settle());
}

// Records what the squares ask of an idle figure.
class FakeFigure : public fe::Behaviour, public ISpecialItemFigure {
  public:
    // Both calls write one flag, so shown tells which request came last. The arguments don't
    // matter here.
    void EnableSpecialItemAnimation(int, ItemsTypes) override { shown = true; }
    void DisableSpecialItemAnimation() override { shown = false; }
    bool shown = false;
};

TEST(SwapInput, HoldingThePointerStopsTheIdleShowOfSpecialPieces) {
    Board       board(InPlay());
    Square&     special = board.At(3, 2);
    FakeFigure& figure = special.gameObject().AddComponent<FakeFigure>();
    // The square's slot takes a fe::Behaviour, which is why the fake derives from that class as
    // well as from the figure interface.
    special._SpecialItemAnimation = fe::Ref<fe::Behaviour>(figure);
    special.EnableSpecialItemAnimation();
    // The figure must be on before the press, or finding it off afterwards would prove nothing.
    ASSERT_TRUE(figure.shown);
    // A value other than 0, so that the reset caused by the press can be seen. The press lands on
    // (0,0), far from the special piece at (3,2): holding the pointer elsewhere on the board is
    // enough to stop the show.
    board.level.idle_determine = 5;
    board.harness.Press(board.Screen(0, 0));
    board.harness.Step();
    EXPECT_FALSE(figure.shown);
    EXPECT_TRUE(special.item->sprRenderer()->enabled());
    EXPECT_EQ(board.level.idle_determine, 0);
    board.harness.Release(board.Screen(0, 0));
    board.harness.Step();
}

TEST(SwapInput, ThePiecesOwnDragReadingPicksTheNeighbourItPointsAt) {
    struct Case {
        fe::Vector2    delta;  // start point minus pointer
        fe::Vector3    direction;
        testing::Place partner;  // (-1, -1): none
    };
    // The delta runs from the pointer back to the start, so its signs are the reverse of the
    // motion: (0.5, 0.1) is a pointer that went left and picks (0,1), and (0.1, 0.5) one that went
    // down and picks (1,2). The larger component decides the axis.
    const Case cases[] = {
        {{0.05f, 0.05f}, {0, 0, 0}, {-1, -1}},  // not past 0.1
        {{0.5f, 0.1f}, {1, 0, 0}, {0, 1}},     {{-0.5f, 0.1f}, {-1, 0, 0}, {2, 1}},
        {{0.1f, 0.5f}, {0, 1, 0}, {1, 2}},     {{0.1f, -0.5f}, {0, -1, 0}, {1, 0}},
    };
    Board board(InPlay());
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.delta.x) + "," + ::testing::PrintToString(c.delta.y));
        Item& piece = *board.PieceAt(1, 1);
        // The same piece takes all the cases, so the reading of the last one is cleared first, and
        // dragThis is raised after the reset so that the new reading is taken.
        piece.ResetDrag();
        piece.dragThis = true;
        piece.SwitchDirection({c.delta.x, c.delta.y, 0});
        EXPECT_FLOAT_EQ(piece.deltaPos.x, c.delta.x);
        EXPECT_EQ(piece.switchDirection, c.direction);
        // The (-1, -1) mark is turned into a null pointer here, so it is not used as a board
        // position.
        Item* const expected =
            c.partner.first < 0 ? nullptr : board.PieceAt(c.partner.first, c.partner.second);
        EXPECT_EQ(piece.switchItem.get(), expected);
    }
    EXPECT_FALSE(board.level.dragBlocked);  // no swap without realSwitchThis

    // Off the board's edge there is no partner: the reading is dropped.
    Item& edge = *board.PieceAt(0, 1);
    // The piece stands in column 0 and the delta (0.5, 0) points left, to column -1.
    edge.dragThis = true;
    edge.SwitchDirection({0.5f, 0, 0});
    EXPECT_FALSE(edge.dragThis);
    EXPECT_FALSE(edge.switchItem);

    // With realSwitchThis the reading starts the swap, once.
    board.Paint(kLineOnSwap);
    Item& picked = *board.PieceAt(0, 0);
    picked.realSwitchThis = true;
    picked.SwitchDirection({-0.5f, 0, 0});
    // The repeated reading must not start a second swap. The limit below shows it: one kept swap
    // takes 20 to 19.
    picked.SwitchDirection({-0.5f, 0, 0});
    EXPECT_TRUE(board.level.dragBlocked);
    ASSERT_TRUE(board.Settle());
    EXPECT_EQ(board.level.limit, 19);
}

// The board is painted so that the swap would line up three. A piece that stays put was therefore
// refused because of the prepared state, not for want of a match.
TEST(Swap, RefusedForAnOldPieceAWireCellAndOutsidePlay) {
    struct RefusedCase {
        const char* name;
        void (*prepare)(Board&);
        const char* logLine;
    };
    const RefusedCase cases[] = {
        {"partner old", [](Board& b) { b.PieceAt(1, 0)->has_old = true; }, nullptr},
        {"picked old", [](Board& b) { b.PieceAt(0, 0)->has_old = true; }, nullptr},
        {"partner under wire", [](Board& b) { b.At(1, 0).type = SquareTypes::WIREBLOCK; }, nullptr},
        {"not playing", [](Board& b) { b.level.GameStatus = GameState::Pause; },
         "Click up at Sweepfall ERROR"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new board for each case, so that an old piece, a wire or a paused game doesn't carry
        // over to the next one.
        Board board(InPlay());
        board.Paint(kLineOnSwap);
        c.prepare(board);
        Item* picked = board.PieceAt(0, 0);
        Item* partner = board.PieceAt(1, 0);
        picked->SwitchObject(partner);
        board.harness.Step(10);
        EXPECT_EQ(board.PieceAt(0, 0), picked);
        EXPECT_EQ(board.PieceAt(1, 0), partner);
        // A refused swap doesn't take the board's lock. A swap that starts does, even if it is
        // undone later.
        EXPECT_FALSE(board.level.dragBlocked);
        EXPECT_EQ(board.level.limit, 20);
        if (c.logLine) {
            EXPECT_TRUE(fe::Log::Contains(c.logLine));
        }
    }
}

// The counterpart of the refused wire case: same cell and same grid, but with LITEWIREBLOCK the
// swap goes through and costs its move.
TEST(Swap, UnderLightWireTheSwapRuns) {
    Board board(InPlay());
    board.Paint(kLineOnSwap);
    board.At(1, 0).type = SquareTypes::LITEWIREBLOCK;
    const fe::Ref<Item> picked = *board.PieceAt(0, 0);
    picked->SwitchObject(board.PieceAt(1, 0));
    ASSERT_TRUE(
        board.harness.RunUntil([&] { return picked && picked->square.get() == &board.At(1, 0); }, 30));
    EXPECT_EQ(board.level.limit, 19);
}

// Both pieces are fillers from row 1, so the swap forms nothing. The undo has to restore the links
// both ways, piece to square and square to piece, as well as the position, and it leaves limit,
// moveID and the clock untouched.
TEST(Swap, WithoutAMatchSwapsBackWithTheWrongMoveSound) {
    Board board(InPlay());
    board.Paint(kLineOnSwap);
    Item*      picked = board.PieceAt(0, 1);
    Item*      partner = board.PieceAt(1, 1);
    const auto home = picked->transform().position();
    // The count is taken before the swap and compared as a difference, so sounds played earlier
    // don't matter.
    const int  sounds = Board::WrongMatchSounds();
    picked->SwitchObject(partner);
    // Read before a frame has run: the lock is taken inside SwitchObject itself, which closes the
    // board from the first moment of the swap.
    EXPECT_TRUE(board.level.dragBlocked);
    ASSERT_TRUE(board.Settle());
    EXPECT_EQ(board.PieceAt(0, 1), picked);
    EXPECT_EQ(board.PieceAt(1, 1), partner);
    EXPECT_EQ(picked->square.get(), &board.At(0, 1));
    EXPECT_NEAR(picked->transform().position().x, home.x, 1e-4);
    EXPECT_EQ(Board::WrongMatchSounds(), sounds + 1);
    EXPECT_EQ(board.level.limit, 20);
    EXPECT_EQ(board.level.moveID, 0);
    EXPECT_FALSE(board.level.limitTime_start);
}

TEST(Swap, TheControllerGoingWhileASwapIsUndoneLeavesThePiecesAtHome) {
    Board board(InPlay());
    board.Paint(kLineOnSwap);
    const fe::Ref<Item> picked = *board.PieceAt(0, 1);
    const fe::Ref<Item> partner = *board.PieceAt(1, 1);
    // The square is kept by reference, so the checks made after the controller is gone need no
    // look-up through the board.
    Square&             home = board.At(0, 1);
    picked->SwitchObject(partner.get());
    // backMove marks the way back. Waiting for it makes sure the controller is freed during the
    // undo and not during the first half of the swap.
    ASSERT_TRUE(board.harness.RunUntil([&] { return picked->backMove; }, 30));
    // Freed at once, between two fixed steps of the way back.
    fe::DestroyImmediate(board.level.gameObject());
    ASSERT_FALSE(LevelManager::THIS());
    // The pieces must finish their way home in these frames without a LevelManager, since THIS()
    // is already empty.
    board.harness.Step(10);
    ASSERT_TRUE(picked && partner);
    EXPECT_EQ(home.item.get(), picked.get());
    EXPECT_EQ(picked->square.get(), &home);
}

TEST(Swap, TheSameScriptedPlayTwiceInOneProcessScoresTheSame) {
    int scores[2] = {0, 0};
    // The reference writes each round's score into the array. Each round builds its own board, so
    // state left over from the first play would show up as a different second score.
    for (int& score : scores) {
        Board board(InPlay());
        board.Paint(kLineOnSwap);
        board.PieceAt(0, 0)->SwitchObject(board.PieceAt(1, 0));
        ASSERT_TRUE(board.Settle());
        score = GameSession::Current().score;
    }
    // Guards the comparison below, which two scores of 0 would also pass.
    EXPECT_GT(scores[0], 0);
    EXPECT_EQ(scores[1], scores[0]);
}

TEST(Swap, KeptForALineA2x2OrAColourBombElseUndone) {
    struct KeepCase {
        const char*              name;
        std::vector<std::string> grid;
        testing::Place           from, to;
        bool                     kept;
    };
    // In the 2 x 2 case the swap turns row 1 from "aba." into "aab.". With "aa.." above it,
    // columns 0 and 1 of rows 0 and 1 become a block of colour a, while no row or column holds
    // three in a line.
    const KeepCase cases[] = {
        {"a line of three on the target", kLineOnSwap, {0, 0}, {1, 0}, true},
        {"a 2 x 2 block and no line", {"aa..", "aba.", "...."}, {2, 1}, {1, 1}, true},
        {"a colour bomb with a plain piece", {"a...", "B...", "...."}, {0, 1}, {1, 1}, true},
        {"a colour bomb with an ingredient", {"a...", "BI..", "...."}, {0, 1}, {1, 1}, false},
        {"two plain pieces, nothing formed", kLineOnSwap, {0, 1}, {1, 1}, false},
    };
    for (const KeepCase& c : cases) {
        SCOPED_TRACE(c.name);
        Board board(InPlay());
        board.Paint(c.grid);
        const int sounds = Board::WrongMatchSounds();
        board.PieceAt(c.from.first, c.from.second)->SwitchObject(board.PieceAt(c.to.first, c.to.second));
        ASSERT_TRUE(board.Settle());
        // moveID, limit and the sound are checked together: a kept swap gives 1, 19 and no sound,
        // an undone one 0, 20 and one sound.
        EXPECT_EQ(board.level.moveID, c.kept ? 1 : 0);
        EXPECT_EQ(board.level.limit, c.kept ? 19 : 20);
        EXPECT_EQ(Board::WrongMatchSounds(), sounds + (c.kept ? 0 : 1));
    }
}

TEST(Swap, ARightSwipeThatLinesUpFourMarksAHorizontalStripe) {
    Board board(InPlay("0/20", 5, 3));
    // The swap turns "abaaa" into "baaaa", a line of four in columns 1 to 4 with the picked piece
    // at its left end.
    board.Paint({"abaaa", ".....", "....."});
    const fe::Ref<Item> picked = *board.PieceAt(0, 0);
    picked->SwitchObject(board.PieceAt(1, 0));
    // Stops as soon as the piece belongs to its new square. The mark has to be read at this point,
    // before Settle lets the board clear the line.
    ASSERT_TRUE(
        board.harness.RunUntil([&] { return picked && picked->square.get() == &board.At(1, 0); }, 30));
    EXPECT_EQ(picked->nextType, ItemsTypes::HORIZONTAL_STRIPPED);
    EXPECT_EQ(picked->moveDirection.y, 0);
    EXPECT_LT(picked->moveDirection.x, 0);  // the reverse of the piece's motion
    ASSERT_TRUE(board.Settle());
}

TEST(Swap, AKeptSwapCostsOneMoveAndRunsTheFallingCycle) {
    Board               board(InPlay("0/20"));
    // Both pieces are taken before Paint, and the checks below compare against them, so they rely
    // on Paint changing pieces in place and not replacing them.
    const fe::Ref<Item> picked = *board.PieceAt(0, 0);
    const fe::Ref<Item> partner = *board.PieceAt(1, 0);
    board.Paint(kLineOnSwap);
    picked->SwitchObject(partner.get());
    ASSERT_TRUE(
        board.harness.RunUntil([&] { return picked && picked->square.get() == &board.At(1, 0); }, 30));
    EXPECT_EQ(board.PieceAt(0, 0), partner.get());
    EXPECT_EQ(partner->square.get(), &board.At(0, 0));
    EXPECT_EQ(board.level.limit, 19);
    EXPECT_EQ(board.level.Limit(), 19);
    EXPECT_EQ(board.level.moveID, 1);
    EXPECT_TRUE(board.level.limitTime_start);
    EXPECT_TRUE(board.level.dragBlocked);  // held until the falling cycle ends

    // The cycle clears the line the swap made and refills the board.
    ASSERT_TRUE(board.Settle());
    // The picked piece was part of the cleared line in columns 1 to 3, so a different piece must
    // stand at (1,0). The loop then checks that no gap is left in the top row.
    EXPECT_NE(board.PieceAt(1, 0), picked.get());
    for (int col = 0; col < 4; ++col) EXPECT_NE(board.PieceAt(col, 0), nullptr);
    EXPECT_EQ(Board::WrongMatchSounds(), 0);
}

// Three kept swaps leave the limit at 20, 20 and then 19, while moveID still counts all three. The
// hold pays the cost of a move but doesn't hide the move itself.
TEST(Swap, TheTimeStopHoldPaysTwoMovesThenTheThirdCosts) {
    Board board(InPlay("0/20"));
    board.level.freeze_the_Limit = "frz_02";
    for (int i = 0; i < 3; ++i) {
        // The cycle of the round before cleared and refilled cells, so the grid is painted again
        // to give each round the same matching swap.
        board.Paint(kLineOnSwap);
        board.PieceAt(0, 0)->SwitchObject(board.PieceAt(1, 0));
        ASSERT_TRUE(board.Settle());
    }
    EXPECT_EQ(board.level.limit, 19);
    EXPECT_EQ(board.level.moveID, 3);
}

TEST(Swap, TheHandToolKeepsAnySwapOfColouredPiecesAndIsSpent) {
    struct HandCase {
        const char*              name;
        std::vector<std::string> grid;
        bool                     kept;
    };
    const HandCase cases[] = {
        {"two plain pieces, no line", {"ab..", "....", "...."}, true},
        {"an ingredient, no line", {"ab..", ".I..", "...."}, false},
    };
    for (const HandCase& c : cases) {
        SCOPED_TRACE(c.name);
        Board board(InPlay());
        board.Paint(c.grid);
        int spent = 0;
        // The tool answers as active until it is spent, so it covers a single swap. The counter is
        // new in each case.
        BoardServices::Current().swapHandToolActive.Set(fe::Owner::None(), [&spent] { return spent == 0; });
        BoardServices::Current().swapSpendHandTool.Set(fe::Owner::None(), [&spent] { ++spent; });
        // The swap is made in row 1, away from the "ab" above it: two fillers in the first case, a
        // filler and the ingredient in the second. Neither forms a line, so only the tool can keep
        // it.
        board.PieceAt(0, 1)->SwitchObject(board.PieceAt(1, 1));
        ASSERT_TRUE(board.Settle());
        EXPECT_EQ(spent, c.kept ? 1 : 0);
        EXPECT_EQ(board.level.limit, 20);  // a hand swap costs no move
        // Even a kept hand swap counts as no move: moveID stays at 0 and the clock isn't started.
        EXPECT_EQ(board.level.moveID, 0);
        EXPECT_FALSE(board.level.limitTime_start);
        EXPECT_EQ(Board::WrongMatchSounds(), c.kept ? 0 : 1);
    }
}

// On a time stage a kept swap starts the clock but takes nothing from the limit, which is still 60
// after the board settles. The hold's name is unchanged too, so the swap didn't use it up.
TEST(Swap, AKeptSwapStartsTheClockOfATimeStage) {
    Board board(InPlay("1/60"));
    board.level.freeze_the_Limit = "frz_02";  // the hold is for moves stages only
    board.Paint(kLineOnSwap);
    EXPECT_FALSE(board.level.limitTime_start);
    board.PieceAt(0, 0)->SwitchObject(board.PieceAt(1, 0));
    ASSERT_TRUE(board.Settle());
    EXPECT_TRUE(board.level.limitTime_start);
    EXPECT_EQ(board.level.limit, 60);
    EXPECT_EQ(std::string(board.level.freeze_the_Limit), "frz_02");
}

TEST(Swap, TwoColourBombsLeaveTheCycleToTheirShowButStillCheckTheTutorial) {
    Board board(InPlay());
    board.Paint({"BB..", "....", "...."});
    int guidesEnded = 0;
    BoardServices::Current().tutorialDialogIndex.Set(fe::Owner::None(), [] { return 0; });
    // Counts how often the guide is ended. Exactly one call is expected, although this swap starts
    // no falling cycle of its own.
    BoardServices::Current().tutorialEndGuide.Set(fe::Owner::None(), [&guidesEnded] { ++guidesEnded; });
    board.PieceAt(0, 0)->SwitchObject(board.PieceAt(1, 0));
    board.harness.RunFor(1.0);
    EXPECT_EQ(guidesEnded, 1);
    // The show runs the board on, not the swap: no cycle yet, and the lock waits for the show.
    EXPECT_FALSE(board.level.FallingRunning());
    EXPECT_EQ(board.level.fallingRunsFinished, 0);
    EXPECT_TRUE(board.level.dragBlocked);
    ASSERT_TRUE(board.Settle());
    // A count of one after settling shows that the show started a single cycle and that the swap
    // didn't add another.
    EXPECT_EQ(board.level.fallingRunsFinished, 1);
}

TEST(Swap, ADragThroughTheHarnessSwapsTwoPieces) {
    Board board(InPlay());
    board.Paint(kLineOnSwap);
    const fe::Ref<Item> picked = *board.PieceAt(0, 0);
    const fe::Ref<Item> partner = *board.PieceAt(1, 0);
    board.harness.Drag(board.Screen(0, 0), board.Screen(1, 0), 6);
    ASSERT_TRUE(
        board.harness.RunUntil([&] { return partner && partner->square.get() == &board.At(0, 0); }, 30));
    EXPECT_EQ(board.PieceAt(0, 0), partner.get());
    EXPECT_EQ(board.level.limit, 19);
    ASSERT_TRUE(board.Settle());
    EXPECT_FALSE(board.Chooser().enabled());
    // The partner's own renderer is off while its preview is shown during the drag, so it has to
    // be on again once the swap is over.
    EXPECT_TRUE(partner->sprRenderer()->enabled());
}

TEST(Swap, ADragOntoAnEmptyTargetOrNoSwipeChangesNothing) {
    struct Case {
        const char* name;
        bool        emptyTarget;
        bool        swipe;
    };
    for (const Case c : {Case{"onto a cell without a piece", true, true}, Case{"no swipe", false, false}}) {
        SCOPED_TRACE(c.name);
        Board board(InPlay());
        board.Paint(kLineOnSwap);
        if (c.emptyTarget) {
            Item* const gone = board.PieceAt(1, 0);
            // The square lets go of the piece before it is destroyed, and a frame runs before the
            // press, so the gesture begins on a board whose cell (1,0) is already empty.
            board.At(1, 0).item.reset();
            fe::Destroy(gone->gameObject());
            board.harness.Step();
        }
        Item* picked = board.PieceAt(0, 0);
        board.harness.Press(board.Screen(0, 0));
        board.harness.Step();
        // Without a swipe the pointer stays on the pressed cell, so the release comes with
        // direction 0.
        board.harness.MoveTo(board.Screen(c.swipe ? 1 : 0, 0));
        board.harness.Step();
        // An empty target still gives direction 4. The drag is read as usual, and it is
        // isTargetCanNOTBeSwitched that marks the swap as impossible.
        EXPECT_EQ(board.Chooser()._swipeDirectionInt, c.swipe ? 4 : 0);
        EXPECT_EQ(board.Chooser().isTargetCanNOTBeSwitched, c.emptyTarget);
        board.harness.Release(board.Screen(c.swipe ? 1 : 0, 0));
        board.harness.Step(10);
        EXPECT_EQ(board.PieceAt(0, 0), picked);
        EXPECT_EQ(picked->square.get(), &board.At(0, 0));
        EXPECT_FALSE(board.Chooser().enabled());
        EXPECT_TRUE(picked->sprRenderer()->enabled());
        EXPECT_FALSE(board.level.dragBlocked);
        EXPECT_EQ(board.level.limit, 20);
        EXPECT_EQ(Board::WrongMatchSounds(), 0);
    }
}

// The old piece can still be dragged and is refused at the release. No swap runs to tidy up
// afterwards, so the refusal itself must turn the chooser off and leave both pieces drawn, with
// the lock not taken.
TEST(Swap, AReleaseThePieceRefusesLeavesNoPreviewBehind) {
    Board board(InPlay());
    board.Paint(kLineOnSwap);
    Item* picked = board.PieceAt(0, 0);
    Item* partner = board.PieceAt(1, 0);
    picked->has_old = true;
    board.harness.Drag(board.Screen(0, 0), board.Screen(1, 0), 6);
    board.harness.Step(3);
    EXPECT_EQ(board.PieceAt(0, 0), picked);
    EXPECT_FALSE(board.Chooser().enabled());
    EXPECT_TRUE(partner->sprRenderer()->enabled());
    EXPECT_TRUE(picked->sprRenderer()->enabled());
    EXPECT_FALSE(board.level.dragBlocked);
}

}  // namespace
}  // namespace game
