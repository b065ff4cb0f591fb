// The companion book, the new-companion popup and the level-up screen: layout and wiring.
#include "scenes/FriendPages.h"

#include <fmt/format.h>

#include <functional>
#include <string>

#include "companions/LevelUpScreens.h"
#include "companions/PiggyDex.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "flow/MenuPlay.h"
#include "flow/map/StoryUI.h"
#include "foundation/LinkManager.h"
#include "foundation/SpriteDataManager.h"
#include "scenes/RunningStage.h"
#include "scenes/SceneBuild.h"

namespace game {
namespace {

using fe::ui::MakeRect;

constexpr fe::Color   kInk{0.24f, 0.16f, 0.05f, 1};
constexpr fe::Color   kDim{0, 0, 0, 0.8f};
constexpr int         kFontSize = 48;
// Offsets of the children are taken from the body's middle, so content has to stay within 480 to
// either side and 750 up or down. The highest label used here, at y 640 and 70 tall, reaches 675.
constexpr fe::Vector2 kBodySize{960, 1500};
constexpr fe::Vector2 kEntrySize{200, 200};
constexpr fe::Vector2 kPictureSize{360, 360};
constexpr fe::Vector2 kBarSize{600, 44};
constexpr fe::Vector2 kButtonSize{420, 150};
constexpr fe::Vector2 kTextSize{860, 70};
constexpr fe::Vector2 kIconSize{140, 140};
// Pitch of the book's grid from middle to middle: entries are 200 wide, which leaves a gap of 20.
// Four columns take 3 * 220 + 200 = 860 of the list's 900 units, and two rows take 420 of its 460.
constexpr float       kEntryStep = 220;

using scenes::Picture;

// Fixes the font size and ink for these pages and passes no text, so a label stays without words
// until the caller or the page's component sets them.
fe::Text& Label(fe::Transform& parent, std::string name, fe::Vector2 at, fe::Vector2 size = kTextSize) {
    return scenes::Label(parent, std::move(name), at, size, kFontSize, kInk);
}

// A filled bar on its frame.
fe::Image& Bar(fe::Transform& parent, std::string name, fe::Vector2 at, fe::Vector2 size) {
    // The fill is a direct child of the frame, and only the fill is returned. BuildStarPage goes
    // from the fill to its parent to get the whole bar, so nothing may be put between the two.
    fe::Image& frame = Picture(parent, std::move(name), at, size, "progress_bar_frame");
    fe::Image& fill = Picture(frame.transform(), "fill", {0, 0}, size, "progress_bar_yellow");
    fill.type = fe::Image::Type::Filled;
    fill.fillMethod = fe::Image::FillMethod::Horizontal;
    return fill;
}

// The owner goes to the listener together with the click. Callers pass the component that the
// click calls, and capture a Ref to it, because the click runs long after the builder's local
// references are gone.
fe::Button& Btn(fe::Transform& parent, std::string name, std::string text, fe::Vector2 at,
                const fe::Owner& owner, std::function<void()> click, fe::Vector2 size = kButtonSize) {
    fe::GameObject& face = scenes::ButtonFace(parent, std::move(name), std::move(text), at, size);
    // The face's image is what the pointer hits, so it is made a raycast target here. ButtonFace
    // has to put an Image on the object it returns, since it is used directly.
    face.GetComponent<fe::Image>()->raycastTarget = true;
    fe::Button& button = face.AddComponent<fe::Button>();
    button.onClick.AddListener(owner, std::move(click));
    return button;
}

// A full-screen dimmed page under the global canvas, hidden, with its panel.
fe::RectTransform& Page(fe::Scene& scene, std::string name, fe::RectTransform** body) {
    // Gives back two things: the page, which carries the dim and gets the caller's component, and
    // through body the panel that holds the content. Showing or hiding the page takes the dim and
    // the content together.
    fe::RectTransform& page = MakeRect(scenes::GlobalCanvas(scene).transform(), std::move(name));
    fe::ui::Stretch(page);
    page.gameObject().AddComponent<fe::Image>().color = kDim;
    fe::RectTransform& panel = MakeRect(page.transform(), "body", {0, 0}, kBodySize);
    Picture(panel.transform(), "Panel", {0, 0}, kBodySize, "panel").type = fe::Image::Type::Sliced;
    *body = &panel;
    // The page is already inactive when the caller adds its component and content.
    // BuildLevelUpScreen works the other way round: it builds on an active screen and hides it at
    // the end.
    page.gameObject().SetActive(false);
    return page;
}

// ---- the book -------------------------------------------------------------------------------------------

void BuildBookEntry(fe::Transform& list, PiggyDex& book, int id) {
    // Four columns centred on the list: id 1 gives (0 - 1.5) * 220 = -330, id 4 gives 330, and id
    // 5 starts again at -330. Ids count from 1, hence the id - 1.
    const float x = (static_cast<float>((id - 1) % 4) - 1.5f) * kEntryStep;
    // Ids 1 to 4 go to the upper row at 110, the others to the lower row at -110. There are only
    // these two rows, so an id of 9 would land exactly on id 5.
    const float y = (id <= 4 ? 1 : -1) * kEntryStep / 2;
    fe::Image&  frame = Picture(list, fmt::format("friend_{}", id), {x, y}, kEntrySize, "ui_friend");
    frame.raycastTarget = true;
    fe::Button&             button = frame.gameObject().AddComponent<fe::Button>();
    const fe::Ref<PiggyDex> self(book);
    // The id is captured by value and the book through a Ref, so each entry keeps its own number
    // after the loop in BuildBook has moved on.
    button.onClick.AddListener(book, [self, id] { self->Btn_ShowHero(id); });
    // Tinted opaque black, so the companion starts as a silhouette until the picture is given
    // another colour.
    fe::Image& picture = Picture(frame.transform(), "picture", {0, 10}, {160, 160},
                                 SpriteDataManager::FriendIconName(id, 1), fe::Color(0, 0, 0, 1));
    fe::Image& bar = Bar(frame.transform(), "bar", {0, -80}, {170, 24});
    fe::Text&  level = Label(frame.transform(), "level", {0, 70}, {190, 50});
    fe::Image& mark = Picture(frame.transform(), "max", {60, 60}, {60, 60}, "friend_progress_max");
    mark.gameObject().SetActive(false);
    // Made after the other children of the frame, so that its dim colour lies over the picture,
    // bar, level and mark. Unlike the mark it is left active, so an entry starts out covered.
    fe::Image& mask = Picture(frame.transform(), "mask", {0, 0}, kEntrySize, "friend_mask", kDim);

    // The seven lists run in parallel: each call adds one element to each, so companion id sits at
    // index id - 1 in all of them. That holds only while BuildBook goes through the ids upward
    // from 1, once per book, and a new list has to be filled here too.
    book.friend_obj_list.emplace_back(frame.gameObject());
    book.friend_outside_frame_list.emplace_back(frame);
    book.friend_image_list.emplace_back(picture);
    book.friend_bg_mask_list.emplace_back(mask.gameObject());
    book.friend_level_list.emplace_back(level);
    book.friend_progress_max_list.emplace_back(mark.gameObject());
    book.friend_progress_bar.emplace_back(bar);
}

// Both books are built here with the same layout and fields; they differ only in the page's name
// and the lite flag. The component sits on the page, not on the body, so its object is the one to
// show and hide.
PiggyDex& BuildBook(fe::Scene& scene, LinkManager& hub, std::string name, bool lite) {
    fe::RectTransform* body = nullptr;
    fe::RectTransform& page = Page(scene, std::move(name), &body);
    PiggyDex&          book = page.gameObject().AddComponent<PiggyDex>();
    book.piggydex_lite = lite;
    book._LinkManager = hub;
    // The book holds both bar sprites and both entry frames as fields, while the objects
    // themselves start out with progress_bar_yellow and ui_friend.
    book.progress_bar_yellow = fe::Sprite::Named("progress_bar_yellow");
    book.progress_bar_green = fe::Sprite::Named("progress_bar_green");
    book.sprite_ui_friend = fe::Sprite::Named("ui_friend");
    book.sprite_ui_friend_choosing = fe::Sprite::Named("ui_friend_choosing");

    fe::Transform&     at = body->transform();
    fe::RectTransform& list = MakeRect(at, "list", {0, 430}, {900, 460});
    for (int id = 1; id <= SpriteDataManager::kFriends; ++id) BuildBookEntry(list.transform(), book, id);

    // Companion 1 at level argument 1 is only a starting picture, as is the skill icon below; the
    // labels around them start without text.
    book.friend_icon =
        Picture(at, "friend_icon", {-240, -40}, {300, 300}, SpriteDataManager::FriendIconName(1, 1));
    book.friend_name = Label(at, "friend_name", {180, 80}, {500, 70});
    book.friend_Level = Label(at, "friend_Level", {180, 10}, {500, 70});
    book.friend_Stage_Range = Label(at, "friend_Stage_Range", {180, -60}, {500, 70});
    book.img_friend_progress = Bar(at, "img_friend_progress", {180, -130}, {460, 40});
    book.txt_friend_Progress = Label(at, "txt_friend_Progress", {180, -190}, {500, 60});
    book.friend_skill_icon =
        Picture(at, "friend_skill_icon", {-340, -300}, kIconSize, "friend_skill_icon_01_01");
    book.friend_skill_require_qunatity = Label(at, "friend_skill_require_qunatity", {-120, -300}, {200, 60});
    book.friend_skill_target_qunatity = Label(at, "friend_skill_target_qunatity", {120, -300}, {200, 60});
    book.friend_skill_description = Label(at, "friend_skill_description", {0, -400});
    book.friend_skill_description_long = Label(at, "friend_skill_description_long", {0, -490}, {860, 120});
    const fe::Ref<PiggyDex> self(book);
    Btn(at, "btn_close", "とじる", {0, -640}, book, [self] { self->Btn_Close(); }, {300, 120});
    return book;
}

// ---- the new-companion popup
// -------------------------------------------------------------------------------

fe::GameObject& Particle(fe::Transform& parent, std::string name, fe::Vector2 at) {
    // An ordinary picture that starts hidden; the caller stores the object in a field so that it
    // can be switched on later.
    fe::GameObject& go = Picture(parent, std::move(name), at, {200, 200}, "open_ui_particle").gameObject();
    go.SetActive(false);
    return go;
}

GetNewFriend& BuildNewFriendPopup(fe::Scene& scene, LinkManager& hub) {
    fe::RectTransform* body = nullptr;
    fe::RectTransform& page = Page(scene, "GetNewFriend", &body);
    GetNewFriend&      popup = page.gameObject().AddComponent<GetNewFriend>();
    popup._LinkManager = hub;
    // The body itself is the paper, so whatever is done to paper affects the panel and all its
    // content but leaves the dimmed background alone.
    popup.paper = body->gameObject();
    fe::Transform& at = body->transform();
    popup.txt_friend_name = Label(at, "txt_friend_name", {0, 560});
    // Fixed text that does not depend on the companion, so unlike its neighbours this label is not
    // kept in a field.
    Label(at, "joined", {0, 480}).text = "なかまになった！";
    popup.friend_icon =
        Picture(at, "friend_icon", {0, 160}, kPictureSize, SpriteDataManager::FriendIconName(1, 1));
    popup.friend_skill_icon =
        Picture(at, "friend_skill_icon", {-300, -160}, kIconSize, "friend_skill_icon_01_01");
    popup.txt_required_quantity = Label(at, "txt_required_quantity", {-60, -160}, {200, 60});
    popup.txt_target_quantity = Label(at, "txt_target_quantity", {200, -160}, {200, 60});
    popup.friend_skill_intro = Label(at, "friend_skill_intro", {0, -290}, {860, 120});
    popup.openUI_particle_01 = Particle(at, "openUI_particle_01", {-300, 300});
    popup.openUI_particle_02 = Particle(at, "openUI_particle_02", {300, 300});
    popup.openUI_particle_03 = Particle(at, "openUI_particle_03", {0, 420});
    const fe::Ref<GetNewFriend> self(popup);
    Btn(at, "btn_ok", "OK", {0, -560}, popup, [self] { self->Btn_OK(); });
    return popup;
}

// ---- the level-up screen ---------------------------------------------------------------------------------

// What both pages show of the companion: picture, name, range, level, counter and bar, into the page's
// fields of the same names.
template <class Page>
void BuildCompanionLook(fe::Transform& at, Page& page) {
    // Used for both LevelUpUIManager and LevelUpEventAnimation, which share no base here, only
    // field names. Renaming one of these fields in one class stops this template from compiling
    // for it.
    page.img_friend_icon =
        Picture(at, "img_friend_icon", {0, 400}, kPictureSize, SpriteDataManager::FriendIconName(1, 1));
    page.txt_friend_name = Label(at, "txt_friend_name", {0, 640});
    page.txt_friend_level = Label(at, "txt_friend_level", {0, 170});
    page.txt_friend_stage_no_start = Label(at, "txt_friend_stage_no_start", {-330, 90}, {200, 60});
    page.txt_friend_stage_no_end = Label(at, "txt_friend_stage_no_end", {330, 90}, {200, 60});
    // The field gets the moving fill, not the frame around it, because Bar returns the fill.
    page.img_friend_progressBar_content = Bar(at, "progress_bar", {0, 20}, kBarSize);
    page.txt_friend_progress = Label(at, "txt_friend_progress", {0, -50});
}

// The component lives on the screen, not on this page, so the fields set here belong to the object
// that holds both pages. The page is left active, which makes it the one seen first when the
// screen is shown.
void BuildStarPage(fe::Transform& screen, LevelUpUIManager& ui) {
    fe::RectTransform& page = MakeRect(screen, "getStarPage", {0, 0}, kBodySize);
    Picture(page.transform(), "Panel", {0, 0}, kBodySize, "panel").type = fe::Image::Type::Sliced;
    fe::Transform& at = page.transform();
    BuildCompanionLook(at, ui);
    // Climbs from the fill to its frame, so that the object stored is the whole bar. It needs
    // BuildCompanionLook to have run first, as that sets the fill.
    ui.progress_bar_obj = ui.img_friend_progressBar_content->transform().parent()->gameObject();
    fe::GameObject& mask = MakeRect(at, "star_ani_mask", {0, -250}, {700, 260}).gameObject();
    ui.star_ani_mask = mask;
    for (int i = 0; i < 3; ++i) {
        // Places the stars at -220, 0 and 220. The flashes below use x * 1.5, so they stand wider,
        // at -330, 0 and 330.
        const float     x = static_cast<float>(i - 1) * 220;
        fe::GameObject& star =
            Picture(mask.transform(), fmt::format("star_{}", i), {x, 0}, {180, 180}, "star_lit").gameObject();
        star.SetActive(false);
        ui.ani_stars[static_cast<std::size_t>(i)] = star;
        // The flash hangs on the page and not on star_ani_mask like the star, so hiding or moving
        // the mask object does not touch it. Star and flash share the index i, counted from the
        // left.
        fe::GameObject& flash =
            Picture(at, fmt::format("star_effect_{}", i), {x * 1.5f, 20}, {160, 160}, "star_flash")
                .gameObject();
        flash.SetActive(false);
        ui.ani_stars_effect[static_cast<std::size_t>(i)] = flash;
    }
    const fe::Ref<LevelUpUIManager> self(ui);
    ui.btn_ok = Btn(at, "btn_ok", "OK", {0, -560}, ui, [self] { self->Btn_OK(); });
    ui.getStarPage = page.gameObject();
}

// A skill panel: icon, text and the two quantities, each quantity in a small panel of its own.
void BuildSkillPanel(fe::Transform& at, std::string name, fe::Ref<fe::GameObject>& panelField,
                     fe::Ref<fe::Image>& icon, fe::Ref<fe::Text>& required, fe::Ref<fe::Text>& target,
                     fe::Ref<fe::Text>& intro) {
    // The references to the fields are this function's outputs. Both skill panels are put at the
    // middle of the same parent, so they cover each other whenever both are active.
    fe::RectTransform& panel = MakeRect(at, std::move(name), {0, 0}, {860, 300});
    panelField = panel.gameObject();
    icon = Picture(panel.transform(), "skill_icon", {-340, 40}, kIconSize, "friend_skill_icon_01_01");
    required = Label(MakeRect(panel.transform(), "required_panel", {-80, 40}, {200, 80}).transform(),
                     "required", {0, 0}, {200, 70});
    target = Label(MakeRect(panel.transform(), "target_panel", {200, 40}, {200, 80}).transform(), "target",
                   {0, 0}, {200, 70});
    intro = Label(panel.transform(), "skill_intro", {0, -90}, {860, 110});
}

// The page is the object that already carries anim, so the component has to be attached before
// this call. The screen is needed only as the object that anim keeps for the whole display.
void BuildLevelUpPage(fe::Transform& screen, LevelUpUIManager& ui, LevelUpEventAnimation& anim) {
    fe::GameObject& page = anim.gameObject();
    Picture(page.transform(), "Panel", {0, 0}, kBodySize, "panel").type = fe::Image::Type::Sliced;
    fe::Transform& at = page.transform();
    BuildCompanionLook(at, anim);
    // Copied from ui, so BuildLevelUpScreen has to load the two sprites into ui before it calls
    // this.
    anim.progress_bar_yellow = ui.progress_bar_yellow;
    anim.progress_bar_green = ui.progress_bar_green;
    fe::RectTransform& skills = MakeRect(at, "skills", {0, -280}, {860, 320});
    BuildSkillPanel(skills.transform(), "before_skill_condition_ui", anim.before_skill_condition_ui,
                    anim.img_friend_skill_id_content, anim.txt_required_quantity, anim.txt_target_quantity,
                    anim.txt_skill_intro);
    BuildSkillPanel(skills.transform(), "after_skill_condition_ui", anim.after_skill_condition_ui,
                    anim.img_friend_skill_id_content_after, anim.txt_required_quantity_after,
                    anim.txt_target_quantity_after, anim.txt_skill_intro_after);
    anim.level_up_particle = Particle(at, "level_up_particle", {0, 400});
    const fe::Ref<LevelUpEventAnimation> self(anim);
    // The two buttons share one place, {0, -560}. The level-up button starts active and OK starts
    // hidden, so only one of them can be pressed at first.
    anim.level_up_btn_obj = Btn(at, "btn_level_up", "レベルアップ", {0, -560}, anim, [self] {
                                self->Btn_Level_Up();
                            }).gameObject();
    anim.ok_btn_obj = Btn(at, "btn_ok", "OK", {0, -560}, anim, [self] { self->Btn_OK(); }).gameObject();
    anim.ok_btn_obj->SetActive(false);
    anim.level_up_total_ui_page = screen.gameObject();
    ui.levelUpPage = page;
}

// Does not use Page, because two bodies share one dimmed background here: the star page and the
// level-up page are siblings under the screen, and only the second is hidden on its own.
LevelUpUIManager& BuildLevelUpScreen(fe::Scene& scene, LinkManager& hub) {
    fe::RectTransform& screen = MakeRect(scenes::GlobalCanvas(scene).transform(), "LevelUpUI");
    fe::ui::Stretch(screen);
    screen.gameObject().AddComponent<fe::Image>().color = kDim;
    LevelUpUIManager& ui = screen.gameObject().AddComponent<LevelUpUIManager>();
    ui._LinkManager = hub;
    ui.progress_bar_yellow = fe::Sprite::Named("progress_bar_yellow");
    ui.progress_bar_green = fe::Sprite::Named("progress_bar_green");
    BuildStarPage(screen.transform(), ui);
    fe::RectTransform&     page = MakeRect(screen.transform(), "levelUpPage", {0, 0}, kBodySize);
    LevelUpEventAnimation& anim = page.gameObject().AddComponent<LevelUpEventAnimation>();
    anim._LinkManager = hub;
    BuildLevelUpPage(screen.transform(), ui, anim);
    page.gameObject().SetActive(false);
    // These belong to the screen and are made after both pages, so they lie above either page and
    // do not vanish when one page is hidden.
    ui.openUI_particle_01 = Particle(screen.transform(), "openUI_particle_01", {-300, 500});
    ui.openUI_particle_02 = Particle(screen.transform(), "openUI_particle_02", {300, 500});
    ui.openUI_particle_03 = Particle(screen.transform(), "openUI_particle_03", {0, 700});
    screen.gameObject().SetActive(false);
    // The hub's link to the level-up page is set here, while the link to the screen's own
    // component is left to the caller through the return value.
    hub.LevelUpEventAnimation = anim;
    return ui;
}

}  // namespace

// Builds each page once and then links it. The hub fields have to be filled before the last two
// steps, since the story player is given the object of the level-up screen just stored in the hub.
void BuildFriendPages(fe::Scene& scene, LinkManager& hub) {
    RunningStage::Connect(scene, hub);
    hub.PiggyDex = BuildBook(scene, hub, "PiggyDex", false);
    // The lite book is not stored in the hub. The stage menu is the only one given it, while
    // hub.PiggyDex stays the full book.
    PiggyDex& lite = BuildBook(scene, hub, "PiggyDexLite", true);
    hub.GetNewFriend = BuildNewFriendPopup(scene, hub);
    hub.LevelUpUIManager = BuildLevelUpScreen(scene, hub);
    if (StoryUI* story = hub.StoryUI.get()) story->level_up_UI = hub.LevelUpUIManager->gameObject();
    // Both the menu's object and its MenuPlay component may be absent; the link is then skipped
    // without an error. The same goes for the story player above, so whatever should receive a
    // page must be in the hub before this runs.
    if (MenuPlay* menu = hub.MenuPlay ? hub.MenuPlay->GetComponent<MenuPlay>() : nullptr)
        menu->piggyDexObj = lite.gameObject();
}

}  // namespace game
