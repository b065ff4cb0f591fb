// The developer aids: every switch off at start and after the title turns them off, hotkeys that do
// nothing unless switched on, the guarded store reset buttons, and the board's debug records.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"
#include "engine/input/Input.h"
#include "foundation/debug/DebugKeeper.h"
#include "foundation/debug/DebugSettings.h"

namespace game {
namespace {

// Covers the developer aids from the switches up to the board records. The settings tests walk the
// LogSwitches table by member pointer, and the hotkey and store button tests show that nothing
// answers until its own enable flag is set. The store tests press the buttons on the settings and
// read the result through a separate storage manager. The last tests give records to a DebugKeeper
// and compare what it prints, directly and through the components placed on a cell.
TEST(DebugSettings, EverythingIsOffAtStart) {
    const DebugSettings        settings;
    std::set<std::string_view> names;
    for (const DebugSettings::LogSwitch& entry : DebugSettings::LogSwitches()) {
        SCOPED_TRACE(entry.name);
        EXPECT_FALSE(settings.*entry.field);
        names.insert(entry.name);
    }
    // The set drops repeated names, so a name used twice would make this count fall short, as
    // would a missing switch. Adding a switch to the table means changing the number here.
    EXPECT_EQ(names.size(), 27u);
    EXPECT_TRUE(names.contains("friend"));
    EXPECT_FALSE(settings.AnyLogSwitchOn());
    EXPECT_FALSE(settings.enableHotkeys);
    EXPECT_FALSE(settings.enableStoreButtons);
    EXPECT_EQ(settings.para_float_1, 0);
    EXPECT_EQ(settings.TimeScaleItems, 1);
    EXPECT_EQ(settings.stage_no, 1);
}

TEST(DebugSettings, TurningOffKeepsTheTuningValues) {
    DebugSettings settings;
    // Setting the switches through the table means one added there later is covered here as well.
    for (const DebugSettings::LogSwitch& entry : DebugSettings::LogSwitches()) settings.*entry.field = true;
    settings.enableHotkeys = settings.enableStoreButtons = true;
    // The tuning values are moved off their defaults of 0, 1 and 1, so a reset that touched them
    // would be seen.
    settings.para_float_2 = 0.5f;
    settings.TimeScaleUI = 2;
    settings.stage_no = 40;

    settings.TurnOffSwitches();
    EXPECT_FALSE(settings.AnyLogSwitchOn());
    EXPECT_FALSE(settings.enableHotkeys);
    EXPECT_FALSE(settings.enableStoreButtons);
    EXPECT_EQ(settings.para_float_2, 0.5f);
    EXPECT_EQ(settings.TimeScaleUI, 2);
    EXPECT_EQ(settings.stage_no, 40);
}

TEST(DebugSettings, HotkeysAnswerOnlyWhileSwitchedOn) {
    fe::Harness   h;
    DebugSettings settings;
    // Reads the hotkey in the frame after the key goes down, then releases it and steps again, so
    // that the next press starts from a key that is up. The settings are captured by reference, so
    // the lambda follows later changes to the enable flag.
    const auto    press = [&](const fe::Key& key) {
        fe::Input::InjectKeyDown(key);
        h.Step();
        const std::optional<DebugHotkey> down = settings.HotkeyDown();
        fe::Input::InjectKeyUp(key);
        h.Step();
        return down;
    };
    EXPECT_EQ(press(settings.Win), std::nullopt);

    settings.enableHotkeys = true;
    // Casting the index relies on the hotkeys being numbered from 0 without gaps. Two hotkeys
    // bound to the same key would fail here, since one press can only answer with one of them.
    for (int i = 0; i < kDebugHotkeyCount; ++i) {
        const auto hotkey = static_cast<DebugHotkey>(i);
        SCOPED_TRACE(settings.KeyOf(hotkey));
        EXPECT_EQ(press(settings.KeyOf(hotkey)), hotkey);
    }
    // A key bound to no hotkey gives no answer even while hotkeys are on.
    EXPECT_EQ(press("Space"), std::nullopt);

    // What the title scene does as it starts: a stage's hotkeys do nothing afterwards.
    settings.TurnOffSwitches();
    EXPECT_EQ(press(settings.NoMatches), std::nullopt);
}

// The skill records are written through the manager inside the settings, while the tests read
// through store. This works only because both managers see the same saved data.
class StoreButtons : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each level gets values that can be told apart: level 1 has quantity 10 and the text
        // "level 1", level 4 has 40 and "level 4". The later tests recognise the level by them.
        for (int level = 1; level <= 4; ++level) {
            settings._DataStorageManager.SetFriendDex(1, level, static_cast<Skill>(level), 3, 10 * level, 2,
                                                      ItemsTypes::NONE, "level " + std::to_string(level));
        }
    }

