// The first fill and the re-deal: a full board without a match, the same board for the same seed,
// presets and boosts honoured and kept through the recolouring, the board left with a match when
// presets alone make one, and a re-deal that keeps what may not move.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "board/HintSearch.h"
#include "board/StageRecords.h"
#include "scenes/GameSceneData.h"
#include "support/BoardFixture.h"

namespace game {
namespace {

using testing::Board;
using testing::Cell;
using testing::Place;
using testing::ReadFixture;
using testing::StageText;

// InfinityLines compares whole log lines with this text, so it has to equal the logged line to the
// last dash. After a mismatch the count would be 0 everywhere: the tests that expect 0 would still
// pass, and the preset-match test, which expects 3, would fail.
constexpr const char* kInfinityLine = "----------infinity_while_defender----------";

int InfinityLines() {
    const std::vector<std::string>& lines = fe::Log::Captured();
    return static_cast<int>(std::count(lines.begin(), lines.end(), std::string(kInfinityLine)));
}

// A 9 x 9 stage with generators along the top, a hole, a solid block and a wire cell.
std::string MixedStage() {
    // Keys are column first, then row, so {2, 6} is column 2 in row 6. In Cell a first argument of
    // 0 makes the hole; the second picks what covers the square, 4 for the solid block and 3 for
    // the wire; the fourth is the generator kind.
    std::map<Place, std::string> cells;
    for (int col = 0; col < 9; ++col) cells[{col, 0}] = Cell(1, 0, 0, 1);
    cells[{4, 4}] = Cell(0);
    cells[{2, 6}] = Cell(1, 4);
    cells[{6, 6}] = Cell(1, 3);
    return StageText(9, 9, cells);
}

// Every square that takes a piece holds one, and only those.
void ExpectFull(const Board& board) {
    // The ASSERT inside leaves just this helper when it fails; the calling test records the
    // failure and carries on with its next line.
    for (const fe::Ref<Square>& square : board.level.squaresArray) {
        ASSERT_TRUE(square);
        SCOPED_TRACE(std::to_string(square->col) + "," + std::to_string(square->row));
        // Comparing the two truth values catches both faults: an open square left empty, and a
        // piece sitting in a hole or under a solid block.
        EXPECT_EQ(static_cast<bool>(square->item), square->accessible && !square->IsNone());
        if (square->item) {
            EXPECT_TRUE(Board::SpriteShown(*square->item));
        }
    }
}

TEST(FirstFill, DealsAFullBoardWithoutAMatchTheSameForTheSameSeed) {
    // Equal deals collapse into one entry of the set, so its size is the number of different
    // boards among the 20 seeds. A deal that ignored the seed would leave a size of 1.
    std::set<std::vector<std::string>> boards;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        Board board({.seed = seed});
        ASSERT_TRUE(board.Build(MixedStage()));
        // Build and ReGenLevel are called separately here, so the test can look at the board after
        // the deal and before RunUntilFilled lets any frames run.
        board.level.ReGenLevel();
        EXPECT_TRUE(board.level.dragBlocked);
        if (seed == 1) {
            // Dealt at once, hidden until the recolouring is done.
            ASSERT_NE(board.PieceAt(0, 8), nullptr);
            EXPECT_FALSE(Board::SpriteShown(*board.PieceAt(0, 8)));
        }
        ASSERT_TRUE(board.RunUntilFilled());
        ExpectFull(board);
        const std::vector<std::string> dealt = board.Snapshot();
        // The absence of matches is checked twice, on the characters of the snapshot and through
        // the level's own GetMatches, so an error in one of the two searches does not go
        // unnoticed.
        EXPECT_EQ(Board::PlainMatches(dealt), 0);
        EXPECT_TRUE(board.level.GetMatches(FindSeparating::NONE).empty());
        EXPECT_EQ(InfinityLines(), 0);
        EXPECT_EQ(board.level.GameStatus, GameState::WaitForPopup);  // the game flow starts play
        boards.insert(dealt);
    }
    EXPECT_GT(boards.size(), 15u);

