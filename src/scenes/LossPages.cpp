// The pages of a lost stage: the fail overlay's layout and fall, the loss offer's and the retry page's
// layouts and wiring.
#include "scenes/LossPages.h"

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
#include "flow/FailStageAnimation.h"
#include "flow/PreFailed.h"
#include "flow/Retry.h"
#include "foundation/LinkManager.h"
#include "online/shop/LifeShop.h"
#include "scenes/SceneBuild.h"

namespace game {
namespace {

using fe::ui::MakeRect;
using scenes::ButtonFace;
using scenes::Label;
using scenes::Panel;

constexpr int kButtonFontSize = 50;

// Canvas units on the 1080 x 1920 reference screen, from the centre of the page.
constexpr fe::Vector2 kOfferSize{900, 1160};
// Smaller than the offer because this page has one line and one wide button under its title.
constexpr fe::Vector2 kRetrySize{900, 900};
constexpr fe::Vector2 kWideButtonSize{720, 150};
constexpr fe::Vector2 kCloseButtonSize{120, 120};
constexpr fe::Vector2 kMarkSize{80, 80};
constexpr float       kTitleY = 470;
constexpr float       kScoreLineY = 300;
constexpr float       kGoalLineY = 150;
// The three buttons stand 180 apart and are 150 high, so 30 units lie between them; the lowest
// ends at -485, inside the page's half height of 580.
constexpr float       kBuyY = -50;
constexpr float       kVideoY = -230;
constexpr float       kGiveUpY = -410;
constexpr float       kRetryTitleY = 330;
constexpr float       kRetryGoalY = 130;
constexpr float       kRetryButtonY = -200;
// The button is 120 square, so its outer edges reach 440 and stay just inside the page's half size
// of 450.
constexpr fe::Vector2 kRetryCloseAt{380, 380};
constexpr fe::Color   kInkColor{0.24f, 0.16f, 0.05f, 1};
constexpr fe::Color   kFailColor = fe::Color::Hex(0x5C6BC0);
constexpr float       kFallSeconds = 1.0f;
// Longer than the reference height of 1920, so the fall ends below the screen.
constexpr float       kFallDepth = -2200;

// What the goal pictures say, by the Target member's number.
constexpr const char* kGoalNames[kTargetCount] = {"スコア", "ピース集め", "食材",    "ブロック",
                                                  "うんち", "草",         "トラック"};

// A working button whose tap runs the page's handler while the page lives.
template <class Page>
fe::Button& PageButton(fe::Transform& parent, Page& page, void (Page::*handler)(), std::string name,
                       std::string text, fe::Vector2 at, fe::Vector2 size) {
    // The false asks for the working face. The disabled twins on these pages pass true there and
    // get no Button component, so they cannot run a handler.
    fe::Button& button =
        ButtonFace(parent, std::move(name), std::move(text), at, size, false, kButtonFontSize)
            .AddComponent<fe::Button>();
    button.onClick.AddListener(page, [self = fe::Ref<Page>(page), handler] { ((*self).*handler)(); });
    return button;
}

// Starts unchecked and is returned so that a page can keep it and change its sprite. It takes no
// touches of its own.
fe::Image& Mark(fe::Transform& parent, fe::Vector2 at) {
    fe::Image& mark = MakeRect(parent, "Check", at, kMarkSize).gameObject().AddComponent<fe::Image>();
    mark.SetSprite("check_false");
    mark.raycastTarget = false;
    return mark;
}

// The hidden goal pictures, one per Target member, at the given height.
std::array<fe::Ref<fe::GameObject>, kTargetCount> GoalPictures(fe::Transform& page, float y) {
    std::array<fe::Ref<fe::GameObject>, kTargetCount> pictures;
    // The index is the Target member's number, so pictures, names and the page's list all share
    // one order; a new member needs its name in kGoalNames at the same place.
    for (int t = 0; t < kTargetCount; ++t) {
        // All the pictures lie on the same spot, so two shown at once would cover each other.
        fe::RectTransform& picture =
            MakeRect(page, "Target_" + TargetName(static_cast<Target>(t)), {0, y}, {800, 120});
        Label(picture.transform(), "Name", {-250, 0}, {260, 110}, 46, kInkColor, kGoalNames[t]);
        picture.gameObject().SetActive(false);
        pictures[static_cast<std::size_t>(t)] = picture.gameObject();
    }
    return pictures;
}

// ---- the fail overlay ----------------------------------------------------------------------------------

std::shared_ptr<const fe::AnimatorController> FallController() {
    // Makes a fresh controller on each call, unlike the shared one of the idle figures; the single
    // fail overlay is its only user here.
    auto clip = std::make_shared<fe::AnimationClip>("falldown", kFallSeconds);
    clip->SetCurve(fe::AnimProperty::LocalPositionY, {{0, 0}, {kFallSeconds, kFallDepth}});
    auto controller = std::make_shared<fe::AnimatorController>("FailStage");
    // Has no clip, so the banner is not moved in this state.
    controller->AddState("idle", nullptr);
    controller->AddState("falldown", clip);
    controller->AddParameter("falldown", fe::AnimatorParameterType::Trigger);
    // The trigger starts the fall from whichever state is current. No transition leads back to
    // idle.
    controller->AddTransition(std::string(fe::AnimatorController::kAnyState), "falldown",
                              {fe::AnimatorCondition::If("falldown")});
    return controller;
}

// The script sits on the full-screen root and the animator on the banner, so the fall moves the
// banner and its label but not the overlay itself. It is returned hidden.
FailStageAnimation& BuildFailStage(fe::Transform& canvas) {
    fe::RectTransform& root = MakeRect(canvas, "FailStageAnimation");
    fe::ui::Stretch(root);
    fe::RectTransform& banner = MakeRect(root.transform(), "Banner", {0, 700}, {1080, 220});
    fe::Image&         band = banner.gameObject().AddComponent<fe::Image>();
    band.color = kFailColor;
    // The band lets touches through, unlike the backdrops of the other two pages.
    band.raycastTarget = false;
    Label(banner.transform(), "Label", {0, 0}, {1000, 200}, 96, fe::Color::white(), "失敗…").fontStyle =
        fe::FontStyle::Bold;
    auto& overlay = root.gameObject().AddComponent<FailStageAnimation>();
    auto& animator = banner.gameObject().AddComponent<fe::Animator>();
    animator.SetController(FallController());
    overlay.animator = animator;
    root.gameObject().SetActive(false);
    return overlay;
}

// ---- the loss offer ------------------------------------------------------------------------------------

void BuildOfferGoals(fe::Transform& page, PreFailed& offer) {
    offer.target_list = GoalPictures(page, kGoalLineY);
    // Starts at 1 because the score, number 0, has a line of its own on the page. Its picture
    // exists in target_list, but its entries in the count and mark lists stay unset.
    for (int t = 1; t < kTargetCount; ++t) {
        const auto     index = static_cast<std::size_t>(t);
        fe::Transform& picture = offer.target_list[index]->transform();
        offer.txt_target_item1_icon[index] =
            Label(picture, "Count1", {20, 0}, {220, 100}, 50, kInkColor, "0/0");
        offer.txt_target_item2_icon[index] =
            Label(picture, "Count2", {220, 0}, {220, 100}, 50, kInkColor, "0/0");
        // Only the collecting and the ingredient goals show a second count. For the other goals
        // the label is still made and stored, just hidden, so the field is filled for every index
        // from 1.
        offer.txt_target_item2_icon[index]->gameObject().SetActive(t == static_cast<int>(Target::COLLECT) ||
                                                                   t == static_cast<int>(Target::INGREDIENT));
        offer.img_target_item_icon[index] = Mark(picture, {360, 0});
    }
}

// Builds the offer in two layers: the root with the backdrop and the script, and the body page
// with the lines and buttons. The page is handed to the script separately, so it can be handled
// apart from the backdrop.
PreFailed& BuildPreFailed(fe::Transform& canvas, LinkManager& hub) {
    fe::RectTransform& root = MakeRect(canvas, "PreFailed");
    fe::ui::Stretch(root);
    // The dimmed backdrop takes every touch: the board under the offer cannot be worked.
    fe::Image& backdrop = root.gameObject().AddComponent<fe::Image>();
    backdrop.color = fe::Color(0, 0, 0, 0.8f);
    PreFailed& offer = root.gameObject().AddComponent<PreFailed>();
    offer._LinkManager = hub;
    // Both check sprites are looked up once and kept with the page; the marks themselves start
    // with the unchecked one.
    offer.icon_check_true = fe::Sprite::Named("check_true");
    offer.icon_check_false = fe::Sprite::Named("check_false");

    // The height comes from the PreFailed class, so the layout and the page's script work from one
    // number.
    fe::RectTransform& page = MakeRect(root.transform(), "prefail_page", {0, PreFailed::kPageY}, kOfferSize);
    Panel(page.transform());
    Label(page.transform(), "Title", {0, kTitleY}, {800, 110}, 64, kInkColor, "あと少し！").fontStyle =
        fe::FontStyle::Bold;
    fe::RectTransform& score = MakeRect(page.transform(), "ScoreLine", {0, kScoreLineY}, {800, 120});
    Label(score.transform(), "Name", {-250, 0}, {260, 110}, 46, kInkColor, "スコア");
    offer.txt_score = Label(score.transform(), "txt_score", {120, 0}, {440, 100}, 50, kInkColor, "0/0");
    offer.img_target_score_icon = Mark(score.transform(), {360, 0});
    BuildOfferGoals(page.transform(), offer);

    // The 30 coins in this label are plain text and do not follow the real price; if Btn_BuyFail
    // charges another amount, change the label too.
    offer.use_item_btn = PageButton(page.transform(), offer, &PreFailed::Btn_BuyFail, "Btn_BuyFail",
                                    "コイン30枚で続ける", {0, kBuyY}, kWideButtonSize);
    // The video button has two faces on the same spot, a working one and a disabled one. Both are
    // kept as objects so that they can be swapped by activating one and hiding the other; the
    // working one shows at first.
    offer.video_enable_btn = PageButton(page.transform(), offer, &PreFailed::Btn_ShowAds, "Btn_ShowAds",
                                        "動画を見て続ける", {0, kVideoY}, kWideButtonSize)
                                 .gameObject();
    offer.video_disable_btn = ButtonFace(page.transform(), "video_disable_btn", "動画を見て続ける",
                                         {0, kVideoY}, kWideButtonSize, true, kButtonFontSize);
    offer.video_disable_btn->SetActive(false);
    offer.give_up_btn = PageButton(page.transform(), offer, &PreFailed::Btn_GiveUp, "Btn_GiveUp",
                                   "あきらめる", {0, kGiveUpY}, kWideButtonSize);
    offer.prefail_page = page.gameObject();
    root.gameObject().SetActive(false);
    return offer;
}

// ---- the retry page ------------------------------------------------------------------------------------

Retry& BuildRetry(fe::Transform& canvas, LinkManager& hub) {
    // Same two layers as the loss offer: a full-screen root that carries backdrop and script, with
    // the body page as its child.
    fe::RectTransform& root = MakeRect(canvas, "Retry");
    fe::ui::Stretch(root);
    fe::Image& backdrop = root.gameObject().AddComponent<fe::Image>();
    backdrop.color = fe::Color(0, 0, 0, Retry::kBackdropAlpha);
    Retry& retry = root.gameObject().AddComponent<Retry>();
    retry._LinkManager = hub;
    // The script gets the backdrop image itself besides the page, so it can change the dimming
    // without touching the page.
    retry.backdrop = backdrop;

    fe::RectTransform& page = MakeRect(root.transform(), "retry_page", {0, -70}, kRetrySize);
    Panel(page.transform());
    Label(page.transform(), "Title", {0, kRetryTitleY}, {800, 110}, 60, kInkColor, "もう一度挑戦しますか？")
        .fontStyle = fe::FontStyle::Bold;
    // Just the pictures with their names, the score's among them: this page adds no counts or
    // marks to them.
    retry.target_list = GoalPictures(page.transform(), kRetryGoalY);
    // Again a working and a disabled face on one spot, with the same text; the working one is
    // active at first.
    retry.enable_retry_obj = PageButton(page.transform(), retry, &Retry::Btn_Retry, "Btn_Retry",
                                        "リトライ ♥-1", {0, kRetryButtonY}, kWideButtonSize)
                                 .gameObject();
    retry.disable_retry_obj = ButtonFace(page.transform(), "disable_retry_obj", "リトライ ♥-1",
                                         {0, kRetryButtonY}, kWideButtonSize, true, kButtonFontSize);
    retry.disable_retry_obj->SetActive(false);
    // The cross gives up: it is stored as btn_close but runs Btn_GiveUp.
    retry.btn_close = PageButton(page.transform(), retry, &Retry::Btn_GiveUp, "Btn_GiveUp", "×",
                                 kRetryCloseAt, kCloseButtonSize);
    retry.retry_page = page.gameObject();
    root.gameObject().SetActive(false);
    return retry;
}

}  // namespace

// Without a hub nothing is built, not even the canvas. The order of the three builds is also the
// drawing order: the retry page lies over the offer, and the offer over the fail overlay.
void BuildLossPages(fe::Scene& scene) {
    LinkManager* hub = scene.FindObjectOfType<LinkManager>();
    if (!hub) return;
    fe::Canvas& canvas = fe::ui::MakeCanvas(scene, std::string(LossPages::kCanvas), kLossPagesSortingOrder);
    hub->FailStageAnimation = BuildFailStage(canvas.transform());
    hub->PreFailed = BuildPreFailed(canvas.transform(), *hub);
    Retry& retry = BuildRetry(canvas.transform(), *hub);
    hub->Retry = retry;
    // The life shop is optional. If it is there, it gets a callback that runs the retry button's
    // handler, so a retry can go on from the shop; if it comes into the hub only after this call,
    // that link is not made.
    if (LifeShop* shop = hub->LifeShop.get())
        shop->retryPageRetry.Set(retry, [page = fe::Ref<Retry>(retry)] { page->Btn_Retry(); });
}

}  // namespace game
