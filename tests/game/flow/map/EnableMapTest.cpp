// The switch between the world map and the board: the screen fitting shows one and hides the other, tells
// the avatar whether to place itself when the map shows again, and leaves no board behind.
#include <gtest/gtest.h>

#include "MapFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "foundation/AdaptiveUIManager.h"

namespace game::testing {
namespace {

// The stage controller's start enters the map state: the map shows and the board does not.
TEST(EnableMap, TheGameSceneStartsOnTheMap) {
    MapScene map;
    EXPECT_EQ(map.level->GameStatus, GameState::Map);
    EXPECT_TRUE(fe::Log::Contains("GameStatus Change : Map"));
    EXPECT_TRUE(map.hub->LevelsMap->gameObject().activeSelf());
    EXPECT_FALSE(map.level->Level->activeSelf());
}

TEST(EnableMap, TheBoardViewHidesTheMapAndTheMapViewBringsItBackWithoutABoard) {
    MapScene map;
    ASSERT_TRUE(map.hub->AdaptiveUIManager);
    fe::GameObject& levels = map.hub->LevelsMap->gameObject();
    fe::GameObject& board = *map.level->Level;
    map.level->GameField->scene().CreateObject("leftover", &map.level->GameField->transform());

    map.level->EnableMap(false);
    EXPECT_FALSE(levels.activeSelf());
    EXPECT_TRUE(board.activeSelf());
    EXPECT_TRUE(map.avatar->enable_teleport);
    map.harness.Step();
    EXPECT_EQ(map.level->GameField->transform().childCount(), 0);

    map.level->EnableMap(true);
    EXPECT_TRUE(levels.activeSelf());
    EXPECT_TRUE(map.hub->LevelsMap->transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_FALSE(board.activeSelf());
    EXPECT_FALSE(map.avatar->enable_teleport);  // shown again, the avatar stays where it stood
    EXPECT_FLOAT_EQ(fe::Camera::main()->orthographicSize, AdaptiveUIManager::kMapCameraSize);
}

}  // namespace
}  // namespace game::testing
