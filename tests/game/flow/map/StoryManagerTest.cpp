// The story list: which story plays before or after a stage, the read flags shared by a stage's
// stories, the story table the game ships and the table reader's refusals.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "MapFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Prefs.h"

namespace game::testing {
namespace {

Story Titled(std::string title, int stage, bool after) {
    Dialog line;
    line.story_content = "…";
    return {std::move(title), stage, false, after, {line}};
}

TEST(StoryList, TheLastUnreadStoryOfItsKindPlaysAndItsStagesFlagIsShared) {
    fe::Harness  harness;
    StoryManager manager;
    manager.stories = {Titled("first", 5, false), Titled("second", 5, false), Titled("after", 5, true),
                       Titled("won", 12, true)};
    manager.UpdateStoryHasReadByPlayerPref();
    EXPECT_EQ(manager.GetStoryContent(5, true).title, "second");
    EXPECT_EQ(manager.GetStoryContent(6, false).title, "after");  // after a win the stage is already the next
    EXPECT_EQ(manager.GetStoryContent(13, false).title, "won");
    EXPECT_EQ(manager.GetStoryContent(12, true).stage_no, 0);
    EXPECT_TRUE(manager.GetStoryContent(12, true).story_contents.empty());

    // Played once, stage 5's flag closes all three of its stories; a replay still finds the last.
    fe::Prefs::SetInt(StoryManager::HasReadKey(5), 1);
    manager.UpdateStoryHasReadByPlayerPref();
    EXPECT_EQ(manager.GetStoryContent(5, true).stage_no, 0);
    EXPECT_EQ(manager.GetStoryContent(6, false).stage_no, 0);
    EXPECT_EQ(manager.GetStoryContent(5).title, "after");

    manager.Btn_Reset_story_has_read();
    EXPECT_EQ(fe::Prefs::GetInt("story_has_read_5"), 0);
    EXPECT_EQ(manager.GetStoryContent(5, true).title, "second");
}

// The registration story first, every end event one the player knows, and each companion after the first
// joining in the story before the first stage of its own range.
TEST(StoryList, TheShippedStoriesAreWhatThePlayerNeeds) {
    MapScene                  map;
    const std::vector<Story>& stories = map.story->_StoryManager->stories;
    ASSERT_FALSE(stories.empty());
    const Story& registration = stories.front();
    EXPECT_EQ(registration.stage_no, StoryUI::kRegistrationStoryStage);
    ASSERT_GE(registration.story_contents.size(), 2u);
    EXPECT_NE(registration.story_contents.back().end_event,
              "register_name_event");  // a line follows the name

    std::set<int> joined;
    for (const Story& story : stories) {
        SCOPED_TRACE(story.title);
        EXPECT_FALSE(story.story_contents.empty());
        for (const Dialog& line : story.story_contents) {
            EXPECT_FALSE(line.story_content.empty());
            if (line.end_event.empty()) continue;
            EXPECT_TRUE(StoryUI::IsKnownEndEvent(line.end_event)) << line.end_event;
            if (line.end_event.starts_with("add_")) {
                EXPECT_FALSE(story.after_stage_clear);
                EXPECT_EQ(story.stage_no, map.store.GetFriendStageNoStart(line.friend_index));
                joined.insert(line.friend_index);
            }
        }
    }
    EXPECT_EQ(joined, (std::set<int>{2, 3, 4, 5, 6, 7, 8}));
}

TEST(StoryList, TheTableReaderRefusesATableItCannotReadWhole) {
    const std::string header =
        "title,stage_no,after_stage_clear,friend_index,speaker_sprite,speaker_name,text,end_event\n";
    const struct {
        const char* name;
        std::string text;
        const char* why;  // empty: read
    } cases[] = {
        {"two stories",
         header + "a,1,0,1,,ミニ,こんにちは,\na,1,0,0,,場主,やあ,\nb,2,1,2,,海,ね,add_kaisenton\n", ""},
        {"no header", "a,1,0,1,,ミニ,こんにちは,\n", "header"},
        {"short row", header + "a,1,0,1,,ミニ,こんにちは\n", "line 2: 7 fields"},
        {"stage not a number", header + "a,x,0,1,,ミニ,こんにちは,\n", "stage_no"},
        {"kind not 0 or 1", header + "a,1,2,1,,ミニ,こんにちは,\n", "after_stage_clear"},
        {"companion 9", header + "a,1,0,9,,ミニ,こんにちは,\n", "friend_index"},
        {"open quote", header + "a,1,0,1,,ミニ,\"こんにちは,\n", "line 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StoryTable table = ReadStoryTable(c.text);
        if (std::string(c.why).empty()) {
            EXPECT_TRUE(table.error.empty()) << table.error;
            continue;
        }
        EXPECT_NE(table.error.find(c.why), std::string::npos) << table.error;
        EXPECT_TRUE(table.stories.empty());
    }
    const StoryTable two = ReadStoryTable(cases[0].text);
    ASSERT_EQ(two.stories.size(), 2u);
    EXPECT_EQ(two.stories[0].story_contents.size(), 2u);
    EXPECT_EQ(two.stories[0].story_contents[1].speeker_name, "場主");
    EXPECT_TRUE(two.stories[1].after_stage_clear);
    EXPECT_EQ(two.stories[1].story_contents[0].end_event, "add_kaisenton");
    EXPECT_EQ(two.stories[1].story_contents[0].csv_index, 4);
}

}  // namespace
}  // namespace game::testing
