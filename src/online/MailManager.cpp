// The mail box: its list and pages, a mail's detail, and the claim of a gift.
#include "online/MailManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "foundation/Common.h"
#include "foundation/GameSession.h"
#include "foundation/LinkManager.h"
#include "foundation/LocalizationKeys.h"
#include "foundation/LocalizationManager.h"
#include "foundation/SoundBase.h"
#include "online/ErrorMsg.h"
#include "online/PHPServerController.h"
#include "online/ServerReply.h"
#include "online/ServerRequest.h"
#include "online/WorldMapView.h"
#include "online/protocol/RequestDigest.h"

namespace game {
namespace {

// Reads the stored mails once into two lists, draws them a page at a time into a fixed set of
// rows, and opens a clicked row as a detail page whose button claims the gift. Both lists share
// one position index, while the store and the outstanding claims go by mail number. Awake has to
// run before Start, since the page size it sets divides the list into pages. A claim runs as a
// coroutine, and the coins or item stock and the taken flag change only after the server's reply
// has passed its checks.
constexpr std::size_t kClaimFields = 3;  // not read, the gift kind, its total after the grant
constexpr int         kCoinsKind = 6;
constexpr int         kItemKinds = 5;
// An index into gift_icon_list, not a gift kind: index 5 is the picture of kind 6.
constexpr int         kFallbackGiftPicture = 5;
constexpr float       kSmallGiftScale = 0.75f;  // the cross pipe, large bomb and golden orb pictures

std::string CommonText(std::string_view key) {
    return LocalizationManager::Instance().GetLocalizationText(localization::kCommonTable, key);
}

// Takes a pointer to member, so a caller can name a clip while no SoundBase exists; the clip is
// read only once the instance is known to be there.
void PlaySound(const AudioFile SoundBase::*effect) {
    if (const fe::Ref<SoundBase>& sound = SoundBase::Instance()) sound->PlaySound((*sound).*effect);
}

// A scene reference left unset is skipped, here and in the two helpers below, so callers need no
// null tests of their own.
void SetShown(const fe::Ref<fe::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// For components: switches the whole object that carries the widget, not the widget alone. A Ref
// to a GameObject takes the plain overload above.
template <class Widget>
void SetShown(const fe::Ref<Widget>& widget, bool shown) {
    if (widget) widget->gameObject().SetActive(shown);
}

void SetText(const fe::Ref<fe::Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

}  // namespace

// ---- a row -----------------------------------------------------------------------------------------------

void SingleMailSetting::Start() {
    // The label's wording is the same for each mail, so it is set once here; UpdateUIInfo only
    // shows or hides it.
    SetText(AcceptedText, CommonText(localization::kMailAccepted));
}

void SingleMailSetting::UpdateUIInfo(const Mail& mail) {
    const bool unread = !mail.has_checked;
    const bool gift = mail.item_no != 0;
    SetText(MailTitleText, mail.title);
    SetText(MailDateText, MailManager::FormatMailDate(mail.dateTime));
    // A plain message can be marked taken too, but with item_no 0 it gets no label.
    SetShown(AcceptedText, mail.has_taken && mail.item_no >= 1);
    SetShown(IsNew, unread);
    // Both styles are assigned, not just bold, because a row is reused for another mail when the
    // page changes and would keep the last one's style.
    for (const fe::Ref<fe::Text>* text : {&MailTitleText, &MailDateText})
        if (*text) (*text)->fontStyle = unread ? fe::FontStyle::Bold : fe::FontStyle::Normal;
    if (const fe::Ref<MailManager>& box = MailManager::Instance(); box && MailIcon)
        MailIcon->sprite = gift ? box->sprite_gift_icon : box->sprite_message_icon;
}

// ---- the mail box ----------------------------------------------------------------------------------------

fe::Ref<MailManager>& MailManager::Instance() {
    return GameSession::Current().mailManager;
}

// The bounds are not treated alike: exactly 2.05 gives 8 rows, but exactly 1.8 gives 6. A 1080 by
// 2400 screen (2.22) gets 8, and 1080 by 1920 (1.78) gets 6.
int MailManager::RowsPerPage(double ratio) {
    if (ratio >= RATIO_1) return 8;
    if (ratio > RATIO_2) return 7;
    return 6;
}

// Works by flooring twice: to the minute, which drops the seconds (09:05:59 shows as 09:05), then
// to the day, so that the difference is the time of day. No time zone is applied; the parts are
// those of the time point itself.
std::string MailManager::FormatMailDate(std::chrono::system_clock::time_point dateTime) {
    const auto                        minutes = std::chrono::floor<std::chrono::minutes>(dateTime);
    const auto                        day = std::chrono::floor<std::chrono::days>(minutes);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss       clock{minutes - day};
    return fmt::format("{:04}/{:02}/{:02} {:02}:{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       clock.hours().count(), clock.minutes().count());
}

std::string MailManager::CreateSha256(std::string_view key) {
    return protocol::CreateSha256(key);
}

void MailManager::Awake() {
    // Registers the box first, since the rows fetch their icon sprites through Instance().
    Instance() = *this;
    const fe::Ref<MailManager> self(*this);
    if (btn_prev_page) btn_prev_page->onClick.AddListener(*this, [self] { self->PrevPage(); });
    if (btn_next_page) btn_next_page->onClick.AddListener(*this, [self] { self->NextPage(); });
    // The cast keeps the fraction of the ratio, and the max guards against a width of 0. The page
    // size below is at least 1 even with no rows in the scene, because BuildList and UpdatePage
    // divide by it.
    const double ratio = static_cast<double>(fe::Screen::height()) / std::max(1, fe::Screen::width());
    // A page never holds more rows than the scene has.
    max_mails_per_page = std::max(1, std::min(RowsPerPage(ratio), static_cast<int>(MailSettingList.size())));
}

void MailManager::Start() {
    // The list comes first: ChangePage needs mails and max_pages to set the buttons and draw the
    // rows.
    BuildList();
    ChangePage(1);
    const fe::Ref<MailManager> self(*this);
    for (std::size_t i = 0; i < MailSettingList.size(); ++i) {
        const fe::Ref<SingleMailSetting>& row = MailSettingList[i];
        fe::Button* const button = row ? row->gameObject().GetComponent<fe::Button>() : nullptr;
        if (!button) continue;
        // The row index is copied into the listener, but now_page is read at the click, so one
        // listener per row serves all pages.
        button->onClick.AddListener(*this, [self, i = static_cast<int>(i)] {
            // Row index 2 on page 3 with 8 rows per page is position 2 + 8 * 2 = 18.
            const int position = i + self->max_mails_per_page * (self->now_page - 1);
            if (!self->ValidPosition(position)) return;
            // Marked before the detail page opens, as that page reads the mail from the store
            // again. The UpdatePage at the end then redraws the row without its new mark.
            self->SetMailChecked(position);
            self->Btn_GoToMailContent(position);
            self->UpdatePage();
        });
    }
}

// The stored list, newest first. A number listed twice (an older store kept a mail delivered again as a
// second entry) is one mail.
void MailManager::BuildList() {
    mails.clear();
    mails_no.clear();
    if (store_.GetHaveAnyMail()) {
        for (const std::string& piece : SplitReply(store_.GetMailList(), ",")) {
            const std::optional<std::int32_t> number = ParseReplyInt(piece);
            // A piece that is no number is dropped, and of a repeated number the first place
            // counts: "4,7,4,9" leaves 4, 7, 9, which the reversal turns into 9, 7, 4.
            if (!number || std::find(mails_no.begin(), mails_no.end(), *number) != mails_no.end()) continue;
            mails.push_back(store_.GetMail(*number));
            mails.back().mail_no = *number;
            mails_no.push_back(*number);
        }
        // Both lists have to be reversed together, or a position would show one mail and mark or
        // claim another.
        std::reverse(mails.begin(), mails.end());
        std::reverse(mails_no.begin(), mails_no.end());
    }
    const int count = static_cast<int>(mails.size());
    // Division rounded up: 17 mails at 8 per page make (17 + 7) / 8 = 3 pages, 16 make 2, and none
    // make 0.
    max_pages = (count + max_mails_per_page - 1) / max_mails_per_page;
    SetShown(txt_no_mail, count == 0);
    if (count == 0) SetText(txt_no_mail, CommonText(localization::kMailNone));
}

void MailManager::OnEnable() {
    if (_LinkManager) SetWorldMapShown(*_LinkManager, false);
}

void MailManager::OnDisable() {
    if (_LinkManager) SetWorldMapShown(*_LinkManager, true);
    // Closing the box ends its claims' routines; a gift whose answer was lost is still untaken, and the
    // server answers a second claim with the total without granting it twice.
    claiming_.clear();
}

// ---- pages -----------------------------------------------------------------------------------------------

void MailManager::ChangePage(int page_num) {
    PlaySound(&SoundBase::map_choose_country);
    now_page = page_num;
    // Needed for the empty box: max_pages is 0 there while now_page is 1, so the comparison alone
    // would enable the next button.
    const bool any = !mails.empty();
    if (btn_prev_page) btn_prev_page->SetInteractable(any && now_page != 1);
    if (btn_next_page) btn_next_page->SetInteractable(any && now_page != max_pages);
    UpdatePage();
}

void MailManager::NextPage() {
    if (now_page < max_pages) ChangePage(now_page + 1);
}

void MailManager::PrevPage() {
    if (now_page > 1) ChangePage(now_page - 1);
}

void MailManager::UpdatePage() {
    SetText(txt_page_number, fmt::format("{}/{}", now_page, max_pages));
    // All rows are hidden first, so a short last page does not keep rows of the page shown before.
    for (const fe::Ref<SingleMailSetting>& row : MailSettingList) SetShown(row, false);
    const int count = static_cast<int>(mails.size());
    int       rows = 0;
    if (count > 0) {
        // Only the last page can be short. With 17 mails at 8 per page it holds 17 % 8 = 1 row;
        // with 16 the rest is 0 and the last page is a full one.
        const int rest = count % max_mails_per_page;
        rows = now_page == max_pages && rest != 0 ? rest : max_mails_per_page;
    }
    const int first = max_mails_per_page * (now_page - 1);
    for (int j = 0; j < rows && j < static_cast<int>(MailSettingList.size()); ++j) {
        const fe::Ref<SingleMailSetting>& row = MailSettingList[static_cast<std::size_t>(j)];
        if (!row || !ValidPosition(first + j)) continue;
        SetShown(row, true);
        row->UpdateUIInfo(mails[static_cast<std::size_t>(first + j)]);
    }
}

// ---- the detail page
// ---------------------------------------------------------------------------------------

void MailManager::Btn_GoToMailContent(int Now_no) {
    PlaySound(&SoundBase::ranking_open);
    SetShown(mail_content_page, true);
    SetMailUI(Now_no);
}

void MailManager::SetMailUI(int no) {
    fe::Log::Write(fmt::format("SetMailUI({})", no));
    if (!ValidPosition(no)) return;
    const int number = mails_no[static_cast<std::size_t>(no)];
    // A fresh copy from the store, separate from the entry in mails; SetMailTaken therefore has to
    // update both.
    reading_mail = store_.GetMail(number);
    reading_mail.mail_no = number;
    reading_no_ = no;
    SetText(title_UI, reading_mail.title);
    SetText(txt_mail_msg_content, reading_mail.content);
    SetText(txt_date, FormatMailDate(reading_mail.dateTime));
    ShowGift(reading_mail);
    if (!btn_take_mail_content) return;
    // The same button serves each mail opened. Without this, listeners would pile up and one press
    // would run the claim several times.
    btn_take_mail_content->onClick.RemoveAllListeners();
    // The page closes at the press, without waiting for the server. For a gift the row still shows
    // untaken then, and the claim's routine redraws it after the grant.
    btn_take_mail_content->onClick.AddListener(*this, [self = fe::Ref<MailManager>(*this)] {
        self->Btn_GetMailItem();
        SetShown(self->mail_content_page, false);
        self->UpdatePage();
    });
}

void MailManager::ShowGift(const Mail& mail) {
    const int  item = mail.item_no;
    const bool gift = item != 0;
    SetShown(gift_item_type_icon, gift);
    SetShown(txt_gift_content, gift);
    if (mail_type_icon) mail_type_icon->sprite = gift ? sprite_gift_icon : sprite_message_icon;
    if (!gift) return;
    // A kind outside 1 to 6, negative ones included, still counts as a gift, but shows an error
    // text in place of the quantity.
    const bool known = item >= 1 && item <= kGiftKinds;
    SetText(txt_gift_content, known ? fmt::format("{}\u3000{}", static_cast<int>(mail.item_quantity),
                                                  CommonText(localization::kMailGiftUnit))
                                    : std::string("(ERROR) 異常的道具內容格式"));
    if (!gift_item_type_icon) return;
    // Kinds count from 1 and pictures from 0, so kind 2 uses index 1.
    int picture = item - 1;
    if (!known) {
        fe::Log::Write("(ERROR) Mail.item_no out of index.");
        picture = kFallbackGiftPicture;
    }
    // The scene may list fewer pictures than there are kinds; the sprite then stays as it was.
    if (picture >= 0 && picture < static_cast<int>(gift_icon_list.size()))
        gift_item_type_icon->sprite = gift_icon_list[static_cast<std::size_t>(picture)];
    // Comes after the sprite is assigned, because the native size is taken from the current
    // sprite.
    gift_item_type_icon->SetNativeSize();
    // Set for each gift, 1 included, since the icon is shared and would otherwise keep the smaller
    // scale of an earlier one.
    const float scale = item >= 2 && item <= 4 ? kSmallGiftScale : 1.0f;
    gift_item_type_icon->transform().localScale = {scale, scale, 1};
}

void MailManager::SetMailChecked(int no) {
    if (!ValidPosition(no)) return;
    // The store is written by mail number and the list by position, so the rows can be redrawn
    // without reading the store again.
    store_.SetMailChecked(mails_no[static_cast<std::size_t>(no)]);
    mails[static_cast<std::size_t>(no)].has_checked = true;
}

void MailManager::SetMailTaken(int no) {
    if (!ValidPosition(no)) return;
    store_.SetMailTaken(mails_no[static_cast<std::size_t>(no)]);
    mails[static_cast<std::size_t>(no)].has_taken = true;
    // Btn_GetMailItem tests this copy, so without the update a mail still on the detail page could
    // be claimed again.
    if (no == reading_no_) reading_mail.has_taken = true;
}

// ---- taking a gift ---------------------------------------------------------------------------------------

void MailManager::Btn_GetMailItem() {
    PlaySound(&SoundBase::click_effect_01);
    // reading_no_ is -1 until a mail has been opened, which ends the call here.
    if (!ValidPosition(reading_no_) || reading_mail.has_taken) return;
    if (reading_mail.item_no == 0) {
        // A plain message has nothing to grant: its button only marks it done.
        SetMailTaken(reading_no_);
        return;
    }
    // Keyed by mail number: a second press for the same mail is ignored while its answer is
    // awaited, but another mail can be claimed meanwhile.
    if (claiming_.count(reading_mail.mail_no) != 0) return;
    PHP_Mail_Get_Item(reading_no_, store_.GetUserID(), store_.GetUserUUID(), reading_mail.server_item_no,
                      reading_mail.item_no, reading_mail.item_quantity, store_.GetPoint(),
                      store_.GetItemQuantity(1), store_.GetItemQuantity(2), store_.GetItemQuantity(3),
                      store_.GetItemQuantity(4), store_.GetItemQuantity(5));
}

void MailManager::PHP_Mail_Get_Item(int no, int id, std::string uuid, int server_item_no, int item_no,
                                    int quantity, int point, int item_01, int item_02, int item_03,
                                    int item_04, int item_05) {
    if (!ValidPosition(no)) return;
    fe::WebForm form;
    form.AddField("id", id);
    form.AddField("uuid", uuid);
    form.AddField("mail_server_no", server_item_no);
    form.AddField("mail_item_no", item_no);
    form.AddField("mail_item_quantity", quantity);
    form.AddField("value_key",
                  PHPServerController::ValueKey(protocol::DigestScript::MailItem, {server_item_no, item_no}));
    form.AddField("point", point);
    const int stocks[] = {item_01, item_02, item_03, item_04, item_05};
    // Field names count from 1 with two digits: stocks[0] goes out as "item_01", stocks[4] as
    // "item_05".
    for (int i = 0; i < kItemKinds; ++i) form.AddField(fmt::format("item_{:02}", i + 1), stocks[i]);
    const int number = mails_no[static_cast<std::size_t>(no)];
    // Entered before the routine starts, so that the routine's erase is sure to come after it.
    claiming_.insert(number);
    StartCoroutine(HTTP_Mail_Get_Item(no, number, std::move(form)), "HTTP_Mail_Get_Item");
}

// Takes both the position and the number, so that after the wait it can confirm the position still
// holds the mail that was claimed. The form is passed by value because the routine outlives its
// caller.
fe::Routine MailManager::HTTP_Mail_Get_Item(int no, int mail_no, fe::WebForm form) {
    const std::shared_ptr<ServerRequest> request =
        ServerRequest::Guarded(Common::URL_MAIL_ITEM_VERIFICATION, form,
                               RequestGuard::Show(_LinkManager ? _LinkManager->ErrorMsg : nullptr));
    co_await fe::WaitDone(request);
    // Erased before the reply is judged, so each way out below leaves the mail free to be claimed
    // again.
    claiming_.erase(mail_no);
    if (!request->Passed()) co_return;
    const std::string&             reply = request->text();
    const std::vector<std::string> fields = SplitReply(reply, ",");
    // From here on, all checks come before the first write: a malformed reply changes neither
    // coins, stock nor the taken flag.
    if (fields.size() != kClaimFields) {
        fe::Log::Write("(ERROR) get mail item lenth error." + reply);
        request->Fail();
        co_return;
    }
    const std::optional<std::int32_t> kind = ParseReplyInt(fields[1]);
    const std::optional<std::int32_t> total = ParseReplyInt(fields[2]);
    // The kind has to be a single digit from 1 to 6; the length test refuses a form such as "06"
    // whatever number it parses to.
    if (!kind || *kind < 1 || *kind > kCoinsKind || fields[1].size() != 1) {
        fe::Log::Write("(ERROR) 錯誤的領取信件道具格式" + reply);
        request->Fail();
        co_return;
    }
    if (!total) {
        LogReplyNumberError("mail item total", fields[2]);
        request->Fail();
        co_return;
    }
    // The total replaces the local value and is not added to it. With 3 held and a gift of 2, the
    // reply's fields 2 and 3 being "4,5" set item 4 to 5; a kind of 6 sets the coins instead.
    if (*kind == kCoinsKind) {
        fe::Log::Write(fmt::format("Get Mail item => Set Point : {} to {}", store_.GetPoint(), *total));
        store_.SetPoint(*total);
    } else {
        fe::Log::Write(fmt::format("Get Mail item => Set Dougu_{:02} : {} to {}", *kind,
                                   store_.GetItemQuantity(*kind), *total));
        store_.SetItemQuantity(*kind, *total);
    }
    // The list is built once, so the mail is still where it was when the claim was sent.
    if (ValidPosition(no) && mails_no[static_cast<std::size_t>(no)] == mail_no) SetMailTaken(no);
    // Draws whichever page is current now, which may differ from the one the claim was made on.
    UpdatePage();
}

}  // namespace game
