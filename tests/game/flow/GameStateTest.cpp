// The game state: every set runs the new state's entry action, the stage's preparation from the store
// with its goal display, board touch by state, the tools' extra moves, the map's return to the title,
// the support bonus's entry, and the player's shown id.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowStages.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/InitScript.h"
#include "flow/map/LevelsMap.h"
#include "foundation/GameSession.h"
#include "foundation/storage/DataStorageManager.h"
#include "foundation/storage/PlainPrefsKeys.h"
#include "online/ErrorMsg.h"
#include "powerups/BoostIcon.h"
#include "scenes/ServerObjects.h"

namespace game {
namespace {

using testing::Board;
using testing::FlowStage;

// A stage of the game by number: its text in the store and "OpenLevel" naming it, as the map's stage
// choice leaves them.
void StoreStage(const int stage, const std::string& text) {
    DataStorageManager().SetStageContent(stage, text);
    fe::Prefs::SetInt(plain_keys::OpenLevel, stage);
}

int SquaresWithTouch(const LevelManager& level) {
    int on = 0;
    for (const fe::Ref<Square>& square : level.squaresArray)
        on += square && square->_BoxCollider2D && square->_BoxCollider2D->enabled();
    return on;
}

std::string TextOf(const fe::Ref<fe::Text>& text) {
    return text ? text->text : "(none)";
}

TEST(GameState, EverySetRunsItsEntryEvenForTheStateItHas) {
    Board board(testing::PlayingStage(testing::Text({.limit = "0/5", .rows = testing::StandardRows()})));
    LevelManager& level = board.level;
    ASSERT_GT(SquaresWithTouch(level), 0);

    level.gameStatus(GameState::Pause);
    EXPECT_EQ(SquaresWithTouch(level), 0);
    EXPECT_FLOAT_EQ(fe::Time::timeScale(), 0);
    fe::Time::SetTimeScale(1);
    level.gameStatus(GameState::Pause);
    EXPECT_FLOAT_EQ(fe::Time::timeScale(), 0);
    EXPECT_EQ(testing::StateChanges(), (std::vector<std::string>{"Pause", "Pause"}));

    // Game over passes straight on to the map, which leaves no board behind.
    fe::Log::ClearCapture();
    int mapStates = 0;
    GameSession::Current().OnMapState.Subscribe(fe::Owner::None(), [&mapStates] { ++mapStates; });
    level.gameStatus(GameState::GameOver);
    EXPECT_EQ(testing::StateChanges(), (std::vector<std::string>{"GameOver", "Map"}));
    EXPECT_EQ(mapStates, 1);
    EXPECT_EQ(level.GameStatus, GameState::Map);
    board.harness.Step();
    EXPECT_EQ(level.GameField->transform().childCount(), 0);

    // The board built twice for the pre-stage popup's end twice.
    fe::Log::ClearCapture();
    level.gameStatus(GameState::WaitForPopup);
    level.gameStatus(GameState::WaitForPopup);
    board.harness.Step();
    EXPECT_EQ(fe::Log::CountContaining("GameStatus Change : WaitForPopup"), 2u);
    EXPECT_EQ(level.GameField->GetComponentsInChildren<Square>(true).size(), 2u * 20);
}

TEST(GameState, PlayTurnsBoardTouchOnUnlessATutorialHoldsIt) {
    const struct {
        int  stage;
        int  dialog;  // -1: no tutorial
        bool touch;
    } cases[] = {{1, -1, true}, {2, 1, false}, {1, 0, false}, {1, 1, true}};
    Board board(testing::PlayingStage(testing::Text({.limit = "0/5", .rows = testing::StandardRows()})));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stage) + " " + std::to_string(c.dialog));
        board.level.currentLevel = c.stage;
        BoardServices::Current().tutorialDialogIndex.Set(fe::Owner::None(), [&c] { return c.dialog; });
        board.level.gameStatus(GameState::Playing);
        EXPECT_EQ(SquaresWithTouch(board.level), c.touch ? 20 : 0);
        EXPECT_FLOAT_EQ(fe::Time::timeScale(), 1);
    }
}

