// Three hundred seeded moves on a 9 x 9 board whose generators and presets bring every special kind
// among obstacles of every family: each move settles on a full board, no hit is ever forced by the
// watchdog, and the board ends the same whether the shows are skipped or played. The same holds for
// a player who swaps two special pieces whenever two stand side by side, over a run that swaps every
// combination of stripes, packages and marmalades.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"
#include "foundation/GameSession.h"
#include "foundation/SoundSetup.h"
#include "scenes/GameScene.h"
#include "support/SeededBot.h"
#include "support/StageTexts.h"

namespace game {
namespace {

using testing::Cell;
using testing::Place;

constexpr int kMoves = 300;

// Generators of every special kind on top (every third or fourth move), one preset of each kind, and
// blocks, ice, wire, chains, excrement, a solid and an undestroyable cell below.
std::string EverySpecialStage() {
    std::map<Place, std::string> cells;
    const int                    sources[] = {1, 13, 17, 1, 26, 21, 29, 1, 1};
    for (int col = 0; col < 9; ++col) cells[{col, 0}] = Cell(1, 0, 0, sources[col]);
    const std::pair<Place, std::string> others[] = {
        {{1, 2}, Cell(2)},
        {{2, 2}, Cell(5)},
        {{3, 3}, Cell(1, 19)},
        {{5, 3}, Cell(1, 20)},
        {{4, 5}, Cell(1, 22)},
        {{5, 5}, Cell(1, 23)},
        {{6, 6}, Cell(1, 9)},
        {{7, 6}, Cell(1, 11)},
        {{0, 7}, Cell(1, 4)},
        {{2, 7}, Cell(1, 3)},
        {{6, 2}, Cell(1, 15)},
        {{8, 8}, Cell(1, 6)},
        {{1, 5}, Cell(1, 0, 0, 0, 0, 1)},
        {{5, 7}, Cell(1, 0, 0, 0, 3, 2)},
        {{7, 3}, Cell(1, 0, 0, 0, 2, 3)},
        {{4, 8}, Cell(1, 0, 0, 0, 10, 4)},
        {{3, 6}, Cell(1, 0, 0, 0, 1, 11)},
    };
    for (const auto& [at, cell] : others) cells[at] = cell;
    return testing::StageText(9, 9, cells, {.colours = 5, .limit = "0/900"});
}

// A swapped pair by its two kinds, stripes of both directions as one, in a fixed order.
using PairKinds = std::pair<char, char>;

char KindLetter(const ItemsTypes type) {
    switch (type) {
        case ItemsTypes::VERTICAL_STRIPPED:
        case ItemsTypes::HORIZONTAL_STRIPPED:
            return 'S';
        case ItemsTypes::PACKAGE:
            return 'P';
        case ItemsTypes::MARMALADE:
            return 'M';
        case ItemsTypes::BOMB:
            return 'B';
        default:
            return '.';
    }
}

PairKinds KindsOf(const Item& a, const Item& b) {
    const char x = KindLetter(a.currentType), y = KindLetter(b.currentType);
    return x < y ? PairKinds{x, y} : PairKinds{y, x};
}

struct Outcome {
    int                 moves = 0;
    int                 score = 0;
    std::string         board;
    std::set<PairKinds> pairs;  // the special pairs swapped
};

// Which swap the player makes: a line of three, or a special pair first when one stands.
enum class Player { Lines, PairsFirst };

std::optional<std::pair<Square*, Square*>> NextSwap(const LevelManager& level, const Player player) {
    if (player == Player::PairsFirst)
        if (auto pair = testing::FirstPairSwap(level)) return pair;
    return testing::FirstLineSwap(level);
}

Outcome Play(const bool skip, const std::uint64_t seed, const Player player = Player::Lines,
             const int moves = kMoves) {
    fe::Harness::Options options;
    options.seed = seed;
    fe::Harness       harness(options);
    const std::string path = (harness.dataDir() / "stage_every_special.txt").string();
    std::ofstream(path, std::ios::binary) << EverySpecialStage();
    Outcome run;
    if (!BuildGameScene(fe::SceneManager::GetActiveScene(), path)) {
        ADD_FAILURE() << "the stage was refused";
        return run;
    }
    LevelManager& level = *LevelManager::THIS();
    // The stage's preparation starts the switches over; the shows setting goes in once it is done.
    GameSession::Current().OnEnterGame.Subscribe(level, [controller = fe::Ref<LevelManager>(level), skip] {
        if (controller) controller->skip_all_puzzle_animation = skip;
    });
    BuildSoundObject(fe::SceneManager::GetActiveScene());
    EXPECT_TRUE(harness.RunUntil([&] { return level.GameStatus == GameState::Playing; }, 600));
    EXPECT_EQ(level.skip_all_puzzle_animation, skip);
    for (; run.moves < moves; ++run.moves) {
        SCOPED_TRACE("move " + std::to_string(run.moves));
        const auto swap = NextSwap(level, player);
        if (!swap) break;
        run.pairs.insert(KindsOf(*swap->first->item, *swap->second->item));
        swap->first->item->SwitchObject(swap->second->item.get());
        harness.Step(1);
        if (!harness.RunUntil([&] { return !level.dragBlocked; }, 60 * 60)) {
            ADD_FAILURE() << "the move never settled";
            break;
        }
        for (const fe::Ref<Square>& square : level.squaresArray)
            if (square->accessible && (!square->item || square->item->falling)) {
                ADD_FAILURE() << "square " << square->col << "," << square->row << " left empty";
                return run;
            }
        if (fe::Log::Contains("(ERROR) Squares DestroyAnyway")) {
            ADD_FAILURE() << "a hit was forced";
            break;
        }
    }
    run.score = GameSession::Current().score;
    run.board = testing::BoardText(level);
    return run;
}

TEST(Cascade, ThreeHundredMovesWithEverySpecialSettleAndShowsChangeNothing) {
    const Outcome skipped = Play(true, 5);
    EXPECT_EQ(skipped.moves, kMoves);
    const Outcome played = Play(false, 5);
    EXPECT_EQ(played.moves, kMoves);
    EXPECT_EQ(played.score, skipped.score);
    EXPECT_EQ(played.board, skipped.board);
}

TEST(Cascade, SeededSpecialPairSwapsSettleAndShowsChangeNothing) {
    // Between them the seeds swap every special kind into a pair, colour bombs with each other too.
    constexpr int kPairMoves = 120;
    for (const std::uint64_t seed : {3u, 7u, 11u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Outcome skipped = Play(true, seed, Player::PairsFirst, kPairMoves);
        EXPECT_EQ(skipped.moves, kPairMoves);
        const Outcome played = Play(false, seed, Player::PairsFirst, kPairMoves);
        EXPECT_EQ(played.moves, kPairMoves);
        EXPECT_EQ(played.score, skipped.score);
        EXPECT_EQ(played.board, skipped.board);
    }
}

TEST(Cascade, TwoHundredSeededMovesFormEveryCombinationAndEndOnTheSameBoardPlayedOrSkipped) {
    constexpr int             kComboMoves = 200;
    constexpr std::uint64_t   kSeed = 9;  // its 200 moves swap every combination
    const std::set<PairKinds> combinations = {{'S', 'S'}, {'P', 'S'}, {'P', 'P'},
                                              {'M', 'S'}, {'M', 'P'}, {'M', 'M'}};
    const Outcome             skipped = Play(true, kSeed, Player::PairsFirst, kComboMoves);
    ASSERT_EQ(skipped.moves, kComboMoves);
    for (const PairKinds& pair : combinations)
        EXPECT_TRUE(skipped.pairs.count(pair)) << pair.first << " + " << pair.second;
    const Outcome played = Play(false, kSeed, Player::PairsFirst, kComboMoves);
    EXPECT_EQ(played.moves, kComboMoves);
    EXPECT_EQ(played.pairs, skipped.pairs);
    EXPECT_EQ(played.score, skipped.score);
    EXPECT_EQ(played.board, skipped.board);
}

}  // namespace
}  // namespace game
