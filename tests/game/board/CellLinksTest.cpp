// Cell links: fall paths and their chains, path ends, gravity turns, teleports with their markers,
// ingredient exits and generators, truck roads, the square properties of the pieces on them, chain
// connectors, frozen colours, and links written in a circle.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "board/GrassSquare.h"
#include "support/BoardFixture.h"

namespace game {
namespace {

using testing::Board;
using testing::Cell;
using testing::StageText;

// Keeps the order of the list, so a comparison with its result checks the order of the squares as
// well as which ones they are. Each reference is dereferenced, so the list may hold no null.
std::vector<std::pair<int, int>> Places(const std::vector<fe::Ref<Square>>& squares) {
    std::vector<std::pair<int, int>> out;
    for (const fe::Ref<Square>& s : squares) out.emplace_back(s->col, s->row);
    return out;
}

TEST(CellLinks, StraightDownBoardEndsInItsBottomRow) {
    Board board;
    ASSERT_TRUE(board.Open(StageText(9, 9, {})));
    const LevelManager& level = board.level;
    ASSERT_EQ(level.leaf_squares.size(), 9u);
    for (const fe::Ref<Square>& leaf : level.leaf_squares) EXPECT_EQ(leaf->row, 8);
    for (int col = 0; col < 9; ++col) {
        const Square& top = board.At(col, 0);
        // Eight, not nine: a square's own place is left out of its walk. The list runs away from
        // the square, row 1 first and row 8 last. The size is asserted because front() and back()
        // need a list that isn't empty.
        ASSERT_EQ(top.next_squares.size(), 8u);
        EXPECT_EQ(top.next_squares.front()->row, 1);
        EXPECT_EQ(top.next_squares.back()->row, 8);
        EXPECT_FALSE(top.enter_square);
        const Square& bottom = board.At(col, 8);
        // The walk back is nearest first too, so the front is row 7, right above, and not the top
        // of the column.
        ASSERT_EQ(bottom.enter_squares.size(), 8u);
        EXPECT_EQ(bottom.enter_squares.front()->row, 7);
        EXPECT_FALSE(bottom.next_square);
        EXPECT_FALSE(bottom.gravity_switch);
    }
}

TEST(CellLinks, LeafLineNamesTheOnlyPathEnds) {
    Board board;
    // The numbers after LEAF are col,row pairs: (1, 5) and (3, 2). The squares come out by row and
    // not in the order of the text, so (3, 2) stands first.
    ASSERT_TRUE(board.Open(StageText(5, 6, {}, {.tail = "LEAF 1 5 3 2 \n"})));
    EXPECT_EQ(Places(board.level.leaf_squares), (std::vector<std::pair<int, int>>{{3, 2}, {1, 5}}));
    // A bottom square is no longer an end by itself once a LEAF line names the ends.
    EXPECT_FALSE(board.At(0, 5).final_leaf);
}

TEST(CellLinks, SquareWithoutGravityTakesNothingFromTheSquaresBeforeIt) {
    // Row 1: RIGHT, NONE, LEFT. The RIGHT square, visited first, loses its link to the NONE square;
    // the LEFT square, visited later, keeps it.
    Board board;
    // The third argument of Cell is the gravity: 0 down, 1 up, 2 left, 3 right, 4 none.
    ASSERT_TRUE(board.Open(
        StageText(5, 6, {{{1, 1}, Cell(1, 0, 3)}, {{2, 1}, Cell(1, 0, 4)}, {{3, 1}, Cell(1, 0, 2)}})));
    EXPECT_FALSE(board.At(1, 1).next_square);
    EXPECT_FALSE(board.At(2, 1).next_square);
    EXPECT_EQ(board.At(3, 1).next_square.get(), &board.At(2, 1));
    EXPECT_FALSE(board.At(2, 0).next_square);  // the DOWN square above it too
    EXPECT_FALSE(board.At(2, 1).final_leaf);   // no gravity, no path end
    // Having lost its link, the RIGHT square becomes a path end although it lies in row 1, far
    // above the bottom.
    EXPECT_TRUE(board.At(1, 1).final_leaf);
}

TEST(CellLinks, SquareWithoutGravityAlsoCutsATeleportThatLeavesTheSquareAbove) {
    // (1, 2) falls down into the NONE square (1, 3) and holds a teleport to (3, 0): the NONE square,
    // visited later, takes that link away too, and (1, 2) becomes a path end.
    Board board;
    // After its first number, the TELEPORT line gives the col and row of the entry, then those of
    // the exit: 1,2 and 3,0.
    ASSERT_TRUE(board.Open(StageText(5, 6, {{{1, 3}, Cell(1, 0, 4)}}, {.tail = "TELEPORT 0,1,2,3,0\n"})));
    const Square& from = board.At(1, 2);
    // The teleport's own link and the fall link are separate fields. Only next_square is cleared,
    // and the walk follows that one, so next_squares is empty while teleport_next_square still
    // names the exit.
    EXPECT_EQ(from.teleport_next_square.get(), &board.At(3, 0));
    EXPECT_FALSE(from.next_square);
    EXPECT_TRUE(from.next_squares.empty());
    EXPECT_TRUE(from.final_leaf);
    EXPECT_EQ(board.At(3, 0).enter_square.get(), &from);  // the exit still takes from the entry
}

TEST(CellLinks, LastSquarePointingInIsTheEnterSquareAndATurnIsMarked) {
    // (2, 3) has a DOWN square above it and a LEFT square to its right: the right one wins.
    Board board;
    ASSERT_TRUE(board.Open(StageText(5, 6, {{{3, 3}, Cell(1, 0, 2)}})));
    const Square& s = board.At(2, 3);
    EXPECT_EQ(s.enter_square.get(), &board.At(3, 3));
    EXPECT_TRUE(s.gravity_switch);
    // The walk back follows enter_square alone: it turns right into (3, 3) and climbs column 3 to
    // its top. Nothing of column 2 above the turn is in it, though (2, 2) still points down here.
    EXPECT_EQ(Places(s.enter_squares), (std::vector<std::pair<int, int>>{{3, 3}, {3, 2}, {3, 1}, {3, 0}}));
    // Only the square where the direction changes is marked. The next one down takes its pieces
    // straight from above again.
    EXPECT_FALSE(board.At(2, 4).gravity_switch);
}

TEST(CellLinks, TeleportLinksItsEndsAndPlacesItsMarkers) {
    Board board;
    ASSERT_TRUE(board.Open(StageText(9, 9, {}, {.tail = "TELEPORT 0,0,8,5,0\n"})));
    Square& from = board.At(0, 8);
    Square& to = board.At(5, 0);
    EXPECT_EQ(from.teleport_next_square.get(), &to);
    EXPECT_EQ(to.teleport_enter_square.get(), &from);
    EXPECT_EQ(from.next_square.get(), &to);
    EXPECT_EQ(to.enter_square.get(), &from);
    EXPECT_FALSE(from.final_leaf);
    // From the bottom of column 0 the walk goes on at the exit, (5, 0), and down to (5, 8): nine
    // squares, with the exit itself counted.
    ASSERT_EQ(from.next_squares.size(), 9u);  // the whole of column 5
    EXPECT_EQ(from.next_squares.back().get(), &board.At(5, 8));
    // The teleports read from the text wait in this list until they are linked, and it has to be
    // empty afterwards.
    EXPECT_TRUE(board.level._preSetTeleportList.empty());

    const fe::Transform* entry = nullptr;
    const fe::Transform* exit = nullptr;
    // The markers are children of the game field and not of the squares they belong to, so they
    // are told apart by the name of their sprite.
    for (const fe::Transform* child : board.level.GameField->transform().children()) {
        const std::string look = Board::SpriteOf(child->gameObject());
        if (look == "teleport_start") entry = child;
        if (look == "teleport_end") exit = child;
    }
    // Fatal checks, because both pointers stay null when no child has the sprite and are
    // dereferenced below.
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(exit, nullptr);
    // 0.45 scene units from the square, whatever the board's own scale.
    const fe::Vector3 fromAt = from.transform().position(), toAt = to.transform().position();
    EXPECT_NEAR(entry->position().x, fromAt.x, 1e-5f);
    // Pieces leave the entry downwards, so its marker sits under the square. The exit's marker
    // sits above its square and is turned by half a circle.
    EXPECT_NEAR(entry->position().y, fromAt.y - 0.45f, 1e-5f);
    EXPECT_EQ(entry->localEulerAngles.z, 0);
    EXPECT_NEAR(exit->position().x, toAt.x, 1e-5f);
    EXPECT_NEAR(exit->position().y, toAt.y + 0.45f, 1e-5f);
    EXPECT_EQ(exit->localEulerAngles.z, 180);
}

TEST(CellLinks, TeleportMarkersFollowEachGravity) {
    struct Case {
        int         gravity;
        fe::Vector3 entry, exit;
        float       entryTurn, exitTurn;
    };
    // The entry marker lies on the side its gravity points to and the exit marker on the opposite
    // side, half a turn apart: gravity 2 (left) gives x -0.45 at 270 degrees and x +0.45 at 90.
    // Without gravity both stay on the centre of their squares, unturned.
    const Case cases[] = {{1, {0, 0.45f, 0}, {0, -0.45f, 0}, 180, 0},
                          {2, {-0.45f, 0, 0}, {0.45f, 0, 0}, 270, 90},
                          {3, {0.45f, 0, 0}, {-0.45f, 0, 0}, 90, 270},
                          {4, {0, 0, 0}, {0, 0, 0}, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gravity);
        // A new board for each gravity, so the search below can't find the markers of the case
        // before.
        Board board;
        ASSERT_TRUE(
            board.Open(StageText(5, 6, {{{1, 2}, Cell(1, 0, c.gravity)}, {{3, 4}, Cell(1, 0, c.gravity)}},
                                 {.tail = "TELEPORT 0,1,2,3,4\n"})));
        const fe::Transform* entry = nullptr;
        const fe::Transform* exit = nullptr;
        for (const fe::Transform* child : board.level.GameField->transform().children()) {
            const std::string look = Board::SpriteOf(child->gameObject());
            if (look == "teleport_start") entry = child;
            if (look == "teleport_end") exit = child;
        }
        ASSERT_TRUE(entry && exit);
        // The difference to the square's own position leaves just the marker's offset, wherever
        // the board places its squares.
        const fe::Vector3 e = entry->position() - board.At(1, 2).transform().position();
        const fe::Vector3 x = exit->position() - board.At(3, 4).transform().position();
        EXPECT_NEAR(e.x, c.entry.x, 1e-5f);
        EXPECT_NEAR(e.y, c.entry.y, 1e-5f);
        EXPECT_NEAR(x.x, c.exit.x, 1e-5f);
        EXPECT_NEAR(x.y, c.exit.y, 1e-5f);
        EXPECT_EQ(entry->localEulerAngles.z, c.entryTurn);
        EXPECT_EQ(exit->localEulerAngles.z, c.exitTurn);
    }
}

TEST(CellLinks, ATeleportsExitCutsThePathAboveItWhichEndsThereAndStillFills) {
    // Column 1's generator sends its pieces through a teleport to row 3; the two cells it leaves
    // between are a path of their own, ending above the exit.
    Board board;
    ASSERT_TRUE(board.OpenStill(testing::DrawnStage({"ggggg", ".....", ".....", ".....", "....."},
                                                    {.tail = "TELEPORT 0,1,0,1,3\n"})));
    const LevelManager& level = board.level;
    EXPECT_EQ(board.At(1, 3).enter_square.get(), &board.At(1, 0));
    // The generator at (1, 0) has the exit as its next square, so it no longer points at (1, 1),
    // and no other square does.
    EXPECT_FALSE(board.At(1, 1).enter_square);  // its top sends its pieces away
    EXPECT_TRUE(board.At(1, 2).final_leaf);
    // Six ends on five columns: the cut path's end in row 2 and the five bottom squares. The list
    // goes by rows, so (1, 2) leads.
    EXPECT_EQ(Places(level.leaf_squares),
              (std::vector<std::pair<int, int>>{{1, 2}, {0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}}));

    // Lines through the cut path: every cell is full again after each move.
    board.level.GameStatus = GameState::Playing;
    // The first text is a row of three through (1, 1), the second one through (1, 2), and the
    // third a column in column 0 beside the cut path. All run on one board, each starting from
    // what the cycle before left.
    for (const std::vector<std::string>& line :
         {std::vector<std::string>{".", "000"}, {".", ".", "111"}, {".", "2", "2", "2"}}) {
        SCOPED_TRACE(line.size());
        board.PaintColours(line);
        ASSERT_TRUE(board.RunCycle());
        board.ExpectSettledFull();
    }
}

TEST(CellLinks, TheSquareUnderAHoleBelowItsColumnsGeneratorFillsFromTheSide) {
    // Column 0's generator stands above a hole: nothing comes down to the square under the hole,
    // which gets its pieces by diagonal steps.
    Board board;
    ASSERT_TRUE(
        board.OpenStill(testing::DrawnStage({"gggggg", "#.....", "......", "......", "......", "......"})));
    board.level.GameStatus = GameState::Playing;
    // Each line includes (0, 2), the square right under the hole. The fourth takes rows 2 to 5 of
    // column 0, all that lies below the hole, so that whole stretch has to be filled again from
    // the side.
    for (const std::vector<std::string>& line : {std::vector<std::string>{".", ".", "000"},
                                                 {".", ".", "1", "1", "1"},
                                                 {".", ".", "2", "2", "2"},
                                                 {".", ".", "3", "3", "3", "3"},
                                                 {".", ".", "0000"}}) {
        SCOPED_TRACE(line.size());
        board.PaintColours(line);
        ASSERT_TRUE(board.RunCycle());
        board.ExpectSettledFull();
    }
}

TEST(CellLinks, ExitsAndGeneratorsComeFromTheStageText) {
    Board board;
    // The fourth argument of Cell makes the square a generator when it isn't 0. The one at (3, 0)
    // has gravity left, so a generator need not point down.
    ASSERT_TRUE(board.Open(StageText(5, 6, {{{0, 0}, Cell(1, 0, 0, 1)}, {{3, 0}, Cell(1, 0, 2, 5)}},
                                     {.mode = 2, .tail = "FALL 2 5 4 5 \n"})));
    EXPECT_TRUE(board.At(2, 5).can_let_ingredient_fall_out);
    EXPECT_TRUE(board.At(4, 5).can_let_ingredient_fall_out);
    // FALL holds col,row pairs: 2 5 and 4 5 name two squares and not a range, so (3, 5) between
    // them stays closed.
    EXPECT_FALSE(board.At(3, 5).can_let_ingredient_fall_out);
    EXPECT_EQ(Places(board.level.source_squares), (std::vector<std::pair<int, int>>{{0, 0}, {3, 0}}));
    // Each generator holds the mask of its own gravity.
    const auto mask = [](const Square& s) -> const fe::Transform* {
        for (const fe::Transform* child : s.transform().children())
            if (child->gameObject().CompareTag("ItemMask")) return child;
        return nullptr;
    };
    ASSERT_NE(mask(board.At(0, 0)), nullptr);
    ASSERT_NE(mask(board.At(3, 0)), nullptr);
    EXPECT_EQ(mask(board.At(1, 0)), nullptr);
    // Both waiting lists are used up once their squares have been set.
    EXPECT_TRUE(board.level._preSetCanGenItem.empty());
    EXPECT_TRUE(board.level._preSetFallToList.empty());
}

TEST(CellLinks, TruckRoadsLeadOutOnTheirLeavingSide) {
    struct Case {
        int road;
        int dCol, dRow;
    };
    // Rows count downwards, so dRow 1 is the square below. Roads 3 to 6 are listed first, one for
    // each side; several later numbers share a leaving side, as 5, 12 and 14 all lead to the
    // right.
    const Case cases[] = {{3, 0, 1},  {4, 0, -1}, {5, 1, 0},   {6, -1, 0}, {7, 0, -1},  {8, 0, 1},
                          {9, 0, -1}, {10, 0, 1}, {11, -1, 0}, {12, 1, 0}, {13, -1, 0}, {14, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        Board board;
        ASSERT_TRUE(board.Open(StageText(5, 6, {{{2, 2}, Cell(1, 0, 0, 0, 10, 0, c.road)}}, {.mode = 6})));
        EXPECT_EQ(board.At(2, 2).truck_next_square.get(), &board.At(2 + c.dCol, 2 + c.dRow));
        // For road 3 this is the square led to. It has no road of its own and gets no link,
        // neither onwards nor back.
        EXPECT_FALSE(board.At(2, 3).truck_next_square);
    }
    Board edge;  // a road that leaves the board leads nowhere; other goals have no roads
    // Road 5 leads right, and column 5 doesn't exist on a board 5 wide, so the link stays empty.
    ASSERT_TRUE(edge.Open(StageText(5, 6, {{{4, 0}, Cell(1, 0, 0, 0, 10, 0, 5)}}, {.mode = 6})));
    EXPECT_FALSE(edge.At(4, 0).truck_next_square);
    Board score;
    // The same road that gives a link in the table above, on a stage that names no mode.
    ASSERT_TRUE(score.Open(StageText(5, 6, {{{2, 2}, Cell(1, 0, 0, 0, 10, 0, 5)}})));
    EXPECT_FALSE(score.At(2, 2).truck_next_square);
}

TEST(CellLinks, PiecesDecideTheirSquaresPuncturePropertiesOnOpenSquaresOnly) {
    Board board;
    ASSERT_TRUE(board.Open(StageText(5, 6, {{{3, 0}, Cell(2)}, {{4, 0}, Cell(1, 19)}})));
    board.MakePiece(board.At(0, 0), ItemsTypes::ROBOT);
    board.MakePiece(board.At(1, 0), ItemsTypes::INFLUENZA);
    board.MakePiece(board.At(2, 0), ItemsTypes::PACKAGE);
    board.MakePiece(board.At(3, 0), ItemsTypes::ROBOT);
    board.MakePiece(board.At(4, 0), ItemsTypes::ROBOT);
    // Set beforehand, so that a flag left alone can be told from one that is cleared.
    board.At(1, 0).defend_puncture = true;  // influenza leaves this as it is
    // Starts true, so the false expected below shows that a package clears the flag and doesn't
    // just leave it unset.
    board.At(2, 0).beside_can_destroy_me = true;
    board.level.SetSquaresPropertyByItem();
    struct Expect {
        int  col;
        bool defend, beside;
    };
    for (const Expect e : {Expect{0, true, true}, Expect{1, true, true}, Expect{2, false, false},
                           Expect{3, true, true}, Expect{4, false, true}}) {
        SCOPED_TRACE(e.col);
        EXPECT_EQ(board.At(e.col, 0).defend_puncture, e.defend);
        EXPECT_EQ(board.At(e.col, 0).beside_can_destroy_me, e.beside);  // ice keeps its own flags
    }
}

// Tells whether the top layer of the square shows its connector on side k: 1 below, 2 left, 3
// right, and 0 the side above. It reads the connector's own flag, not that of its parents. The
// square must have at least one layer, since back() is taken unchecked.
bool LinkShown(const Square& s, int k) {
    const fe::Transform* holder = s.block.back()->transform().GetChild(0);
    return holder->GetChild(k)->gameObject().activeSelf();
}

TEST(CellLinks, ChainsLinkToChainsOfTheirOwnColourOnly) {
    Board board;
    // Blue at (1, 1), with blue chains of other thickness right and below, and red at (3, 1). The
    // thickness must not matter for a link, only the colour.
    ASSERT_TRUE(board.Open(StageText(
        5, 6, {{{1, 1}, Cell(1, 22)}, {{2, 1}, Cell(1, 24)}, {{3, 1}, Cell(1, 25)}, {{1, 2}, Cell(1, 23)}})));
    const Square& blue = board.At(1, 1);
    EXPECT_FALSE(LinkShown(blue, 0));
    EXPECT_TRUE(LinkShown(blue, 1));  // the double blue chain below
    EXPECT_FALSE(LinkShown(blue, 2));
    EXPECT_TRUE(LinkShown(blue, 3));  // the triple blue chain right
    const Square& triple = board.At(2, 1);
    EXPECT_TRUE(LinkShown(triple, 2));
    EXPECT_FALSE(LinkShown(triple, 3));                        // the red chain right
    for (const fe::Ref<fe::GameObject>& layer : triple.block)  // every layer, hidden ones too
        EXPECT_TRUE(layer->transform().GetChild(0)->GetChild(2)->gameObject().activeSelf());
    // The refusal holds from the red side too: its left neighbour is the blue triple chain.
    EXPECT_FALSE(LinkShown(board.At(3, 1), 2));
}

TEST(CellLinks, IcedPieceTakesAColourNoStageHas) {
    Board board;
    ASSERT_TRUE(board.Open(StageText(5, 6, {{{2, 2}, Cell(1, 20)}})));
    Square& iced = board.At(2, 2);
    Item&   piece = board.MakePiece(iced);
    Item&   free = board.MakePiece(board.At(3, 2));
    // The colours can't be read before this step.
    board.harness.Step();  // the pieces draw their colours
    const int colour = piece.COLOR;
    const int freeColour = free.COLOR;
    board.level.SetSquares_can_NOT_match_with_other();
    // The piece's real colour moves to the square, where it isn't lost while the piece carries its
    // substitute.
    EXPECT_EQ(iced.temp_color, colour);
    // The substitute comes from the piece's own instance id, so being iced doesn't give two pieces
    // a common colour. An id of -250 would give 350, and the result is never below 100.
    EXPECT_EQ(piece.COLOR, std::abs(piece.gameObject().GetInstanceID()) + 100);
    EXPECT_EQ(free.COLOR, freeColour);
}

TEST(CellLinks, TeleportWrittenInACircleEndsItsWalks) {
    Board board;
    ASSERT_TRUE(board.Open(testing::ReadFixture("stage_teleport_loop.txt")));
    const Square& top = board.At(2, 0);
    // The bottom of column 2 leads back to its top. The walk stops before it would come to its
    // starting square again, so it lists the other five of the six.
    EXPECT_EQ(Places(top.next_squares),
              (std::vector<std::pair<int, int>>{{2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}}));
    EXPECT_EQ(top.enter_square.get(), &board.At(2, 5));
    EXPECT_EQ(top.enter_squares.size(), 5u);
    // Starting in the middle gives five as well: rows 4 and 5, then over the teleport rows 0, 1
    // and 2.
    EXPECT_EQ(board.At(2, 3).next_squares.size(), 5u);
    EXPECT_EQ(board.level.leaf_squares.size(), 4u);  // the circle has no end
    // The log names the row first: (0,2) is the square at column 2, row 0.
    EXPECT_TRUE(fe::Log::Contains("(ERROR) (0,2) : the fall links run in a circle"));
}

TEST(CellLinks, OpposedGravitiesEndTheirWalks) {
    Board board;
    ASSERT_TRUE(board.Open(testing::ReadFixture("stage_gravity_loop.txt")));
    // The circle here doesn't contain the start: (1, 3) and (2, 3) point at each other, and (1, 2)
    // falls into them. The walk therefore has to stop at any square it has already listed, not
    // only at its first one.
    EXPECT_EQ(Places(board.At(1, 2).next_squares), (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}}));
    // (1, 2) points in as well, but the square visited last is the enter square, so the walk back
    // goes to (2, 3) and ends there.
    EXPECT_EQ(Places(board.At(1, 3).enter_squares), (std::vector<std::pair<int, int>>{{2, 3}}));
    EXPECT_EQ(Places(board.At(2, 3).enter_squares), (std::vector<std::pair<int, int>>{{1, 3}}));
    EXPECT_TRUE(fe::Log::Contains("the fall links run in a circle"));
}

TEST(CellLinks, LinksOffTheBoardAreRefusedByTheStageText) {
    // Columns run from 0 to 4 and rows from 0 to 5. Row 8 and column 5 are off in the first text,
    // column 5 in the second and row 6 in the third.
    const char* tails[] = {"TELEPORT 0,0,8,5,0\n", "FALL 5 0 \n", "LEAF 0 6 \n"};
    for (const char* tail : tails) {
        SCOPED_TRACE(tail);
        Board board;
        EXPECT_FALSE(board.Open(StageText(5, 6, {}, {.tail = tail})));
        EXPECT_TRUE(fe::Log::Contains("is off the 5 x 6 board"));
        // A refused stage leaves no squares behind: the array is empty or its first entry is null.
        // The order of the test matters, as front() needs an entry.
        EXPECT_TRUE(board.level.squaresArray.empty() || !board.level.squaresArray.front());
    }
}

}  // namespace
}  // namespace game
