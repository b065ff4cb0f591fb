// The coin shop, the purchase popup and the in-stage item shop: layout and wiring.
#include "scenes/CoinShopPages.h"

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "flow/PreFailed.h"
#include "foundation/LinkManager.h"
#include "online/shop/BoughtMsg.h"
#include "online/shop/InAppPurchaseController.h"
#include "online/shop/ItemShopInGame.h"
#include "online/shop/LifeShop.h"
#include "online/shop/PointShop.h"
#include "scenes/SceneBuild.h"

namespace game {
namespace {

using fe::ui::MakeRect;
using scenes::ButtonFace;
using scenes::Label;
using scenes::Panel;

// Builds the shop pages in code and wires them to their components. BuildCoinShopPages finds the
// hub, makes the purchase controller and two canvases, and has a builder for each page add the
// page's component to a stretched root, create the child rects, texts and buttons, and store them
// in the component's public fields. Data then flows from those fields, while control comes back
// through ActionButton, whose taps call the component's own methods. Components and hub are linked
// both ways: each component gets the hub, and the hub gets each component. Within a canvas the
// order of creation matters, since later siblings draw over earlier ones and take their touches.
constexpr fe::Color   kInkColor{0.24f, 0.16f, 0.05f, 1};
// Anchors are fractions of the parent with y running upward, so this is the middle of the top
// edge.
constexpr fe::Vector2 kTop{0.5f, 1};
constexpr fe::Vector2 kTopRight{1, 1};
constexpr fe::Vector2 kPackButtonSize{200, 260};
// BuildToolPage steps down 180 for each button, so the height of 150 leaves a gap of 30; change
// the two together.
constexpr fe::Vector2 kToolButtonSize{360, 150};
constexpr fe::Vector2 kSmallButtonSize{320, 150};
// Each number serves as the button's caption, the end of its object name and the argument of
// Btn_BuyContent. Keep 0 out of the list, because the special set's button already passes it.
constexpr int         kCoinPacks[] = {1117, 1123, 1129, 1151, 1153};

// A working button whose tap runs the action while its owner lives.
template <typename T>
fe::Button& ActionButton(fe::Transform& parent, T& owner, std::function<void(T&)> action, std::string name,
                         std::string text, fe::Vector2 at, fe::Vector2 size, int fontSize = 44) {
    fe::Button& button = ButtonFace(parent, std::move(name), std::move(text), at, size, false, fontSize)
                             .AddComponent<fe::Button>();
    // The owner is given to AddListener as well as captured, because the lambda dereferences self
    // without a check and so relies on the listener being bound to the owner's life. The action is
    // copied in, as the tap comes long after this function has returned.
    button.onClick.AddListener(owner, [self = fe::Ref<T>(owner), action] { action(*self); });
    return button;
}

// The box is 700 by 70 whatever the font size. Callers that leave the text empty keep the returned
// reference in a field, so the component can fill it later.
fe::Text& Line(fe::Transform& parent, std::string name, fe::Vector2 at, int fontSize = 44,
               std::string text = {}) {
    return Label(parent, std::move(name), at, {700, 70}, fontSize, kInkColor, std::move(text));
}

// Places a rect of fixed size so that its pivot lies on one point of the parent. With kTop, a
// pivot of {0.5f, 1} hangs the rect down from the top edge, {0.5f, 0.5f} centres it on that edge,
// and {0.5f, 0} stands it wholly above the edge until something moves it.
fe::RectTransform& Anchored(fe::Transform& parent, std::string name, fe::Vector2 anchor, fe::Vector2 pivot,
                            fe::Vector2 size) {
    fe::RectTransform& rect = MakeRect(parent, std::move(name), {0, 0}, size);
    // Both anchors are the same point, so the rect keeps its size when the parent's size changes
    // instead of stretching with it.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    return rect;
}

// ---- the coin shop -----------------------------------------------------------------------------------

void BuildFirstBuyPanel(fe::Transform& main, PointShop& shop) {
    // The same place and size as the weekly panel, so the two overlap when both are active.
    // Neither builder hides its panel; the choice is left to whoever uses beginner_set_objs and
    // weekly_set_objs.
    fe::RectTransform& panel = MakeRect(main, "beginner_set_objs", {0, 260}, {900, 420});
    fe::Transform&     t = panel.transform();
    shop.txt_special_set_point = Line(t, "txt_special_set_point", {-250, 120});
    shop.txt_special_set_item1 = Line(t, "txt_special_set_item1", {-300, 40});
    shop.txt_special_set_item2 = Line(t, "txt_special_set_item2", {-100, 40});
    shop.txt_special_set_item3 = Line(t, "txt_special_set_item3", {100, 40});
    shop.txt_special_set_item4 = Line(t, "txt_special_set_item4", {300, 40});
    shop.txt_special_support_time = Line(t, "txt_special_support_time", {250, 120});
    shop.txt_special_set_limit_time = Line(t, "txt_special_set_limit_time", {0, -50});
    fe::Text& price = Line(t, "txt_special_set_price", {0, -130});
    // Lets the price string carry markup, which would otherwise show as plain characters.
    price.supportRichText = true;
    shop.txt_special_set_price = price;
    shop.beginner_set_objs = panel.gameObject();
}

void BuildWeeklyPanel(fe::Transform& main, PointShop& shop) {
    fe::RectTransform& panel = MakeRect(main, "weekly_set_objs", {0, 260}, {900, 420});
    fe::Transform&     t = panel.transform();
    fe::Image&         icon =
        MakeRect(t, "weekly_set_icon", {-300, 60}, {200, 200}).gameObject().AddComponent<fe::Image>();
    // A picture takes touches by default; switched off here so the icon does not catch taps meant
    // for something behind it.
    icon.raycastTarget = false;
    shop.weekly_set_icon = icon;
    // Both pictures are looked up now and kept beside the icon, which is left without a sprite
    // here, so one of them has to be assigned before the panel shows.
    shop.weekly_set_icon_01 = fe::Sprite::Named("weekly_set_icon_01");
    shop.weekly_set_icon_02 = fe::Sprite::Named("weekly_set_icon_02");
    shop.txt_weekly_special_set_point = Line(t, "txt_weekly_special_set_point", {100, 140});
    fe::RectTransform& badge = MakeRect(t, "icon_buy_retrict", {350, 160}, {150, 80});
    // The count is a child of the badge, so switching icon_buy_retrict off hides both together.
    shop.txt_weekly_available_times = Line(badge.transform(), "txt_weekly_available_times", {0, 0});
    shop.icon_buy_retrict = badge.gameObject();
    shop.txt_weekly_special_support_time = Line(t, "txt_weekly_special_support_time", {100, 70});
    shop.txt_weekly_special_has_bought_all_label =
        Line(t, "txt_weekly_special_has_bought_all_label", {100, 0}, 44, "今週分は購入済みです");
    shop.txt_weekly_special_limit_time_label =
        Line(t, "txt_weekly_special_limit_time_label", {-100, -60}, 40, "残り");
    shop.txt_weekly_special_limit_time_timer = Line(t, "txt_weekly_special_limit_time_timer", {150, -60});
    fe::Text& price = Line(t, "txt_weekly_special_set_price", {100, -130});
    price.supportRichText = true;
    shop.txt_weekly_special_set_price = price;
    shop.weekly_set_objs = panel.gameObject();
}

void BuildShopMain(fe::Transform& root, PointShop& shop) {
    // With its pivot on its bottom edge, the page starts just above the top of its parent, out of
    // view. The shop keeps the rect as shop_main, and the page has to be moved down to be seen.
    fe::RectTransform& main = Anchored(root, "shop_main", kTop, {0.5f, 0}, {1000, 1200});
    Panel(main.transform());
    shop.txt_special_set_product_name = Line(main.transform(), "txt_special_set_product_name", {0, 520}, 56);
    BuildFirstBuyPanel(main.transform(), shop);
    BuildWeeklyPanel(main.transform(), shop);
    // One button serves both set panels, which is why it hangs on the main page and not inside
    // either of them: hiding a panel leaves it in place. It passes 0, where the coin packs pass
    // their own number.
    ActionButton<PointShop>(main.transform(), shop, [](PointShop& s) { s.Btn_BuyContent(0); },
                            "Btn_BuySpecialSet", "購入", {0, -10}, {400, 130});
    // Covers the special set's buy button once the week's purchases are used up.
    fe::RectTransform& mask = MakeRect(main.transform(), "weekly_btn_mask", {0, -10}, {400, 130});
    // Made after the button with the same place and size, so it draws on top. Its raycastTarget
    // stays on, unlike that of the icons, so an active mask also catches the tap and the button
    // below never gets it.
    mask.gameObject().AddComponent<fe::Image>().color = fe::Color(0, 0, 0, 0.6f);
    shop.weekly_btn_mask = mask.gameObject();
    shop.weekly_has_bought_icon = Label(main.transform(), "weekly_has_bought_icon", {300, 0}, {200, 100}, 48,
                                        fe::Color::white(), "SOLD OUT")
                                      .gameObject();
    fe::RectTransform& list = MakeRect(main.transform(), "scroll_view_content", {0, 0}, {1108, 300});
    list.SetAnchors({0.5f, 0.25f}, {0.5f, 0.25f});
    // The pivot is on the left end, so the row's position tells where its left end lies, measured
    // from a point halfway across and a quarter of the way up the page.
    list.SetPivot({0, 0.5f});
    // Centres run from -440 for the first pack to 440 for the fifth, 220 apart, which leaves 20
    // between buttons 200 wide. The outer edges lie at -540 and 540, just inside the row's 1108; a
    // sixth pack at 660 would need a wider row and a new start.
    for (std::size_t i = 0; i < std::size(kCoinPacks); ++i) {
        // A copy for the lambda to capture by value, since the loop has ended by the time a button
        // is tapped.
        const int number = kCoinPacks[i];
        ActionButton<PointShop>(
            list.transform(), shop, [number](PointShop& s) { s.Btn_BuyContent(number); },
            "Btn_BuyContent_" + std::to_string(number), std::to_string(number),
            {-440 + 220 * static_cast<float>(i), 0}, kPackButtonSize, 36);
    }
    shop.scroll_view_content = list;
    shop.shop_main = main;
}

PointShop& BuildPointShop(fe::Transform& canvas, LinkManager& hub) {
    fe::RectTransform& root = MakeRect(canvas, "PointShop");
    fe::ui::Stretch(root);
    // The dimmed backdrop takes every touch, so nothing under the shop can be worked while it shows.
    root.gameObject().AddComponent<fe::Image>().color = fe::Color(0, 0, 0, 0.8f);
    PointShop& shop = root.gameObject().AddComponent<PointShop>();
    shop._LinkManager = hub;
    // Title, bar and close button hang on the root, not on shop_main, and each is stored as a
    // rect, so each can be moved apart from the page.
    fe::RectTransform& title = Anchored(root.transform(), "upside_title", kTop, {0.5f, 1}, {700, 140});
    Label(title.transform(), "Label", {0, 0}, {700, 140}, 72, fe::Color::white(), "ショップ");
    shop.upside_title = title;
    fe::RectTransform& bar = Anchored(root.transform(), "point_bar", kTop, {0.5f, 0.5f}, {800, 110});
    Panel(bar.transform());
    shop.point_bar = bar;
    fe::RectTransform& close = Anchored(root.transform(), "close_btn", kTopRight, {0.5f, 0.5f}, {120, 120});
    ActionButton<PointShop>(
        close.transform(), shop, [](PointShop& s) { s.Btn_CloseMenu(); }, "Btn_CloseMenu", "×", {0, 0},
        {120, 120}, 60);
    shop.close_btn = close;
    BuildShopMain(root.transform(), shop);
    // Made last among the shop's children so that it covers them all. While active, its full-size
    // image catches the taps, so no second purchase can be started from the buttons below.
    fe::RectTransform& loading = MakeRect(root.transform(), "loading_buy_content");
    fe::ui::Stretch(loading);
    loading.gameObject().AddComponent<fe::Image>().color = fe::Color(0, 0, 0, 0.5f);
    Label(loading.transform(), "Label", {0, 0}, {800, 120}, 56, fe::Color::white(), "購入処理中…");
    shop.loading_buy_content = loading.gameObject();
    loading.gameObject().SetActive(false);
    // Hides the whole shop at once, as the component sits on the root itself. Left active, the
    // backdrop would block touches from the moment the scene is built.
    root.gameObject().SetActive(false);
    return shop;
}

// Unlike the shop, the root stays active and just the popup inside it is switched off. The root
// carries no image, so it blocks no touches while it waits. It is a sibling of the shop, not a
// child, so it can show while the shop is hidden.
BoughtMsg& BuildBoughtMsg(fe::Transform& canvas, LinkManager& hub) {
    fe::RectTransform& root = MakeRect(canvas, "BoughtMsg");
    fe::ui::Stretch(root);
    BoughtMsg& msg = root.gameObject().AddComponent<BoughtMsg>();
    msg._LinkManager = hub;
    fe::RectTransform& popup = MakeRect(root.transform(), "popup", {0, 0}, {860, 640});
    Panel(popup.transform());
    fe::Image& icon =
        MakeRect(popup.transform(), "icon", {0, 130}, {220, 220}).gameObject().AddComponent<fe::Image>();
    icon.raycastTarget = false;
    msg.icon = icon;
    msg.txt_content1 = Line(popup.transform(), "txt_content1", {0, -40}, 48);
    // This line is the same for each purchase, so its reference is not kept.
    Line(popup.transform(), "txt_content2", {0, -110}, 44, "購入しました");
    ActionButton<BoughtMsg>(
        popup.transform(), msg, [](BoughtMsg& m) { m.Btn_OK(); }, "Btn_OK", "OK", {0, -230},
        kSmallButtonSize);
    const auto named = [](std::string_view name) { return fe::Sprite::Named(name); };
    msg.icon_first_buy = named("icon_first_buy");
    msg.icon_weekly_set_01 = named("icon_weekly_set_01");
    msg.icon_weekly_set_02 = named("icon_weekly_set_02");
    msg.icon_point30 = named("icon_point30");
    msg.icon_point150 = named("icon_point150");
    msg.icon_point450 = named("icon_point450");
    msg.icon_point1300 = named("icon_point1300");
    msg.icon_point1850 = named("icon_point1850");
    msg.popup = popup.gameObject();
    popup.gameObject().SetActive(false);
    return msg;
}

// ---- the in-stage item shop --------------------------------------------------------------------------

fe::GameObject& BuildToolPage(fe::Transform& root, ItemShopInGame& shop, std::string name, int item) {
    // Builds one tool's page from the shared pack table, taking the rows whose item matches. The
    // tool pages all use the same place, so two of them shown together would overlap.
    fe::RectTransform& page = MakeRect(root, std::move(name), {0, -100}, {900, 800});
    // Buttons go down from 270 in steps of 180: 270, 90, -90, -270. The fourth ends at -345,
    // inside the page's lower edge at -400; a fifth at -450 would fall outside it.
    float              y = 270;
    for (const ItemPack& pack : ItemShopInGame::kPacks) {
        if (pack.item != item) continue;
        const int number = pack.shopItemNo;
        ActionButton<ItemShopInGame>(
            page.transform(), shop, [number](ItemShopInGame& s) { s.BuyItem(number); },
            "Btn_BuyItem_" + std::to_string(number),
            std::to_string(pack.count) + "個 " + std::to_string(pack.price) + "コイン", {0, y},
            kToolButtonSize);
        y -= 180;
    }
    page.gameObject().SetActive(false);
    return page.gameObject();
}

ItemShopInGame& BuildItemShop(fe::Transform& canvas, LinkManager& hub) {
    fe::RectTransform& root = MakeRect(canvas, "ItemShopInGame");
    fe::ui::Stretch(root);
    ItemShopInGame& shop = root.gameObject().AddComponent<ItemShopInGame>();
    shop._LinkManager = hub;
    fe::RectTransform& info = MakeRect(root.transform(), "basicInfo", {0, 0}, {1000, 1200});
    Panel(info.transform());
    ActionButton<ItemShopInGame>(
        info.transform(), shop, [](ItemShopInGame& s) { s.Btn_Disable(); }, "Btn_Disable", "×", {420, 520},
        {120, 120}, 60);
    shop.basicInfo = info.gameObject();
    info.gameObject().SetActive(false);
    // The tool pages are siblings of basicInfo, not children, so switching the frame off does not
    // hide an open page. They are made after it to draw on top of it. The last argument must match
    // the item numbers in kPacks; a number without packs gives a page without buttons.
    shop.truck_shop_items = BuildToolPage(root.transform(), shop, "truck_shop_items", 1);
    shop.stripped_shop_items = BuildToolPage(root.transform(), shop, "stripped_shop_items", 2);
    shop.package_shop_items = BuildToolPage(root.transform(), shop, "package_shop_items", 3);
    shop.king_shop_items = BuildToolPage(root.transform(), shop, "king_shop_items", 4);

    // Made after the frame and the tool pages so that it lies over them when the player is asked
    // to confirm.
    fe::RectTransform& confirm = MakeRect(root.transform(), "comfirmation_page", {0, 0}, {900, 720});
    Panel(confirm.transform());
    fe::Image& icon = MakeRect(confirm.transform(), "img_product_icon", {0, 200}, {180, 180})
                          .gameObject()
                          .AddComponent<fe::Image>();
    icon.raycastTarget = false;
    shop.img_product_icon = icon;
    shop.txt_product_content = Line(confirm.transform(), "txt_product_content", {0, 40}, 48);
    shop.txt_price = Line(confirm.transform(), "txt_price", {0, -40}, 48);
    // The two confirmation buttons are kept in fields, so the shop can reach the buttons
    // themselves and not just receive their taps.
    shop.btn_comfirm_buy = ActionButton<ItemShopInGame>(
        confirm.transform(), shop, [](ItemShopInGame& s) { s.Btn_ComfirmPageBuyItem(); },
        "Btn_ComfirmPageBuyItem", "購入する", {-200, -220}, kSmallButtonSize);
    shop.btn_comfirm_cancel = ActionButton<ItemShopInGame>(
        confirm.transform(), shop, [](ItemShopInGame& s) { s.Btn_ComfirmPageCancel(); },
        "Btn_ComfirmPageCancel", "やめる", {200, -220}, kSmallButtonSize);
    shop.comfirmation_page = confirm.gameObject();
    confirm.gameObject().SetActive(false);
    constexpr std::array<std::string_view, 4> kIcons{"icon_truck", "icon_cross_pipe", "icon_large_bomb",
                                                     "icon_golden_orb"};
    // Slot 0 gets the first name and slot 3 the last, so reordering kIcons changes the picture
    // behind each index.
    for (std::size_t i = 0; i < kIcons.size(); ++i)
        shop.product_icon_sprites[i] = fe::Sprite::Named(kIcons[i]);
    return shop;
}

}  // namespace

void BuildCoinShopPages(fe::Scene& scene) {
    // The hub has to be in the scene already. Without it nothing is built, not even the canvases,
    // and the caller gets no sign of that.
    LinkManager* hub = scene.FindObjectOfType<LinkManager>();
    if (!hub) return;
    InAppPurchaseController& iap =
        scene.CreateObject("InAppPurchaseController").AddComponent<InAppPurchaseController>();
    iap._LinkManager = *hub;
    // The hub is filled in as each part is made, so code that reaches a page through the hub finds
    // nothing before this function has run.
    hub->InAppPurchaseController = iap;

    fe::Canvas& items = fe::ui::MakeCanvas(scene, "ItemShopCanvas", kItemShopSortingOrder);
    hub->ItemShopInGame = BuildItemShop(items.transform(), *hub);
    fe::Canvas& canvas = fe::ui::MakeCanvas(scene, "PointShopCanvas", kCoinShopSortingOrder);
    PointShop&  shop = BuildPointShop(canvas.transform(), *hub);
    hub->PointShop = shop;
    hub->BoughtMsg = BuildBoughtMsg(canvas.transform(), *hub);

    // The life shop and the loss offer open the coin shop over themselves; closing it leaves the map's
    // input as it is.
    const auto open = [self = fe::Ref<PointShop>(shop)] { self->Open(false); };
    // Each page is looked up once, now. A life shop or loss offer that joins the hub later gets no
    // opener from here, hence the call order the header asks for.
    if (hub->LifeShop) hub->LifeShop->openPointShop.Set(shop, open);
    if (hub->PreFailed) hub->PreFailed->openPointShop.Set(shop, open);
}

}  // namespace game
