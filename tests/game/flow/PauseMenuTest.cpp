// The pause menu over a running stage: its opening pauses scaled time and all that runs on it until
// Continue, the way back to the map, the switches and the how-to-play pages; and the popup animation
// script's state changes by popup name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowStages.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "flow/AnimationManager.h"
#include "flow/MenuPause.h"
#include "foundation/LinkManager.h"
#include "foundation/SoundBase.h"
#include "foundation/storage/DataStorageManager.h"
#include "scenes/InterfacePanels.h"

namespace game {
namespace {

using testing::Board;

// An empty slot, or a square without a collider, adds 0 instead of failing. The tests read 0 as
// touch being off for the whole board, and anything above 0 as touch being back.
int SquaresWithTouch(const LevelManager& level) {
    int on = 0;
    for (const fe::Ref<Square>& square : level.squaresArray)
        on += square && square->_BoxCollider2D && square->_BoxCollider2D->enabled();
    return on;
}

// Gives an empty string when nothing was heard, so a case can expect silence with "". Tests clear
// the mixer just before the tap they check, or an earlier click could answer for it.
std::string LastSound() {
    const std::vector<std::string> sounds = Board::Sounds();
    return sounds.empty() ? std::string() : sounds.back();
}

// The coroutine frame keeps the reference, not a copy, so the counter has to stay alive for as
// long as the routine can be resumed. The loop has no end of its own.
fe::Routine CountScaledSeconds(int& ticks) {
    for (;;) {
        co_await fe::WaitForSeconds(1);
        ++ticks;
    }
}

// A time stage in play with the pause menu at hand.
struct PausedStage {
    // A limit of "1/60" is a time stage with 60 seconds. The board has to be built before the
    // constructor body runs, since that searches the active scene for the menu.
    Board      board{testing::InPlay("1/60", 5, 4)};
    MenuPause* menu = nullptr;

