// The story player: a line typed out character by character, taps and skip, the end events of a line,
// what follows a story's end, the backgrounds, and the stories that could hold it up for ever.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "MapFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/map/LevelsMap.h"
#include "flow/map/MapServices.h"

namespace game::testing {
namespace {

constexpr fe::Vector2 kAnywhere{540, 500};  // on the dialogue box, away from the skip button

Dialog Line(std::string text, std::string end_event = {}, int friend_index = 1) {
    Dialog line;
    line.friend_index = friend_index;
    line.speeker_name = "ミニブタ";
    line.story_content = std::move(text);
    line.end_event = std::move(end_event);
    return line;
}

Story MakeStory(int stage, bool after, std::vector<Dialog> lines, std::string title = "test") {
    return {std::move(title), stage, false, after, std::move(lines)};
}

// The map with the given stories in place of the shipped ones, 10 characters a second, and stand-ins for
// the pages a story's end opens; the new-companion popup records what it is asked.
class StoryScene : public MapScene {
  public:
    explicit StoryScene(std::vector<Story>                              stories,
                        const std::function<void(DataStorageManager&)>& prepare = {})
        : MapScene(prepare) {
        fe::Scene& scene = fe::SceneManager::GetActiveScene();
        story->_StoryManager->stories = std::move(stories);
        story->_StoryManager->UpdateStoryHasReadByPlayerPref();
        story->perCharSpeed = 10;
        menu = &scene.CreateObject("MenuPlay");
        menu->SetActive(false);
        settings = &scene.CreateObject("Settings");
        levelUp = &scene.CreateObject("LevelUp");
        levelUp->SetActive(false);
        story->menuplay_UI = *menu;
        story->setting_UI = *settings;
        story->level_up_UI = *levelUp;
        MapServices& services = MapServices::Current();
        services.newFriendShow.Set(fe::Owner::None(), [this](int id) {
            popups.push_back(id);
            popupShowing = true;
        });
        services.newFriendShowing.Set(fe::Owner::None(), [this] { return popupShowing; });
        services.newFriendSetOkAction.Set(
            fe::Owner::None(), [this](std::function<void()> action) { popupOk = std::move(action); });
        services.settingsOpenStoryList.Set(fe::Owner::None(), [this] { ++storyListOpened; });
        RunFor(1.2);  // the avatar's first landing
    }

    std::string Shown() const { return story->dialog_content_text->text; }
    bool        NextShown() const { return story->next_dialog_UI->activeSelf(); }
    bool        Playing() const { return story->story_mode_UI->activeSelf(); }
    void        Tap() { harness.Tap(kAnywhere); }

