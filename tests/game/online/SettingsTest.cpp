// The settings screen over the map against the server: the owner name checked, sent and locked, a failed
// request answered with error 100; the switches; the story list of cleared stages and its replay; the
// how-to-play pages; the avatar icon and its orderings; the id copy; the web pages; closing and leaving.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "MapOnlineFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Platform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/map/LevelsMap.h"
#include "flow/map/MapCtrl.h"
#include "flow/map/StoryUI.h"
#include "foundation/Common.h"
#include "foundation/SoundBase.h"
#include "foundation/SpriteDataManager.h"
#include "foundation/storage/DataStorageManager.h"
#include "online/ErrorMsg.h"
#include "online/LoginManager.h"
#include "online/Settings.h"

namespace game::test {
namespace {

using gameserver::FaultKind;
using protocol::Script;

// A full path in the scene tree, tapped as it stands. The three page prefixes below end in a slash
// because a button's name is appended directly to them.
constexpr std::string_view kOpen = "CanvasMapButtons/Btn_Setting";
constexpr std::string_view kMain = "CanvasGlobal/Settings/Body/SettingList/";
constexpr std::string_view kIcons = "CanvasGlobal/Settings/Body/MapIconList/";
constexpr std::string_view kPages = "CanvasGlobal/Settings/HowToPlay/Body/";

// Joins without adding a separator, so the page must bring its own trailing slash. Both views are
// copied into strings first, since two string views cannot be added.
std::string Path(std::string_view page, std::string_view name) {
    return std::string(page) + std::string(name);
}

// Every test starts with the map loaded and the settings screen already open on top of it, reached
// by the same button the player presses.
class SettingsTest : public MapOnlineTest {
  protected:
    // The fakes go in before the map opens, so clipboard and browser calls land in them from the
    // start. If one of the ASSERTs here fails, gtest does not run the test body.
    void SetUp() override {
        fakes.emplace(fe::Platform::InstallFakes());
        OpenMap(true);
        ASSERT_TRUE(Tap(kOpen));
        ASSERT_TRUE(SettingsPage().gameObject().activeSelf());
    }
    // gtest runs this even after a failed SetUp and before the fixture's members are destroyed, so
    // the platform is reset while the fakes still exist and the next test does not inherit them.
    void TearDown() override { fe::Platform::Reset(); }

    bool        Locked() { return !SettingsPage().set_name_btn->interactable(); }
    // Title and first line joined by a slash. A popup with an empty first line therefore reads as
    // the title with a trailing slash.
    std::string Shown() { return Popup().txt_title->text + "/" + Popup().txt_content1->text; }
    // The field is emptied first so that the stored name or the text of an earlier case cannot mix
    // with the one typed. A failed ASSERT returns only from this helper; the calling test carries
    // on.
    void        SendName(std::string_view name) {
               SettingsPage().ownerName->SetText("");
               Type(Path(kMain, "ownerName"), name);
               ASSERT_TRUE(Tap(Path(kMain, "Btn_SetName")));
    }
    // Empty when nothing has been played yet, because back() on an empty list is undefined.
    std::string LastClip() const {
        return fe::Harness::Played().empty() ? "" : fe::Harness::Played().back().clip;
    }
    // Opening the settings switches off both the map's control and the first child of the level
    // map, so the map counts as shown only when both are on again.
    bool MapShown() {
        return Hub().MapCtrl->enabled() &&
               Hub().LevelsMap->transform().GetChild(0)->gameObject().activeSelf();
    }

