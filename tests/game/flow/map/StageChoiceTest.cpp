// A stage chosen on the map reaches the stage controller: "OpenLevel" written and saved, the menu notice,
// the stage read, the story state asked for; not while a page covers the map.
#include <gtest/gtest.h>

#include "MapFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "flow/map/StageChoice.h"
#include "foundation/GameSession.h"
#include "foundation/storage/PlainPrefsKeys.h"

namespace game::testing {
namespace {

TEST(StageChoice, TheChosenStageIsWrittenReadAndLeadsToTheStoryState) {
    MapScene map([](DataStorageManager& store) { GiveStars(store, 1, 6); });
    int      menuNotices = 0;
    // The notices are counted rather than flagged, so the check below also catches a second one
    // for the same choice.
    GameSession::Current().OnMenuPlay.Subscribe(fe::Owner::None(), [&] { ++menuNotices; });
    LevelsMap::OnLevelSelected(7);
    EXPECT_TRUE(fe::Log::Contains("OnLevelClicked"));
    EXPECT_EQ(fe::Prefs::GetInt(plain_keys::OpenLevel), 7);
    EXPECT_EQ(menuNotices, 1);
    EXPECT_EQ(map.level->currentLevel, 7);
    EXPECT_TRUE(map.level->levelLoaded);
    // Comparing the whole list, not just its last entry, rules out another state being asked for
    // before or after Story.
    EXPECT_EQ(map.states, std::vector<GameState>{GameState::Story});
}

TEST(StageChoice, StageZeroIsStageOneWithAWarning) {
    MapScene map;
    // The handler is called directly with the map as sender, which puts the number 0 straight into
    // its arguments.
    OnLevelClicked(map.hub->LevelsMap, LevelReachedEventArgs(0));
    EXPECT_TRUE(fe::Log::Contains("(Waring) OpenLevel = 0"));
    // The number is corrected before it is saved: 0 goes in, 1 is written, and 1 is what the
    // controller then holds.
    EXPECT_EQ(fe::Prefs::GetInt(plain_keys::OpenLevel), 1);
    EXPECT_EQ(map.level->currentLevel, 1);
}

TEST(StageChoice, NothingHappensWhileAPageCoversTheMap) {
    for (const char* page : {"MenuPlay", "LiveShop", "Settings"}) {
        SCOPED_TRACE(page);
        // Each page gets a fresh map; otherwise the page from an earlier round would still cover
        // it, and a page name that is not recognised would pass unnoticed.
        MapScene        map;
        fe::Scene&      scene = fe::SceneManager::GetActiveScene();
        fe::GameObject& canvas = scene.CreateObject("CanvasGlobal");
        scene.CreateObject(page, &canvas.transform());
        LevelsMap::OnLevelSelected(1);
        EXPECT_TRUE(map.states.empty());
        // Asking for the key itself shows that nothing was written at all, whatever the value.
        EXPECT_FALSE(fe::Prefs::HasKey(plain_keys::OpenLevel));
    }
}

}  // namespace
}  // namespace game::testing
