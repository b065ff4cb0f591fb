// The result page in the game scene: the score counted up in steps of 500 a frame to the final score, the
// stars popping in one by one, the success music, the best-score badge, Next to the following stage, and
// the screenshot handed to the share sheet.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/LevelManager.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/headless/Harness.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Prefs.h"
#include "flow/MenuComplete.h"
#include "foundation/LinkManager.h"
#include "foundation/storage/PlainPrefsKeys.h"
#include "scenes/ResultPage.h"
#include "scenes/Scenes.h"

namespace game::testing {
namespace {

// Loads the game scene afresh for each test and keeps plain pointers to its level and result page.
// Both belong to the scene, so they are valid only while it stays loaded.
class MenuCompleteTest : public ::testing::Test {
  protected:
    MenuCompleteTest() {
        RegisterScenes();
        fe::SceneManager::LoadSceneNow("game");
        harness.Step();
        level = LevelManager::THIS().get();
        page = fe::SceneManager::GetActiveScene().FindObjectOfType<LinkManager>()->MenuComplete.get();
    }

    // As the score upload of a win opens it.
    void Open(int score, int stars, bool best) {
        // All values are set before the page is activated, because activation starts the count-up
        // and the stars. A page that is still showing must be hidden first, or activating it
        // starts nothing.
        LevelManager::Score(score);
        page->scores = score;
        page->stars = stars;
        page->highest_score = best;
        page->gameObject().SetActive(true);
    }
    fe::Harness      harness;
    // Members are built before the constructor's body runs, so the fake platform is in place
    // before the scene loads.
    fe::FakePlatform fakes = fe::Platform::InstallFakes();
    LevelManager*    level = nullptr;
    MenuComplete*    page = nullptr;
};

TEST_F(MenuCompleteTest, ScoreCountsUpBy500AFrameAndEndsOnTheFinalScore) {
    const struct {
        int                      score;
        // One entry per frame: the steps of 500 that do not pass the score, then the final score.
        // 1200 gives 0, 500, 1000 and then 1200; 1500 is reached by a step and written once more
        // at the end, so it appears twice, as does 0.
        std::vector<std::string> shown;
    } cases[] = {
        {0, {"0", "0"}},
        {1200, {"0", "500", "1000", "1200"}},
        {1500, {"0", "500", "1000", "1500", "1500"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        page->gameObject().SetActive(false);
        // Clears the previous round's score, which would otherwise be recorded as the first entry.
        page->txt_scores->text.clear();
        Open(c.score, 1, true);
        std::vector<std::string> shown;
        // Skips most of the wait before counting begins. It must end before the first number is
        // written, or the list would lack its start.
        harness.RunFor(0.55);
        // The badge marks the end of the count, which is why each case opens as a new best. The
        // limit of 20 entries ends the loop should the badge fail to appear.
        while (!page->best_score->activeSelf() && shown.size() < 20) {
            harness.Step();
            if (!page->txt_scores->text.empty()) shown.push_back(page->txt_scores->text);
        }
        EXPECT_EQ(shown, c.shown);
    }
}

// The scaled time since opening at which the clip first started; -1 when it never did.
double StartedAt(std::string_view clip, double openedAt) {
    for (const fe::PlayRecord& played : fe::Harness::Played())
        if (played.clip == clip && played.time >= openedAt) return played.time - openedAt;
    return -1;
}

TEST_F(MenuCompleteTest, StarsPopInOneByOneAndTheBadgeShowsOnlyForANewBest) {
    const double openedAt = fe::Time::time();
    Open(300, 1, false);
    // The two checks bracket the first star: still hidden at 0.9 s, showing by 1.1 s.
    harness.RunFor(0.9);
    EXPECT_FALSE(page->star1->activeSelf());
    harness.RunFor(0.2);
    EXPECT_TRUE(page->star1->activeSelf());
    harness.RunFor(2);
    EXPECT_FALSE(page->star2->activeSelf());
    EXPECT_FALSE(page->star3->activeSelf());
    EXPECT_FALSE(page->best_score->activeSelf()) << "a score equal to the best is no new best";
    EXPECT_EQ(page->txt_scores->text, "300");
    EXPECT_NEAR(StartedAt("game_complete", openedAt), 0.2, 0.05);
    EXPECT_NEAR(StartedAt("bgm_success", openedAt), 2.0, 0.05) << "the success music with one star too";

    page->gameObject().SetActive(false);
    Open(300, 3, true);
    // Checked before any frame has run, so the activation itself must hide the stars left over
    // from the last opening.
    EXPECT_FALSE(page->star1->activeSelf()) << "hidden again at every opening";
    harness.RunFor(2.6);
    EXPECT_TRUE(page->star3->activeSelf());
    EXPECT_TRUE(page->best_score->activeSelf());
}

TEST_F(MenuCompleteTest, NextChoosesTheFollowingStage) {
    for (const int stage : {7, 160}) {
        SCOPED_TRACE(stage);
        // Next has hidden the page by the end of a round, so Open() can start it again for the
        // second stage.
        level->currentLevel = stage;
        Open(100, 1, false);
        harness.RunFor(3);
        ASSERT_TRUE(harness.TapObject(ResultPage::kNext));
        harness.Step();
        EXPECT_EQ(fe::Prefs::GetInt(plain_keys::OpenLevel), stage + 1);
        EXPECT_FALSE(page->gameObject().activeSelf());
        EXPECT_FALSE(page->star1->activeSelf());
    }
    EXPECT_EQ(level->GameStatus, GameState::EndStory);
}

TEST_F(MenuCompleteTest, ShareWritesTheScreenAndHandsItToTheShareSheet) {
    page->temporary_folder = harness.dataDir();
    Open(100, 1, false);
    harness.RunFor(3);
    ASSERT_TRUE(harness.TapObject(ResultPage::kShare));
    // The tap alone shares nothing yet; the capture and the hand-over happen in the frames after
    // it.
    harness.Step(2);
    ASSERT_EQ(fakes.share.shared.size(), 1u);
    const std::filesystem::path shared = fakes.share.shared[0];
    EXPECT_EQ(shared.parent_path(), harness.dataDir());
    // A result of 0 from rfind with start 0 means that the name begins with the prefix.
    EXPECT_EQ(shared.filename().string().rfind("Ferrumo_", 0), 0u);
    EXPECT_EQ(shared.extension(), ".png");
    EXPECT_GT(std::filesystem::file_size(shared), 0u);

    // A folder that cannot be written ends the share quietly; the page stays usable.
    page->temporary_folder = harness.dataDir() / "missing" / "folder";
    ASSERT_TRUE(harness.TapObject(ResultPage::kShare));
    harness.Step(2);
    // Still the one share from before, so the failed write handed nothing over.
    EXPECT_EQ(fakes.share.shared.size(), 1u);
    EXPECT_TRUE(page->gameObject().activeSelf());
    EXPECT_TRUE(harness.TapObject(ResultPage::kNext));
}

}  // namespace
}  // namespace game::testing
