// The interface buttons over the map: each clicks and opens its page; the shop turns the map's input off
// only when there is a shop to give it back; the pause button does nothing off a stage.
#include <gtest/gtest.h>

#include <string>

#include "MapFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "flow/GUIEvents.h"
#include "online/MailManager.h"
#include "online/Ranking.h"
#include "online/Settings.h"
#include "online/shop/PointShop.h"

namespace game {
namespace {

using testing::MapScene;

// Passed as the fixture's prepare step, so the read marks for stages 1, 3 and 4 are in the store
// before the scene is built.
void ReadTutorials(DataStorageManager& store) {
    for (const int stage : {1, 3, 4}) store.SetTutorialHasReadByStageNo(stage, true);
}

// A running total over the mixer's whole record, so a test takes the count before an action and
// expects exactly one more after it.
int Clicks() {
    return fe::AudioMixer::Current().CountPlayed("click_effect_01");
}

TEST(InterfaceButtons, TheMapsButtonsOpenTheirPagesAfterAClick) {
    MapScene map(ReadTutorials);
    // Set directly on the controller without loading a stage; the ranking check at the end expects
    // this number as its text.
    map.level->currentLevel = 7;
    struct Case {
        const char*                                  button;
        std::function<fe::GameObject&(LinkManager&)> page;
    };
    const Case cases[] = {
        {"CanvasMapButtons/Btn_Mail",
         [](LinkManager& hub) -> fe::GameObject& { return hub.MailManager->gameObject(); }},
        {"CanvasMapButtons/Btn_Setting",
         [](LinkManager& hub) -> fe::GameObject& { return hub.Settings->gameObject(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Read afresh in each round, because the first button's click is still in the total when
        // the second button is tapped.
        const int clicks = Clicks();
        ASSERT_TRUE(map.harness.TapObject(c.button));
        EXPECT_EQ(Clicks(), clicks + 1);
        EXPECT_TRUE(c.page(*map.hub).activeSelf());
        // Closes the page by hand and lets a frame pass, so the next button is tapped with the
        // previous page gone.
        c.page(*map.hub).SetActive(false);
        map.harness.Step();
    }
    // The ranking opens on the stage the controller holds.
    GUIEvents* events = fe::SceneManager::GetActiveScene().FindObjectOfType<GUIEvents>();
    ASSERT_NE(events, nullptr);
    events->Rank();
    ASSERT_TRUE(map.hub->Ranking->gameObject().activeSelf());
    EXPECT_EQ(map.hub->Ranking->ui_stage_no->text, "7");
}

TEST(InterfaceButtons, TheShopTakesTheMapsInputOnlyWhenAShopIsThere) {
    MapScene map(ReadTutorials);
    // Emptying the hub's reference makes the case without a shop. The tap must still land on the
    // button, yet the map view has to stay enabled.
    map.hub->PointShop = {};
    ASSERT_TRUE(map.harness.TapObject("CanvasMapButtons/Btn_Shop"));
    EXPECT_TRUE(map.view->enabled());

    fe::GameObject& shop = fe::SceneManager::GetActiveScene().CreateObject("PointShop");
    // Hidden before the tap, so that finding it active afterwards proves the button opened it.
    shop.SetActive(false);
    map.hub->PointShop = shop.AddComponent<PointShop>();
    ASSERT_TRUE(map.harness.TapObject("CanvasMapButtons/Btn_Shop"));
    EXPECT_FALSE(map.view->enabled());
    EXPECT_TRUE(shop.activeSelf());
}

TEST(InterfaceButtons, ThePauseButtonOffAStageOnlyClicks) {
    MapScene   map;
    GUIEvents* events = fe::SceneManager::GetActiveScene().FindObjectOfType<GUIEvents>();
    ASSERT_NE(events, nullptr);
    const int clicks = Clicks();
    // Called directly, not through a tap. The click is still counted, but the pause menu stays
    // closed and the state remains Map.
    events->Pause();
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_FALSE(map.hub->MenuPause->activeSelf());
    EXPECT_EQ(map.level->gameStatus(), GameState::Map);
}

}  // namespace
}  // namespace game