    // Optional because the fixture is constructed before SetUp installs the fakes.
    std::optional<fe::FakePlatform> fakes;
};

TEST_F(SettingsTest, OpeningShowsTheStoredNameAndTheShortIdAndCoversTheMap) {
    EXPECT_EQ(SettingsPage().ownerName->text(), "Registering");
    EXPECT_EQ(SettingsPage().lable_uid->text, LoginManager::ShownPlayerId(DataStorageManager().GetUserID()));
    EXPECT_FALSE(Hub().MapCtrl->enabled());
    EXPECT_FALSE(Hub().LevelsMap->transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_FALSE(SettingsPage().debug_btn_stage160->activeSelf());
    EXPECT_FALSE(Locked());

    ASSERT_TRUE(Tap(Path(kMain, "Btn_Close")));
    EXPECT_FALSE(SettingsPage().gameObject().activeSelf());
    EXPECT_EQ(LastClip(), "click_effect_02");
    EXPECT_TRUE(MapShown());
}

struct RefusedName {
    const char* why;
    const char* name;
    const char* shown;
};

// Every refusal is answered before anything is sent, and its OK lets the player try again.
TEST_F(SettingsTest, ARefusedNameIsAnsweredWithoutARequestAndItsOkUnlocksTheButton) {
    // The limit is eight units: five kana and "1234" make nine and get the line about length,
    // while the other refusals leave that line empty.
    const RefusedName cases[] = {
        {"nine units", "ももたろう1234", "この名前は使えません/名前が長すぎます"},
        {"a full-width percent sign", "もも％", "この名前は使えません/"},
        {"an inner space", "もも たろう", "この名前は使えません/"},
        {"blanks only", "  ", "この名前は使えません/"},
    };
    for (const RefusedName& c : cases) {
        SCOPED_TRACE(c.why);
        SendName(c.name);
        EXPECT_EQ(fe::WebRequest::InFlightCount(), 0);
        ASSERT_TRUE(Popup().IsShowing());
        EXPECT_EQ(Shown(), c.shown);
        // The lock holds for as long as the popup is up; pressing its OK is what releases it.
        EXPECT_TRUE(Locked());
        Popup().Btn_OK();
        h.Step();
        EXPECT_FALSE(Locked());
    }
    EXPECT_EQ(DataStorageManager().GetOwnerName(), "Registering");
    // A request already answered would also leave no request in flight, so the name held by the
    // server is compared too.
    EXPECT_EQ(ServerName(), "Registering");
}

// Once the server took the name, the button stays locked until the screen opens again.
TEST_F(SettingsTest, ANameOfEightUnitsIsRegisteredAndTheButtonStaysLockedUntilReopened) {
    // Five kana and three digits make exactly eight units, the longest name accepted. Success
    // shows no popup, so there is no OK to release the lock.
    SendName("ももたろう123");
    EXPECT_TRUE(Locked());  // the loopback server may answer within the tap's frames already
    Settle();
    EXPECT_FALSE(Popup().IsShowing());
    EXPECT_EQ(DataStorageManager().GetOwnerName(), "ももたろう123");
    EXPECT_EQ(ServerName(), "ももたろう123");
    EXPECT_TRUE(Locked());
    // Tap succeeds on a locked button as well: its result does not tell whether the button acted.
    // The request count on the next line does.
    ASSERT_TRUE(Tap(Path(kMain, "Btn_SetName")));
    EXPECT_EQ(fe::WebRequest::InFlightCount(), 0);

    // Opening the screen again releases the lock and fills the field from the stored name.
    ASSERT_TRUE(Tap(Path(kMain, "Btn_Close")));
    ASSERT_TRUE(Tap(kOpen));
    EXPECT_FALSE(Locked());
    EXPECT_EQ(SettingsPage().ownerName->text(), "ももたろう123");
}

struct FailedRequest {
    const char* why;
    FaultKind   fault;
    const char* logged;
};

TEST_F(SettingsTest, AFailedRequestShowsError100KeepsTheNameAndItsOkUnlocksTheButton) {
    // The reply has to match in full, so a shortened SUCCESS fails like garbage does. A 500 counts
    // as an HTTP error, but a 204 does not and is caught by the separate check for status 200,
    // hence its own log line.
    const FailedRequest cases[] = {
        {"a reply other than SUCCESS", FaultKind::Garbage, "網路註冊場主名錯誤！"},
        {"SUCCESS cut short", FaultKind::Truncate, "網路註冊場主名錯誤！"},
        {"a server error", FaultKind::Status500, "ERROR request.isNetworkError || request.isHttpError"},
        {"no content", FaultKind::Status204, "ERROR responseCode != 200"},
    };
    for (const FailedRequest& c : cases) {
        SCOPED_TRACE(c.why);
        // Set before the name is sent, because the tap itself starts the request.
        Fault(Script::RegisterOwnerName, c.fault);
        // The log is not cleared between cases and some share a text: the second case finds one
        // such line already there and expects two.
        const std::size_t before = LogCount(c.logged);
        SendName("はなこ");
        ASSERT_TRUE(Pump([this] { return Popup().IsShowing(); }));
        EXPECT_EQ(LogCount(c.logged), before + 1);
        EXPECT_EQ(Popup().txt_title->text, "通信に失敗しました");
        EXPECT_TRUE(Locked());
        Popup().Btn_OK();
        h.Step();
        EXPECT_FALSE(Locked());
        EXPECT_EQ(DataStorageManager().GetOwnerName(), "Registering");
        // Unlike in the registration story, a lost request does not lead back to the title; the
        // player stays in the game scene.
        EXPECT_EQ(fe::SceneManager::GetActiveScene().name(), "game");
    }
}

TEST_F(SettingsTest, TheSwitchesApplyAtOnceAndAreStored) {
    Settings&        page = SettingsPage();
    fe::AudioSource& music = *SoundBase::Instance()->audioSource;
    ASSERT_TRUE(Tap(Path(kMain, "Btn_Music")));
    EXPECT_FALSE(DataStorageManager().GetMusic());
    EXPECT_EQ(music.volume, 0.0f);
    EXPECT_EQ(page.music_btn_spr->sprite.name, page.music_off_spr.name);
    // Switching the music off still clicks, since the effects have a switch of their own.
    EXPECT_EQ(LastClip(), "click_effect_02");
    ASSERT_TRUE(Tap(Path(kMain, "Btn_Music")));
    EXPECT_EQ(music.volume, 1.0f);
    EXPECT_EQ(LastClip(), "click_effect_01");

    // Effects switched off: the press that switches them off is silent; on again, its click is heard.
    const std::size_t played = fe::Harness::Played().size();
    ASSERT_TRUE(Tap(Path(kMain, "Btn_Sound")));
    EXPECT_FALSE(DataStorageManager().GetSound());
    EXPECT_EQ(page.sound_btn_spr->sprite.name, page.sound_off_spr.name);
    // The count is compared because the clip name would prove nothing: the last clip is still the
    // click of the music button.
    EXPECT_EQ(fe::Harness::Played().size(), played);
    ASSERT_TRUE(Tap(Path(kMain, "Btn_Sound")));
    EXPECT_TRUE(DataStorageManager().GetSound());
    EXPECT_EQ(LastClip(), "click_effect_01");
}

// Only cleared stages are listed; a story replayed from the list comes back to it.
TEST_F(SettingsTest, TheStoryListShowsClearedStagesAndAReplayEndsOnTheList) {
    // Stars above zero make stage 12 a cleared one. They are stored before the list is opened,
    // which decides then what to show.
    DataStorageManager().SetStageStarsCount(12, 2);
    ASSERT_TRUE(Tap(Path(kMain, "Btn_StoryList")));
    Settings& page = SettingsPage();
    int       shown = 0;
    // The two lists run in parallel: entry i belongs to the stage number at i.
    for (std::size_t i = 0; i < page.story_obj_list.size(); ++i) {
        const bool listed = page.story_obj_list[i]->activeSelf();
        EXPECT_EQ(listed, page.story_stage_no_list[i] == 12) << page.story_stage_no_list[i];
        shown += listed ? 1 : 0;
    }
    EXPECT_EQ(shown, 1);
    // The scroll area is sized by the entries shown, here one, not by all the entries that exist.
    EXPECT_EQ(page.story_scroll_view_content->sizeDelta().y, Settings::kStoryEntryHeight);
    ASSERT_TRUE(Tap(Path("CanvasGlobal/Settings/Body/StoryList/Scroll/Content/", "Story 12")));
    EXPECT_EQ(page.story_stage_no_text_list[1]->text, "ステージ12");

    EXPECT_TRUE(Story().storylist_storying);
    EXPECT_FALSE(page.gameObject().activeSelf());
    // A press on skip while a line types completes that line; the story ends within a few presses.
    for (int press = 0; press < 3 && Story().storylist_storying; ++press)
        ASSERT_TRUE(Tap("CanvasStory/story_mode_UI/Btn_Skip"));
    EXPECT_FALSE(Story().storylist_storying);
    EXPECT_TRUE(page.gameObject().activeSelf());
    EXPECT_TRUE(page.story_list_ui->activeSelf());
    EXPECT_FALSE(Hub().MapCtrl->enabled());
}

TEST_F(SettingsTest, HowToPlayPagesStopAtTheirEnds) {
    ASSERT_TRUE(Tap(Path(kMain, "Btn_HowToPlay")));
    Settings&  page = SettingsPage();
    // Gives the visible page counted from 1, 0 when none is visible and -1 when several are: with
    // pages 1 and 3 active, the value goes from 0 to 1 to -1.
    const auto shownPage = [&page] {
        int at = 0;
        for (std::size_t n = 0; n < page.how_to_play_list.size(); ++n)
            if (page.how_to_play_list[n]->activeSelf()) at = at == 0 ? static_cast<int>(n) + 1 : -1;
        return at;
    };
    EXPECT_EQ(shownPage(), 1);
    EXPECT_FALSE(page.prev_btn_obj->activeSelf());
    // Called directly because the button is hidden on page 1; the method has to stop at the end by
    // itself.
    page.Btn_HowToPlayPrev();
    EXPECT_EQ(shownPage(), 1);
    for (int n = 2; n <= 7; ++n) ASSERT_TRUE(Tap(Path(kPages, "Btn_Next"))) << n;
    EXPECT_EQ(shownPage(), 7);
    ASSERT_TRUE(Tap(Path(kPages, "Btn_Next")));
    EXPECT_EQ(shownPage(), 8);
    EXPECT_FALSE(page.next_btn_obj->activeSelf());
    page.Btn_HowToPlayNext();
    EXPECT_EQ(shownPage(), 8);
    ASSERT_TRUE(Tap(Path(kPages, "Btn_Close")));
    EXPECT_FALSE(page.how_to_play_root->activeSelf());
    // The next opening starts again on page 1.
    ASSERT_TRUE(Tap(Path(kMain, "Btn_HowToPlay")));
    EXPECT_EQ(shownPage(), 1);
}

// Icons 1 to 3 gained at levels 2, 4, 4 (in the order 3, 1, 2); the others locked.
TEST_F(SettingsTest, TheAvatarIconIsChosenOnTheMapTooAndTheIconsReorder) {
    DataStorageManager store;
    // All icons start with a last value of 0, the ones that stay locked. In the three set below,
    // the third value is the level and the last the position in the order of gaining.
    for (int id = 1; id <= Settings::kMapIcons; ++id) store.SetMapIcon({id, 1, 1, 0});
    store.SetMapIcon({1, 1, 2, 2});
    store.SetMapIcon({2, 2, 4, 3});
    store.SetMapIcon({3, 3, 4, 1});
    ASSERT_TRUE(Tap(Path(kMain, "Btn_MapIcon")));
    Settings& page = SettingsPage();
    for (int id = 1; id <= Settings::kMapIcons; ++id)
        EXPECT_EQ(page.map_icon_objs[static_cast<std::size_t>(id - 1)]->activeSelf(), id <= 3) << id;

    ASSERT_TRUE(Tap(Path(kIcons, "Icons/Icon 2")));
    EXPECT_EQ(store.GetChoosingMapIcon().ID, 2);
    EXPECT_EQ(page.spr_map_icon->sprite.name, page.img_map_icon->sprite.name);
    EXPECT_EQ(page.img_map_icon->sprite.name, SpriteDataManager::MapIconFriendName(2, 4));
    // The first child of an icon marks the chosen one, so it may be active on icon 2 alone.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(page.map_icon_objs[i]->transform().GetChild(0)->gameObject().activeSelf(), i == 1) << i;

    // Read from the grid's children, since their order is the order on screen.
    const auto firstThree = [&page] {
        const fe::Transform&     grid = *page.map_icon_objs[0]->transform().parent();
        std::vector<std::string> names;
        for (int i = 0; i < 3; ++i) names.push_back(grid.GetChild(i)->gameObject().name);
        return names;
    };
    // Highest level first: icons 3 and 2 share level 4, icon 1 has level 2.
    const std::vector<std::string> byLevel = {"Icon 3", "Icon 2", "Icon 1"};
    // Latest gained first: icons 2, 1 and 3 hold positions 3, 2 and 1. The three expected orders
    // all differ, so a button that did nothing would be noticed.
    const std::vector<std::string> byOrder = {"Icon 2", "Icon 1", "Icon 3"};
    const std::vector<std::string> byId = {"Icon 1", "Icon 2", "Icon 3"};
    ASSERT_TRUE(Tap(Path(kIcons, "Btn_SequenceByFriendLevel")));
    EXPECT_EQ(firstThree(), byLevel);
    ASSERT_TRUE(Tap(Path(kIcons, "Btn_SequenceByGetOrder")));
    EXPECT_EQ(firstThree(), byOrder);
    ASSERT_TRUE(Tap(Path(kIcons, "Btn_SequenceByFriendID")));
    EXPECT_EQ(firstThree(), byId);
}

TEST_F(SettingsTest, TheIdIsCopiedAndTheNoticeFadesAway) {
    ASSERT_TRUE(Tap(Path(kMain, "Btn_Copy")));
    EXPECT_EQ(fakes->clipboard.GetText(), SettingsPage().lable_uid->text);
    EXPECT_EQ(LastClip(), "select_friend");
    EXPECT_TRUE(LogCount("Btn_CopyText()") >= 1u);
    fe::Text& notice = *SettingsPage().copyInfo;
    EXPECT_TRUE(notice.gameObject().activeSelf());
    h.RunFor(1.0);
    // Halfway through, the notice must be partly transparent, which tells a fade from a sudden
    // disappearance.
    EXPECT_LT(notice.color.a, 1.0f);
    EXPECT_GT(notice.color.a, 0.0f);
    h.RunFor(1.2);
    EXPECT_FALSE(notice.gameObject().activeSelf());
    // The colour is opaque again once the notice is hidden, so the next copy starts from a
    // readable text.
    EXPECT_EQ(notice.color.a, 1.0f);
}

// The pages open on their hosts; the support page is told the versions, the short id and the platform.
TEST_F(SettingsTest, TheWebPagesOpenOnTheirHosts) {
    CommonSettings&    common = CommonSettings::Current();
    DataStorageManager store;
    // The store version and the app version are joined by a dot into v=1.04.29, and user id 1
    // appears in its short form, 5f5e0ff.
    store.SetAppStoreVersion("1.04");
    store.SetAppVersion(29);
    store.SetUserID(1);
    common.webBase = "https://web.example/";
    common.policyBase = "https://maker.example/";
    for (const char* button : {"Btn_TermsOfService", "Btn_Support", "Btn_PrivacyPolicy"})
        ASSERT_TRUE(Tap(Path(kMain, button))) << button;
    const std::vector<std::string> opened = {
        "https://web.example/rule.php",
        "https://web.example/support.php?v=1.04.29&uid=5f5e0ff&os=" + fe::Platform::Device().PlatformName(),
        "https://maker.example/policy/policy.php",
    };
    // The fake browser records the addresses in the order of the presses, so the list above
    // follows the order of the buttons in the loop.
    EXPECT_EQ(fakes->browser.opened, opened);

    // Without hosts of their own, the pages are the game server's.
    common.webBase.clear();
    common.policyBase.clear();
    EXPECT_EQ(Settings::TermsOfServiceURL(), common.serverBase + "rule.php");
    EXPECT_EQ(Settings::PrivacyPolicyURL(), common.serverBase + "policy/policy.php");
}

TEST_F(SettingsTest, TheTitleButtonLeavesForTheTitleScene) {
    ASSERT_TRUE(Tap(Path(kMain, "Btn_BackToMainScene")));
    // The scene change is waited for instead of being expected right after the press.
    ASSERT_TRUE(h.RunUntil([] { return fe::SceneManager::GetActiveScene().name() == "main"; }, 120));
}

}  // namespace
}  // namespace game::test
