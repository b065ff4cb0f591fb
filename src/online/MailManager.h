// MailManager: the mail box of the game scene — the server's mails newest first in pages, unread ones
// marked new, a mail's detail, and taking a gift (the server grants it and reports the new total).
// SingleMailSetting is one row of its list.
#pragma once

#include <chrono>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/net/WebForm.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/storage/DataStorageManager.h"
#include "online/Mail.h"

namespace game {

class LinkManager;

class SingleMailSetting : public fe::Behaviour {
  public:
    fe::Ref<fe::GameObject> IsNew;  // the new mark
    fe::Ref<fe::Image>      MailIcon;
    fe::Ref<fe::Text>       MailTitleText;
    fe::Ref<fe::Text>       MailDateText;
    fe::Ref<fe::Text>       AcceptedText;

    void Start() override;
    // Title, date, the taken label of a taken gift, the new mark and bold type while unread, the icon.
    void UpdateUIInfo(const Mail& mail);
};

// The behaviour sits on the mail box's object: active while the box is open, which hides the world map.
// The list is built once per scene, at the box's first opening.
class MailManager : public fe::Behaviour {
  public:
    // Bounds of the screen's height-to-width ratio for 8, 7 or 6 rows per page.
    static constexpr double RATIO_1 = 2.05;
    static constexpr double RATIO_2 = 1.8;
    static constexpr int    kGiftKinds = 6;  // gift kinds 1 to 5 the items, 6 coins

    // The scene's mail box, set when it is created; empty before and in the title scene.
    static fe::Ref<MailManager>& Instance();

    // ---- scene references ----------------------------------------------------------------------------
    fe::Sprite                              sprite_gift_icon;
    fe::Sprite                              sprite_message_icon;
    std::vector<fe::Sprite>                 gift_icon_list;  // gift kinds 1 to 6, in order
    std::vector<fe::Ref<SingleMailSetting>> MailSettingList;
    fe::Ref<fe::GameObject>                 mail_list_page;
    fe::Ref<fe::GameObject>                 mail_content_page;
    fe::Ref<fe::Image>                      mail_type_icon;
    fe::Ref<fe::Image>                      gift_item_type_icon;
    fe::Ref<fe::Text>                       title_UI;
    fe::Ref<fe::Text>                       txt_gift_content;
    fe::Ref<fe::Text>                       txt_mail_msg_content;
    fe::Ref<fe::Text>                       txt_date;
    fe::Ref<fe::Text>                       txt_page_number;
    fe::Ref<fe::Text>                       txt_no_mail;
    fe::Ref<fe::Button>                     btn_prev_page;
    fe::Ref<fe::Button>                     btn_next_page;
    fe::Ref<fe::Button>                     btn_take_mail_content;
    fe::Ref<LinkManager>                    _LinkManager;

    // ---- the list --------------------------------------------------------------------------------------
    std::vector<Mail> mails;     // newest first
    std::vector<int>  mails_no;  // their numbers, in step with mails
    int               max_mails_per_page = 8;
    int               max_pages = 0;
    int               now_page = 1;
    Mail              reading_mail;  // the mail on the detail page, as stored when it was opened

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Rows per page for a screen of that height-to-width ratio.
    static int RowsPerPage(double ratio);

    void ChangePage(int page_num);
    void NextPage();
    void PrevPage();
    void UpdatePage();

    // The detail page of the mail at list position Now_no.
    void Btn_GoToMailContent(int Now_no);
    void SetMailUI(int no);
    // Mark the mail at list position no read or taken, in the store and in the list.
    void SetMailChecked(int no);
    void SetMailTaken(int no);
    // Takes the gift of the mail on the detail page. A plain message is marked taken at once; a gift only
    // once the server has granted it, so a failed claim keeps the gift for another try.
    void Btn_GetMailItem();
    void PHP_Mail_Get_Item(int no, int id, std::string uuid, int server_item_no, int item_no, int quantity,
                           int point, int item_01, int item_02, int item_03, int item_04, int item_05);
    static std::string CreateSha256(std::string_view key);

    // The date as a row and the detail page show it.
    static std::string FormatMailDate(std::chrono::system_clock::time_point dateTime);

  private:
    DataStorageManager store_;
    int                reading_no_ = -1;  // list position of reading_mail
    std::set<int>      claiming_;         // mail numbers whose claim is outstanding

    fe::Routine HTTP_Mail_Get_Item(int no, int mail_no, fe::WebForm form);
    void        BuildList();
    bool        ValidPosition(int no) const { return no >= 0 && no < static_cast<int>(mails.size()); }
    // The gift line, picture and icons of the detail page.
    void ShowGift(const Mail& mail);
};

}  // namespace game