    PausedStage() {
        const LinkManager* hub = fe::SceneManager::GetActiveScene().FindObjectOfType<LinkManager>();
        // If the hub or its menu object is missing, menu stays null. Shown() then reads as false,
        // so a test that needs the menu asserts the pointer first.
        if (hub && hub->MenuPause) menu = hub->MenuPause->GetComponent<MenuPause>();
    }
    LevelManager& level() const { return board.level; }
    bool          Shown() const { return menu && menu->gameObject().activeSelf(); }
    bool          Tap(const std::string& path) { return board.harness.TapObject(path); }
    // The pause button, then the opening played out.
    void Open() {
        // A fatal assertion here leaves only Open(), not the test that called it, so a caller that
        // depends on the pause checks the state itself.
        ASSERT_TRUE(Tap(std::string(InterfacePanels::kPauseButtonPath)));
        // Real time is used because scaled time stops once the opening ends; the extra 0.1 s
        // carries the run past that end.
        board.harness.RunForRealtime(InterfacePanels::kOpenSeconds + 0.1);
    }
    std::string Menu(const std::string& child) const {
        return std::string(InterfacePanels::kMenuPausePath) + "/" + child;
    }
};

// Three things that depend on scaled time are watched together: the stage's clock, a coroutine and
// a tween. Each is recorded once the pause holds, compared after a real-time wait, and compared
// again after Continue.
TEST(PauseMenu, PausesScaledTimeAndEveryRoutineAndTweenOnItUntilContinue) {
    PausedStage s;
    ASSERT_NE(s.menu, nullptr);
    LevelManager& level = s.level();
    level.limitTime_start = true;  // the clock runs, as after the first move
    int ticks = 0;
    level.StartCoroutine(CountScaledSeconds(ticks));
    fe::Transform& field = level.GameField->transform();
    // Linear easing moves the field a steady 5 units a second (100 over 20 s), so an unchanged
    // position means the tween is held, not that it is in a slow part of its curve.
    fe::DOLocalMoveX(field, field.localPosition.x + 100, 20).SetEase(fe::Ease::Linear);
    s.board.harness.RunFor(1.05);

    ASSERT_TRUE(s.Tap(std::string(InterfacePanels::kPauseButtonPath)));
    const double openedAt = fe::Time::time();
    EXPECT_TRUE(s.Shown());
    // Touch is already off while the state is still Playing, so no swipe can make a move during
    // the opening.
    EXPECT_EQ(SquaresWithTouch(level), 0);
    // The opening plays in scaled time; its end pauses the stage.
    EXPECT_EQ(level.gameStatus(), GameState::Playing);
    ASSERT_TRUE(s.board.harness.RunUntil([&level] { return level.gameStatus() == GameState::Pause; }, 60));
    // openedAt is read after the tap has returned, so the 0.05 s of tolerance covers any part of
    // the opening that passed within the tap.
    EXPECT_GE(fe::Time::time() - openedAt, InterfacePanels::kOpenSeconds - 0.05);
    EXPECT_FLOAT_EQ(fe::Time::timeScale(), 0);

    const int   limit = level.Limit();
    const int   ticked = ticks;
    const float x = field.localPosition.x;
    // Five real seconds would show several clock steps and routine ticks if either ran on unscaled
    // time.
    s.board.harness.RunForRealtime(5);
    EXPECT_EQ(level.Limit(), limit);
    EXPECT_EQ(ticks, ticked);
    EXPECT_FLOAT_EQ(field.localPosition.x, x);
    EXPECT_EQ(SquaresWithTouch(level), 0);

    fe::AudioMixer::Current().Clear();
    ASSERT_TRUE(s.Tap(s.Menu("Root/Btn_Continue")));
    EXPECT_EQ(LastSound(), "click_effect_01");
    EXPECT_EQ(level.gameStatus(), GameState::Playing);
    EXPECT_FLOAT_EQ(fe::Time::timeScale(), 1);
    EXPECT_FALSE(s.Shown());
    EXPECT_GT(SquaresWithTouch(level), 0);
    // Any span of 2.05 scaled seconds holds at least two one-second ticks, however much of the
    // current wait was left when the pause began. That is why ticked + 2 is a sure lower bound.
    s.board.harness.RunFor(2.05);
    EXPECT_LT(level.Limit(), limit);
    EXPECT_GE(ticks, ticked + 2);
    EXPECT_GT(field.localPosition.x, x);
}

TEST(PauseMenu, OutsidePlayThePauseButtonOnlyClicks) {
    PausedStage s;
    s.level().gameStatus(GameState::PreWinAnimations);
    fe::AudioMixer::Current().Clear();
    ASSERT_TRUE(s.Tap(std::string(InterfacePanels::kPauseButtonPath)));
    // The whole list is compared, not just the last sound, so a second sound on top of the click
    // would fail too.
    EXPECT_EQ(Board::Sounds(), std::vector<std::string>{"click_effect_01"});
    EXPECT_FALSE(s.Shown());
}

TEST(PauseMenu, BackToTheMapEndsTheStageWithoutGivingTheLifeBack) {
    PausedStage        s;
    DataStorageManager store;
    const int          lives = store.GetLifeTimerLifes();
    s.Open();
    ASSERT_EQ(s.level().gameStatus(), GameState::Pause);
    // Cleared after the menu has opened, so that the log checks below see only what the tap on the
    // map button causes and not the change to Pause.
    fe::Log::ClearCapture();
    ASSERT_TRUE(s.Tap(s.Menu("Root/Btn_BackToMap")));
    // Counted rather than merely found: the way out passes through two states, GameOver and then
    // Map, yet the map may turn to the current level only once.
    EXPECT_EQ(fe::Log::CountContaining("LookAtCurrentLevel() : currentLevel =>"), 1u);
    EXPECT_EQ(testing::StateChanges(), (std::vector<std::string>{"GameOver", "Map"}));
    EXPECT_FLOAT_EQ(fe::Time::timeScale(), 1);
    EXPECT_FALSE(s.Shown());
    EXPECT_EQ(store.GetLifeTimerLifes(), lives);
}

// A stage that ended while the menu opened stays ended.
TEST(PauseMenu, ContinueDoesNotBringAnEndedStageBack) {
    PausedStage s;
    ASSERT_TRUE(s.Tap(std::string(InterfacePanels::kPauseButtonPath)));
    // Written to the field instead of through gameStatus(...), so the value changes without the
    // state's own work running.
    s.level().GameStatus = GameState::PreFailed;
    // Runs just past the end of the opening, the moment that would otherwise set Pause, so the
    // ended stage is tested against that step as well as against Continue.
    s.board.harness.RunFor(InterfacePanels::kOpenSeconds + 0.05);
    EXPECT_EQ(s.level().gameStatus(), GameState::PreFailed);
    ASSERT_TRUE(s.Tap(s.Menu("Root/Btn_Continue")));
    EXPECT_EQ(s.level().gameStatus(), GameState::PreFailed);
    EXPECT_FALSE(s.Shown());
}

TEST(PauseMenu, TheSwitchesApplyAtOnceAndClickAsTheyNowStand) {
    PausedStage s;
    s.Open();
    DataStorageManager store;
    const SoundBase*   sound = SoundBase::Instance().get();
    ASSERT_TRUE(sound && sound->audioSource);
    struct Case {
        const char* button;
        bool        music, sounds;
        float       volume;
        const char* click;  // empty: none heard
    };
    // The rows run in order on one stage, each starting from what the last one left. Music goes
    // off and on again, then sound does the same. Switching sound off is silent because the new
    // setting already holds when the click is due, while the music volume stays at 1.
    const Case cases[] = {
        {"Btn_Music", false, true, 0, "click_effect_02"},
        {"Btn_Music", true, true, 1, "click_effect_01"},
        {"Btn_Sound", true, false, 1, ""},
        {"Btn_Sound", true, true, 1, "click_effect_01"},
    };
    for (const Case& c : cases) {
        // Index 4 is the first letter after "Btn_", so 'M' picks the music column and the sound
        // button falls to the other one.
        SCOPED_TRACE(std::string(c.button) +
                     (c.button[4] == 'M' ? (c.music ? " on" : " off") : (c.sounds ? " on" : " off")));
        fe::AudioMixer::Current().Clear();
        ASSERT_TRUE(s.Tap(s.Menu(std::string("Root/") + c.button)));
        EXPECT_EQ(store.GetMusic(), c.music);
        EXPECT_EQ(store.GetSound(), c.sounds);
        EXPECT_FLOAT_EQ(sound->audioSource->volume, c.volume);
        EXPECT_EQ(LastSound(), c.click);
    }
    // The menu opens on the stored switches.
    s.menu->Btn_MusicOnOff();
    // The cases ended with music on, so the call above turned it off. Hiding and showing the
    // object makes the menu open afresh, and it must still come up with music off.
    s.menu->gameObject().SetActive(false);
    s.menu->gameObject().SetActive(true);
    EXPECT_FALSE(s.menu->music_on);
    EXPECT_EQ(s.menu->music_btn_spr->sprite.name, s.menu->music_off_spr.name);
}

TEST(PauseMenu, HowToPlayPagesStayWithinOneToEightAndStartAgainAtOne) {
    PausedStage s;
    s.Open();
    MenuPause& menu = *s.menu;
    // Gives 0 when no page is shown, the page's number when exactly one is, and -1 when there are
    // more: with pages 1 and 3 active, shown becomes 1 and then -1.
    const auto shownPage = [&menu] {
        int shown = 0;
        for (std::size_t n = 0; n < menu.how_to_play_list.size(); ++n)
            if (menu.how_to_play_list[n]->activeSelf()) shown = shown ? -1 : static_cast<int>(n + 1);
        return shown;
    };
    ASSERT_EQ(menu.how_to_play_list.size(), 8u);
    ASSERT_TRUE(s.Tap(s.Menu("Root/Btn_HowToPlay")));
    EXPECT_FALSE(menu.menu_pause_root->activeSelf());
    EXPECT_TRUE(menu.how_to_play_root->activeSelf());
    EXPECT_EQ(shownPage(), 1);
    EXPECT_FALSE(menu.prev_btn_obj->activeSelf());
    // The button is hidden on page 1, so its method is called directly to prove that the lower
    // bound does not rest on the hidden button alone.
    menu.Btn_HowToPlayPrev();
    EXPECT_EQ(menu.page_number, 1);
    for (int page = 2; page <= 8; ++page) {
        ASSERT_TRUE(s.Tap(s.Menu("HowToPlay/Body/Btn_Next")));
        EXPECT_EQ(shownPage(), page);
        EXPECT_TRUE(menu.prev_btn_obj->activeSelf());
    }
    EXPECT_FALSE(menu.next_btn_obj->activeSelf());
    // The same direct call at the other end: the next button is hidden on page 8, and the number
    // must not run past the list.
    menu.Btn_HowToPlayNext();
    EXPECT_EQ(menu.page_number, 8);
    EXPECT_EQ(shownPage(), 8);

    fe::AudioMixer::Current().Clear();
    ASSERT_TRUE(s.Tap(s.Menu("HowToPlay/Body/Btn_Close")));
    EXPECT_EQ(LastSound(), "click_effect_02");
    EXPECT_TRUE(menu.menu_pause_root->activeSelf());
    EXPECT_FALSE(menu.how_to_play_root->activeSelf());
    // Closing leaves the page number as it was; going back to page 1 is the work of the next
    // opening.
    EXPECT_EQ(menu.page_number, 8);
    ASSERT_TRUE(s.Tap(s.Menu("Root/Btn_HowToPlay")));
    EXPECT_EQ(shownPage(), 1);
}

// ---- the popup animation script ------------------------------------------------------------------------

struct Popup {
    // Both members refer to objects owned by the scene, so a Popup is usable only while that
    // object exists.
    fe::GameObject&   object;
    AnimationManager& script;
};

// The object is inactive while the script is added and is activated afterwards, so the script's
// enabling work runs with the object complete and named. For "Shop" that work alone already pauses
// the stage.
Popup MakePopup(const std::string& name) {
    fe::GameObject& object = fe::SceneManager::GetActiveScene().CreateObject(name);
    object.SetActive(false);
    AnimationManager& script = object.AddComponent<AnimationManager>();
    object.SetActive(true);
    return {object, script};
}

TEST(PopupScript, TheOpeningsEndChangesTheStateByPopupName) {
    struct Case {
        const char* name;
        GameState   before;
        int         limit;
        GameState   after;
        bool        hidden;
    };
    // PreFailed is decided by the limit: at 0 the stage goes on to Map, at 3 it stays where it is.
    // The menu is the only popup here that remains visible after its opening.
    const Case cases[] = {
        {"MenuPause", GameState::Playing, 5, GameState::Pause, false},
        {"MenuPause", GameState::PreWinAnimations, 5, GameState::PreWinAnimations, false},
        {"PrePlay", GameState::PrepareGame, 5, GameState::WaitForPopup, true},
        {"PrePlay", GameState::Map, 5, GameState::WaitForPopup, true},
        {"PreFailed", GameState::PreFailed, 0, GameState::Map, true},  // game over passes on
        {"PreFailed", GameState::PreFailed, 3, GameState::PreFailed, true},
        {"gratzWord_3", GameState::Playing, 5, GameState::Playing, true},
        {"NoMoreMatches", GameState::Playing, 5, GameState::Playing, true},
        {"CompleteLabel", GameState::Playing, 5, GameState::Playing, true},
    };
    PausedStage s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.level().GameStatus = c.before;
        s.level().Limit(c.limit);
        Popup           popup = MakePopup(c.name);
        fe::GameObject& video =
            fe::SceneManager::GetActiveScene().CreateObject("Video", &popup.object.transform());
        // Called directly in place of the end of the animation, so no animation has to be played.
        popup.script.OnFinished();
        EXPECT_EQ(s.level().gameStatus(), c.after);
        EXPECT_EQ(!popup.object.activeSelf(), c.hidden);
        if (std::string(c.name) == "PreFailed") {
            EXPECT_FALSE(video.activeSelf());
        }
        // The first row pauses the stage and all rows share it, so the scale is put back before
        // the next one.
        fe::Time::SetTimeScale(1);
    }
}

TEST(PopupScript, AShopOpenedInPlayPausesItAndItsCloseBringsTheLossOfferBack) {
    PausedStage     s;
    fe::GameObject* canvas = fe::GameObject::Find("CanvasGlobal");
    ASSERT_NE(canvas, nullptr);
    fe::GameObject& offer =
        fe::SceneManager::GetActiveScene().CreateObject("PreFailed", &canvas->transform());
    // Starts hidden, so that finding it active later can only be the work of closing the shop.
    offer.SetActive(false);
    Popup shop = MakePopup("Shop");
    EXPECT_EQ(s.level().gameStatus(), GameState::Pause);
    shop.script.pre_failed_shop = true;
    fe::AudioMixer::Current().Clear();
    shop.script.CloseMenu(true);
    EXPECT_EQ(LastSound(), "click_effect_02");
    EXPECT_EQ(s.level().gameStatus(), GameState::Playing);
    EXPECT_FALSE(shop.object.activeSelf());
    EXPECT_TRUE(offer.activeSelf());
    // The flag is used up by the close, so it cannot bring the offer back a second time.
    EXPECT_FALSE(shop.script.pre_failed_shop);
}

TEST(PopupScript, GoingOnAfterALossGivesFiveMovesOrThirtySecondsAndPlay) {
    for (const bool time : {false, true}) {
        SCOPED_TRACE(time ? "time" : "moves");
        PausedStage s;
        // The shared stage is built as a time stage, so the limit type is set for both passes.
        // Starting from 0, the final limit equals the amount given: 30 for time, 5 for moves.
        s.level().limitType = time ? LIMIT::TIME : LIMIT::MOVES;
        s.level().Limit(0);
        s.level().GameStatus = GameState::PreFailed;
        fe::Log::ClearCapture();
        MakePopup("PreFailed").script.GoOnFailed();
        EXPECT_EQ(s.level().Limit(), time ? 30 : 5);
        EXPECT_EQ(s.level().gameStatus(), GameState::Playing);
        EXPECT_EQ(fe::Log::CountContaining("不是廢棄類別！"), 1u);
    }
}

}  // namespace
}  // namespace game
