// Two special pieces swapped into each other, on still boards (no gravity, no generators) so the
// cleared cells stay empty: what each pair clears, what it leaves, and what it pays, with the shows
// skipped and played; a colour bomb turning a colour into stripes or packages; marmalade pairs with
// no cell to fly to; colour bombs whose colour no piece has.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/GameSession.h"
#include "support/BoardFixture.h"

namespace game {
namespace {

using testing::Board;
using testing::DrawnStage;
using testing::Place;

struct Mode {
    bool        skip;
    const char* name;
};
constexpr Mode kModes[] = {{true, "shows skipped"}, {false, "shows played"}};

// Fillers in a chequer of colours 1 and 2 never match; the pair stands in the middle row.
const std::vector<std::string> kCells7x5 = {".......", ".......", ".......", ".......", "......."};

struct Played {
    std::vector<std::string> board;
    std::vector<int>         pairScores;  // every popup but a cleared piece's own
    int                      piecesPaid = 0;
};

// The still board drawn by cells, its pieces placed, and the piece at `moved` swapped with the one
// at `partner`, run until the move is over.
Played SwapAndSettle(Board& board, const std::vector<std::string>& cells,
                     const std::vector<std::string>& pieces, const Mode mode,
                     const Target goal = Target::SCORE, const Place moved = {2, 2},
                     const Place partner = {3, 2}, const int colours = 6) {
    Played out;
    if (!board.OpenStill(DrawnStage(cells, {.colours = colours}, true))) {
        ADD_FAILURE() << "the stage was refused";
        return out;
    }
    board.level.GameStatus = GameState::Playing;
    board.level.skip_all_puzzle_animation = mode.skip;
    board.level.target = goal;
    board.PlacePieces(pieces);
    const int item = board.level.scoreForItem;
    BoardServices::Current().PopupScore.Set(fe::Owner::None(), [&out, item](int value, fe::Vector3, int) {
        if (value == item)
            ++out.piecesPaid;
        else
            out.pairScores.push_back(value);
    });
    board.PieceAt(moved.first, moved.second)->SwitchObject(board.PieceAt(partner.first, partner.second));
    EXPECT_TRUE(board.Settle());
    board.harness.RunFor(1.0);
    BoardServices::Current().PopupScore.Reset();
    out.board = board.Snapshot();
    return out;
}

struct TypeAt {
    int         col, row;
    SquareTypes type;
};

struct PairCase {
    const char*              name;
    std::vector<std::string> cells;
    std::vector<std::string> pieces;
    Target                   goal;
    std::vector<std::string> after;
    std::vector<int>         pairScores;
    std::vector<TypeAt>      types;
    Place                    moved = {2, 2};
    Place                    partner = {3, 2};
};

TEST(SwappedPairs, EachPairClearsItsCellsLeavesWhatItMustAndPaysItsScore) {
    // The piece at (2,2) moves right unless a case says otherwise, so the first piece of each pair
    // ends on (3,2).
    const PairCase cases[] = {
        {"stripe + stripe: the row and the column through the first piece",
         kCells7x5,
         {"1 2 1 2 1 2 1", "2 1 2 1 2 1 2", "1 2 H0 V3 1 2 1", "2 1 2 1 2 1 2", "1 2 1 2 1 2 1"},
         Target::SCORE,
         {"121.121", "212.212", ".......", "212.212", "121.121"},
         {600},
         {}},
        {"package + stripe: three columns and three rows",
         kCells7x5,
         {"1 2 1 2 1 2 1", "2 1 2 1 2 1 2", "1 2 P0 V3 1 2 1", "2 1 2 1 2 1 2", "1 2 1 2 1 2 1"},
         Target::SCORE,
         {"12...21", ".......", ".......", ".......", "12...21"},
         {660},
         {}},
        {"stripe + package at the left edge: no column left of it",
         kCells7x5,
         {"1 2 1 2 1 2 1", "2 1 2 1 2 1 2", "P3 V0 1 2 1 2 1", "2 1 2 1 2 1 2", "1 2 1 2 1 2 1"},
         Target::SCORE,
         {"..12121", ".......", ".......", ".......", "..12121"},
         {660},
         {},
         {1, 2},
         {0, 2}},
        {"package + package: the 5 x 5 block, paid twice",
         kCells7x5,
         {"1 2 1 2 1 2 1", "2 1 2 1 2 1 2", "1 2 P0 P3 1 2 1", "2 1 2 1 2 1 2", "1 2 1 2 1 2 1"},
         Target::SCORE,
         {"1.....1", "2.....2", "1.....1", "2.....2", "1.....1"},
         {720, 720},
         {}},
        {"colour bomb + plain piece: every piece of its colour",
         kCells7x5,
         {"0 2 1 2 1 2 1", "2 1 2 1 2 1 2", "1 2 B 0 1 2 1", "2 1 2 1 2 1 2", "1 2 1 2 1 2 0"},
         Target::SCORE,
         {".212121", "2121212", "12..121", "2121212", "121212."},
         {630},
         {}},
        {"colour bomb + stripe: the stripe goes off; a piece under wire is hit, not turned",
         {".....W.", ".......", ".......", ".......", "......."},
         {"1 2 1 2 1 0 1", "2 1 2 1 2 1 2", "1 2 B V0 1 2 1", "2 1 2 1 2 1 2", "1 2 1 2 1 2 1"},
         Target::SCORE,
         {"12.2101", "21.1212", "12..121", "21.1212", "12.2121"},
         {600},
         {{5, 0, SquareTypes::EMPTY}}},
        {"colour bomb + package: the package and the turned piece blow their blocks",
         kCells7x5,
         {"1 2 1 2 1 2 0", "2 1 2 1 2 1 2", "1 2 B P0 1 2 1", "2 1 2 1 2 1 2", "1 2 1 2 1 2 1"},
         Target::SCORE,
         {"12121..", "2...2..", "1...121", "2...212", "1212121"},
         {120, 600},
         {}},
        {"colour bomb + marmalade: the marmalade takes the block",
         {".......", ".......", ".......", ".......", "b......"},
         {"1 2 1 2 1 2 1", "2 1 2 1 2 1 2", "1 2 B M0 1 2 1", "2 1 2 1 2 1 2", "1 2 1 2 1 2 1"},
         Target::BLOCKS,
         {"1212121", "2121212", "12..121", "2121212", ".212121"},
         {600},
         {{0, 4, SquareTypes::EMPTY}}},
        {"two colour bombs: the whole board",
         kCells7x5,
         {"1 2 1 2 1 2 1", "2 1 2 1 2 1 2", "1 2 B B 1 2 1", "2 1 2 1 2 1 2", "1 2 1 2 1 2 1"},
         Target::SCORE,
         {".......", ".......", ".......", ".......", "......."},
         {4200},
         {}},
        {"marmalade + stripe: the stripe's row through the block",
         {".....b.", ".......", ".......", ".......", "......."},
         {"1 2 1 2 1 2 1", "2 1 2 1 2 1 2", "1 2 M0 H3 1 2 1", "2 1 2 1 2 1 2", "1 2 1 2 1 2 1"},
         Target::BLOCKS,
         {".......", "2121212", "12..121", "2121212", "1212121"},
         {540},
         {{5, 0, SquareTypes::EMPTY}}},
        {"marmalade + package: the block around the target, paid by the check and by the show",
         {".....b.", ".......", ".......", ".......", "......."},
         {"1 2 1 2 1 2 1", "2 1 2 1 2 1 2", "1 2 M0 P3 1 2 1", "2 1 2 1 2 1 2", "1 2 1 2 1 2 1"},
         Target::BLOCKS,
         {"1212...", "2121...", "12..121", "2121212", "1212121"},
         {600, 600},
         {{5, 0, SquareTypes::EMPTY}}},
        {"marmalade + marmalade: three targets, paid by the check and by the show",
         {"b.....b", ".......", ".......", ".......", "b......"},
         {"1 2 1 2 1 2 1", "2 1 2 1 2 1 2", "1 2 M0 M3 1 2 1", "2 1 2 1 2 1 2", "1 2 1 2 1 2 1"},
         Target::BLOCKS,
         {".21212.", "2121212", "12..121", "2121212", ".212121"},
         {480, 480},
         {{0, 0, SquareTypes::EMPTY}, {6, 0, SquareTypes::EMPTY}, {0, 4, SquareTypes::EMPTY}}},
    };
    for (const PairCase& c : cases)
        for (const Mode mode : kModes) {
            SCOPED_TRACE(std::string(c.name) + ", " + mode.name);
            Board        board;
            const Played got = SwapAndSettle(board, c.cells, c.pieces, mode, c.goal, c.moved, c.partner);
            EXPECT_EQ(got.board, c.after);
            std::vector<int> scores = got.pairScores;
            std::vector<int> expected = c.pairScores;
            std::sort(scores.begin(), scores.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(scores, expected);
            for (const TypeAt& t : c.types)
                EXPECT_EQ(board.At(t.col, t.row).type, t.type) << t.col << "," << t.row;
            EXPECT_EQ(board.level.moveID, 1);
            EXPECT_TRUE(board.level.IsAllDestroyFinished());
            EXPECT_FALSE(fe::Log::Contains("(ERROR) Squares DestroyAnyway"));
        }
}

TEST(SwappedPairs, ADraggedPairPaysWhenItsPiecesMeetAfterTheirPrelude) {
    Board board(testing::InPlay());
    board.PlacePieces({"1 2 1 2", "H0 V3 2 1", "1 2 1 2"});
    int& score = GameSession::Current().score;
    board.harness.Drag(board.Screen(0, 1), board.Screen(1, 1), 6);
    ASSERT_TRUE(board.harness.RunUntil([&] { return board.level.moveID == 1; }, 60));
    const int atSwap = score;
    board.harness.RunFor(0.3);
    EXPECT_LT(score - atSwap, 600);
    board.harness.RunFor(0.2);
    EXPECT_GE(score - atSwap, 600);
    ASSERT_TRUE(board.Settle());
    EXPECT_FALSE(fe::Log::Contains("(ERROR) Squares DestroyAnyway"));
}

TEST(SwappedPairs, ClearedPiecesPayTheirOwnScoreOnceEach) {
    // The cross clears 11 pieces, the pair's own among them; each pays the plain piece's score.
    for (const Mode mode : kModes) {
        SCOPED_TRACE(mode.name);
        Board        board;
        const Played got = SwapAndSettle(
            board, kCells7x5,
            {"1 2 1 2 1 2 1", "2 1 2 1 2 1 2", "1 2 H0 V3 1 2 1", "2 1 2 1 2 1 2", "1 2 1 2 1 2 1"}, mode);
        EXPECT_EQ(got.piecesPaid, 11);
    }
}

// The cells of the line a stripe kind clears through (col, row) on a cols x rows board.
std::set<Place> LineOf(const ItemsTypes kind, const Place at, const int cols, const int rows) {
    std::set<Place> out;
    if (kind == ItemsTypes::HORIZONTAL_STRIPPED)
        for (int col = 0; col < cols; ++col) out.insert({col, at.second});
    else
        for (int row = 0; row < rows; ++row) out.insert({at.first, row});
    return out;
}

std::set<Place> Emptied(const std::vector<std::string>& board) {
    std::set<Place> out;
    for (int row = 0; row < static_cast<int>(board.size()); ++row)
        for (int col = 0; col < static_cast<int>(board[row].size()); ++col)
            if (board[row][col] == '.') out.insert({col, row});
    return out;
}

TEST(SwappedPairs, AColourBombTurnsEveryPlainPieceOfTheStripesColourIntoAStripeThatGoesOff) {
    const std::vector<std::string> pieces = {"0 2 1 2 1 2 1", "2 1 2 1 2 0 2", "1 2 B V0 1 2 1",
                                             "2 1 2 1 2 1 2", "1 2 1 0 1 2 1"};
    const std::vector<Place>       turned = {{0, 0}, {5, 1}, {3, 4}};
    for (const Mode mode : kModes) {
        SCOPED_TRACE(mode.name);
        Board board;
        ASSERT_TRUE(board.OpenStill(DrawnStage(kCells7x5, {.colours = 6}, true)));
        board.level.GameStatus = GameState::Playing;
        board.level.skip_all_puzzle_animation = mode.skip;
        board.PlacePieces(pieces);
        std::vector<fe::Ref<Item>> plain;
        for (const Place& p : turned) plain.emplace_back(*board.PieceAt(p.first, p.second));
        // The kinds are read when the bomb pays for its colour: every piece is turned by then and
        // none has gone off yet.
        std::vector<int>        scores;
        std::vector<ItemsTypes> kinds;
        BoardServices::Current().PopupScore.Set(fe::Owner::None(), [&](int value, fe::Vector3, int) {
            if (value == 10) return;
            scores.push_back(value);
            if (value != 600) return;
            for (const fe::Ref<Item>& piece : plain)
                kinds.push_back(piece ? piece->currentType : ItemsTypes::NONE);
        });
        board.PieceAt(2, 2)->SwitchObject(board.PieceAt(3, 2));
        ASSERT_TRUE(board.harness.RunUntil([&] { return !kinds.empty(); }, 30));
        for (std::size_t i = 0; i < turned.size(); ++i) EXPECT_TRUE(Item::IsStripe(kinds[i])) << i;
        ASSERT_TRUE(board.Settle());

        // Every turned piece cleared its own line; the bomb's colour, the bomb and the partner's
        // column went as well, and nothing else.
        std::set<Place> expected = LineOf(ItemsTypes::VERTICAL_STRIPPED, {2, 2}, 7, 5);
        expected.insert({3, 2});
        for (std::size_t i = 0; i < turned.size(); ++i) {
            const std::set<Place> line = LineOf(kinds[i], turned[i], 7, 5);
            expected.insert(line.begin(), line.end());
        }
        EXPECT_EQ(Emptied(board.Snapshot()), expected);
        EXPECT_EQ(scores, (std::vector<int>{100, 100, 100, 600}));
        BoardServices::Current().PopupScore.Reset();
    }
}

TEST(SwappedPairs, AColourBombTurnsEveryPlainPieceOfThePackagesColourIntoAPackage) {
    Board board;
    ASSERT_TRUE(board.OpenStill(DrawnStage(kCells7x5, {.colours = 6}, true)));
    board.level.GameStatus = GameState::Playing;
    board.PlacePieces({"1 2 1 2 1 2 0", "2 1 2 1 2 1 2", "1 2 B P0 1 2 1", "2 1 2 1 2 1 2", "0 2 1 2 1 2 1"});
    const fe::Ref<Item> corner = *board.PieceAt(6, 0);
    const fe::Ref<Item> other = *board.PieceAt(0, 4);
    board.PieceAt(2, 2)->SwitchObject(board.PieceAt(3, 2));
    ASSERT_TRUE(
        board.harness.RunUntil([&] { return corner && corner->currentType != ItemsTypes::NONE; }, 30));
    EXPECT_EQ(corner->currentType, ItemsTypes::PACKAGE);
    EXPECT_EQ(corner->debugType, ItemsTypes::PACKAGE);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->currentType, ItemsTypes::PACKAGE);
    ASSERT_TRUE(board.Settle());
    EXPECT_EQ(board.Snapshot(),
              (std::vector<std::string>{"12121..", "2...2..", "1...121", "....212", "..12121"}));
}

TEST(SwappedPairs, AMarmaladePairWithNoCellToTakeFliesOffAndTheMoveEnds) {
    struct Case {
        const char*      pair;
        std::vector<int> scores;
    };
    const Case cases[] = {{"M0 H3", {540}}, {"M0 P3", {600, 600}}, {"M0 M3", {480, 480}}};
    for (const Case& c : cases)
        for (const Mode mode : kModes) {
            SCOPED_TRACE(std::string(c.pair) + ", " + mode.name);
            Board        board;
            const Played got = SwapAndSettle(board, {"..UU"}, {std::string(c.pair) + " . ."}, mode,
                                             Target::SCORE, {0, 0}, {1, 0});
            EXPECT_EQ(got.board, (std::vector<std::string>{"...."}));
            std::vector<int> scores = got.pairScores;
            std::sort(scores.begin(), scores.end());
            EXPECT_EQ(scores, c.scores);
            EXPECT_TRUE(fe::Log::Contains("Nothing for ninja delete"));
            EXPECT_EQ(fe::Log::Contains("Marmalade has no target"), !mode.skip);
            EXPECT_TRUE(board.level.IsAllDestroyFinished());
            EXPECT_FALSE(fe::Log::Contains("(ERROR) Squares DestroyAnyway"));
        }
}

TEST(SwappedPairs, AMarmaladePairWithNoCellToTakeLeavesTheRefilledCellsAlone) {
    // Two generators: the pair's own cells are refilled while the move goes on. Two marmalades are
    // cleared by hits on their cells and pay for themselves; a marmalade with a partner leaves unhit.
    struct Case {
        const char* pair;
        int         paid;
    };
    for (const Case c : {Case{"M0 H3", 0}, Case{"M0 P3", 0}, Case{"M0 M3", 2}})
        for (const Mode mode : kModes) {
            SCOPED_TRACE(std::string(c.pair) + ", " + mode.name);
            Board board;
            ASSERT_TRUE(board.OpenStill(DrawnStage({"gg"}, {.colours = 6})));
            board.level.GameStatus = GameState::Playing;
            board.level.skip_all_puzzle_animation = mode.skip;
            board.PlacePieces({c.pair});
            int paid = 0;
            BoardServices::Current().PopupScore.Set(fe::Owner::None(), [&paid](int value, fe::Vector3, int) {
                if (value == 10) ++paid;
            });
            board.PieceAt(0, 0)->SwitchObject(board.PieceAt(1, 0));
            ASSERT_TRUE(board.Settle());
            board.harness.RunFor(1.0);
            BoardServices::Current().PopupScore.Reset();
            EXPECT_EQ(paid, c.paid);
            EXPECT_NE(board.PieceAt(0, 0), nullptr);
            EXPECT_NE(board.PieceAt(1, 0), nullptr);
        }
}

TEST(SwappedPairs, APieceThatMakesAFourOnTheBombsCellLeavesItsStripeAndItsCellFree) {
    // The dragged 0 lands on the bomb's cell in a column of four 0s: it is promised a stripe, and
    // the bomb, clearing colour 0, hits it before the cycle sees the four. The stripe takes the
    // cell; the piece it replaces must let the cell go and count as cleared, or the cycle waits on
    // a hit that never finishes.
    const std::vector<std::string> pieces = {"1 2 0 2 1", "2 1 0 1 2", "1 2 B 0 1", "2 1 0 1 2", "1 2 1 2 1"};
    for (const Mode mode : kModes) {
        SCOPED_TRACE(mode.name);
        Board board;
        ASSERT_TRUE(
            board.OpenStill(DrawnStage({".....", ".....", ".....", ".....", "....."}, {.colours = 3}, true)));
        LevelManager& level = board.level;
        level.GameStatus = GameState::Playing;
        level.skip_all_puzzle_animation = mode.skip;
        level.target = Target::COLLECT;
        level.target_color_1 = 0;
        level.target_color_2 = 5;
        level.targetItems_1 = 100;
        board.PlacePieces(pieces);
        board.PieceAt(3, 2)->SwitchObject(board.PieceAt(2, 2));
        ASSERT_TRUE(board.Settle());
        board.harness.RunFor(4.0);

        EXPECT_EQ(board.Snapshot(), (std::vector<std::string>{"12.21", "21.12", "12H.1", "21.12", "12121"}));
        EXPECT_EQ(int(level.targetItems_1), 100 - 4);
        EXPECT_TRUE(level.IsAllDestroyFinished());
        EXPECT_FALSE(fe::Log::Contains("(ERROR) Squares DestroyAnyway"));
    }
}

TEST(SwappedPairs, AColourWithoutPiecesOrWithoutTheStagesListIndexesNothing) {
    // A plain piece of a colour the stage does not deal: the bomb clears that colour alone.
    for (const Mode mode : kModes) {
        SCOPED_TRACE(mode.name);
        Board        board;
        const Played got = SwapAndSettle(board, {"...", "...", "..."}, {"0 1 0", "1 B 5", "0 1 5"}, mode,
                                         Target::SCORE, {1, 1}, {2, 1}, 2);
        const std::vector<int>& dealt = board.level.color_list;
        EXPECT_EQ(std::find(dealt.begin(), dealt.end(), 5), dealt.end());
        EXPECT_EQ(got.board, (std::vector<std::string>{"010", "1..", "01."}));
        EXPECT_EQ(got.pairScores, (std::vector<int>{630}));
    }
    // A bomb set off with no colours to draw from takes colour 0 and says so.
    Board board;
    ASSERT_TRUE(board.OpenStill(DrawnStage({"...", "..."}, {.colours = 3}, true)));
    board.level.GameStatus = GameState::Playing;
    board.level.skip_all_puzzle_animation = true;
    board.PlacePieces({"0 1 0", "1 B 1"});
    board.level.color_list.clear();
    board.level.bomb_color_random_list.clear();
    board.At(1, 1).DestroyBlock(false, false);
    board.harness.RunFor(1.0);
    EXPECT_TRUE(fe::Log::Contains("(ERROR) GetBombRandomColor without the stage's colours; colour 0 used"));
    EXPECT_EQ(board.Snapshot(), (std::vector<std::string>{".1.", "1.1"}));
}

}  // namespace
}  // namespace game
