// The stage background's choice of its range: one range holds the stage, or the list's first record is
// taken with the mismatch logged; the ground goes to the running stage and the picture shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Background.h"
#include "board/BoardServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"
#include "engine/render/SpriteRenderer.h"

namespace game {
namespace {

// Both bounds belong to the range: with 1 to 30 and 31 to 60, stage 30 gets the first record and
// stage 31 the second.
struct Range {
    int lower, upper;
};

// Grounds in these tests start at 10, so a ground still at -1 means the setter never ran.
struct Chosen {
    std::string sprite;
    int         ground = -1;
    float       alpha = -1;
};

// A background with one record per range, record n showing "bg_n" on ground 10 + n.
class BackgroundTest : public ::testing::Test {
  protected:
    // Makes a new holder with its own records on each call, so a test can choose several times
    // without earlier ranges carrying over.
    Chosen Choose(const std::vector<Range>& ranges, int stage, bool transparent = false) {
        fe::GameObject&     holder = fe::SceneManager::GetActiveScene().CreateObject("Background");
        Background&         background = holder.AddComponent<Background>();
        fe::SpriteRenderer& picture = holder.AddComponent<fe::SpriteRenderer>();
        background.bg_spr = picture;
        for (int n = 0; n < static_cast<int>(ranges.size()); ++n)
            background.mapGroundInfos.push_back({ranges[static_cast<std::size_t>(n)].lower,
                                                 ranges[static_cast<std::size_t>(n)].upper, 10 + n,
                                                 fe::Sprite::Named("bg_" + std::to_string(n))});
        Chosen chosen;
        // Has to be in place before SetBackground runs, because the ground reaches the test
        // through this setter alone; sprite and alpha are read off the renderer afterwards.
        BoardServices::Current().backgroundSetGround.Set(holder, [&chosen](int g) { chosen.ground = g; });
        background.SetBackground(stage, transparent);
        chosen.sprite = picture.sprite.name;
        chosen.alpha = picture.color.a;
        return chosen;
    }

    fe::Harness h;
};

TEST_F(BackgroundTest, StageGetsTheRecordOfItsRange) {
    struct Case {
        int         stage;
        std::string sprite;
        int         ground;
    };
    // The four stages are the two ends of both ranges, where an off-by-one in the comparison would
    // show.
    for (const Case& c :
         {Case{1, "bg_0", 10}, Case{30, "bg_0", 10}, Case{31, "bg_1", 11}, Case{60, "bg_1", 11}}) {
        SCOPED_TRACE(c.stage);
        const Chosen chosen = Choose({{1, 30}, {31, 60}}, c.stage);
        EXPECT_EQ(chosen.sprite, c.sprite);
        EXPECT_EQ(chosen.ground, c.ground);
        EXPECT_EQ(chosen.alpha, 1);
    }
    EXPECT_FALSE(fe::Log::Contains("(ERROR) match_list.count = "));
    EXPECT_EQ(Choose({{1, 30}, {31, 60}}, 31, true).alpha, 0);
}

TEST_F(BackgroundTest, OverlappingRangesLogBothAndTakeTheFirstRecord) {
    // Stage 35 lies in 1 to 40 and 31 to 60 but not in 41 to 60, so the expected record 0 does not
    // hold the stage; taking the first match would give bg_1 and ground 11.
    const Chosen chosen = Choose({{41, 60}, {1, 40}, {31, 60}}, 35);
    EXPECT_TRUE(fe::Log::Contains("(ERROR) match_list.count = 2"));
    EXPECT_TRUE(fe::Log::Contains("upper_limit = 40,lower_limit = 1"));
    EXPECT_TRUE(fe::Log::Contains("upper_limit = 60,lower_limit = 31"));
    // The list's first record, not the first match.
    EXPECT_EQ(chosen.sprite, "bg_0");
    EXPECT_EQ(chosen.ground, 10);
}

TEST_F(BackgroundTest, StageBeyondEveryRangeLogsNoneAndTakesTheFirstRecord) {
    // 161 is one past the last upper bound, so no range holds it.
    const Chosen chosen = Choose({{1, 30}, {31, 160}}, 161);
    EXPECT_TRUE(fe::Log::Contains("(ERROR) match_list.count = 0"));
    EXPECT_FALSE(fe::Log::Contains("upper_limit = "));
    EXPECT_EQ(chosen.sprite, "bg_0");
    EXPECT_EQ(chosen.ground, 10);
}

TEST_F(BackgroundTest, BackgroundWithoutRecordsChangesNothing) {
    // With no first record to fall back on, the mismatch is still logged but the setter is not
    // called.
    const Chosen chosen = Choose({}, 5);
    EXPECT_TRUE(fe::Log::Contains("(ERROR) match_list.count = 0"));
    EXPECT_EQ(chosen.ground, -1);
    EXPECT_EQ(chosen.sprite, "");
}

}  // namespace
}  // namespace game