// The goal counters and their texts show the new stage's goal at once, not what the last stage left.
TEST(GameState, APreparedStageShowsItsOwnGoalFromTheStart) {
    Board         board;
    LevelManager& level = board.level;
    level.targetItems_1_For_UI = 0;
    level.TargetItems_1(0);
    StoreStage(3, testing::Text({.mode = 1, .collect = "26/12", .rows = testing::StandardRows()}));
    int entered = 0, loaded = 0;
    GameSession::Current().OnEnterGame.Subscribe(fe::Owner::None(), [&entered] { ++entered; });
    GameSession::Current().OnLevelLoaded.Subscribe(fe::Owner::None(), [&loaded] { ++loaded; });

    level.gameStatus(GameState::PrepareGame);
    EXPECT_EQ(testing::StateChanges(), (std::vector<std::string>{"PrepareGame", "WaitForPopup"}));
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(level.currentLevel, 3);
    EXPECT_EQ(TextOf(level.stage_value), "3");
    ASSERT_NE(level.GetSquare(4, 3, false), nullptr);
    EXPECT_TRUE(level.ingrObject->activeSelf());
    EXPECT_FALSE(level.scoreTargetObject->activeSelf());
    EXPECT_FALSE(level.blocksObject->activeSelf());
    EXPECT_EQ(level.targetItems_1_For_UI, 26);
    EXPECT_EQ(level.targetItems_2_For_UI, 12);
    EXPECT_EQ(TextOf(level.targetItemsUIText_1), "26");
    EXPECT_EQ(TextOf(level.targetItemsUIText_2), "12");
    EXPECT_EQ(level.targetItems_1_max, 26);
    // The first goal's picture is the piece of its colour, the last of the stage's colours.
    const fe::Image* picture = level.collectModeObject_1->GetComponent<fe::Image>();
    EXPECT_EQ(picture->sprite.name, "item_positive_" + std::to_string(level.color_list.back()));

    // The next stage's goal replaces it: blocks counted from the cells, the collect display hidden.
    StoreStage(4, testing::Text({.mode = 3, .rows = {"Ba b c", "b Bc a", "c a Bb"}}));
    level.gameStatus(GameState::PrepareGame);
    EXPECT_FALSE(level.ingrObject->activeSelf());
    EXPECT_TRUE(level.blocksObject->activeSelf());
    EXPECT_EQ(level.targetBlocks_max, 3);
    EXPECT_EQ(level.targetBlocks_For_UI, 3);
    EXPECT_EQ(TextOf(level.targetBlocksUIText), "3");
}

TEST(GameState, AStageThatCannotBeLoadedLeavesNothingBuiltAndGoesBackToTheMap) {
    Board board;
    fe::Prefs::SetInt(plain_keys::OpenLevel, 999);
    board.level.gameStatus(GameState::PrepareGame);
    EXPECT_TRUE(fe::Log::Contains("(ERROR) PrepareGame() : stage 999 could not be loaded, back to the map"));
    EXPECT_EQ(testing::StateChanges(), (std::vector<std::string>{"PrepareGame", "Map"}));
    for (const fe::Ref<Square>& square : board.level.squaresArray) EXPECT_FALSE(square);
}

