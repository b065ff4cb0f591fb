// The companion pages of the game scene over its map: the star page and the level-up page after a won
// stage (levels, counters, carried stars, the step to the next level with its skill swaps, the first
// level-up's tutorial, where OK leads), the companion book (list, details, closing) and the
// new-companion popup.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

#include "board/LevelManager.h"
#include "companions/FriendSeeds.h"
#include "companions/LevelUpScreens.h"
#include "companions/PiggyDex.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTesting.h"
#include "flow/AreaClearAnimation.h"
#include "flow/FlowServices.h"
#include "flow/MenuPlay.h"
#include "flow/map/LevelsMap.h"
#include "flow/map/MapCtrl.h"
#include "flow/map/MapIconCtrl.h"
#include "flow/map/MapServices.h"
#include "flow/map/StoryUI.h"
#include "foundation/LinkManager.h"
#include "foundation/storage/DataStorageManager.h"
#include "foundation/storage/PlainPrefsKeys.h"
#include "scenes/Scenes.h"

namespace game {
namespace {

constexpr int kRange = 11;  // companion 1's stages 1 to 11

// Companion 1's skill at each level: the charge needed falls at level 2, the target grows at level 3.
void SeedSkills(DataStorageManager& store) {
    // Both tables are indexed by level - 1. Only one value changes at level 2 (10 to 8) and only
    // one at level 3 (3 to 4), which the quantity swap test below depends on.
    const int required[] = {10, 8, 8, 6};
    const int target[] = {3, 3, 4, 4};
    for (int level = 1; level <= 4; ++level)
        store.SetFriendDex(1, level, Skill::DESTROY_SOLO_MINIBUTA_LV1, 0, required[level - 1],
                           target[level - 1], ItemsTypes::NONE, fmt::format("skill {}", level));
}

// The game scene opened on its map with the companions of a first run, every story read, and the
// skill table of companion 1; prepare runs on the store before the scene is built.
struct PagesScene {
    // The order matters: the defaults go in first so that prepare can override them, and the scene
    // is loaded last so that it is built from the finished store.
    explicit PagesScene(const std::function<void(DataStorageManager&)>& prepare = {}) {
        InitAllFriendsInfo(store);
        store.SetFriendLevel(1, 1);
        store.SetChoosingMapIcon(1);
        SeedSkills(store);
        fe::Prefs::SetInt(plain_keys::HasRegisterName, 1);
        // WinStage leans on these flags: it starts the next stage's story and the star page is
        // expected open straight after, with no step in between.
        for (int stage = 1; stage <= 161; ++stage)
            fe::Prefs::SetInt(fmt::format("{}{}", plain_keys::StoryHasReadPrefix, stage), 1);
        if (prepare) prepare(store);
        RegisterScenes();
        fe::SceneManager::LoadSceneNow("game");
        hub = fe::SceneManager::GetActiveScene().FindObjectOfType<LinkManager>();
        // Keeps just the dialog number, so a test can check which tutorials were asked for. The
        // handler is set after the load and captures this, so the PagesScene has to stay where it
        // was built.
        FlowServices::Current().tutorialPlay.Set(fe::Owner::None(),
                                                 [this](int dialog) { dialogs.push_back(dialog); });
        h.Step();
        h.RunFor(1.5);  // the avatar's first landing
    }

    // A won stage that moved companion 1 from progress `before` by `gained` stars, its after-stage story
    // over: the star page opens.
    void WinStage(int before, int gained, int won = 5) {
        // The stage is set to 0 stars and then to the gain, so the second write is a rise of
        // exactly that many. With 5 before and 3 gained the page ends at 8/11.
        store.SetFriendProgress(1, before);
        store.SetStageStarsCount(won, 0);
        store.SetStageStarsCount(won, gained);
        // SetStageStarsCount read the progress before from the store; keep the stage's own count at gained.
        LevelManager::THIS()->currentLevel = won + 1;
        // The page is told the won stage while the current level and the story take the next one:
        // for stage 5 they get 6. The number has to be in place before StartStory, because the end
        // of the story opens the page.
        FlowServices::Current().levelUpStageNo(won);
        hub->StoryUI->StartStory(won + 1, false);
    }