    fe::GameObject*       menu = nullptr;
    fe::GameObject*       settings = nullptr;
    fe::GameObject*       levelUp = nullptr;
    std::vector<int>      popups;
    bool                  popupShowing = false;
    std::function<void()> popupOk;
    int                   storyListOpened = 0;
};

TEST(Stories, ALineTypesOutOneCharacterAtATimeAndEndsOneStepAfterItsLast) {
    StoryScene map({MakeStory(3, false, {Line("ABCDE")})});
    map.story->StartStory(3, true);
    map.harness.Step();
    EXPECT_EQ(map.Shown(), "A");  // the first character comes with the line
    map.RunFor(0.35);
    EXPECT_EQ(map.Shown(), "AB");
    map.RunFor(0.2);
    EXPECT_EQ(map.Shown(), "ABCD");
    EXPECT_FALSE(map.NextShown());
    EXPECT_TRUE(map.story->printing);
    map.RunFor(0.2);
    EXPECT_EQ(map.Shown(), "ABCDE");
    EXPECT_FALSE(map.story->printing);
    EXPECT_TRUE(map.NextShown());
}

// A stage chosen on the map enters the story state, whose entry plays the stage's story before it.
TEST(Stories, AStageChosenOnTheMapPlaysItsStoryFirst) {
    StoryScene map({MakeStory(1, false, {Line("はじまり")})});
    LevelsMap::OnLevelSelected(1);
    EXPECT_EQ(map.states, std::vector<GameState>{GameState::Story});
    EXPECT_EQ(map.level->GameStatus, GameState::Story);
    EXPECT_TRUE(map.story->storying);
    EXPECT_TRUE(map.Playing());
}

TEST(Stories, TheLetterOIsThePlayersNameAndTheAtSignBreaksTheLine) {
    StoryScene map({MakeStory(3, false, {Line("Oの畑@ひろいO"), Line("ここにO")})},
                   [](DataStorageManager& store) { store.SetOwnerName("ぶた吉"); });
    map.story->StartStory(3, true);
    map.harness.Step();
    EXPECT_EQ(map.Shown(), "ぶた吉");  // the name at once, for a line that starts with it
    map.RunFor(0.55);
    EXPECT_EQ(map.Shown(), "ぶた吉の畑\n");
    map.RunFor(1);
    EXPECT_EQ(map.Shown(), "ぶた吉の畑\nひろいぶた吉");
    EXPECT_EQ(map.story->dialog_speeker_name_text->text, "ミニブタ");
    map.Tap();
    map.harness.Step();
    EXPECT_EQ(map.Shown(), "こ");
}

// A tap completes a typing line, the next goes on; the last line's tap ends the story, and a story
// before a stage hands over to the stage menu.
TEST(Stories, TapsCompleteALineMoveOnAndEndTheStoryBeforeTheStageMenu) {
    StoryScene map({MakeStory(3, false, {Line("ひとつめの行"), Line("ふたつめ")})});
    map.story->StartStory(3, true);
    EXPECT_TRUE(map.Playing());
    EXPECT_FALSE(map.hub->LevelsMap->transform().GetChild(0)->gameObject().activeSelf());  // the icons hide
    map.harness.Step(3);
    EXPECT_FALSE(map.menu->activeSelf());  // held hidden while the story plays
    map.Tap();
    EXPECT_EQ(map.Shown(), "ひとつめの行");
    EXPECT_TRUE(map.NextShown());
    map.Tap();
    EXPECT_EQ(map.story->dialog_index, 1);
    EXPECT_EQ(map.Shown(), "ふ");
    map.Tap();  // completes
    map.Tap();  // ends
    EXPECT_FALSE(map.Playing());
    EXPECT_FALSE(map.story->storying);
    EXPECT_TRUE(map.menu->activeSelf());
    EXPECT_FALSE(map.settings->activeSelf());
    EXPECT_FALSE(map.levelUp->activeSelf());
    EXPECT_FALSE(map.view->enabled());  // the map stays off under the stage menu
    EXPECT_TRUE(map.states.empty());
    EXPECT_TRUE(map.hub->LevelsMap->transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_EQ(fe::Prefs::GetInt("story_has_read_3"), 1);
}

TEST(Stories, SkipCompletesATypingLineAndEndsTheStoryFromACompleteOne) {
    StoryScene typing({MakeStory(3, false, {Line("ながいながい行"), Line("つぎ"), Line("さいご")})});
    typing.story->StartStory(3, true);
    typing.harness.Step();
    typing.story->Btn_SkipDialogs();
    EXPECT_EQ(typing.Shown(), "ながいながい行");
    EXPECT_TRUE(typing.Playing());
    typing.Tap();
    EXPECT_FALSE(typing.Playing());

    StoryScene complete({MakeStory(3, false, {Line("AB"), Line("CD")})});
    complete.story->StartStory(3, true);
    complete.RunFor(0.5);
    ASSERT_FALSE(complete.story->printing);
    complete.story->Btn_SkipDialogs();
    EXPECT_FALSE(complete.Playing());
    EXPECT_TRUE(complete.menu->activeSelf());
}

// The join happens 0.1 s after the line is typed out; taps are refused meanwhile. The popup of the join
// shows at the story's end, and its OK opens the stage menu.
TEST(Stories, ACompanionJoinsAfterItsLineAndItsPopupShowsAtTheEnd) {
    StoryScene map(
        {MakeStory(12, false, {Line("いっしょに行こう", "add_kaisenton", 2), Line("よろしく", "", 2)})});
    map.story->StartStory(12, true);
    map.harness.Step();
    map.Tap();  // the typing ends: the event starts
    EXPECT_TRUE(map.story->eventing);
    map.Tap();  // refused
    EXPECT_EQ(map.story->dialog_index, 0);
    EXPECT_EQ(map.store.GetFriendLevel(2), 0);
    map.RunFor(0.15);
    EXPECT_FALSE(map.story->eventing);
    EXPECT_EQ(map.store.GetFriendLevel(2), 1);
    EXPECT_EQ(map.Shown(), "いっしょに行こう");
    EXPECT_TRUE(map.popups.empty());
    map.Tap();
    map.story->Btn_SkipDialogs();
    map.Tap();
    ASSERT_FALSE(map.Playing());
    EXPECT_EQ(map.popups, std::vector<int>{2});
    EXPECT_FALSE(map.menu->activeSelf());
    ASSERT_TRUE(map.popupOk);
    map.popupOk();
    EXPECT_TRUE(map.menu->activeSelf());
}

TEST(Stories, AnOwnedCompanionShowsNoPopupAndOfTwoJoinsOnlyTheLastShowsOne) {
    StoryScene map(
        {MakeStory(3, false, {Line("a", "add_minibuta"), Line("b", "add_samurai"), Line("c", "add_mango")})});
    map.story->StartStory(3, true);
    for (int i = 0; i < 8 && map.Playing(); ++i) {
        map.RunFor(0.5);
        map.Tap();
    }
    ASSERT_FALSE(map.Playing());
    EXPECT_EQ(map.store.GetFriendLevel(3), 1);
    EXPECT_EQ(map.store.GetFriendLevel(8), 1);
    EXPECT_EQ(map.popups, std::vector<int>{8});
}

TEST(Stories, AReplayFromTheStoryListRunsNoEventAndGoesBackToTheList) {
    StoryScene map({MakeStory(12, false, {Line("いっしょに行こう", "add_kaisenton", 2)})});
    fe::Prefs::SetInt("story_has_read_12", 1);
    map.story->Btn_StoryList(12);
    EXPECT_TRUE(map.Playing());
    EXPECT_FALSE(map.settings->activeSelf());
    map.RunFor(2);
    EXPECT_FALSE(map.story->eventing);
    map.Tap();
    EXPECT_FALSE(map.Playing());
    EXPECT_EQ(map.store.GetFriendLevel(2), 0);
    EXPECT_TRUE(map.settings->activeSelf());
    EXPECT_EQ(map.storyListOpened, 1);
    EXPECT_FALSE(map.menu->activeSelf());
    EXPECT_EQ(fe::Prefs::GetInt("story_has_read_12"), 1);

    // A number without a story changes the background and plays nothing.
    map.story->Btn_StoryList(77);
    EXPECT_FALSE(map.Playing());
}

TEST(Stories, TheBackgroundComesFromTheStagesRangeWithTwoFallbacks) {
    StoryScene map({MakeStory(9999, false, {Line("はじめまして")}), MakeStory(95, false, {Line("x")})});
    map.story->Btn_StoryList(9999);
    EXPECT_EQ(map.story->stage_bg_img->sprite.name, "story_bg_0");
    EXPECT_TRUE(fe::Log::Contains("(WARNING) stage_no = 9999，因例外情況所對應的背景圖"));
    map.story->Btn_SkipDialogs();
    map.story->Btn_SkipDialogs();

    map.story->StartStory(95, true);
    EXPECT_EQ(map.story->stage_bg_img->sprite.name, "story_bg_2");
    map.story->Btn_SkipDialogs();
    map.story->Btn_SkipDialogs();
    map.story->StartStory(500, true);
    EXPECT_EQ(map.story->stage_bg_img->sprite.name, "story_bg_1");
    EXPECT_TRUE(fe::Log::Contains("(ERROR) 錯誤的stage_no，無法搜尋到相對應的背景圖"));
}

// After a win the current stage is the next one: the story of the stage won plays, then the star-progress
// screen; without a story and with nothing pending the map comes back in the state Map.
TEST(Stories, AfterAWinTheWonStagesStoryLeadsToTheStarPageOrTheMapComesBack) {
    StoryScene found({MakeStory(12, true, {Line("やったね")})},
                     [](DataStorageManager& store) { GiveStars(store, 1, 11); });
    found.story->StartStory(13, false);
    EXPECT_TRUE(found.Playing());
    EXPECT_EQ(found.view->progress_level, 12);  // the stage won counts from now on
    found.story->Btn_SkipDialogs();
    found.story->Btn_SkipDialogs();
    EXPECT_TRUE(found.levelUp->activeSelf());
    EXPECT_TRUE(found.states.empty());

    StoryScene none({}, [](DataStorageManager& store) { GiveStars(store, 1, 12); });
    none.store.ClearLevelUpInfo();
    none.view->SetEnabled(false);
    none.view->progress_level = 11;
    none.story->StartStory(13, false);
    EXPECT_FALSE(none.Playing());
    EXPECT_EQ(none.view->progress_level, 12);
    EXPECT_TRUE(none.view->enabled());
    EXPECT_EQ(none.states, std::vector<GameState>{GameState::Map});
    EXPECT_FALSE(none.levelUp->activeSelf());

    // Before a stage with no story: the stage menu at once.
    none.story->StartStory(14, true);
    EXPECT_TRUE(none.menu->activeSelf());
}

TEST(Stories, TheNameEventOpensTheNamePanelAndHoldsTheStory) {
    StoryScene map({MakeStory(9999, false, {Line("お名前は？", "register_name_event"), Line("よろしく")})});
    map.story->StartStory(9999, true);
    map.RunFor(1);
    EXPECT_TRUE(map.story->register_name_UI->activeSelf());
    EXPECT_FALSE(map.story->dialog_ui_obj->activeSelf());
    EXPECT_TRUE(map.story->eventing);
    map.Tap();
    map.story->Btn_SkipDialogs();
    EXPECT_TRUE(map.Playing());
    EXPECT_EQ(map.story->dialog_index, 0);
}

// An end event the game does not know used to hold the story for ever: it is logged and the line ends
// as one without an event.
TEST(Stories, AnUnknownEndEventIsLoggedAndTheStoryGoesOn) {
    StoryScene map({MakeStory(3, false, {Line("へんな行", "add_unicorn"), Line("つぎ"), Line("さいご")})});
    map.story->StartStory(3, true);
    map.RunFor(1);
    EXPECT_TRUE(fe::Log::Contains("add_unicorn"));
    EXPECT_FALSE(map.story->eventing);
    EXPECT_TRUE(map.NextShown());
    map.Tap();
    EXPECT_EQ(map.story->dialog_index, 1);
    map.story->Btn_SkipDialogs();
    map.story->Btn_SkipDialogs();
    EXPECT_FALSE(map.Playing());
}

// An empty line has nothing to type: it stands complete, and the next tap goes on.
TEST(Stories, AnEmptyLineIsCompleteAtOnce) {
    StoryScene map({MakeStory(3, false, {Line(""), Line("つぎ")})});
    map.story->StartStory(3, true);
    map.harness.Step(3);
    EXPECT_EQ(map.Shown(), "");
    EXPECT_FALSE(map.story->printing);
    EXPECT_TRUE(map.NextShown());
    map.Tap();
    EXPECT_EQ(map.story->dialog_index, 1);
    EXPECT_EQ(map.Shown(), "つ");
}

TEST(Stories, AStoryWithoutLinesEndsAtTheFirstTapWithALogLine) {
    StoryScene map({MakeStory(3, false, {})});
    map.story->StartStory(3, true);
    EXPECT_TRUE(map.Playing());
    map.Tap();
    EXPECT_TRUE(fe::Log::Contains("(ERROR) choosing_story.story_contents.count > 0"));
    EXPECT_FALSE(map.Playing());
}

}  // namespace
}  // namespace game::testing