TEST(GameState, AnExtraMovesOrExtraTimeIconAddsToTheLimitOfTheStagesKind) {
    const struct {
        const char* limit;
        BoostType   icon;
        int         added;
    } cases[] = {{"0/10", BoostType::ExtraMoves, 5},
                 {"0/10", BoostType::ExtraTime, 5},
                 {"1/10", BoostType::ExtraMoves, 30},
                 {"1/10", BoostType::ExtraTime, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        Board board(
            testing::PlayingStage(testing::Text({.limit = c.limit, .rows = testing::StandardRows()})));
        LevelManager&           level = board.level;
        std::vector<BoostIcon*> icons;
        for (const BoostType type : {c.icon, BoostType::StripesInGame}) {
            fe::GameObject& go = board.Scene().CreateObject("Icon");
            BoostIcon&      icon = go.AddComponent<BoostIcon>();
            icon.type = type;
            icon.locker = board.Scene().CreateObject("Lock", &go.transform());
            icon.indicator = board.Scene().CreateObject("Indicator", &go.transform());
            level.InGameBoosts.emplace_back(icon);
            icons.push_back(&icon);
        }
        level.ActivatedBoost(icons[1]);
        EXPECT_TRUE(icons[0]->locker->activeSelf());  // the other icons lock while a tool is chosen
        EXPECT_EQ(level.ActivatedBoostType(), BoostType::StripesInGame);

        level.ActivatedBoost(icons[0]);
        EXPECT_EQ(level.Limit(), 10 + c.added);
        EXPECT_EQ(level.limit, 10 + c.added);
        EXPECT_EQ(level.ActivatedBoost(), level.emptyBoostIcon.get());  // used at once
        EXPECT_FALSE(icons[1]->locker->activeSelf());
    }
}

TEST(GameState, TheMapAfterADayAwayWithTheDailyBonusDueShowsError106) {
    Board board(testing::PlayingStage(testing::Text({.rows = testing::StandardRows()})));
    BuildServerObjects(board.Scene());
    ErrorMsg&          popup = *board.Scene().FindObjectOfType<ErrorMsg>();
    DataStorageManager store;
    for (const bool away : {false, true}) {
        SCOPED_TRACE(away);
        store.SetMapStateMoveToMainScene(away);
        store.SetDailyBonusAvailable("hasNOT");
        board.level.gameStatus(GameState::Map);
        EXPECT_EQ(popup.IsShowing(), away);
        EXPECT_FALSE(store.GetMapStateMoveToMainScene());
        EXPECT_EQ(popup.action.size(), away ? 1u : 0u);
    }
}

// The support bonus comes at the end of the board's intro when one is pending; until its show exists
// play starts at once, and the pending bonus is spent either way.
TEST(GameState, APendingSupportBonusIsSpentAsTheIntroEnds) {
    Board              board;
    DataStorageManager store;
    store.SetSupportChanceAvailable(true);
    store.SetLosingStreakTimes(3);
    StoreStage(2, testing::Text({.rows = testing::StandardRows()}));
    board.level.gameStatus(GameState::PrepareGame);
    ASSERT_TRUE(board.harness.RunUntil([&] { return board.level.GameStatus == GameState::Playing; }, 300));
    EXPECT_EQ(testing::StateChanges(),
              (std::vector<std::string>{"PrepareGame", "WaitForPopup", "AdBonus", "Playing"}));
    EXPECT_FALSE(store.GetSupportChanceAvailable());
    EXPECT_EQ(store.GetLosingStreakTimes(), 0);
}

// The analytics listener sends the stage's preparation, and its win and loss notices when raised, each
// with the stage number under the notice's name.
TEST(GameState, TheAnalyticsListenerSendsTheStagesNoticesWithItsNumber) {
    Board                    board(testing::PlayingStage(testing::Text({.rows = testing::StandardRows()})));
    const fe::FakePlatform   fakes = fe::Platform::InstallFakes();
    const fe::FakeAnalytics* analytics = &fakes.analytics;
    board.level.gameStatus(GameState::PrepareGame);
    GameSession::Current().OnWin.Invoke();
    GameSession::Current().OnStartPlay.Invoke();
    std::vector<std::string> sent;
    for (const fe::FakeAnalytics::Event& e : analytics->events) {
        ASSERT_EQ(e.data.size(), 1u);
        EXPECT_EQ(e.data[0].first, e.name);
        EXPECT_EQ(std::get<long long>(e.data[0].second), 1);
        sent.push_back(e.name);
    }
    EXPECT_EQ(sent, (std::vector<std::string>{"OnEnterGame", "OnWin"}));
}

// The start-up script hides the scene's panels but the loading page, and while it is enabled the map's
// stage tap reaches the stage choice: the stage named in "OpenLevel" (0 read as 1), loaded, its story
// next; refused while a panel over the map is open.
TEST(GameState, TheStageTapLoadsTheStageForItsStory) {
    Board           board;
    fe::GameObject& panels = board.Scene().CreateObject("CanvasGlobal");
    fe::GameObject& menu = board.Scene().CreateObject("MenuPlay", &panels.transform());
    fe::GameObject& loading = board.Scene().CreateObject("Loading", &panels.transform());
    board.Scene().CreateObject("InitScript").AddComponent<InitScript>();
    EXPECT_FALSE(menu.activeSelf());
    EXPECT_TRUE(loading.activeSelf());
    EXPECT_EQ(fe::Time::targetFrameRate(), 60);

    DataStorageManager().SetStageContent(1, testing::Text({.rows = testing::StandardRows()}));
    int menuPlays = 0;
    GameSession::Current().OnMenuPlay.Subscribe(fe::Owner::None(), [&menuPlays] { ++menuPlays; });
    const auto tap = [](int stage) { LevelsMap::LevelSelected().Invoke({}, LevelReachedEventArgs(stage)); };
    menu.SetActive(true);
    tap(1);
    EXPECT_EQ(menuPlays, 0);
    EXPECT_EQ(board.level.GameStatus, GameState::Map);
    menu.SetActive(false);
    tap(0);
    EXPECT_TRUE(fe::Log::Contains("(Waring) OpenLevel = 0"));
    EXPECT_EQ(fe::Prefs::GetInt(plain_keys::OpenLevel), 1);
    EXPECT_EQ(menuPlays, 1);
    EXPECT_TRUE(board.level.levelLoaded);
    EXPECT_EQ(board.level.maxCols, 5);
    EXPECT_EQ(board.level.GameStatus, GameState::Story);
}

TEST(GameState, ThePlayersIdIsShownAsTheHexOfItsDistanceFrom100000000) {
    const struct {
        int         uid;
        const char* shown;
    } cases[] = {{1, "5f5e0ff"}, {99999999, "1"}, {100000001, "ffffffff"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uid);
        fe::Harness harness;
        DataStorageManager().SetUserID(c.uid);
        LevelManager& level =
            fe::SceneManager::GetActiveScene().CreateObject("Level").AddComponent<LevelManager>();
        harness.Step();
        EXPECT_EQ(level.user_uid, c.uid);
        EXPECT_EQ(level.user_uid_str, c.shown);
        EXPECT_EQ(LevelManager::THIS().get(), &level);
        EXPECT_EQ(level.GameStatus, GameState::Map);  // a bare controller enters no state
    }
}

}  // namespace
}  // namespace game
