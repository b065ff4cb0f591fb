// The registration story against the server: its start on an unregistered entry, the name line's panel,
// each refusal before anything is sent, the registered name and the line after it, the failures that send
// the player back to the title or leave the panel open, and the mended faults: a skip during the name line,
// the name line as the last line, a second press of OK and a field changed while the request runs.
#include <gtest/gtest.h>

#include <string>

#include "MapOnlineFixture.h"
#include "board/LevelManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "flow/map/MapCtrl.h"
#include "flow/map/StoryUI.h"
#include "foundation/storage/DataStorageManager.h"
#include "foundation/storage/PlainPrefsKeys.h"
#include "online/ErrorMsg.h"

namespace game::test {
namespace {

using gameserver::FaultKind;
using protocol::Script;

constexpr std::string_view kField = "CanvasStory/story_mode_UI/register_name/input";
constexpr std::string_view kOk = "CanvasStory/story_mode_UI/register_name/Btn_OK";
constexpr std::string_view kSkip = "CanvasStory/story_mode_UI/Btn_Skip";
constexpr fe::Vector2      kOnTheDialog{540, 300};
constexpr int              kNameLine = 1;  // of the shipped registration story

class RegistrationStoryTest : public MapOnlineTest {
  protected:
    // The shipped story from its start to its name line, typed out: the panel is open.
    void ReachNameLine() {
        OpenMap(false);
        h.RunFor(0.3);
        ASSERT_TRUE(Story().register_storying);
        h.Tap(kOnTheDialog);  // completes the first line
        h.Tap(kOnTheDialog);  // the name line
        ASSERT_EQ(Story().dialog_index, kNameLine);
        ASSERT_TRUE(h.RunUntil([this] { return NamePanelOpen(); }, 300));
    }

