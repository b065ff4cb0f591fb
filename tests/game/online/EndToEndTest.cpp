// The game as a new player meets it, against the real server: the first run registers on the title, Play
// opens the map on the registration story, the typed name reaches the server and the story ends on the
// map; the settings screen's switches are set, and the next start keeps them and the name, without the
// story.
#include <gtest/gtest.h>

#include <string>

#include "TitleFixture.h"
#include "board/LevelManager.h"
#include "core/Database.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiTesting.h"
#include "flow/map/MapCtrl.h"
#include "flow/map/StoryUI.h"
#include "foundation/LinkManager.h"
#include "foundation/SoundBase.h"
#include "foundation/storage/DataStorageManager.h"
#include "online/Settings.h"
#include "scenes/TitleScene.h"

namespace game::test {
namespace {

constexpr std::string_view kField = "CanvasStory/story_mode_UI/register_name/input";
constexpr std::string_view kNameOk = "CanvasStory/story_mode_UI/register_name/Btn_OK";
constexpr std::string_view kOpenSettings = "CanvasMapButtons/Btn_Setting";
constexpr std::string_view kMusic = "CanvasGlobal/Settings/Body/SettingList/Btn_Music";
constexpr fe::Vector2      kOnTheDialog{540, 300};

class EndToEndTest : public TitleTest {
  protected:
    LinkManager& Hub() { return *fe::SceneManager::GetActiveScene().FindObjectOfType<LinkManager>(); }
    StoryUI&     Story() { return *Hub().StoryUI; }
    bool         Tap(std::string_view path) { return fe::ui::TapObject(*h, path); }

    // From the settled title into the game scene, past the registration story's short wait.
    void Play() {
        ASSERT_TRUE(UntilSettledOrPopup());
        // The settings button shows once the first stage's tutorial is read.
        DataStorageManager().SetTutorialHasReadByStageNo(1, true);
        ASSERT_TRUE(Tap(TitleScene::kPlayButtonPath));
        ASSERT_TRUE(Pump([] { return fe::SceneManager::GetActiveScene().name() == "game"; }, 30));
        h->RunFor(0.5);
    }

    std::string ServerName() const {
        std::string                                 error;
        const std::unique_ptr<gameserver::Database> db = gameserver::Database::Open(serverDb.string(), error);
        if (!db) return error;
        gameserver::Statement name(*db, "SELECT name FROM accounts WHERE id = 1");
        return name.Step() ? name.Text(0) : "(no account)";
    }
};

TEST_F(EndToEndTest, AFirstRunPlaysTheRegistrationStoryAndTheNextRunKeepsNameAndSwitches) {
    StartRun();
    Play();
    ASSERT_TRUE(Story().register_storying);
    EXPECT_EQ(Story().dialog_index, 0);

    // Through the first line to the name line, whose panel asks for the name.
    for (int tap = 0; tap < 3 && !Story().register_name_UI->activeSelf(); ++tap) {
        h->Tap(kOnTheDialog);
        h->RunFor(0.3);
    }
    ASSERT_TRUE(h->RunUntil([this] { return Story().register_name_UI->activeSelf(); }, 600));
    ASSERT_TRUE(Tap(kField));
    fe::Input::InjectText("はなこ");
    h->Step();
    h->Key("Return");
    ASSERT_TRUE(Tap(kNameOk));
    ASSERT_TRUE(Pump([this] { return !Story().register_name_UI->activeSelf(); }));
    EXPECT_EQ(ServerName(), "はなこ");
    EXPECT_EQ(DataStorageManager().GetOwnerName(), "はなこ");

    for (int tap = 0; tap < 6 && Story().register_storying; ++tap) h->Tap(kOnTheDialog);
    EXPECT_FALSE(Story().register_storying);
    EXPECT_EQ(LevelManager::THIS()->GameStatus, GameState::Map);
    EXPECT_TRUE(Hub().MapCtrl->enabled());

    ASSERT_TRUE(Tap(kOpenSettings));
    ASSERT_TRUE(Tap(kMusic));
    EXPECT_EQ(SoundBase::Instance()->audioSource->volume, 0.0f);
    EndRun();

    // The next start: the title's music stays silent, the map opens without the story.
    StartRun();
    ASSERT_TRUE(UntilSettledOrPopup());
    EXPECT_EQ(SoundBase::Instance()->audioSource->volume, 0.0f);
    Play();
    EXPECT_FALSE(Story().register_storying);
    EXPECT_EQ(LevelManager::THIS()->GameStatus, GameState::Map);
    ASSERT_TRUE(Tap(kOpenSettings));
    const Settings& page = *Hub().Settings;
    EXPECT_FALSE(page.music_on);
    EXPECT_EQ(page.music_btn_spr->sprite.name, page.music_off_spr.name);
    EXPECT_TRUE(page.sound_on);
    EXPECT_EQ(page.ownerName->text(), "はなこ");
}

}  // namespace
}  // namespace game::test
