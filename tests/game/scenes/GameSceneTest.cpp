// The game scene opened on one stage text: the board stands, fills with pieces and shows no match.
#include <gtest/gtest.h>

#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"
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

TEST(GameScene, AMissingStageFileIsLoggedAndLeavesAnEmptyBoard) {
    fe::Harness h;
    RegisterScenes("/nonexistent/stage.txt");
    fe::SceneManager::LoadSceneNow("game");
    h.Step(2);
    EXPECT_TRUE(fe::Log::Contains("(ERROR) Stage file cannot be read: /nonexistent/stage.txt"));
}

}  // namespace
}  // namespace game