    // Only the snapshots outlive the two scopes below. The first board is destroyed before the
    // second is built, so the two fills cannot share a live board.
    std::vector<std::string> first, again;
    {
        Board board({.seed = 11});
        ASSERT_TRUE(board.Fill(MixedStage()));
        first = board.Snapshot();
    }
    {
        Board board({.seed = 11});
        ASSERT_TRUE(board.Fill(MixedStage()));
        again = board.Snapshot();
    }
    EXPECT_EQ(first, again);
}

TEST(FirstFill, AFullyPresetStageIsDealtAsWritten) {
    Board board;
    ASSERT_TRUE(board.Build(ReadFixture("stage1.txt")));
    // This has to be a copy taken before the deal: the fill empties _preSetTypeList, and a
    // reference would leave the loop below with nothing to check.
    const std::vector<PreSetType> presets = board.level._preSetTypeList;
    ASSERT_EQ(presets.size(), 30u);
    board.level.ReGenLevel();
    ASSERT_TRUE(board.RunUntilFilled());
    for (const PreSetType& preset : presets) {
        SCOPED_TRACE(std::to_string(preset.col) + "," + std::to_string(preset.row));
        const Item* piece = board.PieceAt(preset.col, preset.row);
        ASSERT_NE(piece, nullptr);
        // A preset holds an index into color_list, not a colour. With a list of 3, 0, 5, a preset
        // colour of 1 means colour 0.
        EXPECT_EQ(piece->COLOR, board.level.color_list[static_cast<std::size_t>(preset.color)]);
        EXPECT_TRUE(piece->boost);
    }
    EXPECT_EQ(InfinityLines(), 0);
    EXPECT_TRUE(board.level._preSetTypeList.empty());
    EXPECT_EQ(board.level.preSetTypeQuantity, 0);
}

TEST(FirstFill, PresetsGiveKindsAndColoursAndLostOnesAreLogged) {
    Board board;
    ASSERT_TRUE(board.Fill(ReadFixture("stage_fill_presets.txt")));
    const std::vector<int>& colours = board.level.color_list;
    // A colourIndex of -1 marks a kind without a stage colour, whose COLOR must then be the
    // piece's own instance number. The boost flag is expected on all these presets, as it keeps
    // the recolouring away from them.
    const auto              expect = [&](Place at, char kind, int colourIndex) {
        SCOPED_TRACE(std::to_string(at.first) + "," + std::to_string(at.second));
        const Item* piece = board.PieceAt(at.first, at.second);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(Board::CharOf(piece), kind);
        EXPECT_EQ(piece->debugType, piece->currentType);
        EXPECT_TRUE(piece->boost);
        if (colourIndex >= 0)
            EXPECT_EQ(piece->COLOR, colours[static_cast<std::size_t>(colourIndex)]);
        else
            EXPECT_EQ(piece->COLOR, piece->InstanceColor());  // colourless: its own number
    };
    expect({0, 0}, 'P', 1);
    expect({1, 0}, 'B', -1);
    expect({2, 0}, 'V', 2);
    expect({3, 0}, 'I', -1);
    expect({0, 1}, 'R', -1);
    expect({1, 1}, 'F', -1);
    expect({2, 1}, 'O', -1);
    expect({3, 1}, 'J', -1);
    // A plain piece is shown by the digit of its colour, not of its index: if colours[3] were 5,
    // the character would be '5'. It has no fixed kind letter, so it is checked apart from the
    // others.
    EXPECT_EQ(Board::CharOf(board.PieceAt(4, 0)), static_cast<char>('0' + colours[3]));

    // A hole and a solid block take no piece: their presets are dropped with their lines.
    EXPECT_TRUE(fe::Log::Contains("PreBoost::square.item = NULL"));
    // The log names the row first, while Place and PieceAt take the column first: row:4,col:0 here
    // is PieceAt(0, 4) below.
    EXPECT_TRUE(fe::Log::Contains("LOST Pre Boost::row:4,col:0(color:2,type:NONE)"));
    EXPECT_TRUE(fe::Log::Contains("LOST Pre Boost::row:4,col:1(color:1,type:PACKAGE)"));
    EXPECT_EQ(board.PieceAt(0, 4), nullptr);
    EXPECT_EQ(board.PieceAt(1, 4), nullptr);

    // Its colour and look follow when the piece has started: a frame later they still hold.
    board.harness.Step(3);
    EXPECT_EQ(board.PieceAt(0, 0)->COLOR, colours[1]);
    EXPECT_EQ(Board::SpriteOf(*board.PieceAt(0, 0)), GameSceneData::PackageSpriteName(colours[1], false));
}

TEST(FirstFill, PresetsThatMatchStandAfterTheLastRecolouringPass) {
    Board board;
    ASSERT_TRUE(board.Fill(ReadFixture("stage_fill_preset_match.txt")));
    // The match consists of presets, which may not be recoloured, so no pass can remove it. The
    // recolouring has to give up after a limited number of passes, or the fill would not end.
    EXPECT_EQ(InfinityLines(), 3);
    const std::vector<std::string> dealt = board.Snapshot();
    EXPECT_EQ(Board::PlainMatches(dealt), 1);
    const char preset = static_cast<char>('0' + board.level.color_list[1]);
    // The snapshot is indexed by row, then column, so this is columns 0 to 2 of row 2, all three
    // in the preset's colour.
    EXPECT_EQ(dealt[2].substr(0, 3), std::string(3, preset));
    EXPECT_FALSE(board.level.dragBlocked);  // play may still start
}

TEST(FirstFill, BoostsArePlacedOnPlainPiecesAndConsumed) {
    Board board({.seed = 5});
    ASSERT_TRUE(board.Build(MixedStage()));
    // The counts are set before ReGenLevel because the deal spends them; they must all be back at
    // 0 at the end.
    board.level.BoostPackage = 3;
    board.level.BoostColorfullBomb = 2;
    board.level.BoostStriped = 4;
    board.level.ReGenLevel();
    ASSERT_TRUE(board.RunUntilFilled());
    int packages = 0, bombs = 0, stripes = 0;
    for (const fe::Ref<Square>& square : board.level.squaresArray) {
        const Item* piece = square ? square->item.get() : nullptr;
        if (!piece) continue;
        const char kind = Board::CharOf(piece);
        packages += kind == 'P';
        bombs += kind == 'B';
        stripes += kind == 'V' || kind == 'H';
        // The stage has no presets, so the flag must be on exactly the pieces made special by a
        // boost. A flagged plain piece fails here as well as an unflagged special one.
        EXPECT_EQ(piece->boost, kind == 'P' || kind == 'B' || kind == 'V' || kind == 'H');
        if (piece->boost) {
            // The wired square at column 6, row 6 holds a piece but is protected, so a boost has
            // to pass it over.
            EXPECT_FALSE(square->protection);
        }
    }
    EXPECT_EQ(packages, 3);
    EXPECT_EQ(bombs, 2);
    EXPECT_EQ(stripes, 4);
    EXPECT_EQ(board.level.BoostPackage, 0);
    EXPECT_EQ(board.level.BoostColorfullBomb, 0);
    EXPECT_EQ(board.level.BoostStriped, 0);
    ExpectFull(board);
}

TEST(FirstFill, BoostStripesComeOutInBothDirections) {
    Board board({.seed = 11});
    ASSERT_TRUE(board.Build(StageText(9, 9)));
    // Forty stripes give both directions ample chance to appear, and the fixed seed makes the
    // outcome the same in each run.
    board.level.BoostStriped = 40;
    board.level.ReGenLevel();
    ASSERT_TRUE(board.RunUntilFilled());
    const std::vector<std::string> dealt = board.Snapshot();
    int                            vertical = 0, horizontal = 0;
    for (const std::string& row : dealt) {
        vertical += static_cast<int>(std::count(row.begin(), row.end(), 'V'));
        horizontal += static_cast<int>(std::count(row.begin(), row.end(), 'H'));
    }
    EXPECT_EQ(vertical + horizontal, 40);
    EXPECT_GT(vertical, 0);
    EXPECT_GT(horizontal, 0);
}

TEST(FirstFill, APresetOnAnIceSquareIsFrozenAfterItsColourIsSet) {
    // The links, ice included, come after the presets: the preset's colour waits under the ice.
    Board board;
    ASSERT_TRUE(board.Fill(StageText(3, 3, {{{1, 1}, Cell(1, 19, 0, 0, 2, 0)}})));
    const Square& ice = board.At(1, 1);
    const Item*   piece = ice.item.get();
    ASSERT_NE(piece, nullptr);
    // Freezing moves the preset's colour to the square's temp_color and gives the piece its
    // instance number plus 100, for example 107 for instance 7. If the ice came first, the preset
    // would overwrite that number.
    EXPECT_EQ(ice.temp_color, board.level.color_list[2]);
    EXPECT_EQ(piece->COLOR, piece->InstanceColor() + 100);
    EXPECT_EQ(Board::CharOf(piece), '*');
}

TEST(FirstFill, APresetOnABoostedSquareWins) {
    Board board;
    // Nine squares, nine packages: every piece is boosted, then the centre is preset.
    ASSERT_TRUE(board.Build(StageText(3, 3, {{{1, 1}, Cell(1, 0, 0, 0, 2, 11)}})));
    board.level.BoostPackage = 9;
    board.level.ReGenLevel();
    ASSERT_TRUE(board.RunUntilFilled());
    const std::vector<std::string> dealt = board.Snapshot();
    // With as many packages as squares the centre is certain to be boosted first. The preset then
    // replaces that package, which leaves eight P around the M.
    EXPECT_EQ(dealt, (std::vector<std::string>{"PPP", "PMP", "PPP"}));
    EXPECT_EQ(board.PieceAt(1, 1)->COLOR, board.level.color_list[2]);
}

TEST(FirstFill, RecolouringLeavesBoostedPiecesAlone) {
    Board board({.seed = 3});
    ASSERT_TRUE(board.Build(StageText(9, 9)));
    LevelManager& level = board.level;
    level.dragBlocked = true;
    // The steps of the deal are run by hand, in the order generate, start, boost, recolour, so
    // that the boosted pieces can be noted before the recolouring begins.
    level.PrepareGame_GenerateNewItems();
    board.harness.Step();  // the pieces draw their colours
    level.BoostPackage = 12;
    level.SetPreBoosts();
    // A Ref turns false once its piece is destroyed, so the loop at the end also notices a boosted
    // piece that was replaced instead of kept.
    std::vector<std::pair<fe::Ref<Item>, int>> boosted;
    for (const fe::Ref<Square>& square : level.squaresArray)
        if (square->item && square->item->boost) boosted.emplace_back(square->item, square->item->COLOR);
    ASSERT_EQ(boosted.size(), 12u);

    level.StartCoroutine(level.RegenMatches(false));
    ASSERT_TRUE(board.RunUntilFilled());
    for (const auto& [piece, colour] : boosted) {
        ASSERT_TRUE(piece);
        EXPECT_EQ(piece->COLOR, colour);
        EXPECT_EQ(piece->currentType, ItemsTypes::PACKAGE);
    }
    EXPECT_EQ(Board::PlainMatches(board.Snapshot()), 0);
}

TEST(ReDeal, DealsThePlainPiecesAgainAndKeepsWhatMayNotMove) {
    Board board({.seed = 9});
    ASSERT_TRUE(board.Fill(ReadFixture("stage_fill_redeal.txt")));
    board.harness.RunFor(1.2);  // the board has flown in and play has started
    LevelManager&          level = board.level;
    std::vector<GameState> states;
    int                    searches = 0;
    // The recorders are installed after the first fill and the start of play, so they see the
    // calls of the re-deal alone. This one also stores the state, because the check for Playing
    // below reads it from the level.
    BoardServices::Current().fillSetGameStatus.Set(fe::Owner::None(), [&](GameState state) {
        states.push_back(state);
        level.GameStatus = state;
    });
    BoardServices::Current().fillCheckPossibleCombines.Set(fe::Owner::None(), [&] { ++searches; });

    // Ice, wire, light wire, a package, an ingredient and a marmalade stay.
    const std::vector<Place>   kept{{0, 0}, {1, 0}, {5, 0}, {2, 0}, {3, 0}, {4, 0}};
    // Holding the pieces themselves lets the test compare identity: a new piece of the same kind
    // on the same square would fail. The trace number is the index in kept, so 2 is the light wire
    // in column 5.
    std::vector<fe::Ref<Item>> keptPieces;
    for (const Place& p : kept) keptPieces.emplace_back(board.PieceAt(p.first, p.second));
    const fe::Ref<Item> plain = board.PieceAt(3, 4);
    ASSERT_TRUE(plain);
    ASSERT_EQ(plain->currentType, ItemsTypes::NONE);

    // The state is written straight to the level and so is not recorded, which is why states ends
    // with Playing as its single entry.
    level.GameStatus = GameState::RegenLevel;
    level.NoMatches_RegenLevel();
    EXPECT_TRUE(level.dragBlocked);
    EXPECT_EQ(board.PieceAt(3, 4), nullptr);  // its square is free at once
    EXPECT_TRUE(plain);                       // the piece leaves with its animation
    board.harness.RunFor(0.3);
    EXPECT_EQ(board.PieceAt(3, 4), nullptr);  // the deal waits half a second

    ASSERT_TRUE(board.RunUntilFilled());
    EXPECT_EQ(level.GameStatus, GameState::Playing);
    EXPECT_EQ(states, (std::vector<GameState>{GameState::Playing}));
    EXPECT_EQ(searches, 1);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(keptPieces[i]);
        EXPECT_EQ(board.PieceAt(kept[i].first, kept[i].second), keptPieces[i].get());
    }
    ExpectFull(board);
    EXPECT_EQ(Board::PlainMatches(board.Snapshot()), 0);
    EXPECT_TRUE(AnyMove(level));  // a re-deal leaves a move
    EXPECT_NE(board.PieceAt(3, 4), nullptr);
    // The old piece outlives its square for the length of its leaving animation; after this second
    // its Ref must have turned false.
    board.harness.RunFor(1.0);
    EXPECT_FALSE(plain);
}

