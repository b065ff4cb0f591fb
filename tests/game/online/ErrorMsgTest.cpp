// The error popup on the title scene's canvas: the texts of codes 100 to 106, refused codes, and what OK
// runs — every pending action once, none whose owner is gone, and nothing for a failure without one.
#include <gtest/gtest.h>

#include "OnlineFixture.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "online/ErrorMsg.h"

namespace game::test {
namespace {

// Tapping this path doubles as a visibility check: TapObject returns false while the popup is
// hidden, so a tap that succeeds also shows that the popup was up.
constexpr const char* kOkButton = "ErrorMsg/Popup/Btn_OK";

using ErrorMsgTest = OnlineTest;

// One popup goes through all the codes in turn, so text can leak from one case into the next. Code
// 103 expects both content lines empty and 106 an empty title, which fails if SetError writes only
// the texts a code has.
TEST_F(ErrorMsgTest, EachCodeShowsItsTitleAndLines) {
    const struct {
        int         code;
        const char* title;
        const char* line1;
        const char* line2;
    } cases[] = {
        {100, "通信に失敗しました", "電波の良いところで", "再度お試し下さい"},
        {101, "エラー発生", "問題が解決しない場合は", "サポートにお問合わせ下さい"},
        {102, "この名前は使えません", "名前が長すぎます", ""},
        {103, "この名前は使えません", "", ""},
        {104, "新しいバージョンが", "公開されました。", "アップデートをお願いします"},
        {105, "認証に失敗しました", "問題が解決しない場合は", "サポートにお問合わせ下さい"},
        {106, "", "前回ログインから1日以上経過したため", "タイトル画面に戻ります"},
    };
    ErrorMsg& popup = Popup();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        popup.SetError(100);  // lines left over from an earlier code must not survive
        popup.SetError(c.code);
        EXPECT_TRUE(popup.IsShowing());
        EXPECT_EQ(popup.txt_title->text, c.title);
        EXPECT_EQ(popup.txt_content1->text, c.line1);
        EXPECT_EQ(popup.txt_content2->text, c.line2);
        // OK closes the popup before the next code, so the IsShowing check of each pass cannot
        // succeed on a popup left open by the one before.
        ASSERT_TRUE(h.TapObject(kOkButton));
        EXPECT_FALSE(popup.IsShowing());
    }
}

TEST_F(ErrorMsgTest, ACodeOutsideTheTableIsLoggedAndShowsNothing) {
    // 99 and 107 are the direct neighbours of the table's ends, 100 and 106, so a bounds check
    // that is off by one fails here. The code is part of the log text, which lets each pass expect
    // exactly one line of its own.
    for (const int code : {99, 107}) {
        Popup().SetError(code);
        EXPECT_FALSE(Popup().IsShowing());
        EXPECT_EQ(LogCount("Error(" + std::to_string(code) + ") : ErrorMsg設定格式錯誤"), 1u);
    }
    EXPECT_FALSE(h.TapObject(kOkButton)) << "a hidden popup has no button to tap";
}

TEST_F(ErrorMsgTest, OkRunsEveryPendingActionOnceInOrderAndPlaysTheClick) {
    std::vector<int> ran;
    ErrorMsg&        popup = Popup();
    popup.SetError(100);
    popup.SetAction(fe::Owner::None(), [&] { ran.push_back(1); });
    popup.SetError(104);  // a later error without an action keeps the first one pending
    popup.SetAction(fe::Owner::None(), [&] { ran.push_back(2); });
    // The count is taken before the tap because earlier sounds may already be in the list.
    // Requiring it to grow proves that a sound was added and that back() has an element to read.
    const std::size_t played = fe::Harness::Played().size();
    ASSERT_TRUE(h.TapObject(kOkButton));
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_FALSE(popup.event_action);
    ASSERT_GT(fe::Harness::Played().size(), played);
    EXPECT_EQ(fe::Harness::Played().back().clip, "click_effect_01");

    // A second failure brings no action of its own, so anything still pending from the first OK
    // would run here and lengthen the list.
    popup.SetError(100);
    ASSERT_TRUE(h.TapObject(kOkButton));
    EXPECT_EQ(ran, (std::vector<int>{1, 2})) << "OK never runs an action twice";
}

TEST_F(ErrorMsgTest, AnActionWhoseOwnerIsGoneIsDropped) {
    int             ran = 0;
    fe::GameObject& page = fe::SceneManager::GetActiveScene().CreateObject("Page");
    Popup().SetError(100);
    // The lambda captures only the counter, not the page. An action run by mistake would therefore
    // show as a count of 1 instead of touching a destroyed object.
    Popup().SetAction(page, [&] { ++ran; });
    fe::SceneManager::GetActiveScene().Destroy(page);
    h.Step();
    ASSERT_TRUE(h.TapObject(kOkButton));
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(Popup().IsShowing());
}

TEST_F(ErrorMsgTest, ThePopupKeepsTouchesFromThePageBelow) {
    fe::Canvas&        page = fe::ui::MakeCanvas(fe::SceneManager::GetActiveScene(), "Page", 10);
    fe::RectTransform& play = fe::ui::MakeRect(page.transform(), "Play", {0, 600}, {300, 130});
    play.gameObject().AddComponent<fe::Image>();
    int clicks = 0;
    play.gameObject().AddComponent<fe::Button>().onClick.AddListener(fe::Owner::None(), [&] { ++clicks; });
    h.Step();

    Popup().SetError(100);
    EXPECT_FALSE(h.TapObject("Page/Play")) << "the popup's blocker lies on it";
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(Popup().IsShowing());
    ASSERT_TRUE(h.TapObject(kOkButton));
    // The same tap that failed under the popup now succeeds, which shows that the popup blocked it
    // and not a wrong path or a button out of reach.
    EXPECT_TRUE(h.TapObject("Page/Play"));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace game::test
