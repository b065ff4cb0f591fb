// The data store's stage records: stars that move their companion, scores and texts, the first stage
// not yet cleared, the first-run copy flag and the area events, also across a restart.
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

// Sets up eight companions over stages 1 to 160, so a stage number leads to one companion. Members
// are built before SetUp runs, the harness first, which is why the store can already be used
// there.
class StageRecords : public ::testing::Test {
  protected:
    void SetUp() override {
        // Twenty stages per companion (1 to 20, 21 to 40, ...), a skill per level for companion 1.
        for (int id = 1; id <= 8; ++id) {
            // For companion 3 this gives 20 * 3 - 19 = 41 up to 20 * 3 = 60; the ranges neither
            // overlap nor leave a gap.
            store.SetFriendStageNoStart(id, 20 * id - 19);
            store.SetFriendStageNoEnd(id, 20 * id);
        }
        // Each level gets its own text, so a test can tell from the skill intro which level's
        // entry was applied.
        for (int level = 1; level <= 4; ++level)
            store.SetFriendDex(1, level, static_cast<Skill>(level), level, 0, 0, ItemsTypes::NONE,
                               "level " + std::to_string(level));
    }

    fe::Harness        h;
    DataStorageManager store;
};

// The number is padded with zeros to four digits but not cut: 5 becomes 0005, 12345 stays whole.
// The key functions are static, so neither a harness nor a store is needed.
TEST(StageKeys, StageNumberHasAtLeastFourDigits) {
    EXPECT_EQ(DataStorageManager::GetStageKey(5), "Stage.0005.StarsCount");
    EXPECT_EQ(DataStorageManager::GetStageKeyScore(160), "Stage.0160.Score");
    EXPECT_EQ(DataStorageManager::GetStageKeyContent(12345), "Stage.12345.Content");
    EXPECT_EQ(DataStorageManager::GetAreaClearKeyEventType(90), "AreaClear.0090.EventType");
    EXPECT_EQ(DataStorageManager::GetAreaClearKeyHasRead(90), "AreaClear.0090.HasRead");
}

TEST_F(StageRecords, StarsMoveTheCompanionThroughLevelSkillIconAndLevelUpShow) {
    store.SetFriendProgress(1, 18);
    // Planted directly under the key: going through the setter would already have moved the
    // companion's progress.
    ObscuredPrefs::SetInt("Stage.0005.StarsCount", 1);

    // The setter passes on the difference, not the total: 3 - 1 = 2 stars take the progress from
    // 18 to 20, where level 2 is reached.
    store.SetStageStarsCount(5, 3);
    EXPECT_EQ(ObscuredPrefs::GetInt("Stage.0005.StarsCount", -1), 3);
    EXPECT_EQ(store.GetFriendProgress(1), 20);
    EXPECT_EQ(store.GetFriendLevel(1), 2);
    EXPECT_EQ(store.GetFriendSkillIntro(1), "level 2");
    EXPECT_TRUE(store.GetMapIconAvailable(2));
    EXPECT_EQ(store.GetLevelUpFriendID(), 1);
    // The show keeps the progress from before the change together with the stars gained, 18 and 2,
    // from which the new 20 follows.
    EXPECT_EQ(store.GetLevelUpProgress(), 18);
    EXPECT_EQ(store.GetLevelUpGettingStars(), 2);

    // Stored as given: fewer stars take the difference back, and the show records the loss.
    store.SetStageStarsCount(5, 1);
    EXPECT_EQ(store.GetStageStarsCount(5), 1);
    EXPECT_EQ(store.GetFriendProgress(1), 18);
    EXPECT_EQ(store.GetFriendLevel(1), 1);
    EXPECT_EQ(store.GetLevelUpProgress(), 20);
    EXPECT_EQ(store.GetLevelUpGettingStars(), -2);
    EXPECT_TRUE(fe::Log::Captured().empty());
}

