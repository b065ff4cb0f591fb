// The mail box against the real server: mails from the data-version updates listed newest first in pages,
// read, and their gifts taken — a gift only once the server has granted it, a plain message without asking.
#include <gtest/gtest.h>

#include <string>

#include "GamePagesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/Prefs.h"
#include "foundation/LinkManager.h"
#include "foundation/storage/DataStorageManager.h"
#include "online/ErrorMsg.h"
#include "online/MailManager.h"

namespace game::test {
namespace {

using gameserver::FaultKind;
using protocol::Script;

constexpr std::string_view kTake = "MailManager/mail_content_page/btn_take_mail_content";

// The welcome mail 30 (3 large bombs, gift 1001) comes with the registration.
constexpr int kWelcome = 30;

class MailManagerTest : public GamePagesTest {
  protected:
    ~MailManagerTest() override { fe::Screen::SetSize(1080, 1920); }

    MailManager&       Box() { return *Hub().MailManager; }
    SingleMailSetting& Row(int i) { return *Box().MailSettingList[static_cast<std::size_t>(i)]; }
    bool               RowShown(int i) { return Row(i).gameObject().activeInHierarchy(); }

    void AddMail(int no, std::string title, int item, int quantity, int serverItem) {
        std::string error;
        ASSERT_TRUE(server->AddMailRecord({no, std::move(title), "本文", item, quantity, serverItem,
                                           "2024-06-0" + std::to_string(no % 9 + 1) + " 09:00:00"},
                                          error))
            << error;
    }
    void OpenBox() {
        Box().gameObject().SetActive(true);
        h->Step(2);
    }
    // Opens the mail of row i of the page shown, as a tap on the row does.
    void OpenRow(int i) { ASSERT_TRUE(Tap("MailManager/mail_list_page/Row_" + std::to_string(i))); }
    // The detail page's button, and the claim's answer if one was asked for.
    void TakeShownMail() {
        ASSERT_TRUE(Tap(kTake));
        Settle();
    }