    LevelUpUIManager&      Stars() const { return *hub->LevelUpUIManager; }
    LevelUpEventAnimation& LevelUp() const { return *hub->LevelUpEventAnimation; }
    // Reads the first child of the map object, so it depends on the child order there, and it
    // looks at that child's own switch, not at its parents'.
    bool IconsShown() const { return hub->LevelsMap->transform().GetChild(0)->gameObject().activeSelf(); }
    // Presses the object at a scene path and reports whether that worked. Tests that call a Btn_
    // method directly run the handler without going through the press.
    bool Tap(std::string_view path) { return fe::ui::TapObject(h, path); }

    // Members are built in this order and destroyed in reverse, so the harness exists before the
    // store and outlives it.
    fe::Harness        h;
    DataStorageManager store;
    LinkManager*       hub = nullptr;
    std::vector<int>   dialogs;  // tutorial dialogs opened
};

// Follows one won stage from the star page through the turn to the level-up page and its step,
// checking the texts and the buttons at each stop.
TEST(LevelUpScreens, TheStarPageCountsTheGainAndAFullBarTurnsIntoTheLevelUpPage) {
    struct Case {
        int         before, gained;
        const char* level;       // on the star page
        const char* counted;     // the star page's counter once the bar has run
        bool        levelUp;     // a level is reached
        const char* levelAfter;  // on the level-up page after the step
        const char* counterAfter;
    };
    // A level of companion 1 takes 11 stars. 5 + 3 = 8 stays in level 1; 10 + 1 = 11 reaches level
    // 2 with nothing over; 9 + 3 = 12 reaches it with 1 carried; 31 is 9 into level 3, and 2 more
    // make 33, the last level.
    const Case cases[] = {
        {5, 3, "Lv.1", "8/11", false, "", ""},
        {10, 1, "Lv.1", "11/11", true, "Lv.2", "0/11"},
        {9, 3, "Lv.1", "11/11", true, "Lv.2", "1/11"},
        {31, 2, "Lv.3", "11/11", true, "Lv.Max", "0/11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        PagesScene s;
        s.WinStage(c.before, c.gained);
        LevelUpUIManager& stars = s.Stars();
        ASSERT_TRUE(stars.gameObject().activeInHierarchy());
        // The open page takes the map over: its control is off and its icons are hidden until an
        // OK gives them back.
        EXPECT_FALSE(s.hub->MapCtrl->enabled());
        EXPECT_FALSE(s.IconsShown());
        EXPECT_EQ(stars.txt_friend_level->text, c.level);
        EXPECT_EQ(stars.btn_ok->interactable(), !c.levelUp);  // OK waits while a level is coming
        // Just past the end of the bar's run, but before the page turns, so the final counter can
        // still be read on the star page.
        s.h.RunFor(stars.animation_cost_time + 0.1);
        EXPECT_EQ(stars.txt_friend_progress->text, c.counted);
        int lit = 0;
        for (const fe::Ref<fe::GameObject>& star : stars.ani_stars) lit += star->activeSelf() ? 1 : 0;
        // The lit stars follow the gain, not the room left in the bar: 9 + 3 stops the counter at
        // 11/11 and still lights three.
        EXPECT_EQ(lit, c.gained);
        // No press here: with a full bar the star page gives way to the level-up page by itself
        // within this time. Without a level it stays.
        s.h.RunFor(1.6);
        LevelUpEventAnimation& page = s.LevelUp();
        EXPECT_EQ(page.gameObject().activeInHierarchy(), c.levelUp);
        EXPECT_EQ(stars.getStarPage->activeSelf(), !c.levelUp);
        if (!c.levelUp) continue;
        // Full scale means that the page's opening has finished before its button is pressed.
        EXPECT_FLOAT_EQ(page.transform().localScale.x, 1);
        // The page opens on the full bar of the old level; the carried stars appear only after the
        // step.
        EXPECT_EQ(page.txt_friend_progress->text, "11/11");
        ASSERT_TRUE(s.Tap("CanvasGlobal/LevelUpUI/levelUpPage/btn_level_up"));
        s.h.RunFor(6);
        EXPECT_EQ(page.txt_friend_level->text, c.levelAfter);
        EXPECT_EQ(page.txt_friend_progress->text, c.counterAfter);
        // The step trades the two buttons, so a player can leave the page only once the level has
        // been taken.
        EXPECT_TRUE(page.ok_btn_obj->activeSelf());
        EXPECT_FALSE(page.level_up_btn_obj->activeSelf());
    }
}

TEST(LevelUpScreens, TheStepSwapsOnlyTheQuantitiesThatChangeAndTheFirstLevelUpOpensItsTutorial) {
    struct Case {
        int         before;  // into level 1 or 2, one star short of the next
        const char *requiredBefore, *targetBefore, *requiredAfter, *targetAfter;
        const char* skillAfter;
    };
    // The numbers come from SeedSkills. 10 + 1 = 11 enters level 2, where the requirement falls
    // from 10 to 8 and the target stays 3; 21 + 1 = 22 enters level 3, where the requirement stays
    // 8 and the target grows from 3 to 4.
    const Case cases[] = {{10, "10", "3", "8", "3", "skill 2"}, {21, "8", "3", "8", "4", "skill 3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        PagesScene s;
        s.WinStage(c.before, 1);
        s.h.RunFor(s.Stars().animation_cost_time + 2);
        LevelUpEventAnimation& page = s.LevelUp();
        // Until the step, the panel for the new skill still carries the old quantities, so the
        // change can be played in front of the player.
        EXPECT_EQ(page.txt_required_quantity_after->text, c.requiredBefore);
        EXPECT_EQ(page.txt_target_quantity_after->text, c.targetBefore);
        page.Btn_Level_Up();
        s.h.RunFor(6);
        EXPECT_EQ(page.txt_required_quantity->text, c.requiredBefore);  // the old skill's panel keeps them
        EXPECT_EQ(page.txt_required_quantity_after->text, c.requiredAfter);
        EXPECT_EQ(page.txt_target_quantity_after->text, c.targetAfter);
        EXPECT_EQ(page.txt_skill_intro_after->text, c.skillAfter);
        // The moved panel and both quantity boxes must come to rest at their normal place and
        // size, whether or not their number was swapped.
        EXPECT_FLOAT_EQ(page.after_skill_condition_ui->transform().localPosition.y, 0);
        EXPECT_FLOAT_EQ(page.txt_required_quantity_after->transform().parent()->localScale.x, 1);
        EXPECT_FLOAT_EQ(page.txt_target_quantity_after->transform().parent()->localScale.x, 1);
        // The sound goes with a swapped quantity, so swapping both would give 2. Both cases expect
        // 1, so the count has to start afresh with each PagesScene.
        EXPECT_EQ(fe::AudioMixer::Current().CountPlayed("pink_bubble"), 1);  // one quantity changed
        // Only the first level-up ever opens the tutorial's dialog 7.
        EXPECT_EQ(s.dialogs, std::vector<int>{7});
        // What counts as the first level-up is this saved flag, not the companion's level: the
        // second case goes from level 2 to 3 and still opens dialog 7, because its store starts
        // without the flag.
        EXPECT_EQ(fe::Prefs::GetInt(plain_keys::HasLevelUp), 1);
        page.Btn_Level_Up();  // a second step on a second screen opens no dialog
        s.h.RunFor(6);
        EXPECT_EQ(s.dialogs.size(), 1u);
    }
}

TEST(LevelUpScreens, OkWalksTheAvatarOnOrStartsThePendingAreaClearShow) {
    // No level: the star page's OK. A level: the level-up page's OK after the step.
    for (const bool levelUp : {false, true}) {
        // Both OK buttons have to lead to the same place, so each is tried with and without a
        // waiting area clear.
        for (const bool areaClear : {false, true}) {
            SCOPED_TRACE(fmt::format("level up {}, area clear {}", levelUp, areaClear));
            PagesScene s([areaClear](DataStorageManager& store) {
                // Stage 5 is the stage WinStage wins by default, so the show belongs to the stage
                // just played.
                if (areaClear) store.SetAreaClearInfo(5, AreaClearEventType::JAPAN_CLEAR);
            });
            // 10 + 1 fills the bar and leads to the level-up page; 2 + 1 = 3 stays on the star
            // page. The wait covers the bar and the turn of the page.
            s.WinStage(levelUp ? 10 : 2, 1);
            s.h.RunFor(s.Stars().animation_cost_time + 2);
            if (levelUp) {
                s.LevelUp().Btn_Level_Up();
                s.h.RunFor(6);
                ASSERT_TRUE(s.Tap("CanvasGlobal/LevelUpUI/levelUpPage/btn_ok"));
            } else {
                ASSERT_TRUE(s.Tap("CanvasGlobal/LevelUpUI/getStarPage/btn_ok"));
            }
            EXPECT_FALSE(s.Stars().gameObject().activeInHierarchy());
            // The show and the map exclude each other: while the show runs, the control stays off
            // and the icons stay hidden.
            EXPECT_EQ(s.hub->AreaClearAnimation->gameObject().activeSelf(), areaClear);
            EXPECT_EQ(s.hub->MapCtrl->enabled(), !areaClear);
            EXPECT_EQ(s.IconsShown(), !areaClear);
            if (!areaClear) {
                // The target moves to the next stage (5 + 1) as soon as OK is pressed; the
                // position itself follows when the walk is over.
                EXPECT_EQ(s.hub->MapIconCtrl->stage_pos_target, 6);
                s.h.RunFor(3);
                EXPECT_EQ(s.hub->MapIconCtrl->stage_pos_now, 6);
            }
        }
    }
}

TEST(LevelUpScreens, TheFirstLevelUpsOkOpensTheDailyBonusAndASecondNeverDoes) {
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first);
        PagesScene s([first](DataStorageManager& store) {
            // The test above leaves these two entries alone, and there the OK of a first level-up
            // walks the avatar on. With them set, the same OK opens the daily bonus instead.
            store.SetDailyBonusAvailable("hasNOT");
            store.SetTutorialHasReadByStageNo(4, true);
            if (!first) fe::Prefs::SetInt(plain_keys::HasLevelUp, 1);
        });
        // Switched off by hand so that an active daily bonus further down can come only from the
        // OK.
        s.hub->DailyBonus->gameObject().SetActive(false);
        s.WinStage(10, 1);
        s.h.RunFor(s.Stars().animation_cost_time + 2);
        s.LevelUp().Btn_Level_Up();
        s.h.RunFor(6);
        // The row that starts with HasLevelUp already set is not a first level-up, although the
        // companion makes the same step from level 1 to 2.
        EXPECT_EQ(s.LevelUp().first_time_level_up, first);
        s.LevelUp().Btn_OK();
        EXPECT_EQ(s.hub->DailyBonus->gameObject().activeSelf(), first);
        EXPECT_EQ(s.IconsShown(), !first);  // the daily bonus shows them as it closes
    }
}

TEST(LevelUpScreens, ALevelOutsideOneToFourIsLoggedAndShownAsTheNearestEnd) {
    // GetStrByLevel is static, so a harness is enough and no scene is loaded.
    fe::Harness h;
    const struct {
        int         level;
        const char* text;
        bool        logged;
    } cases[] = {
        {1, "Lv.1", false}, {3, "Lv.3", false}, {4, "Lv.Max", false}, {5, "Lv.Max", true}, {0, "Lv.1", true}};
    for (const auto& c : cases) {
        // Emptied for each row, so an error logged by an earlier level cannot count for this one.
        fe::Log::ClearCapture();
        // Level 4 is the regular top and gives "Lv.Max" without an error; 5 gives the same text
        // but logs, and 0 falls back to "Lv.1" and logs.
        EXPECT_EQ(LevelUpEventAnimation::GetStrByLevel(c.level), c.text);
        EXPECT_EQ(fe::Log::Contains(
                      fmt::format("(ERROR) LevelUpEventAnimation.level設置錯誤 , level = {}", c.level)),
                  c.logged);
    }
}

// ---- the book and the popup
// ----------------------------------------------------------------------------------

TEST(PiggyDex, AFirstRunListsOnlyCompanionOneAndOpensOnItsDetailsWithoutTheSelectSound) {
    PagesScene s([](DataStorageManager& store) { store.SetTutorialHasReadByStageNo(3, true); });
    // Taken before the book opens, so that the details it fills in by itself can be told from a
    // press: opening leaves the count alone, tapping companion 1 adds one.
    const int  before = fe::AudioMixer::Current().CountPlayed("select_friend");
    ASSERT_TRUE(s.Tap("CanvasMapButtons/Btn_PiggyDex"));
    PiggyDex& book = *s.hub->PiggyDex;
    ASSERT_TRUE(book.gameObject().activeInHierarchy());
    EXPECT_FALSE(s.hub->MapCtrl->enabled());
    EXPECT_FALSE(s.IconsShown());
    // The fixture owns companion 1 alone. The other seven entries carry the mask and have their
    // button disabled, so the two checks are opposites for every entry.
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(book.friend_bg_mask_list[static_cast<std::size_t>(i)]->activeSelf(), i != 0);
        EXPECT_EQ(book.friend_obj_list[static_cast<std::size_t>(i)]->GetComponent<fe::Button>()->enabled(),
                  i == 0);
    }
    EXPECT_EQ(book.friend_name->text, s.store.GetFriendName(1));
    EXPECT_EQ(book.friend_Stage_Range->text, "ステージ 1~11");
    EXPECT_EQ(book.friend_Level->text, "Lv.1");
    EXPECT_EQ(book.friend_skill_require_qunatity->text,
              std::to_string(s.store.GetFriendSkillRequiredQuantity(1)));
    EXPECT_EQ(fe::AudioMixer::Current().CountPlayed("select_friend"), before);
    // A masked entry takes no press; companion 1's plays the select sound.
    EXPECT_FALSE(s.Tap("CanvasGlobal/PiggyDex/body/list/friend_2") &&
                 book.friend_name->text == s.store.GetFriendName(2));
    // This is the check that matters for the masked entry: whatever the press reported, the
    // details must still be those of companion 1.
    EXPECT_EQ(book.friend_name->text, s.store.GetFriendName(1));
    ASSERT_TRUE(s.Tap("CanvasGlobal/PiggyDex/body/list/friend_1"));
    EXPECT_EQ(fe::AudioMixer::Current().CountPlayed("select_friend"), before + 1);
    EXPECT_EQ(book.friend_outside_frame_list[0]->sprite.name, book.sprite_ui_friend_choosing.name);

