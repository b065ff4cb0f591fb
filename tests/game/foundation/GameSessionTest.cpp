// The game session: one per App, so two games in one process share no score, switch, hook or
// instance number, and a stage opened again starts from score 0.
#include <gtest/gtest.h>

#include "board/LevelManager.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"
#include "foundation/GameSession.h"
#include "scenes/GameScene.h"

namespace game {
namespace {

constexpr const char* kStage =
    "MODE 0\nSIZE 3/3\nLIMIT 0/20\nCOLOR LIMIT 4\nSTARS 100/200/300\n"
    "1,0,0,0,10,0,0,0 1,0,0,0,10,0,0,0 1,0,0,0,10,0,0,0\n"
    "1,0,0,0,10,0,0,0 1,0,0,0,10,0,0,0 1,0,0,0,10,0,0,0\n"
    "1,0,0,0,10,0,0,0 1,0,0,0,10,0,0,0 1,0,0,0,10,0,0,0\n";

TEST(GameSession, EachAppHasItsOwnAndANewStageStartsFromScoreZero) {
    fe::Harness   outer;
    LevelManager& level = GameScene::BuildBoard(fe::SceneManager::GetActiveScene());
    ASSERT_TRUE(GameScene::OpenStage(level, kStage));
    GameSession& session = GameSession::Current();
    session.boardServices.PopupScore(30, {}, 0);
    session.debugSettings->fall = true;
    int wins = 0;
    session.OnWin.Subscribe(level, [&wins] { ++wins; });
    const int firstId = fe::SceneManager::GetActiveScene().CreateObject("probe").GetInstanceID();
    EXPECT_EQ(session.score, 30);
    EXPECT_EQ(session.score_encr, 30);
    {
        fe::Harness  inner;
        GameSession& other = GameSession::Current();
        EXPECT_NE(&other, &session);
        EXPECT_EQ(other.score, 0);
        EXPECT_FALSE(other.debugSettings->fall);
        EXPECT_FALSE(other.boardServices.PopupScore);
        EXPECT_FALSE(LevelManager::THIS());
        other.OnWin.Invoke();
        // Instance numbers are the App's own: the inner run numbers its first object as a fresh run does.
        EXPECT_EQ(fe::SceneManager::GetActiveScene().CreateObject("probe").GetInstanceID(), 10001);
    }
    EXPECT_EQ(&GameSession::Current(), &session);
    EXPECT_EQ(wins, 0);
    EXPECT_GT(firstId, 10001);
    EXPECT_EQ(LevelManager::THIS().get(), &level);
    ASSERT_TRUE(GameScene::OpenStage(level, kStage));
    EXPECT_EQ(session.score, 0);
    EXPECT_TRUE(session.debugSettings->fall);  // a developer's switch stays for the whole run
}

}  // namespace
}  // namespace game