// Companion 0 does not exist: its keys and icons -3 to 0 are never written.
TEST_F(StageRecords, StageOutsideEveryRangeMovesNoCompanion) {
    ObscuredPrefs::SetInt("FriendLevelUp.FriendID", 2);  // a show pending from before
    // One below the first range, one past the last, which ends at 160, and a negative number.
    for (const int stage : {0, 161, -1}) {
        SCOPED_TRACE(stage);
        // Cleared on each pass, so the error count of 1 below belongs to this stage alone.
        fe::Log::ClearCapture();
        store.SetStageStarsCount(stage, 3);
        // The stars are stored even though no companion is found for the stage.
        EXPECT_EQ(store.GetStageStarsCount(stage), 3);
        EXPECT_EQ(fe::Log::CountContaining("(ERROR):沒有找到符合的資料!"), 1u);
        // The show planted for companion 2 is gone as well: a change of stars that reaches no
        // companion still withdraws the pending one.
        EXPECT_FALSE(store.GetLevelUpAvailable());
    }
    for (const char* key : {"Friend.000.Progress", "Friend.000.Level", "Friend.000.Skill.SkillID"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(ObscuredPrefs::HasKey(key));
    }
    for (const int icon : {-3, -2, -1, 0}) {
        SCOPED_TRACE(icon);
        EXPECT_FALSE(Prefs::HasKey(DataStorageManager::GetMapIconKey(icon, "ID")));
    }
    EXPECT_EQ(store.GetMapIconGetOrderMax(), 0);
}

TEST_F(StageRecords, StageProgressIsTheFirstStageWithoutStars) {
    EXPECT_EQ(store.GetStageProgress(), 1);
    // Written by key, which keeps companion progress out of this test.
    for (const int stage : {1, 2, 3}) ObscuredPrefs::SetInt(DataStorageManager::GetStageKey(stage), 2);
    EXPECT_EQ(store.GetStageProgress(), 4);
    // Stage 4 has a star and stage 3 has none, so the answer falls back from 4 to 3: the search
    // stops at the first gap, whatever lies behind it.
    ObscuredPrefs::SetInt(DataStorageManager::GetStageKey(3), 0);
    ObscuredPrefs::SetInt(DataStorageManager::GetStageKey(4), 1);
    EXPECT_EQ(store.GetStageProgress(), 3);
    for (int stage = 1; stage <= 160; ++stage)
        ObscuredPrefs::SetInt(DataStorageManager::GetStageKey(stage), 1);
    // With all 160 stages cleared the result is one past the last, so a caller must not take it
    // for an existing stage.
    EXPECT_EQ(store.GetStageProgress(), 161);
}

TEST_F(StageRecords, ClearingAStageForgetsStarsAndScoreOnly) {
    store.SetStageContent(7, "MODE 0\r\n");
    store.SetStageScore(7, 4200);
    store.SetStageStarsCount(7, 3);
    store.ClearStageProgress(7);
    // The keys themselves are removed; the getters then fall back to 0.
    EXPECT_FALSE(ObscuredPrefs::HasKey("Stage.0007.StarsCount"));
    EXPECT_FALSE(ObscuredPrefs::HasKey("Stage.0007.Score"));
    EXPECT_EQ(store.GetStageStarsCount(7), 0);
    EXPECT_EQ(store.GetStageScore(7), 0);
    EXPECT_EQ(store.GetStageContent(7), "MODE 0\r\n");
    // Clearing does not pass through the star setter, so the companion keeps the 3 stars it got
    // from this stage.
    EXPECT_EQ(store.GetFriendProgress(1), 3);

    // Scores are stored as given, with no best-of.
    store.SetStageScore(7, 900);
    store.SetStageScore(7, 100);
    EXPECT_EQ(store.GetStageScore(7), 100);
}

TEST_F(StageRecords, CopyFlagLivesInThePlainStore) {
    EXPECT_FALSE(store.GetHasSetStageContentByAntiCheat());
    store.SetHasSetStageContentByAntiCheat();
    EXPECT_TRUE(store.GetHasSetStageContentByAntiCheat());
    EXPECT_EQ(Prefs::GetInt("HasSetStageContent"), 1);
    // Any value the flag is compared with here other than 0 counts as set: both 1 and 5 read as
    // true.
    Prefs::SetInt("HasSetStageContent", 5);
    EXPECT_TRUE(store.GetHasSetStageContentByAntiCheat());
}

TEST_F(StageRecords, AreaEventIsAvailableUntilItsTypeIsRead) {
    store.SetAreaClearInfo(90, AreaClearEventType::JAPAN_CLEAR);
    EXPECT_EQ(ObscuredPrefs::GetInt("AreaClear.0090.EventType", -1), 1);
    EXPECT_EQ(ObscuredPrefs::GetInt("AreaClear.0090.HasRead", -1), 0);
    EXPECT_TRUE(store.GetAreaClearAvailable(90));
    // Reading the type marks the event as read, so availability has to be asked first; the same
    // question afterwards answers false.
    EXPECT_EQ(store.GetAreaClearEventType(90), AreaClearEventType::JAPAN_CLEAR);
    EXPECT_FALSE(store.GetAreaClearAvailable(90));

    // A stage without an event: none available, type NONE, and the read flag is written.
    EXPECT_FALSE(store.GetAreaClearAvailable(30));
    EXPECT_EQ(store.GetAreaClearEventType(30), AreaClearEventType::NONE);
    EXPECT_EQ(ObscuredPrefs::GetInt("AreaClear.0030.HasRead", -1), 1);
    EXPECT_FALSE(store.GetAreaClearAvailable(30));
}

// Does not use the fixture, whose single harness lasts for the whole test; here one run must end
// before the next opens the directory.
TEST(StageRecordsPersistence, RecordsReadBackTheSameAfterARestart) {
    std::string pattern = (std::filesystem::temp_directory_path() / "ferrumo-stages-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    const std::string           text = "MODE 0\r\nSIZE 5/6\r\n";
    {
        fe::Harness        h(fe::Harness::Options{.seed = 1, .dataDir = dir});
        DataStorageManager store;
        store.SetFriendStageNoStart(1, 1);
        store.SetFriendStageNoEnd(1, 11);
        // From no stars to 2 within companion 1's range of 1 to 11 gives the progress of 2 read
        // back after the restart.
        store.SetStageStarsCount(3, 2);
        store.SetStageScore(3, 1250);
        store.SetStageContent(3, text);
        store.SetHasSetStageContentByAntiCheat();
        store.SetAreaClearInfo(140, AreaClearEventType::KOREAN_CLEAR);
        h.Step();
    }
    {
        fe::Harness        h(fe::Harness::Options{.seed = 1, .dataDir = dir});
        DataStorageManager store;
        EXPECT_EQ(store.GetStageStarsCount(3), 2);
        EXPECT_EQ(store.GetStageScore(3), 1250);
        EXPECT_EQ(store.GetStageContent(3), text);
        EXPECT_EQ(store.GetFriendProgress(1), 2);
        // Stage 3 has stars but stage 1 has none, so the first stage not cleared is still 1.
        EXPECT_EQ(store.GetStageProgress(), 1);
        EXPECT_TRUE(store.GetHasSetStageContentByAntiCheat());
        EXPECT_TRUE(store.GetAreaClearAvailable(140));
        EXPECT_EQ(store.GetAreaClearEventType(140), AreaClearEventType::KOREAN_CLEAR);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace game
