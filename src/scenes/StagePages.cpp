// The stage menu, the support offer and the support-time label: layout (placeholder art, Japanese texts)
// and wiring.
#include "scenes/StagePages.h"

#include <fmt/format.h>

#include <array>
#include <functional>
#include <string>

#include "board/LevelManager.h"
#include "companions/FriendDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "flow/GameState.h"
#include "flow/MenuPlay.h"
#include "flow/map/StoryUI.h"
#include "foundation/LinkManager.h"
#include "online/shop/LifeShop.h"
#include "online/shop/SupportAnimation.h"
#include "online/shop/SupportBonus.h"
#include "online/shop/SupportTimerCounter.h"
#include "scenes/SceneBuild.h"

namespace game {
namespace {

using fe::ui::MakeRect;

// Canvas units on the 1080 x 1920 reference screen, from the centre of the page.
constexpr fe::Vector2 kBodySize{960, 1400};
// These five bands stack down the 1400-high body without touching: the goal spans y 300 to 560,
// the score 195 to 285, the list -210 to 90, the ranking button -325 to -215 and Play -545 to
// -375. Moving or growing one means checking its neighbours.
constexpr fe::Vector2 kGoalAt{0, 430};
constexpr fe::Vector2 kGoalSize{260, 260};
constexpr fe::Vector2 kScoreAt{0, 240};
constexpr fe::Vector2 kListAt{0, -60};
constexpr fe::Vector2 kListSize{900, 300};
constexpr fe::Vector2 kFriendSize{230, 230};
constexpr fe::Vector2 kPlayAt{0, -460};
constexpr fe::Vector2 kPlaySize{560, 170};
constexpr fe::Vector2 kRankingAt{-300, -270};
constexpr fe::Vector2 kRankingSize{260, 110};
// Flush with the body's top right corner: 420 + 60 = 480 and 640 + 60 = 700 are half of kBodySize.
constexpr fe::Vector2 kCloseAt{420, 640};
constexpr fe::Vector2 kCloseSize{120, 120};
constexpr fe::Vector2 kOfferSize{900, 1000};
constexpr fe::Vector2 kOfferButtonSize{620, 160};
constexpr fe::Vector2 kTimerAt{-380, 860};
constexpr fe::Vector2 kTimerSize{260, 90};
constexpr fe::Color   kInk{0.24f, 0.16f, 0.05f, 1};
constexpr fe::Color   kGrey{0.55f, 0.55f, 0.55f, 1};
constexpr int         kFontSize = 52;

// Indexed by target number, so the order here decides which picture BuildMenu puts at
// target_list[t]. A kTargetCount raised without a new name would still compile and leave a null
// pointer at the end.
constexpr std::array<const char*, kTargetCount> kGoalSprites = {
    "menu_target_score", "menu_target_collect", "menu_target_ingredient", "menu_target_blocks",
    "menu_target_solid", "menu_target_grass",   "menu_target_push"};

using scenes::Picture;

// A full-screen page under the global canvas, hidden, that takes every touch with its dimming image.
fe::Image& PageRoot(fe::Scene& scene, std::string name) {
    // The page is switched off before anything is added to it and stays off through the whole
    // build, so its component is wired completely before the page is first shown.
    fe::RectTransform& page = MakeRect(scenes::GlobalCanvas(scene).transform(), std::move(name));
    page.gameObject().SetActive(false);
    fe::ui::Stretch(page);
    fe::Image& image = page.gameObject().AddComponent<fe::Image>();
    // Starts fully transparent. The builders hand this same image to the page's component as its
    // backdrop.
    image.color = fe::Color::clear();
    return image;
}

// A labelled button whose tap runs click while owner lives; a greyed one takes no touch.
fe::GameObject& Btn(fe::Transform& parent, std::string name, fe::Vector2 at, fe::Vector2 size,
                    std::string text, const fe::Owner& owner, std::function<void()> click) {
    // The colour and the touch flag both test click, so they must be settled before click is moved
    // into the listener; a moved-from function can no longer be relied on to tell whether it was
    // set.
    fe::Image& image =
        Picture(parent, std::move(name), at, size, "button", click ? fe::Color::white() : kGrey);
    image.type = fe::Image::Type::Sliced;
    image.raycastTarget = static_cast<bool>(click);
    // Without a click there is no fe::Button at all, so a caller that goes on to
    // GetComponent<fe::Button>() has to pass one.
    if (click) image.gameObject().AddComponent<fe::Button>().onClick.AddListener(owner, std::move(click));
    scenes::Label(image.transform(), "Label", {0, 0}, size, kFontSize, fe::Color::white(), std::move(text))
        .fontStyle = fe::FontStyle::Bold;
    return image.gameObject();
}

// The button's picture shows the companion at its level each time the button is enabled.
void ShowsItsCompanion(fe::Image& face, fe::Image& icon, const MenuPlay& menu, int id) {
    FriendBtn& look = face.gameObject().AddComponent<FriendBtn>();
    look.friend_id = id;
    look.friend_icon = icon;
    // Takes the hub the menu holds at this moment, which is why BuildMenu sets menu._LinkManager
    // before it builds the list.
    look._LinkManager = menu._LinkManager;
}

// One companion button: its picture, the name plate, the icon and (third) the selection frame; down and up
// reach the menu, a drag goes on to the list.
fe::GameObject& FriendButton(fe::Transform& content, MenuPlay& menu, int id) {
    // The order of creation fixes the child indices: icon 0, plate 1, frame 2, number 3. A new
    // child added before the frame would move the frame from its third place.
    fe::Image& face = Picture(content, fmt::format("friend_{}", id), {0, 0}, kFriendSize, "button");
    face.raycastTarget = true;
    ShowsItsCompanion(
        face, Picture(face.transform(), "icon", {0, 20}, {150, 150}, fmt::format("friend_icon_{}", id)), menu,
        id);
    Picture(face.transform(), "plate", {0, -85}, {200, 50}, "panel");
    Picture(face.transform(), "frame", {0, 0}, kFriendSize, "ui_friend_white");
    scenes::Label(face.transform(), "number", {0, -85}, {200, 50}, 36, kInk, std::to_string(id));
    auto&                   trigger = face.gameObject().AddComponent<fe::EventTrigger>();
    // The listeners outlive this function, so they capture the Ref and the id by value; capturing
    // the parameters by reference would leave them dangling.
    const fe::Ref<MenuPlay> self(menu);
    trigger.On(fe::EventTriggerType::PointerDown).AddListener(menu, [self, id](fe::PointerEventData&) {
        self->Btn_Down(id);
    });
    trigger.On(fe::EventTriggerType::PointerUp).AddListener(menu, [self](fe::PointerEventData&) {
        self->Btn_Up();
    });
    return face.gameObject();
}

// Builds two alternatives at the same place in the body: the sliding row of companions and a
// single button for companion 1. Both are left active here, and the menu gets a handle to each so
// that it can switch between them.
void BuildFriendList(fe::Transform& body, MenuPlay& menu) {
    fe::RectTransform& view = MakeRect(body, "view_friends", kListAt, kListSize);
    fe::ScrollRect&    scroll = view.gameObject().AddComponent<fe::ScrollRect>();
    scroll.vertical = false;
    fe::RectTransform& content = MakeRect(view.transform(), "Content", {0, 0}, kListSize);
    scroll.content = content;
    menu.view_friends = view.gameObject();
    menu.scroll_view_content = content.gameObject();
    // Ids start at 1 and the vector at 0, so companion id sits at friends[id - 1]: companion 3 is
    // friends[2].
    for (int id = 1; id <= kFDCount; ++id)
        menu.friends.push_back(FriendButton(content.transform(), menu, id));
    // Laid out by sibling order, which the menu sets at every opening.
    auto& row = content.gameObject().AddComponent<fe::GridLayoutGroup>();
    row.cellSize = kFriendSize;
    // The gap makes the step from one button to the next exactly kButtonWidth, since 230 +
    // (kButtonWidth - 230) = kButtonWidth. A width of 250 would give a gap of 20; one below 230
    // would make the buttons overlap.
    row.spacing = {MenuPlay::kButtonWidth - kFriendSize.x, 0};
    // As many columns as companions keeps them in a single row, which suits a list that does not
    // scroll vertically.
    row.columns = kFDCount;

    fe::RectTransform& single = MakeRect(body, "view_only_minibuta", kListAt, kListSize);
    fe::Image&         face = Picture(single.transform(), "friend_1", {0, 0}, kFriendSize, "button");
    face.raycastTarget = true;
    ShowsItsCompanion(face, Picture(face.transform(), "icon", {0, 20}, {150, 150}, "friend_icon_1"), menu, 1);
    Picture(face.transform(), "plate", {0, -85}, {200, 50}, "panel");
    Picture(face.transform(), "frame", {0, 0}, kFriendSize, "ui_friend_white");
    const fe::Ref<MenuPlay> self(menu);
    // A plain tap here, not the down and up pair of the row's buttons, as there is no list to
    // drag. The id is set first because Btn_Click takes no argument and has to find the choice
    // already made.
    face.gameObject().AddComponent<fe::Button>().onClick.AddListener(menu, [self] {
        self->choosing_friend_id = 1;
        self->Btn_Click();
    });
    menu.view_only_minibuta = single.gameObject();
}

// Creates the menu's component first, with its hub, then the body and its parts, filling the
// component's fields as each part appears. The hub is given the page last.
MenuPlay& BuildMenu(fe::Scene& scene, LinkManager& hub) {
    fe::Image& root = PageRoot(scene, "MenuPlay");
    MenuPlay&  menu = root.gameObject().AddComponent<MenuPlay>();
    menu._LinkManager = hub;
    menu.backdrop = root;
    menu.ui_friend_white = fe::Sprite::Named("ui_friend_white");
    menu.ui_friend_choosing = fe::Sprite::Named("ui_friend_choosing");
    const fe::Ref<MenuPlay> self(menu);

    fe::RectTransform& body = MakeRect(root.transform(), "menuplay_ui", {0, MenuPlay::kBodyRestY}, kBodySize);
    Picture(body.transform(), "Panel", {0, 0}, kBodySize, "panel").type = fe::Image::Type::Sliced;
    fe::RectTransform& goals = MakeRect(body.transform(), "target_list", kGoalAt, kGoalSize);
    // The goal pictures lie on top of one another at the same spot and none is hidden here;
    // target_list lets the menu pick the one to show.
    for (int t = 0; t < kTargetCount; ++t)
        menu.target_list.push_back(
            Picture(goals.transform(), fmt::format("target_{}", t), {0, 0}, kGoalSize, kGoalSprites[t])
                .gameObject());
    menu.txt_score = scenes::Label(body.transform(), "txt_score", kScoreAt, {600, 90}, 64, kInk);
    BuildFriendList(body.transform(), menu);

    menu.enable_play =
        Btn(body.transform(), "Btn_Play", kPlayAt, kPlaySize, "プレイ", menu, [self] { self->Btn_Play(); });
    // Shares its place and size with enable_play, so the menu swaps the two objects instead of
    // recolouring one. The null click makes this one grey and deaf to touch.
    menu.disable_play = Btn(body.transform(), "disable_play", kPlayAt, kPlaySize, "プレイ", menu, nullptr);
    Btn(body.transform(), "Btn_Ranking", kRankingAt, kRankingSize, "ランキング", menu,
        [self] { self->Btn_Ranking(); });
    menu.close_btn = Btn(body.transform(), "Btn_CloseMenu", kCloseAt, kCloseSize, "×", menu, [self] {
                         self->Btn_CloseMenu();
                     }).GetComponent<fe::Button>();
    menu.menuplay_ui = body.gameObject();
    // The hub holds the page's game object, not the MenuPlay component; BuildStagePages passes
    // that same object on to the story player.
    hub.MenuPlay = root.gameObject();
    return menu;
}

// The offer has two pages of equal size at the same place: the advertisement with its two answers,
// and the result with its OK. Both are left active under the hidden root, and the component keeps
// a handle to each for switching.
SupportBonus& BuildSupportBonus(fe::Scene& scene, LinkManager& hub) {
    fe::Image&    root = PageRoot(scene, "SupportBonus");
    SupportBonus& offer = root.gameObject().AddComponent<SupportBonus>();
    offer._LinkManager = hub;
    offer.backdrop = root;
    const fe::Ref<SupportBonus> self(offer);

    fe::RectTransform& ad = MakeRect(root.transform(), "advertisement_page", {0, 0}, kOfferSize);
    Picture(ad.transform(), "Panel", {0, 0}, kOfferSize, "panel").type = fe::Image::Type::Sliced;
    scenes::Label(ad.transform(), "Title", {0, 320}, {820, 200}, 56, kInk,
                  "動画を見て\nサポートを受けよう！");
    offer.btn_ads =
        Btn(ad.transform(), "Btn_StartAds", {0, -60}, kOfferButtonSize, "動画を見る", offer, [self] {
            self->Btn_StartAds();
        }).GetComponent<fe::Button>();
    offer.btn_close =
        Btn(ad.transform(), "Btn_CloseMenu", {0, -280}, kOfferButtonSize, "いらない", offer, [self] {
            self->Btn_CloseMenu();
        }).GetComponent<fe::Button>();
    offer.advertisement_page = ad.gameObject();

    fe::RectTransform& result = MakeRect(root.transform(), "result_page", {0, 0}, kOfferSize);
    Picture(result.transform(), "Panel", {0, 0}, kOfferSize, "panel").type = fe::Image::Type::Sliced;
    // The three bonus pictures share one position on the result page, so showing more than one at
    // a time would stack them. The lambda captures by reference, which is fine as long as it is
    // called only inside this function.
    const auto bonus = [&](std::string name, std::string text) {
        fe::Image& picture = Picture(result.transform(), std::move(name), {0, 160}, {700, 300}, "panel");
        scenes::Label(picture.transform(), "Label", {0, 0}, {700, 300}, 60, kInk, std::move(text));
        return fe::Ref<fe::GameObject>(picture.gameObject());
    };
    offer.result_page_plus5 = bonus("result_page_plus5", "手数+5");
    offer.result_page_kingbuta = bonus("result_page_kingbuta", "ボム1個");
    offer.result_page_friend_skill = bonus("result_page_friend_skill", "スキル満タン");
    Btn(result.transform(), "Btn_ResultPage_OK", {0, -280}, kOfferButtonSize, "OK", offer,
        [self] { self->Btn_ResultPage_OK(); });
    offer.result_page = result.gameObject();
    // Unlike MenuPlay and SupportTimerCounter, this hub entry is the component itself, not its
    // game object.
    hub.SupportBonus = offer;
    return offer;
}

// Uses the map's button canvas if the scene already has one, and makes a canvas of that name
// otherwise, so the label's path is the same either way. Run before the map is built, it would
// take the second way.
void BuildSupportTimer(fe::Scene& scene, LinkManager& hub) {
    fe::GameObject* buttons = scene.Find("CanvasMapButtons");
    fe::Transform&  canvas =
        buttons ? buttons->transform() : fe::ui::MakeCanvas(scene, "CanvasMapButtons", 1).transform();
    fe::Image& back = Picture(canvas, "SupportTimerCounter", kTimerAt, kTimerSize, "panel");
    auto&      counter = back.gameObject().AddComponent<SupportTimerCounter>();
    counter.txt_timer = scenes::Label(back.transform(), "txt_timer", {0, 0}, kTimerSize, 48, kInk);
    counter.is_this_map_timer = true;
    // Hidden from the start; the hub keeps the object so that it can still be reached and shown.
    back.gameObject().SetActive(false);
    hub.SupportTimerCounter = back.gameObject();
}

// The bonus show: one group per bonus and the particle that flies to the bomb's piece.
fe::Template SupportShow() {
    // Calling this creates nothing in the scene: it returns a name and a function that fills
    // whatever object it is given. The parts are made as children of that object, so each copy
    // refers to its own parts.
    return {"SupportAnimation", [](fe::GameObject& go) {
                auto&      show = go.AddComponent<SupportAnimation>();
                const auto part = [&](std::string name, std::string_view sprite) {
                    fe::GameObject& child = scenes::Child(go, std::move(name));
                    scenes::Renderer(child, sprite, "Effect", 10);
                    return fe::Ref<fe::GameObject>(child);
                };
                show.objs_plus5 = part("objs_plus5", "support_plus5");
                show.objs_friend = part("objs_friend", "support_friend");
                show.objs_king = part("objs_king", "support_king");
                show.obj_particle_king = part("obj_particle_king", "support_particle");
            }};
}

// Order 11 puts the burst over the show's parts, which use order 10 on the same layer.
fe::Template Burst() {
    return {"progress_circle_effect",
            [](fe::GameObject& go) { scenes::Renderer(go, "progress_circle_effect", "Effect", 11); }};
}

}  // namespace

// Without a hub nothing is built. The story player, life shop and stage controller are each
// optional: a missing one simply goes without its links, and the pages are still there.
void BuildStagePages(fe::Scene& scene) {
    LinkManager* hub = scene.FindObjectOfType<LinkManager>();
    if (!hub) return;
    MenuPlay&     menu = BuildMenu(scene, *hub);
    SupportBonus& offer = BuildSupportBonus(scene, *hub);
    BuildSupportTimer(scene, *hub);
    // Has to follow BuildMenu, which is what sets hub->MenuPlay; earlier, the story player would
    // be given the old value.
    if (hub->StoryUI) hub->StoryUI->menuplay_UI = hub->MenuPlay;
    // The menu is passed next to the callback as the object it belongs to, and the callback holds
    // a Ref instead of a reference to this function's local.
    if (hub->LifeShop)
        hub->LifeShop->stageMenuPlay.Set(menu, [self = fe::Ref<MenuPlay>(menu)] { self->Btn_Play(); });
    if (LevelManager* level = scene.FindObjectOfType<LevelManager>()) {
        level->supportBonus = offer;
        level->support_animation = SupportShow();
        level->progress_circle_effect_particle = Burst();
    }
}

}  // namespace game