    fe::Harness        h;
    DebugSettings      settings;
    DataStorageManager store;
};

TEST_F(StoreButtons, RefusedWhileSwitchedOff) {
    // Stored first, so that a refused button can be seen to have left the data alone.
    store.SetStageScore(3, 500);
    EXPECT_FALSE(settings.Btn_StageProgress());
    EXPECT_FALSE(settings.Btn_InitAllAreaClear());
    EXPECT_EQ(store.GetStageScore(3), 500);
    EXPECT_FALSE(store.GetAreaClearAvailable(90));
    EXPECT_TRUE(fe::Log::Contains("(DEBUG) Btn_StageProgress refused: the store buttons are switched off"));
    EXPECT_TRUE(
        fe::Log::Contains("(DEBUG) Btn_InitAllAreaClear refused: the store buttons are switched off"));
}

TEST_F(StoreButtons, StageProgressResetsAndMarksTheFirstStagesCleared) {
    settings.enableStoreButtons = true;
    // Stage 150 lies far beyond the stages marked as cleared below, so its score can only vanish
    // through the reset itself.
    store.SetStageScore(150, 800);
    store.SetStageStarsCount(150, 2);

    // Zero cleared stages gives a plain reset: progress stands at stage 1, companion 1 is at level
    // 1 and the others are at 0.
    settings.stage_no = 0;
    ASSERT_TRUE(settings.Btn_StageProgress());
    EXPECT_EQ(store.GetStageProgress(), 1);
    EXPECT_EQ(store.GetStageScore(150), 0);
    EXPECT_EQ(store.GetFriendLevel(1), 1);
    EXPECT_EQ(store.GetFriendLevel(8), 0);
    EXPECT_EQ(store.GetFriendProgress(8), 0);

    settings.stage_no = 12;
    ASSERT_TRUE(settings.Btn_StageProgress());
    // Progress names the next stage to play, so clearing 12 gives 13.
    EXPECT_EQ(store.GetStageProgress(), 13);
    EXPECT_EQ(store.GetStageScore(12), 99999);
    EXPECT_EQ(store.GetStageStarsCount(12), 3);
    // Companion 1 covers stages 1 to 11, which gives 11 * 3 = 33. Stage 12 belongs to companion 2
    // and brings it the 3 stars that lift it to level 1.
    EXPECT_EQ(store.GetFriendProgress(1), 33);  // 11 stages of 3 stars
    EXPECT_EQ(store.GetFriendLevel(1), 4);
    // The skill text has to follow the new level, so the record looked up is the one SetUp stored
    // for level 4.
    EXPECT_EQ(store.GetFriendSkillIntro(1), "level 4");
    EXPECT_EQ(store.GetFriendProgress(2), 3);
    EXPECT_EQ(store.GetFriendLevel(2), 1);
    EXPECT_TRUE(store.GetMapIconAvailable(5)) << "companion 2 rose to level 1";
}

