// The layout of the daily bonus, the mail box and the ranking page (placeholder art, Japanese texts),
// and their wiring to the scene hub.
#include "scenes/OnlinePages.h"

#include <fmt/format.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "foundation/LinkManager.h"
#include "online/DailyBonus.h"
#include "online/MailManager.h"
#include "online/Ranking.h"
#include "scenes/SceneBuild.h"

namespace game {
namespace {

using fe::ui::MakeRect;

constexpr int         kCanvasOrder = 100;  // over the map and the board, under the error popup
constexpr fe::Vector2 kPanelSize{960, 1500};
constexpr fe::Vector2 kButtonSize{360, 130};
constexpr fe::Vector2 kSmallButtonSize{200, 110};
constexpr fe::Color   kInk{0.24f, 0.16f, 0.05f, 1};
constexpr fe::Color   kGreyed{0.55f, 0.55f, 0.55f, 1};
// Only the mail box darkens the scene behind it; the daily bonus and the ranking pass PageRoot a
// colour with alpha 0.
constexpr fe::Color   kMailDim{0, 0, 0, 0.8f};

// ---- small builders ------------------------------------------------------------------------------------

fe::Text& Label(fe::Transform& parent, std::string name, fe::Vector2 at, fe::Vector2 size, int fontSize,
                std::string text = {}, fe::Color color = kInk) {
    // Forwards to the shared builder with the colour before the text, so that callers here can
    // leave out the colour, or both, and get ink on an empty label.
    return scenes::Label(parent, std::move(name), at, size, fontSize, color, std::move(text));
}

using scenes::Picture;

fe::Image& Panel(fe::Transform& parent, std::string name, fe::Vector2 at, fe::Vector2 size) {
    fe::Image& panel = Picture(parent, std::move(name), at, size, "panel");
    panel.type = fe::Image::Type::Sliced;
    panel.raycastTarget = true;  // a touch on the panel goes nowhere below it
    return panel;
}

// A button with its label; the click runs while owner lives.
fe::Button& Btn(fe::Transform& parent, std::string name, fe::Vector2 at, fe::Vector2 size, std::string text,
                const fe::Owner& owner, std::function<void()> click, fe::Color color = fe::Color::white()) {
    // The picture doubles as the button's frame and its touch area, so it must be a raycast
    // target; the Button is added to the same object.
    fe::Image& image = Picture(parent, std::move(name), at, size, "button", color);
    image.type = fe::Image::Type::Sliced;
    image.raycastTarget = true;
    fe::Button& button = image.gameObject().AddComponent<fe::Button>();
    // The listener is tied to owner, which lets click use the owner's behaviour without checking
    // that it still exists.
    button.onClick.AddListener(owner, std::move(click));
    // The label is a child of the button's picture and has the button's own size, so it moves and
    // hides with the button.
    Label(image.transform(), "Label", {0, 0}, size, 48, std::move(text), fe::Color::white()).fontStyle =
        fe::FontStyle::Bold;
    return button;
}

// A full-screen page object that takes every touch, with its dimming image. Hidden from the start, so
// that its behaviour wakes at its first opening with every reference set.
fe::Image& PageRoot(fe::Transform& canvas, std::string name, fe::Color dim) {
    fe::RectTransform& page = MakeRect(canvas, std::move(name));
    // This comes before anything else is added, and before the callers add their behaviour to the
    // returned image's object. On an active object that behaviour could wake while its fields are
    // still unset.
    page.gameObject().SetActive(false);
    fe::ui::Stretch(page);
    // The image is needed even where dim is fully transparent: it gives the page a surface over
    // the whole canvas that can receive touches.
    fe::Image& image = page.gameObject().AddComponent<fe::Image>();
    image.color = dim;
    return image;
}

// Looks the canvas up by name first, so pages share the one that is already there. kCanvasOrder is
// applied only to a canvas made here; a found one keeps its own order.
fe::Transform& PageCanvas(fe::Scene& scene) {
    if (fe::GameObject* found = fe::GameObject::Find(std::string(OnlinePages::kCanvas)))
        return found->transform();
    return fe::ui::MakeCanvas(scene, std::string(OnlinePages::kCanvas), kCanvasOrder).transform();
}

// Both ends are included, and first greater than last gives an empty list. The list index starts
// at 0 whatever first is: Sprites("gift_", 1, 3) puts "gift_1" at index 0 and "gift_3" at index 2.
std::vector<fe::Sprite> Sprites(std::string_view prefix, int first, int last) {
    std::vector<fe::Sprite> sprites;
    for (int n = first; n <= last; ++n) sprites.push_back(fe::Sprite::Named(fmt::format("{}{}", prefix, n)));
    return sprites;
}

// ---- the daily bonus -------------------------------------------------------------------------------------

DailyBonus& BuildDailyBonus(fe::Transform& canvas) {
    fe::Image&  root = PageRoot(canvas, "DailyBonus", fe::Color(0, 0, 0, 0));
    DailyBonus& bonus = root.gameObject().AddComponent<DailyBonus>();
    bonus.background = root;
    // Counting from 0 makes the list index equal to the number in the sprite's name; the last one
    // is kRewardCount - 1.
    bonus.sprites = Sprites("daily_reward_", 0, DailyBonus::kRewardCount - 1);

    fe::Transform& panel = Panel(root.transform(), "login_bonus_total_page", {0, 0}, {960, 1300}).transform();
    Label(panel, "Title", {0, 540}, {900, 110}, 72, "デイリーボーナス").fontStyle = fe::FontStyle::Bold;
    bonus.this_image = Picture(panel, "this_image", {0, 280}, {320, 320}, "daily_reward_0");
    bonus.txt_today_item_title = Label(panel, "txt_today_item_title", {0, 70}, {800, 90}, 60);
    bonus.txt_today_item_quantity = Label(panel, "txt_today_item_quantity", {0, -20}, {800, 90}, 60);
    const char* const         days[] = {"明日", "明後日", "3日後"};
    // Pointers to the three separate fields let the loop below fill them by index; the order must
    // match days, since both are read with the same d.
    fe::Ref<fe::Image>* const next[] = {&bonus.next_image_1, &bonus.next_image_2, &bonus.next_image_3};
    for (int d = 0; d < 3; ++d) {
        // Spreads the three previews evenly round the panel's middle: d = 0, 1, 2 gives x = -280,
        // 0, 280.
        const float x = static_cast<float>(d - 1) * 280;
        *next[d] =
            Picture(panel, fmt::format("next_image_{}", d + 1), {x, -230}, {180, 180}, "daily_reward_0");
        Label(panel, fmt::format("next_day_{}", d + 1), {x, -350}, {260, 60}, 40, days[d]);
    }
    // The clicks capture this reference by value, because they run long after this function and
    // its local variables are gone.
    const fe::Ref<DailyBonus> self(bonus);
    // The enabled and the disabled form of each button share one position, so switching between
    // them means showing one and hiding the other. Neither is hidden here.
    const fe::Vector2         take{-210, -500}, video{210, -500};
    bonus.btn_enable_GetItem = Btn(panel, "btn_enable_GetItem", take, kButtonSize, "受け取る", bonus, [self] {
                                   self->Btn_GetDailyItem();
                               }).gameObject();
    // The greyed form is a bare picture without a Button component, a listener or a label, so a
    // touch on it starts nothing.
    bonus.btn_disable_GetItem =
        Picture(panel, "btn_disable_GetItem", take, kButtonSize, "button", kGreyed).gameObject();
    bonus.btn_enable_video = Btn(panel, "btn_enable_video", video, kButtonSize, "動画で2倍", bonus, [self] {
                                 self->Btn_GetDailyItemWithAdvertisement();
                             }).gameObject();
    bonus.btn_disable_video =
        Picture(panel, "btn_disable_video", video, kButtonSize, "button", kGreyed).gameObject();
    bonus.login_bonus_total_page = panel.gameObject();
    // The panel is hidden on top of its already hidden root. Activating the root alone wakes the
    // behaviour but shows no panel; login_bonus_total_page has to be activated too.
    panel.gameObject().SetActive(false);
    return bonus;
}

// ---- the mail box ----------------------------------------------------------------------------------------

SingleMailSetting& BuildMailRow(fe::Transform& page, int i) {
    // Rows are stacked downward 150 units apart and are 140 high, which leaves a gap of 10: row 0
    // stands at y = 480, row 1 at 330, row 2 at 180.
    fe::Image& row =
        Panel(page, fmt::format("Row_{}", i), {0, 480 - static_cast<float>(i) * 150}, {900, 140});
    // The row's panel becomes clickable as a whole. No listener is attached in this builder.
    row.gameObject().AddComponent<fe::Button>();
    SingleMailSetting& setting = row.gameObject().AddComponent<SingleMailSetting>();
    setting.MailIcon = Picture(row.transform(), "MailIcon", {-370, 0}, {110, 110}, "mail_message_icon");
    setting.MailTitleText = Label(row.transform(), "MailTitleText", {20, 22}, {640, 60}, 44);
    setting.MailDateText = Label(row.transform(), "MailDateText", {20, -36}, {640, 44}, 30);
    setting.AcceptedText = Label(row.transform(), "AcceptedText", {350, -36}, {180, 44}, 30);
    fe::Image& isNew =
        Picture(row.transform(), "IsNew", {-410, 50}, {90, 44}, "", fe::Color(0.9f, 0.2f, 0.2f, 1));
    Label(isNew.transform(), "Label", {0, 0}, {90, 44}, 28, "NEW", fe::Color::white());
    // The "NEW" label is a child of this object, so switching IsNew on or off takes the badge and
    // its text together.
    setting.IsNew = isNew.gameObject();
    return setting;
}

MailManager& BuildMailBox(fe::Transform& canvas) {
    fe::Image&   root = PageRoot(canvas, "MailManager", kMailDim);
    MailManager& box = root.gameObject().AddComponent<MailManager>();
    box.sprite_gift_icon = fe::Sprite::Named("mail_gift_icon");
    box.sprite_message_icon = fe::Sprite::Named("mail_message_icon");
    // Gift sprites are numbered from 1 but stored from 0, so gift kind k has its picture at index
    // k - 1.
    box.gift_icon_list = Sprites("gift_", 1, MailManager::kGiftKinds);
    const fe::Ref<MailManager> self(box);

    fe::Transform& list = Panel(root.transform(), "mail_list_page", {0, 0}, kPanelSize).transform();
    Label(list, "Title", {0, 660}, {900, 100}, 68, "メール").fontStyle = fe::FontStyle::Bold;
    // The rows are added from top to bottom, so an index in MailSettingList is also the row's
    // place on the page.
    for (int i = 0; i < OnlinePages::kMailRows; ++i) box.MailSettingList.emplace_back(BuildMailRow(list, i));
    box.txt_no_mail = Label(list, "txt_no_mail", {0, 200}, {900, 100}, 52);
    // Btn requires a click, so the two arrows get one that does nothing; the buttons themselves
    // are handed to the box through its fields.
    box.btn_prev_page = Btn(list, "btn_prev_page", {-300, -640}, kSmallButtonSize, "◀", box, [] {});
    box.btn_next_page = Btn(list, "btn_next_page", {300, -640}, kSmallButtonSize, "▶", box, [] {});
    box.txt_page_number = Label(list, "txt_page_number", {0, -640}, {300, 90}, 52);
    // The close button hangs on the root and not on the list panel, so it stays available while
    // the list is hidden and a mail is open. It hides the root only: the list and the content page
    // keep their own active states for the next opening.
    Btn(root.transform(), "Btn_Close", {380, 820}, kSmallButtonSize, "×", box,
        [self] { self->gameObject().SetActive(false); });

    // Lies over the same centre as the list, as a second panel beside it under the root, so the
    // two can be switched independently.
    fe::Transform& detail = Panel(root.transform(), "mail_content_page", {0, 0}, {960, 1300}).transform();
    box.mail_type_icon = Picture(detail, "mail_type_icon", {-360, 520}, {120, 120}, "mail_message_icon");
    box.title_UI = Label(detail, "title_UI", {60, 520}, {760, 100}, 56);
    box.txt_date = Label(detail, "txt_date", {60, 440}, {760, 60}, 34);
    box.txt_mail_msg_content = Label(detail, "txt_mail_msg_content", {0, 120}, {860, 520}, 44);
    box.gift_item_type_icon = Picture(detail, "gift_item_type_icon", {-200, -260}, {160, 160}, "gift_1");
    box.txt_gift_content = Label(detail, "txt_gift_content", {120, -260}, {500, 90}, 56);
    box.btn_take_mail_content =
        Btn(detail, "btn_take_mail_content", {0, -500}, kButtonSize, "受け取る", box, [] {});
    box.mail_list_page = list.gameObject();
    box.mail_content_page = detail.gameObject();
    // Only the content page starts hidden. The list stays active under the hidden root, so the
    // box's first opening shows the list.
    detail.gameObject().SetActive(false);
    return box;
}

// ---- the ranking -----------------------------------------------------------------------------------------

void BuildRankingRows(Ranking& ranking, fe::Transform& page) {
    fe::RectTransform& view = MakeRect(page, "Scroll View", {0, -80}, {900, 1100});
    fe::ScrollRect&    scroll = view.gameObject().AddComponent<fe::ScrollRect>();
    scroll.horizontal = false;
    fe::RectTransform& content = MakeRect(view.transform(), "Content", {0, 0}, {900, 0});
    // Anchor and pivot both sit at the top middle, so the content hangs from the view's upper edge
    // and a greater height extends it downward. The position is set afterwards, because it is
    // measured between these two points.
    content.SetAnchors({0.5f, 1}, {0.5f, 1});
    content.SetPivot({0.5f, 1});
    content.SetAnchoredPosition({0, 0});
    scroll.content = content;
    ranking.scroll_view_content = content;
    for (int k = 0; k < OnlinePages::kRankingSlots; ++k) {
        // The slots are 80 apart and 76 high. The name and the offset both count from 1: k = 0
        // gives "Rank_1" at y = -120, and k = 29 gives "Rank_30" at y = -2440.
        fe::RectTransform& row = MakeRect(content.transform(), fmt::format("Rank_{}", k + 1),
                                          {0, -40 - static_cast<float>(k + 1) * 80}, {880, 76});
        RankUI             slot;
        slot.rank = Label(row.transform(), "rank", {-340, 0}, {180, 70}, 40);
        slot.score = Label(row.transform(), "score", {-120, 0}, {260, 70}, 40);
        slot.name = Label(row.transform(), "name", {230, 0}, {420, 70}, 40);
        // rank_texts and rank_objs run in parallel: index k in both means the same row, so they
        // must be filled together and in the same order.
        ranking.rank_texts.push_back(slot);
        ranking.rank_objs.emplace_back(row.gameObject());
        // Each slot starts hidden, so a ranking with fewer entries than slots need not show empty
        // rows.
        row.gameObject().SetActive(false);
    }
}

Ranking& BuildRanking(fe::Transform& canvas) {
    fe::Image&     root = PageRoot(canvas, "Ranking", fe::Color(0, 0, 0, 0));
    Ranking&       ranking = root.gameObject().AddComponent<Ranking>();
    fe::Transform& page = Panel(root.transform(), "ranking_page", {0, 0}, kPanelSize).transform();
    Label(page, "Title", {0, 660}, {900, 100}, 68, "ランキング").fontStyle = fe::FontStyle::Bold;
    ranking.ui_stage_no = Label(page, "ui_stage_no", {-300, 560}, {300, 80}, 48);
    ranking.ui_highest_score = Label(page, "ui_highest_score", {150, 560}, {560, 80}, 48);
    BuildRankingRows(ranking, page);
    const fe::Ref<Ranking> self(ranking);
    // Closing goes through the ranking's own method, unlike the mail box, whose close button hides
    // its root directly.
    Btn(page, "Btn_CloseMenu", {0, -680}, kButtonSize, "閉じる", ranking, [self] { self->Btn_CloseMenu(); });
    // The page panel is left active, so only the root's state keeps the ranking out of sight at
    // the start.
    ranking.ranking_page = page.gameObject();
    return ranking;
}

}  // namespace

// The canvas is reused when it exists, but the pages are not looked up: a second call on the same
// scene would add a second set of them. Call it once per scene.
void BuildOnlinePages(fe::Scene& scene) {
    fe::Transform& canvas = PageCanvas(scene);
    DailyBonus&    bonus = BuildDailyBonus(canvas);
    MailManager&   box = BuildMailBox(canvas);
    Ranking&       ranking = BuildRanking(canvas);
    LinkManager*   hub = scene.FindObjectOfType<LinkManager>();
    // Without a hub the pages still exist, hidden, but neither side knows the other.
    if (!hub) return;
    hub->DailyBonus = bonus;
    hub->MailManager = box;
    hub->Ranking = ranking;
    // The links are set in both directions while the page roots are still inactive, so each
    // behaviour has its hub before it first wakes.
    bonus._LinkManager = *hub;
    box._LinkManager = *hub;
    ranking._LinkManager = *hub;
}

}  // namespace game