    bool NamePanelOpen() { return Story().register_name_UI->activeSelf(); }
    bool Registered() { return fe::Prefs::GetInt(plain_keys::HasRegisterName) == 1; }
    // The popup's title and first line, as the player reads them.
    std::string Shown() { return Popup().txt_title->text + "/" + Popup().txt_content1->text; }
    void        Send(std::string_view name) {
               Type(kField, name);
               ASSERT_TRUE(Tap(kOk));
    }
    void TypeOutLine() {
        ASSERT_TRUE(h.RunUntil([this] { return !Story().printing; }, 600));
    }
};

TEST_F(RegistrationStoryTest, ANameTheServerTakesIsStoredAndTheStoryGoesOnToTheMap) {
    ReachNameLine();
    EXPECT_FALSE(Story().dialog_ui_obj->activeSelf());
    Send("ももたろう123");  // exactly 8 units
    EXPECT_FALSE(Story().register_name_btn->interactable());
    ASSERT_TRUE(Pump([this] { return !NamePanelOpen(); }));

    EXPECT_TRUE(Registered());
    EXPECT_EQ(DataStorageManager().GetOwnerName(), "ももたろう123");
    EXPECT_EQ(ServerName(), "ももたろう123");
    EXPECT_EQ(Story().dialog_index, kNameLine + 1);
    EXPECT_TRUE(Story().dialog_ui_obj->activeSelf());
    TypeOutLine();
    EXPECT_EQ(Story().dialog_content_text->text.rfind("ももたろう123さん、よろしくお願いします！", 0), 0u);

    h.Tap(kOnTheDialog);  // past the last line
    EXPECT_FALSE(Story().register_storying);
    EXPECT_TRUE(Hub().MapCtrl->enabled());
    EXPECT_EQ(LevelManager::THIS()->GameStatus, GameState::Map);

    // The next entry into the game scene plays no registration story.
    fe::SceneManager::LoadSceneNow("game");
    h.RunFor(0.5);
    EXPECT_FALSE(Story().register_storying);
}

struct Refused {
    const char* why;
    const char* name;
    const char* shown;
};

TEST_F(RegistrationStoryTest, ARefusedNameIsAnsweredBeforeAnythingIsSentAndThePanelStays) {
    ReachNameLine();
    const Refused cases[] = {
        {"nine units", "ももたろう1234", "この名前は使えません/名前が長すぎます"},
        {"five characters of two units each", "𠮷𠮷𠮷𠮷𠮷", "この名前は使えません/名前が長すぎます"},
        {"nine units of which one refused: the length first", "もも%たろう123",
         "この名前は使えません/名前が長すぎます"},
        {"blank", "   ", "この名前は使えません/"},
        {"ideographic spaces", "\u3000\u3000", "この名前は使えません/"},
        {"a refused character", "もも;たろう", "この名前は使えません/"},
        {"its full-width form", "もも！", "この名前は使えません/"},
        {"an inner space", "もも たろう", "この名前は使えません/"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.why);
        Story().register_name_input->SetText("");
        Send(c.name);
        EXPECT_EQ(fe::WebRequest::InFlightCount(), 0);
        ASSERT_TRUE(Popup().IsShowing());
        EXPECT_EQ(Shown(), c.shown);
        Popup().Btn_OK();
        h.Step();
        EXPECT_TRUE(NamePanelOpen());
        EXPECT_TRUE(Story().register_name_btn->interactable());
    }
    EXPECT_FALSE(Registered());
    EXPECT_EQ(ServerName(), "Registering");
    EXPECT_EQ(Story().dialog_index, kNameLine);
}

// A reply other than "SUCCESS" leaves the panel open for another try.
TEST_F(RegistrationStoryTest, AnUnreadableReplyIsRefusedAndTheNextTryRegisters) {
    ReachNameLine();
    Fault(Script::RegisterOwnerName, FaultKind::Garbage);
    Send("はなこ");
    ASSERT_TRUE(Pump([this] { return Popup().IsShowing(); }));
    EXPECT_EQ(LogCount("網路註冊場主名錯誤！"), 1u);
    EXPECT_EQ(Shown(), "この名前は使えません/");
    EXPECT_EQ(DataStorageManager().GetOwnerName(), "Registering");
    Popup().Btn_OK();
    h.Step();
    EXPECT_EQ(fe::SceneManager::GetActiveScene().name(), "game");
    EXPECT_TRUE(NamePanelOpen());
    EXPECT_FALSE(Registered());

    ASSERT_TRUE(Tap(kOk));
    ASSERT_TRUE(Pump([this] { return !NamePanelOpen(); }));
    EXPECT_TRUE(Registered());
    EXPECT_EQ(DataStorageManager().GetOwnerName(), "はなこ");
}

struct LostCase {
    const char* why;
    FaultKind   fault;
    const char* logged;
};

// No answer to trust: the popup's OK goes back to the title, and the story starts over at the next entry.
TEST_F(RegistrationStoryTest, ALostRequestOrABadStatusLeadsBackToTheTitle) {
    const LostCase cases[] = {
        {"server error", FaultKind::Status500, "ERROR request.isNetworkError || request.isHttpError"},
        {"dropped", FaultKind::Drop, "ERROR request.isNetworkError || request.isHttpError"},
        {"no content", FaultKind::Status204, "ERROR responseCode != 200"},
    };
    for (const LostCase& c : cases) {
        SCOPED_TRACE(c.why);
        ReachNameLine();
        Fault(Script::RegisterOwnerName, c.fault);
        const std::size_t before = LogCount(c.logged);
        Send("はなこ");
        ASSERT_TRUE(Pump([this] { return Popup().IsShowing(); }));
        EXPECT_EQ(LogCount(c.logged), before + 1);
        EXPECT_EQ(Shown(), "この名前は使えません/");
        EXPECT_FALSE(Registered());
        Popup().Btn_OK();
        h.Step(2);
        EXPECT_EQ(fe::SceneManager::GetActiveScene().name(), "main");
        fe::SceneManager::LoadSceneNow("game");
        h.RunFor(0.3);
        EXPECT_TRUE(Story().register_storying);
        EXPECT_EQ(Story().dialog_index, 0);
    }
}

// Skip is refused on the name line: a skipped name line used to send the line index past the end.
TEST_F(RegistrationStoryTest, TheNameLineCannotBeSkippedWhileTypingNorWhileThePanelIsOpen) {
    OpenMap(false);
    h.RunFor(0.3);
    h.Tap(kOnTheDialog);
    h.Tap(kOnTheDialog);
    ASSERT_TRUE(Story().printing);
    // A press on the skip button completes the line first (a press anywhere does); the skip itself is
    // what must not go through.
    Story().Btn_SkipDialogs();
    EXPECT_EQ(Story().dialog_index, kNameLine);
    EXPECT_TRUE(Story().printing);
    ASSERT_TRUE(h.RunUntil([this] { return NamePanelOpen(); }, 300));
    Story().Btn_SkipDialogs();
    EXPECT_EQ(Story().dialog_index, kNameLine);

    Send("はなこ");
    ASSERT_TRUE(Pump([this] { return !NamePanelOpen(); }));
    EXPECT_TRUE(Registered());
    EXPECT_EQ(Story().dialog_index, kNameLine + 1);
    // After the name skip works again and ends the story.
    TypeOutLine();
    ASSERT_TRUE(Tap(kSkip));
    EXPECT_FALSE(Story().register_storying);
}

// Before the name line a skip ends the story without a name: it plays again at the next entry.
TEST_F(RegistrationStoryTest, ASkipBeforeTheNameLineEndsWithoutANameAndTheStoryReturns) {
    OpenMap(false);
    h.RunFor(0.3);
    TypeOutLine();
    ASSERT_EQ(Story().dialog_index, 0);
    Story().Btn_SkipDialogs();
    EXPECT_FALSE(Story().register_storying);
    EXPECT_FALSE(Registered());
    EXPECT_EQ(LevelManager::THIS()->GameStatus, GameState::Map);
    fe::SceneManager::LoadSceneNow("game");
    h.RunFor(0.3);
    EXPECT_TRUE(Story().register_storying);
    EXPECT_EQ(Story().dialog_index, 0);
}

// A story whose name line is its last ends once the name is registered, flag written.
TEST_F(RegistrationStoryTest, ANameLineThatIsTheLastLineEndsTheStoryRegistered) {
    ReachNameLine();
    Story().choosing_story.story_contents.resize(kNameLine + 1);
    Send("はなこ");
    ASSERT_TRUE(Pump([this] { return !Story().register_storying; }));
    EXPECT_TRUE(Registered());
    EXPECT_EQ(DataStorageManager().GetOwnerName(), "はなこ");
    EXPECT_EQ(LevelManager::THIS()->GameStatus, GameState::Map);
}

// OK is locked while the request runs, and the name stored is the one sent, not what the field holds later.
TEST_F(RegistrationStoryTest, OneRequestAtATimeAndTheNameSentIsTheNameStored) {
    ReachNameLine();
    Fault(Script::RegisterOwnerName, FaultKind::Delay, 0.5);
    Send("はなこ");
    ASSERT_EQ(fe::WebRequest::InFlightCount(), 1);
    Story().register_name_input->SetText("たろう");
    Tap(kOk);                     // a second press on the locked button
    Story().Btn_register_name();  // and one past it
    EXPECT_EQ(fe::WebRequest::InFlightCount(), 1);

    ASSERT_TRUE(Pump([this] { return !NamePanelOpen(); }));
    Settle();
    EXPECT_EQ(DataStorageManager().GetOwnerName(), "はなこ");
    EXPECT_EQ(ServerName(), "はなこ");
    EXPECT_EQ(Story().dialog_index, kNameLine + 1);  // one answer, one line on
}

}  // namespace
}  // namespace game::test