TEST_F(StoreButtons, InitAllAreaClearRecordsTheThreeAreaEnds) {
    settings.enableStoreButtons = true;
    ASSERT_TRUE(settings.Btn_InitAllAreaClear());
    // The events are stored under the last stage of each area, so the stage number is the key to
    // look them up.
    EXPECT_EQ(store.GetAreaClearEventType(90), AreaClearEventType::JAPAN_CLEAR);
    EXPECT_EQ(store.GetAreaClearEventType(140), AreaClearEventType::KOREAN_CLEAR);
    EXPECT_EQ(store.GetAreaClearEventType(160), AreaClearEventType::TAIWAN_CLEAR);
}

TEST_F(StoreButtons, StartingCompanionRecords) {
    const FriendInfo first = settings.GetInitFriendInfo(1);
    EXPECT_EQ(first.ID, 1);
    EXPECT_EQ(first.stage_no_start, 1);
    EXPECT_EQ(first.stage_no_end, 11);
    EXPECT_EQ(first.level, 1);
    // Companion 1 is the one owned from the start, hence level 1 and first in order; companion 8
    // below begins at level 0.
    EXPECT_EQ(first.obtain_order, 1);
    EXPECT_EQ(first.name, "ミニブタ");
    EXPECT_EQ(first.move_speed, 5.0f);
    EXPECT_EQ(first.skill_ID, static_cast<Skill>(1));
    // Comes from the level 1 record written in SetUp, not from the fixed companion data.
    EXPECT_EQ(first.skill_required_quantity, 10);
    EXPECT_EQ(first.skill_intro, "level 1");

    const FriendInfo last = settings.GetInitFriendInfo(8);
    EXPECT_EQ(last.stage_no_start, 141);
    EXPECT_EQ(last.stage_no_end, 160);
    EXPECT_EQ(last.level, 0);
    EXPECT_EQ(last.name, "マンゴーぶた氷");
    EXPECT_EQ(last.intro, "添えられたマンゴーはいつでもフレッシュ。そのために器をキンキンに冷やしている。");

    // Another index: only the level-1 skill of that index.
    const FriendInfo none = settings.GetInitFriendInfo(9);
    EXPECT_EQ(none.ID, 0);
    EXPECT_TRUE(none.name.empty());
}

// ---- board records ------------------------------------------------------------------------------------

DebugLogInfo Record(int col, int row, std::string memo) {
    // Column comes first in the arguments, but the printed line puts the row first: Record(2, 3)
    // prints as (3,2).
    DebugLogInfo info;
    info.DenugLogInfo(col, row, ItemsTypes::NONE, SquareTypes::EMPTY, std::move(memo));
    return info;
}

TEST(DebugKeeper, RecordsArePrintedAsTheyAreKeptOnlyWhenAskedTo) {
    fe::Harness h;
    // Shared with the keeper, so that a switch changed later in the test takes effect without
    // building a new keeper.
    auto        settings = std::make_shared<DebugSettings>();
    DebugKeeper keeper(settings);
    keeper.Log(DebugType::FALL, Record(2, 3, "quiet"), true);
    // Keeping and printing are separate: the record is stored although nothing is printed.
    EXPECT_TRUE(fe::Log::Captured().empty());
    EXPECT_EQ(keeper.Records(DebugType::FALL).size(), 1u);

    settings->show_log_immediately = true;
    keeper.Log(DebugType::FALL, Record(2, 3, "x"), true);
    EXPECT_EQ(fe::Log::Captured().back(), "x::(3,2)ItemType:NONE,SquareType:EMPTY");

    DebugLogInfo kinds = Record(0, 1, "k");
    kinds.itemType = ItemsTypes::MARMALADE;
    kinds.squareType = SquareTypes::RED_TRIPLE_CHAIN_BLOCK;
    EXPECT_EQ(kinds.Line(), "k::(1,0)ItemType:MARMALADE,SquareType:RED_TRIPLE_CHAIN_BLOCK");
    // A record never filled in prints 99 for both row and column, which sets it apart from one for
    // square (0,0).
    const DebugLogInfo fresh;
    EXPECT_EQ(fresh.Line(), "::(99,99)ItemType:NONE,SquareType:EMPTY");
}

