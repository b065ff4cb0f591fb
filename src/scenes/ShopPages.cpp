// The shop pages of the game scene: the AdManager object and the life shop's layout and wiring.
#include "scenes/ShopPages.h"

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "foundation/LinkManager.h"
#include "online/LifeTimer.h"
#include "online/shop/AdManager.h"
#include "online/shop/LifeShop.h"
#include "scenes/SceneBuild.h"

namespace game {
namespace {

using fe::ui::MakeRect;
using scenes::ButtonFace;
using scenes::Panel;

// Canvas units on the 1080 x 1920 reference screen, from the centre of the page.
constexpr fe::Vector2 kMainPageSize{900, 1000};
// Sizes and places are paired by hand, so a change to one needs a check of the other. The page's
// half size is 450 x 360, which the two small buttons and the question must stay within.
constexpr fe::Vector2 kConfirmPageSize{900, 720};
constexpr fe::Vector2 kWideButtonSize{720, 170};
constexpr fe::Vector2 kSmallButtonSize{320, 150};
constexpr fe::Vector2 kCloseButtonSize{120, 120};
constexpr fe::Vector2 kTitleAt{0, 390};
constexpr fe::Vector2 kLivesAt{0, 220};
constexpr fe::Vector2 kRefillAt{0, 10};
constexpr fe::Vector2 kVideoAt{0, -210};
// Measured from the greyed button's centre, because the note is that button's child. The button
// reaches 85 down and the note is 70 high, so its top edge at -95 leaves a gap of 10.
constexpr fe::Vector2 kVideoNoteAt{0, -130};  // under the greyed video button
// The close button is 120 square, so it reaches 440 across and 480 up, just inside the main page's
// 450 and 500.
constexpr fe::Vector2 kCloseAt{380, 420};
constexpr fe::Vector2 kQuestionAt{0, 120};
// At 320 wide the two buttons span -360 to -40 and 40 to 360, which keeps 80 units between them.
constexpr fe::Vector2 kBuyAt{-200, -200};
constexpr fe::Vector2 kCancelAt{200, -200};
constexpr fe::Color   kInkColor{0.24f, 0.16f, 0.05f, 1};
constexpr fe::Color   kHeartColor = fe::Color::Hex(0xE53950);
constexpr float       kLifeUpSeconds = 0.5f;
constexpr float       kLifeUpScale = 1.3f;

// Takes the text next to the name and passes it on last. The scenes:: qualifier matters: without
// it the call would look up this function instead of the shared one.
fe::Text& Label(fe::Transform& parent, std::string name, std::string text, fe::Vector2 at, fe::Vector2 size,
                int fontSize, fe::Color color) {
    return scenes::Label(parent, std::move(name), at, size, fontSize, color, std::move(text));
}

// A working button whose tap runs the shop's handler while the shop lives.
fe::Button& ShopButton(fe::Transform& parent, LifeShop& shop, void (LifeShop::*handler)(), std::string name,
                       std::string text, fe::Vector2 at, fe::Vector2 size) {
    // ButtonFace gives only the looks; the Button component added here is what makes it react to a
    // tap.
    fe::Button& button =
        ButtonFace(parent, std::move(name), std::move(text), at, size).AddComponent<fe::Button>();
    // The handler is a member pointer applied at tap time, so one helper serves all the shop's
    // handlers that take and return nothing.
    button.onClick.AddListener(shop, [self = fe::Ref<LifeShop>(shop), handler] { ((*self).*handler)(); });
    return button;
}

// The gain of lives: the display swells and settles.
std::shared_ptr<const fe::AnimatorController> LifeUpController() {
    // Scale goes from 1 to 1.3 at 0.25 s and back to 1 at 0.5 s, so the display ends at the size
    // it started with.
    auto clip = std::make_shared<fe::AnimationClip>("life_up", kLifeUpSeconds);
    clip->SetCurve(fe::AnimProperty::Scale,
                   {{0, 1}, {kLifeUpSeconds / 2, kLifeUpScale}, {kLifeUpSeconds, 1}});
    auto controller = std::make_shared<fe::AnimatorController>("LifeDisplay");
    controller->AddState("idle", nullptr);
    controller->AddState("life_up", clip);
    controller->AddParameter("life_up", fe::AnimatorParameterType::Trigger);
    // Starts from any state, not from idle alone, and waits for the trigger of the same name as
    // the state and the clip.
    controller->AddTransition(std::string(fe::AnimatorController::kAnyState), "life_up",
                              {fe::AnimatorCondition::If("life_up")});
    // There is no condition here: the return to idle depends on the exit time of 1, the end of the
    // clip.
    controller->AddTransition("life_up", "idle", {}, true, 1);
    return controller;
}

// The lives and the time to the next one, with the "life_up" animator.
void BuildLivesDisplay(fe::Transform& page, LifeShop& shop, LinkManager& hub) {
    // The children's places below count from this box and not from the page, so the whole display
    // moves with kLivesAt.
    fe::RectTransform& display = MakeRect(page, "LifeDisplay", kLivesAt, {600, 200});
    Label(display.transform(), "heart", "♥", {-150, 20}, {160, 160}, 130, kHeartColor);
    // Shares the heart's place and box and is created after it, so the number lies on top of the
    // heart. It starts empty, as the timer does, and both are handed to the counter.
    fe::Text& lives =
        Label(display.transform(), "life_text", "", {-150, 20}, {160, 160}, 60, fe::Color::white());
    lives.fontStyle = fe::FontStyle::Bold;
    fe::Text& timer = Label(display.transform(), "txt_timer", "", {110, 20}, {300, 100}, 56, kInkColor);
    auto&     counter = display.gameObject().AddComponent<LIFESAddCounter>();
    counter.life_text = lives;
    counter.txt_timer = timer;
    counter._LinkManager = hub;
    // The animator sits on the display's own object, so the swell scales the heart, the number and
    // the timer together.
    auto& animator = display.gameObject().AddComponent<fe::Animator>();
    animator.SetController(LifeUpController());
    shop.show_life_animator = animator;
}

void BuildMainPage(fe::Transform& root, LifeShop& shop, LinkManager& hub) {
    fe::RectTransform& page = MakeRect(root, "life_zero_page", {0, LifeShop::kPageRestY}, kMainPageSize);
    Panel(page.transform());
    fe::Text& title =
        Label(page.transform(), "Title", "ライフがありません", kTitleAt, {800, 110}, 64, kInkColor);
    title.fontStyle = fe::FontStyle::Bold;
    BuildLivesDisplay(page.transform(), shop, hub);
    shop.buy_life_by_point_btn =
        ShopButton(page.transform(), shop, &LifeShop::Btn_BuyLifeByPoint, "Btn_BuyLifeByPoint",
                   "コイン50枚でライフ全回復", kRefillAt, kWideButtonSize);
    // The shop keeps the object here, not the Button, because this one and its greyed twin are
    // shown and hidden as whole objects.
    shop.btn_enable_video = ShopButton(page.transform(), shop, &LifeShop::Btn_StartGameByAds,
                                       "Btn_StartGameByAds", "動画を見てライフ+1", kVideoAt, kWideButtonSize)
                                .gameObject();
    // Same text, place and size as the working button, so the two can stand in for each other. It
    // gets no Button component and so has no handler to run.
    fe::GameObject& greyed = ButtonFace(page.transform(), "btn_disable_video", "動画を見てライフ+1", kVideoAt,
                                        kWideButtonSize, true);
    Label(greyed.transform(), "Note", "本日の動画は終了しました", kVideoNoteAt, {800, 70}, 38, kInkColor);
    shop.btn_disable_video = greyed;
    // The working button starts shown, so its twin must start hidden or the two would overlap.
    greyed.SetActive(false);
    shop.show_zero_page_close_btn = ShopButton(page.transform(), shop, &LifeShop::Btn_CloseMenu,
                                               "Btn_CloseMenu", "×", kCloseAt, kCloseButtonSize);
    shop.life_zero_page = page.gameObject();
}

void BuildConfirmPage(fe::Transform& root, LifeShop& shop) {
    fe::RectTransform& page =
        MakeRect(root, "buy_life_by_point_comfirm_page", {0, LifeShop::kPageRestY}, kConfirmPageSize);
    Panel(page.transform());
    Label(page.transform(), "Question", "コイン50枚を使って\nライフを全回復しますか？", kQuestionAt,
          {820, 260}, 54, kInkColor);
    shop.comfirm_page_buy_life_by_point_btn =
        ShopButton(page.transform(), shop, &LifeShop::Btn_ComfirmPage_Buy, "Btn_ComfirmPage_Buy", "購入する",
                   kBuyAt, kSmallButtonSize);
    // The shop keeps no reference to this button; its listener is all the wiring it has.
    ShopButton(page.transform(), shop, &LifeShop::Btn_ComfirmPage_Cancel, "Btn_ComfirmPage_Cancel", "やめる",
               kCancelAt, kSmallButtonSize);
    shop.buy_life_by_point_comfirm_page = page.gameObject();
    // Hidden on its own, apart from the root: when the root is shown, only the main page appears
    // with it.
    page.gameObject().SetActive(false);
}

LifeShop& BuildLifeShop(fe::Scene& scene, LinkManager& hub) {
    fe::Canvas&        canvas = fe::ui::MakeCanvas(scene, "LifeShopCanvas", kLifeShopSortingOrder);
    fe::RectTransform& root = MakeRect(canvas.transform(), "LifeShop");
    fe::ui::Stretch(root);
    // The dimmed backdrop takes every touch, so nothing under the shop can be worked while it shows.
    fe::Image& backdrop = root.gameObject().AddComponent<fe::Image>();
    // Starts fully transparent. The shop receives the image as its background below, so the
    // dimming is left to it.
    backdrop.color = fe::Color::clear();
    LifeShop& shop = root.gameObject().AddComponent<LifeShop>();
    // The shop component must exist before the pages are built, since they bind their buttons to
    // it and fill its fields.
    shop._LinkManager = hub;
    shop.background = backdrop;
    BuildMainPage(root.transform(), shop, hub);
    BuildConfirmPage(root.transform(), shop);
    // Hidden last, once both pages are in place and wired. The main page keeps its own active
    // flag, so activating the root is enough to show it.
    root.gameObject().SetActive(false);
    return shop;
}

}  // namespace

void BuildShopPages(fe::Scene& scene) {
    scene.CreateObject("AdManager").AddComponent<AdManager>();
    LinkManager* hub = scene.FindObjectOfType<LinkManager>();
    // Without a hub the life shop is not built at all, but the AdManager object above already
    // exists.
    if (!hub) return;
    hub->LifeShop = BuildLifeShop(scene, *hub);
}

}  // namespace game
