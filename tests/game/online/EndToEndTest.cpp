// The game as a new player meets it, against the real server: the first run registers on the title, Play
// opens the map on the registration story, the typed name reaches the server and the story ends on the
// map; the settings screen's switches are set, and the next start keeps them and the name, without the
// story; and a first run from the title through the registration, the map and stage 1's menu to stage 1
// played through its tutorial and on to a win by a bot, whose score the server takes, and on through the
// result page to stage 2 open on the map; and a stage lost, continued once for coins through the server,
// lost again and given up for the map.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>

#include "TitleFixture.h"
#include "board/HintSearch.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "companions/LevelUpScreens.h"
#include "core/Database.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiTesting.h"
#include "flow/MenuComplete.h"
#include "flow/Tutorial.h"
#include "flow/map/LevelsMap.h"
#include "flow/map/MapCtrl.h"
#include "flow/map/MapLevel.h"
#include "flow/map/StoryUI.h"
#include "foundation/LinkManager.h"
#include "foundation/SoundBase.h"
#include "foundation/storage/DataStorageManager.h"
#include "online/LifeTimer.h"
#include "online/Settings.h"
#include "scenes/LossPages.h"
#include "scenes/ResultPage.h"
#include "scenes/StagePages.h"
#include "scenes/TitleScene.h"
#include "scenes/TutorialPanel.h"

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

    // From the settled title into the game scene, past the registration story's short wait. The
    // settings button shows once the first stage's tutorial is read.
    void Play(bool stageOneRead = true) {
        ASSERT_TRUE(UntilSettledOrPopup());
        if (stageOneRead) DataStorageManager().SetTutorialHasReadByStageNo(1, true);
        ASSERT_TRUE(Tap(TitleScene::kPlayButtonPath));
        ASSERT_TRUE(Pump([] { return fe::SceneManager::GetActiveScene().name() == "game"; }, 30));
        h->RunFor(0.5);
    }

    // Through the registration story: the name typed and sent, the story read to its end on the map.
    void Register(std::string_view name) {
        for (int tap = 0; tap < 3 && !Story().register_name_UI->activeSelf(); ++tap) {
            h->Tap(kOnTheDialog);
            h->RunFor(0.3);
        }
        ASSERT_TRUE(h->RunUntil([this] { return Story().register_name_UI->activeSelf(); }, 600));
        ASSERT_TRUE(Tap(kField));
        fe::Input::InjectText(std::string(name));
        h->Step();
        h->Key("Return");
        ASSERT_TRUE(Tap(kNameOk));
        ASSERT_TRUE(Pump([this] { return !Story().register_name_UI->activeSelf(); }));
        for (int tap = 0; tap < 6 && Story().register_storying; ++tap) h->Tap(kOnTheDialog);
    }

    MapLevel& Icon(int stage) {
        const fe::Transform& icons = *Hub().LevelsMap->transform().GetChild(0);
        return *icons.GetChild(stage - 1)->gameObject().GetComponent<MapLevel>();
    }

    // Taps the stage's icon on the map, as a finger does.
    void TapStage(int stage) {
        const fe::Vector3 at = fe::Camera::main()->WorldToScreenPoint(Icon(stage).transform().position());
        h->Tap({at.x, at.y});
    }

    // Taps through a story while one plays.
    void ReadStory() {
        for (int tap = 0; tap < 10 && Story().storying; ++tap) {
            h->Tap(kOnTheDialog);
            h->RunFor(0.3);
        }
    }

    // From the map into play on the stage: its icon tapped, its before-stage story read, companion 1 chosen
    // on its menu and Play pressed; a life is spent.
    void StartStage(int stage) {
        TapStage(stage);
        ASSERT_TRUE(h->RunUntil([this] { return Story().storying || Hub().MenuPlay->activeSelf(); }, 600));
        ReadStory();
        ASSERT_TRUE(Hub().MenuPlay->activeSelf());
        EXPECT_EQ(LevelManager::THIS()->currentLevel, stage);
        h->RunFor(0.6);
        const std::string menu = std::string(StagePages::kMenuPath) + "/menuplay_ui";
        ASSERT_TRUE(Tap(menu + "/view_only_minibuta/friend_1")) << "a new player owns companion 1 alone";
        ASSERT_TRUE(Tap(menu + "/Btn_Play"));
        ASSERT_TRUE(h->RunUntil([] { return LevelManager::THIS()->GameStatus == GameState::Playing; }, 900));
    }

    fe::Vector2 ScreenOf(int col, int row) {
        const fe::Vector3 p = fe::Camera::main()->WorldToScreenPoint(
            LevelManager::THIS()->GetSquare(col, row, true)->transform().position());
        return {p.x, p.y};
    }

    // Stage 1's tutorial as a player meets it: each dialog's button once it shows, the spotlighted swap
    // once the spotlight has closed in, and the last dialog gives the board back.
    void PlayTutorial() {
        Tutorial&     tutorial = *Hub().Tutorial;
        constexpr int kSpotCol = 2, kSpotRow = 3;
        const struct {
            int  dialog;
            int  ontoCol, ontoRow;  // the swap's partner of the spotlighted square
            bool swap;              // the last dialog asks for none
        } steps[] = {{0, 2, 2, true}, {1, 3, 3, true}, {2, 0, 0, false}};
        for (const auto& step : steps) {
            SCOPED_TRACE(step.dialog);
            const std::string button = std::string(TutorialPanel::kCanvasName) + "/" +
                                       std::string(TutorialPanel::kRootName) + "/dialog_" +
                                       std::to_string(step.dialog) + "/character/Btn_Next";
            ASSERT_TRUE(h->RunUntil([&] {
                const fe::GameObject* shown = fe::GameObject::Find(button);
                return shown && shown->activeInHierarchy();
            }));
            EXPECT_EQ(tutorial.index_of_tutorial, step.dialog);
            ASSERT_TRUE(Tap(button));
            if (!step.swap) break;
            h->RunFor(1.4);
            h->Drag(ScreenOf(kSpotCol, kSpotRow), ScreenOf(step.ontoCol, step.ontoRow));
            h->Step(2);
            ASSERT_TRUE(h->RunUntil([] { return !LevelManager::THIS()->dragBlocked; }));
        }
        EXPECT_EQ(LevelManager::THIS()->moveID, 2);
        EXPECT_TRUE(DataStorageManager().GetTutorialHasReadByStageNo(1));
        EXPECT_TRUE(Hub().Btn_Setting->activeSelf());
    }

    // Plays the stage's hint move by dragging its piece while the board takes touches, until the stage
    // leaves play.
    void PlayToTheEnd() {
        LevelManager& level = *LevelManager::THIS();
        for (int move = 0; move < 40 && level.GameStatus == GameState::Playing; ++move) {
            ASSERT_TRUE(
                h->RunUntil([&] { return level.GameStatus != GameState::Playing || !level.dragBlocked; }));
            if (level.GameStatus != GameState::Playing) break;
            const std::optional<HintMove> hint = FirstMove(level);
            ASSERT_TRUE(hint) << "a stage in play always has a move";
            const auto screen = [&](BoardPlace place) {
                const fe::Vector3 p = fe::Camera::main()->WorldToScreenPoint(
                    level.GetSquare(place.col, place.row, true)->transform().position());
                return fe::Vector2{p.x, p.y};
            };
            h->Drag(screen(hint->moved), screen(hint->onto));
            h->Step(2);
        }
    }

    bool Shown(const std::string& path) const {
        const fe::GameObject* object = fe::GameObject::Find(path);
        return object && object->activeInHierarchy();
    }

    void RunSql(const char* sql) const {
        std::string                                 error;
        const std::unique_ptr<gameserver::Database> db = gameserver::Database::Open(serverDb.string(), error);
        ASSERT_TRUE(db) << error;
        ASSERT_TRUE(gameserver::Statement(*db, sql).Run());
    }

    std::int64_t ServerCoins() const {
        std::string                                 error;
        const std::unique_ptr<gameserver::Database> db = gameserver::Database::Open(serverDb.string(), error);
        if (!db) return -1;
        gameserver::Statement coins(*db, "SELECT coins FROM accounts WHERE id = 1");
        return coins.Step() ? coins.Int(0) : -1;
    }

    std::string ServerName() const {
        std::string                                 error;
        const std::unique_ptr<gameserver::Database> db = gameserver::Database::Open(serverDb.string(), error);
        if (!db) return error;
        gameserver::Statement name(*db, "SELECT name FROM accounts WHERE id = 1");
        return name.Step() ? name.Text(0) : "(no account)";
    }

    // The score and stars the server holds for account 1 on the stage, as "score/stars".
    std::string ServerStageScore(int stage) const {
        std::string                                 error;
        const std::unique_ptr<gameserver::Database> db = gameserver::Database::Open(serverDb.string(), error);
        if (!db) return error;
        gameserver::Statement row(*db,
                                  "SELECT score, stars FROM stage_scores WHERE account_id = 1 AND stage = ?");
        row.Bind(1, std::int64_t{stage});
        return row.Step() ? std::to_string(row.Int(0)) + "/" + std::to_string(row.Int(1)) : "(no score)";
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

TEST_F(EndToEndTest, FirstRunFromTitleToTheSecondStage) {
    StartRun();
    Play(false);
    ASSERT_TRUE(Story().register_storying);
    Register("たろう");
    EXPECT_FALSE(Hub().Btn_Setting->activeSelf()) << "shown by stage 1's tutorial";
    ASSERT_EQ(LevelManager::THIS()->GameStatus, GameState::Map);
    const int lives = Hub().LifeTimer->Count().lifes;
    EXPECT_EQ(lives, LifeTimer::kMaxLifes);

    // Stage 1 on the map: its before-stage story, then its menu.
    ASSERT_NO_FATAL_FAILURE(StartStage(1));
    EXPECT_EQ(Hub().LifeTimer->Count().lifes, lives - 1);
    EXPECT_TRUE(Hub().FriendSkillCounter->choosing_FriendBehaviour)
        << "Play puts companion 1 on the running stage";

    PlayTutorial();
    PlayToTheEnd();
    ASSERT_TRUE(h->RunUntil([] { return LevelManager::THIS()->GameStatus == GameState::Win; }, 3600));
    EXPECT_GE(LevelManager::Score(), LevelManager::THIS()->star1);
    EXPECT_TRUE(fe::Log::Contains("GameStatus Change : Story"));
    const int score = LevelManager::Score();
    const int stars = LevelManager::THIS()->stars;
    EXPECT_GE(stars, 1);

    // The server's answer to the score upload opens the result page; the win gave the life back.
    MenuComplete& result = *Hub().MenuComplete;
    ASSERT_TRUE(Pump([&result] { return result.gameObject().activeSelf(); }));
    EXPECT_EQ(ServerStageScore(1), std::to_string(score) + "/" + std::to_string(stars));
    EXPECT_EQ(result.stars, stars);
    EXPECT_EQ(result.scores, score);
    EXPECT_EQ(Hub().LifeTimer->Count().lifes, lives);
    EXPECT_EQ(DataStorageManager().GetStageStarsCount(1), stars);

    // Next: back to the map, through the after-stage story when there is one, with stage 2 open.
    h->RunFor(3);
    ASSERT_TRUE(Tap(ResultPage::kNext));
    EXPECT_FALSE(result.gameObject().activeSelf());
    ReadStory();
    // The first clear counts its stars into stage 1's companion on the star page; short of a level, its
    // OK hands the map back, the avatar walking on to stage 2.
    LevelUpUIManager& progress = *Hub().LevelUpUIManager;
    ASSERT_TRUE(h->RunUntil([&progress] { return progress.gameObject().activeInHierarchy(); }, 600));
    EXPECT_FALSE(Hub().MapCtrl->enabled());
    h->RunFor(progress.animation_cost_time + 0.5);
    EXPECT_EQ(progress.txt_friend_progress->text, fmt::format("{}/11", stars));
    ASSERT_TRUE(Tap("CanvasGlobal/LevelUpUI/getStarPage/btn_ok"));
    EXPECT_FALSE(progress.gameObject().activeInHierarchy());
    h->RunFor(1);
    EXPECT_EQ(LevelManager::THIS()->GameStatus, GameState::EndStory);
    EXPECT_TRUE(Hub().MapCtrl->enabled());
    EXPECT_GE(DataStorageManager().GetStageProgress(), 2);
    const MapLevel& second = Icon(2);
    EXPECT_TRUE(second.gameObject().activeInHierarchy());
    EXPECT_FALSE(second.IsLocked);
    const MapLevel& first = Icon(1);
    const int       shown = int(first.Star1->gameObject().activeInHierarchy()) +
                      int(first.Star2->gameObject().activeInHierarchy()) +
                      int(first.Star3->gameObject().activeInHierarchy());
    EXPECT_EQ(shown, stars);
    EXPECT_EQ(Hub().LifeTimer->Count().lifes, LifeTimer::kMaxLifes);
}

TEST_F(EndToEndTest, ALostStageIsContinuedOnceForCoinsAndThenGivenUpForTheMap) {
    StartRun();
    Play();
    ASSERT_TRUE(Story().register_storying);
    Register("じろう");
    ASSERT_EQ(LevelManager::THIS()->GameStatus, GameState::Map);

    // Stage 1 as this device holds it made a plain 6 x 6 board of two moves with a first star out of reach,
    // so the loss is certain; and 50 coins on both sides, as after a purchase.
    std::string text =
        "MODE 0\r\nSIZE 6/6\r\nADTYPE 0\r\nSUGGEST FRIEND 1\r\nLIMIT 0/2\r\nCOLOR LIMIT 5\r\n"
        "STARS 90000/95000/99000\r\nCOLLECT ITEMS 0/0\r\nCOLLECT COUNT 0/0\r\n";
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 6; ++col)
            text += std::string(col ? " " : "") + (row ? "1,0,0,0" : "1,0,0,1") + ",10,0,0,0";
        text += "\r\n";
    }
    DataStorageManager().SetStageContent(1, text);
    DataStorageManager().SetTutorialHasReadByStageNo(1, true);
    DataStorageManager().SetPoint(50);
    RunSql("UPDATE accounts SET coins = 50 WHERE id = 1");

    ASSERT_NO_FATAL_FAILURE(StartStage(1));
    EXPECT_EQ(LevelManager::THIS()->Limit(), 2);
    PlayToTheEnd();
    ASSERT_EQ(LevelManager::THIS()->GameStatus, GameState::PreFailed);
    const std::string offer = std::string(LossPages::kPreFailed) + "/prefail_page";
    ASSERT_TRUE(h->RunUntil([&] { return Shown(offer + "/Btn_BuyFail"); }, 600));

    // Thirty coins buy five more moves through the server, and play goes on.
    ASSERT_TRUE(Tap(offer + "/Btn_BuyFail"));
    ASSERT_TRUE(Pump([] { return LevelManager::THIS()->GameStatus == GameState::Playing; }));
    EXPECT_EQ(ServerCoins(), 20);
    EXPECT_EQ(DataStorageManager().GetPoint(), 20);
    EXPECT_EQ(LevelManager::THIS()->Limit(), 5);

    // Lost again: this time given up, the score reported, the retry page shown, and back on the map with
    // the life spent.
    const int lives = Hub().LifeTimer->Count().lifes;
    PlayToTheEnd();
    ASSERT_EQ(LevelManager::THIS()->GameStatus, GameState::PreFailed);
    ASSERT_TRUE(h->RunUntil([&] { return Shown(offer + "/Btn_GiveUp"); }, 600));
    ASSERT_TRUE(Tap(offer + "/Btn_GiveUp"));
    const std::string retry = std::string(LossPages::kRetry) + "/retry_page";
    ASSERT_TRUE(Pump([&] { return Shown(retry + "/Btn_GiveUp"); }));
    h->RunFor(1.5);
    ASSERT_TRUE(Tap(retry + "/Btn_GiveUp"));
    ASSERT_TRUE(h->RunUntil([] { return LevelManager::THIS()->GameStatus == GameState::Map; }, 900));
    EXPECT_EQ(ServerCoins(), 20) << "one continue, paid once";
    EXPECT_EQ(Hub().LifeTimer->Count().lifes, lives);
    EXPECT_EQ(DataStorageManager().GetStageStarsCount(1), 0);
}

}  // namespace
}  // namespace game::test
