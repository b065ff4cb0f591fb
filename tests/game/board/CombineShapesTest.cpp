// The match recogniser: which special each span of a group makes, how board shapes group, which
// piece becomes the special and how the members are tagged, and the simple scan of runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <compare>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "support/BoardFixture.h"

namespace game {
namespace {

using testing::Board;
using testing::DrawnGrid;
using testing::Place;

// What a test compares of a group. The members are a set, so the order in which the recogniser
// collected them doesn't count.
struct Group {
    ItemsTypes      kind;
    std::set<Place> members;
    // Sorts by the members alone, while equality looks at the kind too. That is enough for the
    // table of shapes: the only groups there with equal members, the two of the 3 x 2 block, also
    // have the same kind.
    bool            operator<(const Group& o) const { return members < o.members; }
    bool            operator==(const Group& o) const = default;
};

// Text for a failed comparison: each group in brackets, its kind as a number, then its places as
// (col,row).
std::string Describe(const std::vector<Group>& groups) {
    std::string out;
    for (const Group& g : groups) {
        out += "[" + std::to_string(static_cast<int>(g.kind)) + ":";
        for (const Place& p : g.members)
            out += " (" + std::to_string(p.first) + "," + std::to_string(p.second) + ")";
        out += "]";
    }
    return out;
}

// The groups of one pass, each with the kind its special piece will be (NONE without one).
std::vector<Group> Groups(Board& board) {
    std::vector<Group> out;
    // The pass marks at most one member with the kind to come, and that member's nextType is the
    // kind of the group. Without such a member the group just clears.
    for (const auto& members : board.RunCombine()) {
        const Item* special = Board::Special(members);
        out.push_back({special ? special->nextType : ItemsTypes::NONE, Board::Places(members)});
    }
    // The recogniser's own order of groups is no part of what is tested, so both sides are sorted
    // before they are compared.
    std::sort(out.begin(), out.end());
    return out;
}

// Takes the row first, though a Place is (col, row), and includes both ends: Row(1, 2, 4) is (2,
// 1), (3, 1), (4, 1).
std::set<Place> Row(int row, int fromCol, int toCol) {
    std::set<Place> out;
    for (int c = fromCol; c <= toCol; ++c) out.emplace(c, row);
    return out;
}
// Includes both ends as well: Column(2, 1, 3) is (2, 1), (2, 2), (2, 3).
std::set<Place> Column(int col, int fromRow, int toRow) {
    std::set<Place> out;
    for (int r = fromRow; r <= toRow; ++r) out.emplace(col, r);
    return out;
}
// A place in both sets counts once, so an L of a row and a column of three, joined at their common
// corner, has five members and not six.
std::set<Place> Join(std::set<Place> a, const std::set<Place>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// ---- the special of a span -----------------------------------------------------------------------

TEST(CombineSpecialTable, SpanDecidesTheSpecial) {
    // The grid holds no match and only provides a manager to ask. The groups themselves are filled
    // in by hand below.
    Board board(DrawnGrid({"ab", "ba"}));
    // A dragged piece moved sideways: every stripe of the table runs along that swap.
    board.Drag({0, 0}, {1, 0}, {1, 0});
    const CombineManager& manager = *board.level.combineManager;
    constexpr ItemsTypes  H = ItemsTypes::HORIZONTAL_STRIPPED;
    struct Case {
        int        h, v;
        bool       isMarmalade;
        ItemsTypes expected;
    };
    // The order of the rules can be read from the mixed cases. Five in one direction wins over a
    // crossing three (5 x 3 is a bomb), three both ways wins over a four (4 x 3 is a package), a
    // four wins over a pair (4 x 2 is a stripe), and two both ways make a marmalade. The square
    // flag matters where the counts alone give nothing, as with 1 x 2 and 3 x 1.
    const Case cases[] = {
        {1, 1, false, ItemsTypes::NONE},
        {2, 1, false, ItemsTypes::NONE},
        {3, 1, false, ItemsTypes::NONE},
        {1, 3, false, ItemsTypes::NONE},
        {1, 2, false, ItemsTypes::NONE},
        {1, 2, true, ItemsTypes::MARMALADE},
        {3, 1, true, ItemsTypes::MARMALADE},
        {2, 2, false, ItemsTypes::MARMALADE},
        {3, 2, false, ItemsTypes::MARMALADE},
        {2, 3, false, ItemsTypes::MARMALADE},
        {4, 1, false, H},
        {4, 2, false, H},
        {1, 4, false, H},
        {2, 4, false, H},
        {3, 3, false, ItemsTypes::PACKAGE},
        {4, 3, false, ItemsTypes::PACKAGE},
        {3, 4, false, ItemsTypes::PACKAGE},
        {4, 4, false, ItemsTypes::PACKAGE},
        {5, 1, false, ItemsTypes::BOMB},
        {1, 5, false, ItemsTypes::BOMB},
        {5, 3, false, ItemsTypes::BOMB},
        {3, 5, false, ItemsTypes::BOMB},
        {6, 1, false, ItemsTypes::BOMB},
        {1, 7, false, ItemsTypes::BOMB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("h " + std::to_string(c.h) + " v " + std::to_string(c.v) +
                     (c.isMarmalade ? " square" : ""));
        // Only the counts and the flag are set. The group has no members, so the answer can depend
        // just on these and on the last drag.
        Combine combine;
        combine.hCount = c.h;
        combine.vCount = c.v;
        combine.isMarmalade = c.isMarmalade;
        EXPECT_EQ(manager.SetNextItemType(combine), c.expected);
    }
}

TEST(CombineSpecialTable, StripeFollowsTheSwapOrChanceInACascade) {
    Board       board(DrawnGrid({"ab", "ba"}));
    const auto& manager = *board.level.combineManager;
    Combine     four;
    four.hCount = 4;
    four.vCount = 1;
    // The direction of the drag decides, not where the partner stands: here the partner is to the
    // right, but the movement (0, 1.2) is vertical.
    board.Drag({0, 0}, {1, 0}, {0, 1.2f});  // a vertical swap makes a vertical stripe of a row
    EXPECT_EQ(manager.SetNextItemType(four), ItemsTypes::VERTICAL_STRIPPED);

    // Without a dragged piece there is no swap to follow, as in a cascade, and the stripe is drawn
    // by chance.
    board.level.lastDraggedItem.reset();
    std::set<ItemsTypes> seen;
    // If both stripes are equally likely, forty draws show only one of them with a chance of 2 in
    // 2 to the power of 40.
    for (int i = 0; i < 40; ++i) seen.insert(manager.SetNextItemType(four));
    EXPECT_EQ(seen, (std::set<ItemsTypes>{ItemsTypes::VERTICAL_STRIPPED, ItemsTypes::HORIZONTAL_STRIPPED}));
}

// ---- shapes on the board -------------------------------------------------------------------------

TEST(CombineShapes, BoardShapesGroupIntoTheirSpecials) {
    constexpr ItemsTypes NONE = ItemsTypes::NONE, MARMALADE = ItemsTypes::MARMALADE,
                         PACKAGE = ItemsTypes::PACKAGE, BOMB = ItemsTypes::BOMB;
    struct Case {
        const char*              name;
        std::vector<std::string> grid;
        std::vector<Group>       expected;
    };
    const std::vector<Case> cases = {
        {"a plain three", {".......", "..aaa..", "......."}, {{NONE, Row(1, 2, 4)}}},
        {"a row of five", {".......", ".aaaaa.", "......."}, {{BOMB, Row(1, 1, 5)}}},
        {"a column of five", {"...", ".a.", ".a.", ".a.", ".a.", ".a.", "..."}, {{BOMB, Column(1, 1, 5)}}},
        {"an L",
         {"......", "aaa...", "..a...", "..a...", "......"},
         {{PACKAGE, Join(Row(1, 0, 2), Column(2, 1, 3))}}},
        {"an L standing on its row",
         {"..a...", "..a...", "aaa...", "......"},
         {{PACKAGE, Join(Row(2, 0, 2), Column(2, 0, 2))}}},
        {"a T",
         {"......", ".aaa..", "..a...", "..a...", "......"},
         {{PACKAGE, Join(Row(1, 1, 3), Column(2, 1, 3))}}},
        {"a plus",
         {"......", "..a...", ".aaa..", "..a...", "......"},
         {{PACKAGE, Join(Row(2, 1, 3), Column(2, 1, 3))}}},
        {"a four crossed by a three (4 x 3)",
         {"......", ".aaaa.", "..a...", "..a...", "......"},
         {{PACKAGE, Join(Row(1, 1, 4), Column(2, 1, 3))}}},
        {"a row crossed by two columns",
         {".......", ".aaaaa.", ".a...a.", ".a...a.", "......."},
         {{BOMB, Join(Join(Row(1, 1, 5), Column(1, 1, 3)), Column(5, 1, 3))}}},
        {"an isolated 2 x 2",
         {"......", "..aa..", "..aa..", "......"},
         {{MARMALADE, {{2, 1}, {3, 1}, {2, 2}, {3, 2}}}}},
        {"an isolated 2 x 2 at the corner",
         {"aa..", "aa..", "...."},
         {{MARMALADE, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}}}},
        {"a 2 x 2 with a third piece on its top row",
         {"......", "..aaa.", "..aa..", "......"},
         {{MARMALADE, Join(Row(1, 2, 4), Row(2, 2, 3))}}},
        {"a three with a pair under its middle and its last piece",
         {"......", ".aaa..", "..aa..", "......"},
         {{MARMALADE, Join(Row(1, 1, 3), Row(2, 2, 3))}}},
        {"a column of three with a pair right of its middle and its top",
         {"....", ".aa.", ".aa.", ".a..", "...."},
         {{MARMALADE, Join(Column(1, 1, 3), Column(2, 1, 2))}}},
        // Each row of a 3 x 2 block is a three with pairs at both ends: each takes the whole block.
        {"a 3 x 2 block",
         {".....", ".aaa.", ".aaa.", "....."},
         {{MARMALADE, Join(Row(1, 1, 3), Row(2, 1, 3))}, {MARMALADE, Join(Row(1, 1, 3), Row(2, 1, 3))}}},
        {"two separate threes",
         {"aaa....", ".......", ".......", "....bbb"},
         {{NONE, Row(0, 0, 2)}, {NONE, Row(3, 4, 6)}}},
        {"two threes of different colours side by side",
         {"aaabbb", "......"},
         {{NONE, Row(0, 0, 2)}, {NONE, Row(0, 3, 5)}}},
        {"bombs and ingredients never join",
         {"aaBaa..", "......B", "IaaaJ.a", "......a", "......a", "JbbIbb."},
         {{NONE, Row(2, 1, 3)}, {NONE, Column(6, 2, 4)}}},
        {"a hole ends a run", {"aa#aa.", "......"}, {}},
        {"an empty cell ends a run", {"aa aa.", "......"}, {}},
        {"nothing", {"....", "...."}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board              board(DrawnGrid(c.grid));
        // A copy, because the table is const and the expected groups need the same sorting as the
        // found ones.
        std::vector<Group> expected = c.expected;
        std::sort(expected.begin(), expected.end());
        const std::vector<Group> found = Groups(board);
        EXPECT_EQ(found, expected) << Describe(found);
    }
}

TEST(CombineShapes, ABlockWithAThirdPieceOnAnySideIsOneMarmaladeOfFive) {
    const std::set<Place> block{{2, 2}, {3, 2}, {2, 3}, {3, 3}};
    // The eight cells that share an edge with the block, two on each side. Any of them makes one
    // row or column a run of three with a pair beside it: (4, 2) makes row 2 a three in columns 2
    // to 4, over the pair in row 3.
    const Place           sides[] = {{4, 2}, {1, 2}, {2, 1}, {2, 4}, {4, 3}, {1, 3}, {3, 1}, {3, 4}};
    for (const Place& extra : sides) {
        SCOPED_TRACE(std::to_string(extra.first) + "," + std::to_string(extra.second));
        std::vector<std::string> grid(6, "......");
        // The grid is indexed by row and then by column, but a Place holds the column first, hence
        // second before first.
        for (const Place& p : block) grid[p.second][p.first] = 'a';
        grid[extra.second][extra.first] = 'a';
        Board           board(DrawnGrid(grid));
        std::set<Place> members = block;
        members.insert(extra);
        // One group of five, not a block and a three that share pieces.
        EXPECT_EQ(Groups(board), (std::vector<Group>{{ItemsTypes::MARMALADE, members}}));
    }
}

TEST(CombineShapes, ABombCarryingTheRunsColourStillNeverJoinsIt) {
    // Bad data: a bomb that holds a plain colour. A run grows only from a plain neighbour.
    Board board(DrawnGrid({"Baaa.", "....."}));
    // 0 is the colour of the letter a. By colour alone the row would now be a run of four and make
    // a stripe, so the check of the kind is what keeps it at three.
    board.PieceAt(0, 0)->COLOR = 0;
    const auto groups = board.RunCombine();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(Board::Places(groups[0]), Row(0, 1, 3));
}

TEST(CombineShapes, KindsAndColoursFromOutsideTheTablesAreHarmless) {
    Board board(DrawnGrid({"aaa.", "...."}));
    // A number with no name in the enum, put in both type fields.
    board.PieceAt(0, 0)->currentType = board.PieceAt(0, 0)->debugType = static_cast<ItemsTypes>(99);
    // All three get the same unknown colour, so they still match: colours are compared with each
    // other, and 77 needs no entry in a table for that.
    board.PieceAt(1, 0)->COLOR = board.PieceAt(2, 0)->COLOR = board.PieceAt(0, 0)->COLOR = 77;
    const auto groups = board.RunCombine();
    ASSERT_EQ(groups.size(), 1u);
    Combine combine;
    combine.nextType = static_cast<ItemsTypes>(42);
    // A kind without a name is written as its number, where a known one is written by name.
    EXPECT_NE(board.level.combineManager->ShowCombineInfo(combine).find("NextType : 42"), std::string::npos);
}

TEST(CombineShapes, AMemberOnGrassSpreadsGrassFromEveryMember) {
    struct Case {
        Grass grass;
        bool  spreads;
    };
    for (const Case c :
         {Case{Grass::GRASS, true}, Case{Grass::FALLGRASS, false}, Case{Grass::ROAD_L2R, false}}) {
        SCOPED_TRACE(static_cast<int>(c.grass));
        Board board(DrawnGrid({"......", ".aaa..", "..bbb."}));
        // Only (3, 1), the last piece of the upper row, gets the cover. The lower row has a piece
        // right under it at (3, 2) but none on it.
        board.Cover(3, 1, c.grass);
        const auto groups = board.RunCombine();
        ASSERT_EQ(groups.size(), 2u);
        // Every member of the upper group, colour 0, must carry the flag, also the two that stand
        // on no grass. The lower group must stay without it in all cases.
        for (const auto& group : groups)
            for (const fe::Ref<Item>& m : group) EXPECT_EQ(m->destroyGrass, c.spreads && m->COLOR == 0);
        EXPECT_EQ(board.level.combineManager->combines[0]->isDestroyGrass, c.spreads);
    }
}

// A group as the pass left it, fields and members.
struct Summary {
    // The defaulted comparison goes through the fields in the order they are declared. It covers
    // all of them, so the sorting below leaves no ties between groups that differ.
    int             h, v;
    ItemsTypes      kind;
    bool            isMarmalade, isDestroyGrass;
    std::set<Place> members;
    auto            operator<=>(const Summary&) const = default;
};

// Runs a pass and copies its groups as plain values. A pointer into the manager would not do,
// because the next pass fills the same groups again.
std::vector<Summary> Summaries(CombineManager& manager) {
    manager.GetCombine();
    std::vector<Summary> out;
    for (const Combine* c : manager.combines)
        out.push_back({c->hCount, c->vCount, c->nextType, c->isMarmalade, c->isDestroyGrass,
                       Board::Places(CombineManager::Combine_items_hash_set(*c))});
    std::sort(out.begin(), out.end());
    return out;
}

// The recogniser reuses its groups from pass to pass: whatever the passes before left in them, a pass
// finds what a new recogniser finds on the same board. Each pair of neighbouring boards below makes a
// group where the one before made a group of another kind (a block, then a column of three; a three
// on grass, then one off it).
TEST(CombineShapes, APassAfterOtherPassesFindsWhatANewRecogniserFinds) {
    std::vector<std::vector<std::string>> boards = {
        {"......", "..aa..", "..aa..", "......"},  // an isolated 2 x 2
        {"bb....", "..a...", "..a...", "bba..."},  // a column of three
        {"......", ".aaa..", "......", "......"},  // a three on the grass
        {"aa....", "..aaa.", "......", "......"},  // a three beside it
        {"aaa...", "..a...", "..a...", "......"},  // an L
        {"......", ".aaa..", ".aaa..", "......"},  // a 3 x 2 block
        {"aaa...", "......", "......", "...bbb"},  // two threes
    };
    boards.insert(boards.end(), boards.rbegin(), boards.rend());
    Board board(DrawnGrid(boards[0]));
    // The grass is laid once and lies under all the boards painted later, so whether a group
    // touches it depends only on the drawing: columns 1 to 3 of row 1 do, columns 2 to 4 don't.
    board.Cover(1, 1, Grass::GRASS);
    for (std::size_t i = 0; i < boards.size(); ++i) {
        SCOPED_TRACE(i);
        board.Paint(boards[i]);
        // Has no earlier pass behind it, while the level's own manager is kept through the whole
        // loop. Any difference between the two must come from what earlier passes left.
        CombineManager             fresh(board.level);
        const std::vector<Summary> expected = Summaries(fresh);
        // Two empty results would be equal and show nothing.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(Summaries(*board.level.combineManager), expected);
    }
}

// ---- the special's piece and the merge flight ----------------------------------------------------

TEST(CombineSpecialPiece, DraggedPieceThenPartnerThenChance) {
    // A run of four, so its special is a stripe. What the cases vary is which member becomes the
    // stripe and which way it runs.
    const std::vector<std::string> grid = {"......", ".aaaa.", "......"};
    struct Case {
        const char* name;
        Place       dragged, switched;
        fe::Vector2 direction;
        Place       expectedPlace;
        ItemsTypes  expectedKind;
    };
    const Case cases[] = {
        // Dragged down into the row from above: a vertical stripe although the run is a row.
        {"dragged down into the row", {3, 1}, {3, 0}, {0, 1.2f}, {3, 1}, ItemsTypes::VERTICAL_STRIPPED},
        {"dragged sideways along the row",
         {4, 1},
         {5, 1},
         {1.2f, 0},
         {4, 1},
         ItemsTypes::HORIZONTAL_STRIPPED},
        // The dragged piece left the row and is another colour: its partner is the member.
        {"the partner when the dragged piece is another colour",
         {2, 0},
         {2, 1},
         {0, 1.2f},
         {2, 1},
         ItemsTypes::VERTICAL_STRIPPED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board board(DrawnGrid(grid));
        board.Drag(c.dragged, c.switched, c.direction);
        const auto groups = board.RunCombine();
        ASSERT_EQ(groups.size(), 1u);
        const Item* special = Board::Special(groups[0]);
        ASSERT_NE(special, nullptr);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((Place{special->square->col, special->square->row}), c.expectedPlace);
        EXPECT_EQ(special->nextType, c.expectedKind);
        ASSERT_TRUE(special->bling_effects);
        EXPECT_TRUE(special->bling_effects->activeSelf());
        // The special carries the merge tags like the others, with its own square as the target,
        // so all members name the same square. Only nextType sets it apart.
        for (const fe::Ref<Item>& m : groups[0]) {
            EXPECT_EQ(m->itemTag, ItemTagCondition::MERGE_ITEM);
            EXPECT_TRUE(m->shouldBeMerge);
            EXPECT_EQ(m->merge_Target_Square.get(), special->square.get());
            if (m.get() != special) {
                EXPECT_EQ(m->nextType, ItemsTypes::NONE);
            }
        }
    }
}

TEST(CombineSpecialPiece, CascadeSpecialLandsOnAnyMember) {
    Board           board(DrawnGrid({"......", ".aaaa.", "......"}));
    std::set<Place> chosen;
    for (int i = 0; i < 30; ++i) {
        // The same pieces go through all thirty passes and keep what a pass wrote to them. Without
        // this reset the special of an earlier pass could still be marked and be taken for the new
        // one.
        for (int c = 1; c <= 4; ++c) board.PieceAt(c, 1)->nextType = ItemsTypes::NONE;
        const auto groups = board.RunCombine();
        ASSERT_EQ(groups.size(), 1u);
        const Item* special = Board::Special(groups[0]);
        ASSERT_NE(special, nullptr);
        chosen.emplace(special->square->col, special->square->row);
    }
    // No piece was dragged, so the member is drawn by chance. If the four are equally likely,
    // thirty passes miss a given one with a chance of (3/4) to the power of 30, about 0.0002.
    EXPECT_EQ(chosen, Row(1, 1, 4));
}

TEST(CombineSpecialPiece, PlainGroupsAreNotTaggedForTheMergeFlight) {
    Board board(DrawnGrid({"......", ".aaa..", "......"}));
    // The dragged piece is in the run. That alone must not start a merge: a plain three has no
    // special to fly to, so the tags stay as they were.
    board.Drag({2, 1}, {2, 0}, {0, 1.2f});
    const auto groups = board.RunCombine();
    ASSERT_EQ(groups.size(), 1u);
    for (const fe::Ref<Item>& m : groups[0]) {
        EXPECT_EQ(m->itemTag, ItemTagCondition::ITEM);
        EXPECT_FALSE(m->shouldBeMerge);
        EXPECT_EQ(m->nextType, ItemsTypes::NONE);
    }
}

TEST(CombineSpecialPiece, DiagnosticTextOfAGroup) {
    Board board(DrawnGrid({"......", ".aaa..", "......"}));
    board.RunCombine();
    const CombineManager& manager = *board.level.combineManager;
    ASSERT_EQ(manager.combines.size(), 1u);
    // The text writes the row first: (1,2) is row 1, column 2. Had the columns come first, the
    // list would read (1,1)(2,1)(3,1).
    EXPECT_EQ(manager.ShowCombineInfo(*manager.combines[0]),
              "Combine => hCount = 3,vCount = 1\r\nNextType : NONE ; Items count : 3[(1,1)(1,2)(1,3)]");
}

TEST(CombineSpecialPiece, ExtraMarmaladeLeavesOddThreesAsTheyAre) {
    Board           board(DrawnGrid({".a..", "aaa.", ".a..", "...."}));
    CombineManager& manager = *board.level.combineManager;
    // The method is called directly here, with no pass before it, so the limits of the 4 x 4 grid
    // are set by hand.
    manager.maxCols = manager.maxRows = 4;
    // Builds a group from any list of places, but always gives it the counts of a row of three, so
    // the counts and the number of members can be made to disagree.
    const auto three = [&board](std::vector<Place> places) {
        Combine combine;
        for (const Place& p : places) combine.items.emplace_back(board.PieceAt(p.first, p.second));
        combine.hCount = 3;
        combine.vCount = 1;
        return combine;
    };
    // Pieces of its colour on both sides of the middle: a cross, told in the log, left alone.
    Combine cross = three({{0, 1}, {1, 1}, {2, 1}});
    // The middle, (1, 1), has (1, 0) above and (1, 2) below it in the same colour. A real pass
    // would have found the crossing column, so this isn't a three to be widened by a pair.
    manager.CheckExtraMarmalade(cross);
    EXPECT_TRUE(fe::Log::Contains("理論上這應該是Large Black;;next : NONE"));
    EXPECT_EQ(cross.items.size(), 3u);
    EXPECT_EQ(cross.nextType, ItemsTypes::NONE);

    // Two members under a count of three: there is no middle and no last piece to look beside, so
    // this is logged and the group gets no special.
    Combine two = three({{0, 1}, {1, 1}});
    manager.CheckExtraMarmalade(two);
    EXPECT_TRUE(fe::Log::Contains("例外狀況？"));
    EXPECT_EQ(two.nextType, ItemsTypes::NONE);
}

// ---- the simple scan -----------------------------------------------------------------------------

TEST(GetMatches, ListsLinesAndBlocksWhereRunsRemain) {
    // Three things to find and one trap: a column of a, a block of b, a row of c, and four d that
    // a bomb splits into two pairs, too short to count.
    Board      board(DrawnGrid({
             "a......",
             "a..bb..",
             "a..bb..",
             ".......",
             "..ccc..",
             ".......",
             "ddBdd..",
    }));
    const auto lists = board.level.GetMatches(FindSeparating::NONE);
    ASSERT_EQ(lists.size(), 3u);
    // Column by column: the row of c starts in column 2, before the block.
    EXPECT_EQ(Board::Places(lists[0]), Column(0, 0, 2));
    EXPECT_EQ(Board::Places(lists[1]), Row(4, 2, 4));
    // The block begins in column 3, after the c row's column 2, so it is listed last although it
    // lies higher on the board.
    EXPECT_EQ(Board::Places(lists[2]), (std::set<Place>{{3, 1}, {3, 2}, {4, 1}, {4, 2}}));
    // The level keeps one entry for each list handed out.
    EXPECT_EQ(board.level.newCombines.size(), 3u);
    // Each scan starts its counted pieces afresh, and tags nothing.
    EXPECT_EQ(board.level.GetMatches(FindSeparating::NONE).size(), 3u);
    EXPECT_EQ(board.PieceAt(0, 0)->itemTag, ItemTagCondition::ITEM);
}

TEST(GetMatches, NothingOnAStableBoard) {
    // Equal letters touch only at their corners here. Four filled cells are no block unless they
    // have one colour, and a diagonal is no run.
    Board board(DrawnGrid({"ab.", "ba.", "..."}));
    EXPECT_TRUE(board.level.GetMatches(FindSeparating::NONE).empty());
    EXPECT_TRUE(board.level.newCombines.empty());
}

}  // namespace
}  // namespace game
