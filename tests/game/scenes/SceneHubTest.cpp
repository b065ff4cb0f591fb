// The scene hub: each scene has one, with the references the scene holds set and the rest empty.
#include <gtest/gtest.h>

#include "board/Background.h"
#include "board/LevelManager.h"
#include "companions/FriendSkillCounter.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"
#include "flow/map/LevelsMap.h"
#include "flow/map/MapCtrl.h"
#include "flow/map/MapIconCtrl.h"
#include "flow/map/StoryUI.h"
#include "foundation/AdaptiveUIManager.h"
#include "foundation/LinkManager.h"
#include "foundation/SpriteDataManager.h"
#include "foundation/debug/DebugSettings.h"
#include "powerups/BoostManager.h"
#include "scenes/Scenes.h"

namespace game {
namespace {

LinkManager* Hub() {
    return fe::SceneManager::GetActiveScene().FindObjectOfType<LinkManager>();
}

TEST(SceneHub, TheGameSceneSetsWhatItHolds) {
    fe::Harness h;
    RegisterScenes(FERRUMO_FIXTURES "/stages/stage1.txt");
    fe::SceneManager::LoadSceneNow("game");
    h.Step();
    const LinkManager* hub = Hub();
    ASSERT_NE(hub, nullptr);
    const LevelManager* level = fe::SceneManager::GetActiveScene().FindObjectOfType<LevelManager>();
    ASSERT_NE(level, nullptr);

    EXPECT_EQ(hub->GameField.get(), &level->GameField->transform());
    EXPECT_EQ(hub->BlurBackground, level->background);
    EXPECT_TRUE(hub->Background);
    EXPECT_EQ(hub->FriendSkillCounter, level->_FriendSkillCounter);
    // One set of developer switches for the run: the hub's, the controller's and the one code reads.
    ASSERT_TRUE(hub->DebugSettings);
    EXPECT_EQ(hub->DebugSettings.get(), &DebugSettings::Current());
    EXPECT_EQ(level->DebugSettings, hub->DebugSettings);
    EXPECT_FALSE(hub->DebugSettings->AnyLogSwitchOn());
    EXPECT_TRUE(hub->ErrorMsg);
    EXPECT_TRUE(hub->PHPServerController);
    EXPECT_FALSE(hub->DebugSettings->enableHotkeys);
    // The online pages, hidden until opened, each knowing the hub.
    ASSERT_TRUE(hub->DailyBonus && hub->MailManager && hub->Ranking);
    EXPECT_FALSE(hub->DailyBonus->gameObject().activeSelf());
    EXPECT_EQ(hub->MailManager->_LinkManager.get(), hub);
    EXPECT_EQ(hub->Ranking->_LinkManager.get(), hub);
    // The pages before a stage, hidden until opened; the stage controller fills in the offer's bonus.
    ASSERT_TRUE(hub->MenuPlay && hub->SupportBonus && hub->SupportTimerCounter);
    EXPECT_FALSE(hub->MenuPlay->activeSelf());
    EXPECT_FALSE(hub->SupportBonus->gameObject().activeSelf());
    EXPECT_EQ(level->supportBonus, hub->SupportBonus);
    // The tool controller, knowing the hub; the map is not in this scene.
    ASSERT_TRUE(hub->BoostManager);
    EXPECT_EQ(hub->BoostManager->_LinkManager.get(), hub);
    EXPECT_FALSE(hub->MapCtrl);
}

// Without a stage file the game scene opens on its map: the hub names the map's behaviours, and they
// reach the hub back.
TEST(SceneHub, TheGameSceneOnItsMapSetsTheMapsReferences) {
    fe::Harness h;
    RegisterScenes();
    fe::SceneManager::LoadSceneNow("game");
    h.Step();
    const LinkManager* hub = Hub();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hub->LevelsMap);
    EXPECT_EQ(hub->LevelsMap.get(), LevelsMap::_instance().get());
    ASSERT_TRUE(hub->MapCtrl);
    ASSERT_TRUE(hub->MapIconCtrl);
    ASSERT_TRUE(hub->StoryUI);
    EXPECT_TRUE(hub->SpriteDataManager);
    ASSERT_TRUE(hub->AdaptiveUIManager);
    EXPECT_EQ(hub->MapCtrl->_LinkManager.get(), hub);
    EXPECT_EQ(hub->MapIconCtrl->_LinkManager.get(), hub);
    EXPECT_EQ(hub->StoryUI->_LinkManager.get(), hub);
    EXPECT_EQ(hub->AdaptiveUIManager->levelsMap.get(), &hub->LevelsMap->gameObject());
    EXPECT_EQ(hub->MapIconCtrl->map_levels.size(), 160u);
    EXPECT_TRUE(hub->GameField);  // the board waits beside the map
}

TEST(SceneHub, TheTitleSceneHasAHubWithTheServerObjectsAndTheDebugSwitches) {
    fe::Harness h;
    RegisterScenes();
    fe::SceneManager::LoadSceneNow("main");
    h.Step();
    const LinkManager* hub = Hub();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->DebugSettings.get(), &DebugSettings::Current());
    ASSERT_TRUE(hub->ErrorMsg);
    EXPECT_FALSE(hub->ErrorMsg->IsShowing());
    ASSERT_TRUE(hub->PHPServerController);
    EXPECT_EQ(hub->PHPServerController->DebugSettings, hub->DebugSettings);
    EXPECT_FALSE(hub->GameField);
    EXPECT_FALSE(hub->Background);
    EXPECT_FALSE(hub->FriendSkillCounter);
}

}  // namespace
}  // namespace game