TEST(BoardServices, RandomItemsComeFromPlainPiecesOffProtectedSquares) {
    Board board;
    ASSERT_TRUE(board.Fill(StageText(4, 1, {{{3, 0}, Cell(1, 3)}})));  // the last square is wired
    LevelManager&            level = board.level;
    const std::vector<Item*> all{board.PieceAt(0, 0), board.PieceAt(1, 0), board.PieceAt(2, 0)};
    // When at least as many are asked for as there are candidates, all come back in board order.
    // Below that number the choice is random but without repeats, as the request for two shows.
    EXPECT_EQ(level.GetRandomItems(5), all);
    EXPECT_EQ(level.GetRandomItems(3), all);
    EXPECT_TRUE(level.GetRandomItems(0).empty());
    const std::vector<Item*> two = level.GetRandomItems(2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NE(two[0], two[1]);
    for (Item* piece : two) EXPECT_NE(std::find(all.begin(), all.end(), piece), all.end());

    // Specials, pieces about to change and tagged pieces are no candidates.
    all[0]->currentType = all[0]->debugType = ItemsTypes::PACKAGE;
    all[1]->nextType = ItemsTypes::MARMALADE;
    all[2]->itemTag = ItemTagCondition::MATCH_ITEM;
    // Each of the three pieces is ruled out by a different condition, so if one condition were
    // dropped, its piece would turn up here.
    EXPECT_TRUE(level.GetRandomItems(2).empty());
}

TEST(BoardServices, TheBombColourBagGivesEveryColourOnceBeforeRepeating) {
    Board board;
    ASSERT_TRUE(board.Fill(StageText(3, 3)));
    LevelManager& level = board.level;
    level.color_list = {3, 0, 5};
    level.colorLimit = 3;
    // Emptying the bag drops what was left of the former colours and lines up each round of three
    // draws with one refill. A round of 3, 3, 5 would fail.
    level.bomb_color_random_list.clear();
    for (int round = 0; round < 4; ++round) {
        std::multiset<int> drawn;
        for (int i = 0; i < 3; ++i) drawn.insert(level.GetBombRandomColor());
        EXPECT_EQ(drawn, (std::multiset<int>{0, 3, 5})) << round;
    }

    // A stage without colours gives colour 0 and says so.
    level.color_list.clear();
    // The bag is emptied along with the list, since a colour still in it could be drawn without
    // reaching the fallback.
    level.bomb_color_random_list.clear();
    EXPECT_EQ(level.GetBombRandomColor(), 0);
    EXPECT_TRUE(fe::Log::Contains("(ERROR) GetBombRandomColor without the stage's colours; colour 0 used"));
}

TEST(BoardServices, SpecialsLeftAndIngredientsOnTheBoard) {
    Board board;
    ASSERT_TRUE(board.Fill(ReadFixture("stage_fill_presets.txt")));
    LevelManager& level = board.level;
    // The package under wire is protected; robots, influenza and ingredients are no specials.
    EXPECT_EQ(level.GetAllExtaItems(), (std::vector<Item*>{board.PieceAt(0, 0), board.PieceAt(1, 0),
                                                           board.PieceAt(2, 0), board.PieceAt(2, 1)}));
    EXPECT_EQ(level.GetIngredients(1), (std::vector<Item*>{board.PieceAt(3, 0)}));
    EXPECT_EQ(level.GetIngredients(2), (std::vector<Item*>{board.PieceAt(3, 1)}));
    // A kind number other than 1 or 2 gives no value at all, which a caller can tell from an empty
    // list.
    EXPECT_FALSE(level.GetIngredients(0).has_value());
    EXPECT_FALSE(level.GetIngredients(3).has_value());
}

TEST(BoardServices, AColourIndexBeyondTheStageColoursKeepsThePiecesColour) {
    Board board;
    ASSERT_TRUE(board.Fill(StageText(3, 3)));
    Item*     piece = board.PieceAt(1, 1);
    const int before = piece->COLOR;
    // The arguments are row, column, colour index and kind. An index of 9 with 4 colours loses
    // just the colour; the kind is still applied.
    board.level.SetPreTypeFromData(1, 1, 9, ItemsTypes::PACKAGE);
    EXPECT_EQ(piece->COLOR, before);
    EXPECT_EQ(piece->currentType, ItemsTypes::PACKAGE);
    EXPECT_TRUE(
        fe::Log::Contains("(ERROR) PreBoost::row:1,col:1 colour index 9 is not one of the 4 colours"));
    board.level.SetPreTypeFromData(7, 1, 0, ItemsTypes::NONE);  // off the board
    EXPECT_TRUE(fe::Log::Contains("PreBoost::square = NULL"));
    EXPECT_TRUE(fe::Log::Contains("LOST Pre Boost::row:7,col:1(color:0,type:NONE)"));
}

}  // namespace
}  // namespace game
