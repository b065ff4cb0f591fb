// The data store's companion chain: records and keys, progress to level, the level's skill from the
// table, the map icons a real rise unlocks, and the pending level-up show.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/headless/Harness.h"
#include "engine/storage/Prefs.h"
#include "foundation/storage/DataStorageManager.h"

namespace game {
namespace {

using fe::ObscuredPrefs;
using fe::Prefs;

// The skill table entry every test seeds for (id, level): numbers that tell the levels apart.
void SeedDex(DataStorageManager& store, int id, int level) {
    // Every number carries the level, and the colour and the text carry the companion too. For
    // companion 2 at level 3 this gives skill 3, colour 23, quantities 103 and 203 and "skill
    // 2.3", so a value taken from the wrong level is visible at once.
    store.SetFriendDex(id, level, static_cast<Skill>(level), 10 * id + level, 100 + level, 200 + level,
                       static_cast<ItemsTypes>(level),
                       "skill " + std::to_string(id) + "." + std::to_string(level));
}

void SeedRange(DataStorageManager& store, int id, int start, int end) {
    // Both ends belong to the range: 1 to 20 holds 20 stages. The progress rule divides by this
    // length, so seed the range before setting progress.
    store.SetFriendStageNoStart(id, start);
    store.SetFriendStageNoEnd(id, end);
}

class FriendRecords : public ::testing::Test {
  protected:
    // Declared above the store so that it outlives it. Each test gets its own, so companions,
    // icons and log lines do not carry over.
    fe::Harness        h;
    DataStorageManager store;
};

// ---- keys ----------------------------------------------------------------------------------------------

TEST(FriendKeys, NumbersArePaddedAsTheKeyPatternsSay) {
    // Companion numbers have at least three digits. The minus sign comes on top of them, so -3
    // gives "-003", and 1234 is not cut.
    EXPECT_EQ(DataStorageManager::GetFriendKey(3, "Level"), "Friend.003.Level");
    EXPECT_EQ(DataStorageManager::GetFriendKey(1234, "Name"), "Friend.1234.Name");
    EXPECT_EQ(DataStorageManager::GetFriendKey(-3, "Level"), "Friend.-003.Level");
    EXPECT_EQ(DataStorageManager::GetFriendSkillKey(8, "RequiredItemsTypes"),
              "Friend.008.Skill.RequiredItemsTypes");
    // The companion is padded but the level is not: "002" stands next to "Level3".
    EXPECT_EQ(DataStorageManager::GetFriendDexKey(2, 3, "Skill"), "FriendDex.002.Level3.Skill");
    // Icon numbers are padded to four digits, one more than companions.
    EXPECT_EQ(DataStorageManager::GetMapIconKey(10, "GetOrder"), "MIcon.0010.GetOrder");
}

TEST_F(FriendRecords, EveryFieldLandsUnderItsKeyInItsStore) {
    FriendInfo info;
    info.ID = 3;
    info.level = 2;
    info.stage_no_start = 23;
    info.stage_no_end = 44;
    info.usage_counter = 7;
    info.obtain_order = 3;
    info.progress = 30;
    info.name = "独眼ぶぅ";
    info.intro = "intro";
    info.skill_intro = "own skill";
    info.move_speed = 4.5f;
    info.skill_ID = Skill::DESTROY_X_SAMURAI_MAX;
    info.skill_color = 4;
    info.skill_required_quantity = 25;
    info.skill_target_quantity = 6;
    info.skill_required_itemsTypes = ItemsTypes::PACKAGE;
    // One call has to spread the whole record over its keys; everything checked up to the skill
    // table comes from it.
    store.SetFriendInfo(info);

    const struct {
        const char* key;
        int         value;
    } ints[] = {{"Friend.003.FID", 3},
                {"Friend.003.stage_no_start", 23},
                {"Friend.003.stage_no_end", 44},
                {"Friend.003.usage_counter", 7},
                {"Friend.003.obtain_order", 3},
                {"Friend.003.Level", 2},
                {"Friend.003.Progress", 30},
                {"Friend.003.Skill.SkillID", static_cast<int>(Skill::DESTROY_X_SAMURAI_MAX)},
                {"Friend.003.Skill.color", 4},
                {"Friend.003.Skill.RequiredQuantity", 25},
                {"Friend.003.Skill.TargetQuantity", 6},
                {"Friend.003.Skill.RequiredItemsTypes", static_cast<int>(ItemsTypes::PACKAGE)}};
    for (const auto& c : ints) {
        SCOPED_TRACE(c.key);
        // INT_MIN is the default, so a key that was never written cannot pass as a real value.
        EXPECT_EQ(ObscuredPrefs::GetInt(c.key, INT_MIN), c.value);
        EXPECT_FALSE(Prefs::HasKey(c.key));
    }
    EXPECT_EQ(ObscuredPrefs::GetString("Friend.003.Name"), "独眼ぶぅ");
    EXPECT_EQ(ObscuredPrefs::GetString("Friend.003.Intro"), "intro");
    EXPECT_EQ(ObscuredPrefs::GetString("Friend.003.SkillIntro"), "own skill");
    EXPECT_EQ(ObscuredPrefs::GetFloat("Friend.003.move_speed"), 4.5f);

    // The skill table uses its own words for the same fields.
    SeedDex(store, 2, 3);
    // These follow from SeedDex for companion 2 at level 3: 10 * 2 + 3 = 23, 100 + 3 = 103 and 200
    // + 3 = 203. They also show that its arguments reach the right fields.
    EXPECT_EQ(ObscuredPrefs::GetInt("FriendDex.002.Level3.Skill", -1), 3);
    EXPECT_EQ(ObscuredPrefs::GetInt("FriendDex.002.Level3.Color", -1), 23);
    EXPECT_EQ(ObscuredPrefs::GetInt("FriendDex.002.Level3.RequiredQuantity", -1), 103);
    EXPECT_EQ(ObscuredPrefs::GetInt("FriendDex.002.Level3.TargetQuantity", -1), 203);
    EXPECT_EQ(ObscuredPrefs::GetInt("FriendDex.002.Level3.ItemsTypes", -1), 3);
    EXPECT_EQ(ObscuredPrefs::GetString("FriendDex.002.Level3.SkillIntro"), "skill 2.3");

    // Map icons live in the plain store.
    store.SetMapIcon({10, 3, 2, 5});
    // The choice is kept as the icon's number alone; the record is looked up when the choice is
    // read.
    store.SetChoosingMapIcon(10);
    EXPECT_EQ(Prefs::GetInt("MIcon.0010.ID"), 10);
    EXPECT_EQ(Prefs::GetInt("MIcon.0010.FriendID"), 3);
    EXPECT_EQ(Prefs::GetInt("MIcon.0010.FriendLevel"), 2);
    EXPECT_EQ(Prefs::GetInt("MIcon.0010.GetOrder"), 5);
    EXPECT_EQ(Prefs::GetInt("MIcon.choosing"), 10);
    EXPECT_FALSE(ObscuredPrefs::HasKey("MIcon.0010.ID"));
}

// ---- the companion of a stage ----------------------------------------------------------------------------

TEST_F(FriendRecords, StageLooksUpTheFirstCompanionWhoseRangeHoldsIt) {
    // 20 stages each; an unseeded range reads 0 to 0, which would hold stage 0.
    for (int id = 1; id <= 8; ++id) SeedRange(store, id, 20 * id - 19, 20 * id);
    // Stage 20 ends the first range and 21 opens the second, so both ends are shown to be
    // inclusive.
    EXPECT_EQ(store.GetFriendIDByStageNo(20), 1);
    EXPECT_EQ(store.GetFriendIDByStageNo(21), 2);
    // Checked before the miss below, which is the first call expected to log.
    EXPECT_TRUE(fe::Log::Captured().empty());
    // With all eight ranges seeded nothing holds stage 0. The answer is then 0, which is no
    // companion's number, and the miss is logged.
    EXPECT_EQ(store.GetFriendIDByStageNo(0), 0);
    EXPECT_EQ(fe::Log::CountContaining("(ERROR):沒有找到符合的資料!"), 1u);
}

// ---- progress to level -----------------------------------------------------------------------------------

TEST_F(FriendRecords, ProgressGivesOneLevelMorePerFullRangeOfStars) {
    // The level is 1 plus the number of full ranges in the progress. With 20 stages, 59 holds two
    // full ranges and gives 3, while 60 holds three and gives 4.
    SeedRange(store, 1, 1, 20);
    for (int level = 1; level <= 4; ++level) SeedDex(store, 1, level);
    // The order of the cases matters. 80 follows 60, so the skill kept at level 5 is that of level
    // 4; coming straight from 40 it would be that of level 3. The last case drops from level 5 to
    // 1 and must load the first skill again.
    const struct {
        int progress;
        int level;
    } cases[] = {{0, 1}, {19, 1}, {20, 2}, {39, 2}, {40, 3}, {59, 3}, {60, 4}, {80, 5}, {-5, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        // This one call stores the progress, derives the level and copies that level's entry from
        // the skill table into the companion's record.
        store.SetFriendProgress(1, c.progress);
        EXPECT_EQ(store.GetFriendProgress(1), c.progress);
        EXPECT_EQ(store.GetFriendLevel(1), c.level);
        // The level's skill is the current one; level 5 is stored with the skill of level 4 kept.
        const int skillLevel = std::min(c.level, 4);
        EXPECT_EQ(store.GetFriendSkillID(1), static_cast<Skill>(skillLevel));
        EXPECT_EQ(store.GetFriendSkillColor(1), 10 + skillLevel);
        EXPECT_EQ(store.GetFriendSkillRequiredQuantity(1), 100 + skillLevel);
        EXPECT_EQ(store.GetFriendSkillTargetQuantity(1), 200 + skillLevel);
        EXPECT_EQ(store.GetFriendSkillRequiredItemsType(1), static_cast<ItemsTypes>(skillLevel));
        EXPECT_EQ(store.GetFriendSkillIntro(1), "skill 1." + std::to_string(skillLevel));
    }
    // Companion 1 has icons 1 to 4. Number 5 belongs to companion 2 at level 1, so reaching level
    // 5 must not unlock it.
    EXPECT_FALSE(store.GetMapIconAvailable(5)) << "level 5 has no icon";
    EXPECT_TRUE(fe::Log::Captured().empty());
}

// The loop of old would never end on a range that ends before it starts.
TEST_F(FriendRecords, RangeThatEndsBeforeItStartsIsLoggedAndGivesLevelOne) {
    SeedRange(store, 4, 64, 45);
    // The range runs backwards and has no length to divide by. The progress is stored all the
    // same, and only the level falls back to 1.
    store.SetFriendProgress(4, 30);
    EXPECT_EQ(store.GetFriendProgress(4), 30);
    EXPECT_EQ(store.GetFriendLevel(4), 1);
    EXPECT_EQ(fe::Log::CountContaining("SetFriendProgress(4) stage range 64 to 45 holds no stage"), 1u);

    // A one-stage range and the largest progress: counted, not looped.
    SeedRange(store, 5, 7, 7);
    store.SetFriendProgress(5, INT_MAX);
    // One level per star plus the first would be INT_MAX + 1, which does not fit an int, so the
    // level stops at INT_MAX.
    EXPECT_EQ(store.GetFriendLevel(5), INT_MAX);
}

// ---- map icons ------------------------------------------------------------------------------------------

TEST_F(FriendRecords, ARiseUnlocksTheLevelsIconOnceWithTheNextOrder) {
    // A companion without a record starts at level 0, so this is a rise. Its icon has the number
    // (3 - 1) * 4 + 2 = 10, and the order is one above the highest so far: 0 + 1 = 1.
    store.SetFriendLevel(3, 2);
    EXPECT_EQ(store.GetMapIcon(10), (MapIconInfo{10, 3, 2, 1}));

    // Written again: the icon keeps its order.
    store.SetFriendLevel(3, 2);
    EXPECT_EQ(store.GetMapIcon(10).get_order, 1);

    store.SetFriendLevel(1, 1);
    // The order runs across all companions and not within one, so the second icon won gets 2.
    EXPECT_EQ(store.GetMapIcon(1), (MapIconInfo{1, 1, 1, 2}));
    EXPECT_EQ(store.GetMapIconGetOrderMax(), 2);

    // Down and up again: the icon won first stays as it was won.
    store.SetFriendLevel(3, 1);
    store.SetFriendLevel(3, 2);
    EXPECT_EQ(store.GetMapIcon(10).get_order, 1);
    // Level 1 was passed over when the companion went straight to 2, and falling back to it later
    // does not win its icon either.
    EXPECT_FALSE(store.GetMapIconAvailable(9)) << "a fall to level 1 is no rise";
    EXPECT_EQ(store.GetMapIconGetOrderMax(), 2);

    // No icons for companions outside 1 to 8, nor for levels outside 1 to 4.
    store.SetFriendLevel(0, 3);
    // By the numbering this would be (2 - 1) * 4 + 5 = 9, the icon of companion 3 at level 1.
    // Without the limit on levels, another companion's icon would be overwritten.
    store.SetFriendLevel(2, 5);
    for (const char* key : {"MIcon.-001.ID", "MIcon.0000.ID", "MIcon.0009.ID"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(Prefs::HasKey(key));
    }
}

TEST_F(FriendRecords, RecordWritesItsOwnLevelWithoutUnlockingTheLevelItsProgressWouldGive) {
    SeedRange(store, 1, 1, 20);
    for (int level = 1; level <= 4; ++level) SeedDex(store, 1, level);
    FriendInfo info;
    info.ID = 1;
    info.stage_no_start = 1;
    info.stage_no_end = 20;
    info.progress = 25;  // level 2 by the stars
    // Disagrees with the progress on purpose: 25 stars on 20 stages would give 1 + 25 / 20 = 2.
    // The record's own level has to win.
    info.level = 1;
    info.skill_ID = Skill::ADD_RANDOM_SAKURA_MAX;
    info.skill_intro = "own";
    store.SetFriendInfo(info);

    EXPECT_EQ(store.GetFriendLevel(1), 1);
    EXPECT_EQ(store.GetFriendProgress(1), 25);
    // Writing the record still counts as a rise from 0 to 1, so the icon of the level it names is
    // unlocked.
    EXPECT_TRUE(store.GetMapIconAvailable(1));
    // Checking the level alone would not be enough. Had the progress been stored by way of
    // SetFriendProgress, level 2 would have been held for a moment and its icon would remain
    // unlocked after the level was put back.
    EXPECT_FALSE(store.GetMapIconAvailable(2)) << "level 2 was never held";
    EXPECT_EQ(store.GetFriendSkillID(1), Skill::ADD_RANDOM_SAKURA_MAX);
    // The skill table holds "skill 1.1" for this level. Reading "own" shows that setting the level
    // did not copy the table's entry over the record's skill.
    EXPECT_EQ(store.GetFriendSkillIntro(1), "own");

    // The record reads back whole.
    const FriendInfo read = store.GetFriendInfo(1);
    EXPECT_EQ(read.ID, 1);
    EXPECT_EQ(read.level, 1);
    EXPECT_EQ(read.progress, 25);
    EXPECT_EQ(read.skill_ID, Skill::ADD_RANDOM_SAKURA_MAX);
    EXPECT_EQ(read.skill_intro, "own");
}

TEST_F(FriendRecords, IconOfACompanionAndLevelIsSearchedInTheRecords) {
    // Before the icons are seeded: an empty record, logged; the choice stays as it was.
    store.SetChoosingMapIcon(5);
    // The number 5 could be worked out from companion 2 and level 1, but the search goes by the
    // stored records, and none matches yet.
    EXPECT_EQ(store.GetMapIcon(2, 1), MapIconInfo{});
    EXPECT_EQ(fe::Log::CountContaining("(ERROR) - MapIcon of companion 2 level 1 not found"), 1u);
    store.SetChoosingMapIcon(2, 1);
    // A search without a result must not replace the choice, so the 5 set at the start is still
    // there.
    EXPECT_EQ(Prefs::GetInt("MIcon.choosing"), 5);

    store.SetMapIcon({5, 2, 1, 3});
    // A second record for the same companion and level, this one with order 0. It makes the search
    // below find two matches.
    store.SetMapIcon({6, 2, 1, 0});
    fe::Log::ClearCapture();
    // Of two matches the one with the lower number is given, and the duplicate is logged rather
    // than passed over.
    EXPECT_EQ(store.GetMapIcon(2, 1), (MapIconInfo{5, 2, 1, 3}));
    EXPECT_EQ(fe::Log::CountContaining("(ERROR) - MapIcon儲存資料或搜尋方式錯誤"), 1u);
    EXPECT_TRUE(store.GetMapIconAvailable(2, 1));
    // An icon counts as won only with an order above 0. Number 6 has a record, but its order is 0.
    EXPECT_FALSE(store.GetMapIconAvailable(6));

    store.SetMapIcon({7, 2, 3, 0});
    store.SetChoosingMapIcon(2, 3);
    // Choosing does not ask whether the icon was won: this one has order 0 and is still chosen,
    // and its record is read back through the stored number.
    EXPECT_EQ(store.GetChoosingMapIcon(), (MapIconInfo{7, 2, 3, 0}));
}

TEST_F(FriendRecords, NoChosenIconReadsTheEmptyRecord) {
    EXPECT_EQ(store.GetChoosingMapIcon(), MapIconInfo{});
    // With no icon won the highest order is 0, which is why the first one won gets 1.
    EXPECT_EQ(store.GetMapIconGetOrderMax(), 0);
}

// ---- level-up show --------------------------------------------------------------------------------------

TEST_F(FriendRecords, LevelUpShowIsPendingWhileItsCompanionIsSet) {
    EXPECT_FALSE(store.GetLevelUpAvailable());
    // The range must be there before SetLevelUpInfo, which is given only a stage: 15 lies within
    // 12 to 22 and so leads to companion 2.
    SeedRange(store, 2, 12, 22);
    store.SetFriendProgress(2, 7);
    // One star is already saved for the stage, so a result of 3 brings 3 - 1 = 2 new ones. The
    // saved count has to be in place before the call, as the gain is measured against it.
    ObscuredPrefs::SetInt("Stage.0015.StarsCount", 1);
    store.SetLevelUpInfo(15, 3);
    EXPECT_TRUE(store.GetLevelUpAvailable());
    EXPECT_EQ(store.GetLevelUpFriendID(), 2);
    // The progress is the one from before the new stars, 7 and not 9; the gain is kept apart.
    EXPECT_EQ(store.GetLevelUpProgress(), 7);
    EXPECT_EQ(store.GetLevelUpGettingStars(), 2);

    store.ClearLevelUpInfo();
    EXPECT_FALSE(store.GetLevelUpAvailable());
    for (const char* key :
         {"FriendLevelUp.FriendID", "FriendLevelUp.Progress", "FriendLevelUp.GettingStars"}) {
        SCOPED_TRACE(key);
        // Clearing writes zeros and keeps the keys. A companion number of 0 is what makes the show
        // no longer pending.
        EXPECT_EQ(ObscuredPrefs::GetInt(key, -1), 0);
    }
}

// ---- across a restart -----------------------------------------------------------------------------------

TEST(FriendRecordsPersistence, TheChainReadsBackTheSameAfterARestart) {
    std::string pattern = (std::filesystem::temp_directory_path() / "ferrumo-friends-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    // Lives outside both blocks so that the record read in the first run can be compared in the
    // second.
    FriendInfo                  before;
    {
        fe::Harness        h(fe::Harness::Options{.seed = 1, .dataDir = dir});
        DataStorageManager store;
        SeedRange(store, 6, 91, 114);
        // The table must be filled before the progress is set, because the skill is copied at the
        // moment the level is written.
        for (int level = 1; level <= 4; ++level) SeedDex(store, 6, level);
        // The range 91 to 114 has 24 stages, and 50 holds two full ones: 1 + 50 / 24 = 3.
        store.SetFriendProgress(6, 50);  // level 3 on a 24-stage range
        store.SetFriendUsageCounter(6, 4);
        // Stage 100 lies in the range of companion 6 and has no saved stars, so all 3 count as
        // gained.
        store.SetLevelUpInfo(100, 3);
        before = store.GetFriendInfo(6);
        h.Step();
    }
    {
        fe::Harness        h(fe::Harness::Options{.seed = 1, .dataDir = dir});
        DataStorageManager store;
        const FriendInfo   after = store.GetFriendInfo(6);
        // Compared with a fixed number as well as with the earlier record. Two records that were
        // both empty would be equal to each other but not to 3.
        EXPECT_EQ(after.level, 3);
        EXPECT_EQ(after.level, before.level);
        EXPECT_EQ(after.progress, before.progress);
        EXPECT_EQ(after.usage_counter, 4);
        EXPECT_EQ(after.skill_ID, before.skill_ID);
        EXPECT_EQ(after.skill_intro, "skill 6.3");
        // The number is (6 - 1) * 4 + 3 = 23. The companion went from no level straight to 3, so
        // only this icon was won, and it has order 1.
        EXPECT_EQ(store.GetMapIcon(23), (MapIconInfo{23, 6, 3, 1}));
        EXPECT_EQ(store.GetLevelUpFriendID(), 6);
        EXPECT_EQ(store.GetLevelUpGettingStars(), 3);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace game