    DataStorageManager store;
};

TEST_F(MailManagerTest, RowsPerPageFollowTheScreensShape) {
    const struct {
        double ratio;
        int    rows;
    } cases[] = {{2.2, 8}, {2.05, 8}, {2.0, 7}, {1.81, 7}, {1.8, 6}, {16.0 / 9.0, 6}};
    for (const auto& c : cases) EXPECT_EQ(MailManager::RowsPerPage(c.ratio), c.rows) << c.ratio;
}

TEST_F(MailManagerTest, MailsFromTheUpdatesAreListedNewestFirstInPages) {
    for (int no = 31; no <= 39; ++no) AddMail(no, "お知らせ" + std::to_string(no), 0, 0, 0);
    fe::Screen::SetSize(1080, 2214);  // a ratio of 2.05: eight rows a page
    EnterGame();
    OpenBox();
    ASSERT_EQ(Box().mails_no.size(), 10u);
    EXPECT_EQ(Box().mails_no.front(), 39);
    EXPECT_EQ(Box().max_mails_per_page, 8);
    EXPECT_EQ(Box().txt_page_number->text, "1/2");
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(RowShown(i)) << i;
    EXPECT_EQ(Row(0).MailTitleText->text, "お知らせ39");
    EXPECT_TRUE(Row(0).IsNew->activeSelf());
    EXPECT_EQ(Row(0).MailTitleText->fontStyle, fe::FontStyle::Bold);
    EXPECT_FALSE(Box().btn_prev_page->interactable());
    EXPECT_TRUE(Box().btn_next_page->interactable());
    EXPECT_FALSE(Box().txt_no_mail->gameObject().activeSelf());

    ASSERT_TRUE(Tap("MailManager/mail_list_page/btn_next_page"));
    EXPECT_EQ(Box().txt_page_number->text, "2/2");
    EXPECT_TRUE(RowShown(0));
    EXPECT_TRUE(RowShown(1));
    EXPECT_FALSE(RowShown(2));
    EXPECT_EQ(Row(0).MailTitleText->text, "お知らせ31");
    EXPECT_EQ(Row(1).MailTitleText->text, "ようこそ");
    EXPECT_TRUE(Box().btn_prev_page->interactable());
    EXPECT_FALSE(Box().btn_next_page->interactable());
}

TEST_F(MailManagerTest, AGiftIsReadThenTakenAndAPlainMessageIsDoneWithoutARequest) {
    AddMail(31, "コインの贈り物", 6, 50, 901);
    AddMail(32, "お知らせ", 0, 0, 0);
    EnterGame();
    OpenBox();
    ASSERT_EQ(Box().mails_no, (std::vector<int>{32, 31, kWelcome}));

    // The coins: opening marks the mail read, its row loses the new mark and bold type.
    OpenRow(1);
    EXPECT_TRUE(Box().mail_content_page->activeSelf());
    EXPECT_EQ(Box().title_UI->text, "コインの贈り物");
    EXPECT_EQ(Box().txt_gift_content->text, "50\u3000個");
    EXPECT_TRUE(Box().gift_item_type_icon->gameObject().activeSelf());
    EXPECT_EQ(Box().gift_item_type_icon->sprite.name, "gift_6");
    EXPECT_TRUE(store.GetMail(31).has_checked);
    EXPECT_FALSE(Row(1).IsNew->activeSelf());
    EXPECT_EQ(Row(1).MailTitleText->fontStyle, fe::FontStyle::Normal);
    TakeShownMail();
    EXPECT_FALSE(Box().mail_content_page->activeSelf());
    EXPECT_EQ(fe::Log::CountContaining("Get Mail item => Set Point : 100 to 150"), 1u);
    EXPECT_EQ(store.GetPoint(), 150);
    EXPECT_EQ(ServerCoins(1), 150);
    EXPECT_TRUE(store.GetMail(31).has_taken);
    EXPECT_TRUE(Row(1).AcceptedText->gameObject().activeSelf());
    EXPECT_EQ(Row(1).AcceptedText->text, "受取済み");

    // The welcome gift of three large bombs, shown smaller.
    OpenRow(2);
    EXPECT_EQ(Box().gift_item_type_icon->transform().localScale.x, 0.75f);
    TakeShownMail();
    EXPECT_EQ(fe::Log::CountContaining("Get Mail item => Set Dougu_03 : 0 to 3"), 1u);
    EXPECT_EQ(store.GetItemQuantity(3), 3);
    EXPECT_EQ(ServerStock(1, 3), 3);

    // The message: no gift line, and its button asks the server nothing.
    OpenRow(0);
    EXPECT_FALSE(Box().gift_item_type_icon->gameObject().activeSelf());
    EXPECT_FALSE(Box().txt_gift_content->gameObject().activeSelf());
    ASSERT_TRUE(Tap(kTake));
    EXPECT_EQ(fe::WebRequest::InFlightCount(), 0u);
    EXPECT_TRUE(store.GetMail(32).has_taken);
    EXPECT_FALSE(Row(0).AcceptedText->gameObject().activeSelf());
    EXPECT_FALSE(Popup().IsShowing());

    // A taken gift asks again for nothing.
    OpenRow(1);
    ASSERT_TRUE(Tap(kTake));
    EXPECT_EQ(fe::WebRequest::InFlightCount(), 0u);
    EXPECT_EQ(store.GetPoint(), 150);
}

// A claim refused or unanswered keeps the gift to be taken again, and the server grants it once.
TEST_F(MailManagerTest, AFailedClaimKeepsTheGift) {
    EnterGame();
    OpenBox();
    ASSERT_EQ(Box().mails_no, (std::vector<int>{kWelcome}));
    const std::string uuid = store.GetUserUUID();
    const struct {
        FaultKind   kind;
        bool        refused;  // the server refuses the account instead
        const char* line;
    } failures[] = {
        {FaultKind::Status500, false, "ERROR request.isNetworkError || request.isHttpError"},
        {FaultKind::Status204, false, "ERROR responseCode != 200"},
        {FaultKind::None, true, "(ERROR) get mail item lenth error.error_auth"},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.line);
        fe::Log::ClearCapture();
        if (failure.refused) store.SetUserUUID(uuid + "x");
        Fault(Script::MailItemVerification, failure.kind);
        OpenRow(0);
        TakeShownMail();
        store.SetUserUUID(uuid);
        EXPECT_EQ(fe::Log::CountContaining(failure.line), 1u);
        EXPECT_TRUE(Popup().IsShowing());
        EXPECT_FALSE(store.GetMail(kWelcome).has_taken);
        EXPECT_FALSE(Row(0).AcceptedText->gameObject().activeSelf());
        EXPECT_EQ(store.GetItemQuantity(3), 0);
        Popup().Btn_OK();
    }
    OpenRow(0);
    TakeShownMail();
    EXPECT_FALSE(Popup().IsShowing());
    EXPECT_TRUE(store.GetMail(kWelcome).has_taken);
    EXPECT_EQ(store.GetItemQuantity(3), 3);
    EXPECT_EQ(ServerStock(1, 3), 3);
}

// The data version going back (a restored store, a server resending) brings every mail again: each is
// still one row, read and taken as it was.
TEST_F(MailManagerTest, AMailDeliveredTwiceShowsOnceWithItsFlags) {
    AddMail(31, "コインの贈り物", 6, 50, 901);
    EnterGame();
    OpenBox();
    OpenRow(1);
    TakeShownMail();
    ASSERT_TRUE(store.GetMail(kWelcome).has_taken);
    store.SetAppVersion(29);
    EndRun();

    EnterGame();
    ASSERT_EQ(DataStorageManager().GetAppVersion(), 31);
    OpenBox();
    ASSERT_EQ(Box().mails_no, (std::vector<int>{31, kWelcome}));
    EXPECT_TRUE(RowShown(1));
    EXPECT_FALSE(RowShown(2));
    EXPECT_TRUE(Row(1).AcceptedText->gameObject().activeSelf());
    EXPECT_FALSE(Row(1).IsNew->activeSelf());
    EXPECT_TRUE(Row(0).IsNew->activeSelf());
    EXPECT_EQ(store.GetItemQuantity(3), 3);
}

TEST_F(MailManagerTest, AListThatNamesAMailTwiceShowsItOnce) {
    EnterGame();
    fe::ObscuredPrefs::SetString("Mail.MailList", "30,30,x,30");
    OpenBox();
    EXPECT_EQ(Box().mails_no, (std::vector<int>{kWelcome}));
    EXPECT_EQ(Box().txt_page_number->text, "1/1");
    EXPECT_TRUE(RowShown(0));
    EXPECT_FALSE(RowShown(1));
}

TEST_F(MailManagerTest, WithoutMailTheBoxSaysSo) {
    EnterGame();
    fe::ObscuredPrefs::DeleteKey("Mail.MailList");
    OpenBox();
    EXPECT_TRUE(Box().txt_no_mail->gameObject().activeSelf());
    EXPECT_EQ(Box().txt_no_mail->text, "メールはありません");
    EXPECT_EQ(Box().txt_page_number->text, "1/0");
    EXPECT_FALSE(Box().btn_prev_page->interactable());
    EXPECT_FALSE(Box().btn_next_page->interactable());
    EXPECT_FALSE(RowShown(0));
}

}  // namespace
}  // namespace game::test