TEST(DebugKeeper, ShowThisPrintsTheSquaresRecordsAndThoseOfNoSquare) {
    fe::Harness h;
    DebugKeeper keeper(std::make_shared<DebugSettings>());
    keeper.Log(DebugType::DESTROY, Record(2, 3, "here"), true);
    keeper.Log(DebugType::DESTROY, Record(4, 4, "elsewhere"), true);
    // The false marks the record as belonging to no square, so it is shown for any square asked
    // about, whatever its own column and row say.
    keeper.Log(DebugType::DESTROY, Record(5, 5, "board-wide"), false);
    keeper.Log(DebugType::COMBINE, Record(2, 3, "other topic"), true);
    // A value outside the known topics must be accepted without harm and must not turn up among
    // the DESTROY or COMBINE records counted below.
    keeper.Log(static_cast<DebugType>(9), Record(2, 3, "no topic"), true);

    keeper.ShowTHIS(DebugType::DESTROY, 2, 3);
    // Of the three DESTROY records only "elsewhere" is left out, and the two others keep the order
    // in which they were logged.
    EXPECT_EQ(fe::Log::Captured(),
              (std::vector<std::string>{"here::(3,2)ItemType:NONE,SquareType:EMPTY",
                                        "board-wide::(5,5)ItemType:NONE,SquareType:EMPTY"}));
    fe::Log::ClearCapture();
    keeper.ShowAll(DebugType::DESTROY);
    EXPECT_EQ(fe::Log::Captured().size(), 3u);

    keeper.ClearAll(DebugType::DESTROY);
    EXPECT_TRUE(keeper.Records(DebugType::DESTROY).empty());
    EXPECT_EQ(keeper.Records(DebugType::COMBINE).size(), 1u);
}

TEST(DebugKeeper, ShowLogOnASquareAndTheEnableAnnouncer) {
    fe::Harness     h;
    fe::Scene&      scene = fe::SceneManager::GetActiveScene();
    fe::GameObject& parent = scene.CreateObject("Board");
    // The cell is placed under a parent because the announcer prints the parent's name, "Board",
    // and not its own.
    fe::GameObject& cell = scene.CreateObject("Cell", &parent.transform());
    auto            keeper = std::make_shared<DebugKeeper>(std::make_shared<DebugSettings>());
    keeper->Log(DebugType::DESTROY, Record(1, 2, "mine"), true);
    keeper->Log(DebugType::DESTROY, Record(0, 0, "not mine"), true);

    ShowLog& show = cell.AddComponent<ShowLog>();
    show._debugKeeper = keeper;
    h.Step();
    // Cleared after the first step, so that the front line read next is the heading printed by
    // showAll.
    fe::Log::ClearCapture();
    show.showAll();
    EXPECT_EQ(fe::Log::Captured().front(), "Show all of the DESTROY list debugInfo.");
    show.showByConditions();
    EXPECT_EQ(fe::Log::Captured().back(), "Show By Conditions");
    show.clearAll();
    EXPECT_EQ(fe::Log::Captured().back(), "Clear all of the DESTROY debugInfo.");
    // clearAll empties the whole topic, including the record of the other square, not just those
    // of this cell.
    EXPECT_TRUE(keeper->Records(DebugType::DESTROY).empty());

    fe::Log::ClearCapture();
    cell.AddComponent<OnEnableShowLog>();
    h.Step();
    // Switching the cell off brings the second message; the first came when the component was
    // added to an active cell.
    cell.SetActive(false);
    h.Step();
    EXPECT_TRUE(fe::Log::Contains("OnEnable! - Board"));
    EXPECT_TRUE(fe::Log::Contains("OnDisable! - Board"));
}

}  // namespace
}  // namespace game