    ASSERT_TRUE(s.Tap("CanvasGlobal/PiggyDex/body/btn_close"));
    EXPECT_FALSE(book.gameObject().activeSelf());
    // The full book gives the map back when it closes, unlike the stage menu's own book tested
    // below.
    EXPECT_TRUE(s.hub->MapCtrl->enabled());
    EXPECT_TRUE(s.IconsShown());
}

TEST(PiggyDex, LevelsAndProgressShowInTheListAndOnTheDetailPage) {
    PagesScene s([](DataStorageManager& store) {
        // Companion 1 needs 11 stars a level, so 15 is level 2 with 4 over. Companion 3 covers 22
        // stages and needs 22 a level: 22 stages at 3 stars make 66, three full levels, which is
        // level 4.
        store.SetFriendProgress(1, 15);  // level 2, 4 of 11 into it
        store.SetFriendProgress(3, 66);  // stages 23 to 44 all at 3 stars: level 4
        store.SetFriendLevel(3, 4);
    });
    PiggyDex&  book = *s.hub->PiggyDex;
    // Activating the object is enough to fill the list and the details; the checks follow without
    // a step or a press.
    book.gameObject().SetActive(true);
    EXPECT_EQ(book.friend_level_list[0]->text, "Lv.2");
    EXPECT_FLOAT_EQ(book.friend_progress_bar[0]->fillAmount(), 4.0f / kRange);
    EXPECT_EQ(book.friend_progress_bar[0]->sprite.name, book.progress_bar_yellow.name);
    EXPECT_FALSE(book.friend_progress_max_list[0]->activeSelf());
    EXPECT_EQ(book.txt_friend_Progress->text, "4/11");
    EXPECT_FLOAT_EQ(book.img_friend_progress->fillAmount(), 4.0f / kRange);

    // At the top level the list leaves the level text empty and shows the max mark with a full
    // green bar, while the detail page spells out "Lv.Max".
    EXPECT_EQ(book.friend_level_list[2]->text, "");
    EXPECT_FLOAT_EQ(book.friend_progress_bar[2]->fillAmount(), 1);
    EXPECT_EQ(book.friend_progress_bar[2]->sprite.name, book.progress_bar_green.name);
    EXPECT_TRUE(book.friend_progress_max_list[2]->activeSelf());
    book.Btn_ShowHero(3);
    EXPECT_EQ(book.friend_Level->text, "Lv.Max");
    // The book shows a finished companion as full, 22/22, where the level-up page shows 0/11 right
    // after the step to the top level.
    EXPECT_EQ(book.txt_friend_Progress->text, "22/22");
    EXPECT_EQ(book.friend_Stage_Range->text, "ステージ 23~44");
    EXPECT_EQ(book.img_friend_progress->sprite.name, book.progress_bar_green.name);
}

TEST(PiggyDex, TheStageMenusLongPressOpensItsOwnBookWhoseCloseLeavesTheMapAsItWas) {
    PagesScene s([](DataStorageManager& store) { store.SetFriendLevel(2, 1); });
    // The map is already off before the book opens, so the test can see whether closing the book
    // wrongly switches it back on.
    s.hub->MapCtrl->SetEnabled(false);  // the stage menu is open over the map
    auto* menu = s.hub->MenuPlay->GetComponent<MenuPlay>();
    ASSERT_NE(menu, nullptr);
    s.hub->MenuPlay->SetActive(true);
    s.h.Step();
    // Only the press is sent, with no release; holding it for the 1.2 seconds that follow is what
    // opens the book.
    menu->Btn_Down(2);
    s.h.RunFor(1.2);
    PiggyDex* lite = menu->piggyDexObj->GetComponent<PiggyDex>();
    ASSERT_NE(lite, nullptr);
    EXPECT_TRUE(lite->piggydex_lite);
    // The menu has its own book object with the lite flag set; the hub's book is a different one
    // and is not involved here.
    EXPECT_NE(lite, s.hub->PiggyDex.get());
    EXPECT_TRUE(lite->gameObject().activeSelf());
    EXPECT_EQ(lite->friend_name->text, s.store.GetFriendName(2));
    lite->Btn_Close();
    EXPECT_FALSE(lite->gameObject().activeSelf());
    // The full book's close turns the control and the icons back on. This one must leave both off,
    // because the stage menu is still over the map.
    EXPECT_FALSE(s.hub->MapCtrl->enabled());
    EXPECT_FALSE(s.IconsShown());
}

TEST(FriendBtn, TheStageMenusButtonsShowAnOwnedCompanionAtItsLevelAndASilhouetteOtherwise) {
    // With 22 stars a level, 30 is 8 into level 2. Setting the progress alone is enough for the
    // companion to count as owned.
    PagesScene s([](DataStorageManager& store) { store.SetFriendProgress(3, 30); });  // level 2
    auto*      menu = s.hub->MenuPlay->GetComponent<MenuPlay>();
    s.hub->MenuPlay->SetActive(true);
    // Companion ids start at 1 and the list at 0, hence the id - 1. The icon is looked up anew on
    // each call, so it can be used again after the menu reopens.
    const auto icon = [menu](int id) {
        return menu->friends[static_cast<std::size_t>(id - 1)]
            ->transform()
            .Find("icon")
            ->gameObject()
            .GetComponent<fe::Image>();
    };
    // The sprite name holds the companion and its level in two digits each, so companion 3 at
    // level 2 is friend_03_02.
    EXPECT_EQ(icon(3)->sprite.name, "friend_03_02");
    EXPECT_EQ(icon(3)->color, fe::Color::white());
    // Opaque black as the tint leaves only the outline of the picture, the silhouette; white
    // leaves the picture's own colours.
    EXPECT_EQ(icon(2)->color, fe::Color(0, 0, 0, 1));
    // The next opening reads the store again.
    s.hub->MenuPlay->SetActive(false);
    // Written while the menu is closed. The icon has to change with the activation that follows,
    // without a step.
    s.store.SetFriendLevel(2, 1);
    s.hub->MenuPlay->SetActive(true);
    EXPECT_EQ(icon(2)->color, fe::Color::white());
    EXPECT_EQ(icon(2)->sprite.name, "friend_02_01");
}

TEST(GetNewFriend, AStoryThatAddsACompanionShowsThePopupWhoseOkRunsTheStoryPlayersAction) {
    PagesScene s;
    s.store.SetFriendLevel(4, 1);
    // The popup is reached through the service hook, as a story would, and is already visible when
    // the call returns.
    MapServices::Current().newFriendShow(4);
    GetNewFriend& popup = *s.hub->GetNewFriend;
    ASSERT_TRUE(popup.gameObject().activeSelf());
    EXPECT_TRUE(MapServices::Current().newFriendShowing());
    // The label joins the particle to the stored name, so the text is compared with both parts.
    EXPECT_EQ(popup.txt_friend_name->text, s.store.GetFriendName(4) + "が");
    EXPECT_EQ(popup.friend_skill_intro->text, s.store.GetFriendSkillIntro(4));
    EXPECT_EQ(popup.txt_required_quantity->text, std::to_string(s.store.GetFriendSkillRequiredQuantity(4)));
    EXPECT_TRUE(popup.openUI_particle_01->activeSelf());
    // The paper starts at size zero and has grown to full size a second later, while the particles
    // are switched off by the third second.
    EXPECT_FLOAT_EQ(popup.paper->transform().localScale.x, 0);
    s.h.RunFor(1);
    EXPECT_FLOAT_EQ(popup.paper->transform().localScale.x, 1);
    s.h.RunFor(2);
    EXPECT_FALSE(popup.openUI_particle_01->activeSelf());

    int ran = 0;
    // The action is handed over while the popup is already showing, so OK has to use what is set
    // at the time of the press.
    MapServices::Current().newFriendSetOkAction([&ran] { ++ran; });
    ASSERT_TRUE(s.Tap("CanvasGlobal/GetNewFriend/body/btn_ok"));
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(popup.gameObject().activeSelf());
    // Without an action OK only hides the popup.
    MapServices::Current().newFriendShow(4);
    s.h.RunFor(1);
    ASSERT_TRUE(s.Tap("CanvasGlobal/GetNewFriend/body/btn_ok"));
    // Still 1: the action from the first showing was used up and must not run again for the
    // second.
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(popup.gameObject().activeSelf());
}

}  // namespace
}  // namespace game
