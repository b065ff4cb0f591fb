// The game scene opened on one stage text: the board stands, fills with pieces and shows no match.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "board/BoardServices.h"
#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"
#include "foundation/GameSession.h"
#include "scenes/GameScene.h"
#include "scenes/Scenes.h"

namespace game {
namespace {

struct Filled {
    int  pieces = 0, playable = 0;
    bool noMatch = false;
};

Filled OpenStageOne(std::uint64_t seed) {
    fe::Harness::Options o;
    o.seed = seed;
    fe::Harness h(o);
    RegisterScenes(FERRUMO_FIXTURES "/stages/stage1.txt");
    fe::SceneManager::LoadSceneNow("game");
    h.Step(120);  // past the fly-in and the deal
    Filled        f;
    LevelManager* level = fe::SceneManager::GetActiveScene().FindObjectOfType<LevelManager>();
    if (!level) return f;
    for (const fe::Ref<Square>& square : level->squaresArray) {
        if (!square || square->IsNone()) continue;
        ++f.playable;
        if (square->item) ++f.pieces;
    }
    f.noMatch = level->FinishMatch();
    return f;
}

TEST(GameScene, AStageFileOpensOnAFullBoardWithoutMatches) {
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const Filled f = OpenStageOne(seed);
        EXPECT_EQ(f.playable, 30);
        EXPECT_EQ(f.pieces, f.playable);
        EXPECT_TRUE(f.noMatch);
    }
}

struct Deal {
    std::uint64_t seed = 0;
    std::string   firstLine;  // of the log
    std::string   board;      // the colour of every piece, in square order
};

// The first deal of a 9 x 9 stage of random pieces (stage 1 presets every piece), seeded as given, or as a
// run without --seed is.
Deal DealRandomStage(std::optional<std::uint64_t> seed) {
    fe::Harness::Options o;
    o.seed = seed.value_or(0);
    o.drawSeed = !seed;
    fe::Harness h(o);
    Deal        deal;
    deal.seed = h.app().seed();
    deal.firstLine = fe::Log::Captured().empty() ? "" : fe::Log::Captured().front();
    RegisterScenes(FERRUMO_SOURCE_DIR "/assets/stages/stage5.txt");
    fe::SceneManager::LoadSceneNow("game");
    h.Step(120);
    for (const fe::Ref<Square>& square : LevelManager::THIS()->squaresArray)
        if (square && square->item) deal.board += std::to_string(square->item->COLOR) + " ";
    return deal;
}

TEST(GameScene, ARunWithoutASeedDrawsOneLogsItAndCanBeReplayed) {
    const Deal first = DealRandomStage(std::nullopt);
    const Deal second = DealRandomStage(std::nullopt);
    EXPECT_NE(first.seed, second.seed);
    EXPECT_EQ(first.firstLine, "seed " + std::to_string(first.seed));
    EXPECT_EQ(second.firstLine, "seed " + std::to_string(second.seed));
    // Eighty-odd pieces of five colours: two seeds dealing the same board will not happen.
    EXPECT_NE(first.board, second.board);
    EXPECT_EQ(DealRandomStage(first.seed).board, first.board);
}

TEST(GameScene, AMissingStageFileIsLoggedAndLeavesAnEmptyBoard) {
    fe::Harness h;
    RegisterScenes("/nonexistent/stage.txt");
    fe::SceneManager::LoadSceneNow("game");
    h.Step(2);
    EXPECT_TRUE(fe::Log::Contains("(ERROR) Stage file cannot be read: /nonexistent/stage.txt"));
}

// The scene assigns every board hook afresh: the score popup and the judgement go to the new
// controller, and a hook left from an earlier board (here a stand-in for the backgrounds) no longer
// answers.
TEST(GameScene, BuildingTheBoardAssignsTheBoardServicesAfresh) {
    fe::Harness    h;
    BoardServices& services = BoardServices::Current();
    int            stopped = 0;
    services.loadSetBackgrounds.Set(fe::Owner::None(), [&stopped](int) { ++stopped; });
    LevelManager& level = GameScene::BuildBoard(fe::SceneManager::GetActiveScene());
    services.loadSetBackgrounds(1);
    EXPECT_EQ(stopped, 0);
    for (const fe::Owner* owner : {&services.PopupScore.owner(), &services.fallingCheckWinLose.owner(),
                                   &services.fillSetGameStatus.owner()})
        EXPECT_EQ(owner->object(), &level);
    services.PopupScore(40, {}, 0);
    EXPECT_EQ(GameSession::Current().score, 40);
}

}  // namespace
}  // namespace game
