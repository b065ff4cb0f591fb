// Builds the heads-up display of the game scene and hands its objects to the stage controller.
#include "scenes/GameHud.h"

#include <string>
#include <tuple>
#include <utility>

#include "board/LevelManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "flow/Counter_.h"
#include "flow/MovesLabel.h"
#include "flow/ProgressBarScript.h"
#include "powerups/BoostIcon.h"
#include "scenes/PlaceholderPalette.h"
#include "scenes/SceneBuild.h"
#include "scenes/ToolBar.h"

namespace game::GameScene {
namespace {

// Canvas units on the 1080 x 1920 reference screen.
constexpr int         kHudSortingOrder = 10;
// The width of 0 is not the final one: TopPanel anchors the rect to both sides of the canvas, and
// the size then counts as a difference from that span.
constexpr fe::Vector2 kTopSize{0, kHudTopHeight};
// The panel runs from -520 to 520 on a canvas 1080 wide, which leaves a margin of 20 at each side.
constexpr float       kPanelLeft = -520;
constexpr float       kPanelRight = 520;
// Middle and height follow the window's edges, so the panel pieces stay level with the opening:
// (-20 - 350) / 2 = -185 and -20 + 350 = 330.
constexpr float       kPanelY = (kHudWindowTop + kHudWindowBottom) / 2;
constexpr float       kPanelHeight = kHudWindowTop - kHudWindowBottom;
// The columns' middles: the moves left of the window, the goals and the score right of it.
constexpr float       kLimitX = (kPanelLeft + kHudWindowLeft) / 2;
// The goal column is 260 wide around 130, so it runs from 0, the window's right edge, to 260. The
// score's middle, 390, halves the rest up to 520. Moving the window means working these two out
// again, as they are plain numbers and not derived from it.
constexpr float       kGoalX = 130;
constexpr float       kScoreX = 390;
constexpr float       kGoalWidth = 260;
// The three rows shared by the columns, counted downward from the panel's top edge. The columns
// themselves are placed at y 0, so these values can be used in each of them unchanged.
constexpr float       kTitleY = -65;
constexpr float       kIconY = -165;
constexpr float       kCountY = -265;
constexpr fe::Vector2 kIconSize{110, 110};
constexpr fe::Vector2 kCountSize{300, 100};
constexpr fe::Vector2 kTitleSize{300, 60};
// Two pictures of 110 at -70 and 70 leave 30 between them and reach 125 to each side, inside the
// goal column's 260.
constexpr float       kCollectX = 70;
// Added to kIconY this gives -165 - 100 = -265, which is kCountY, so the goal's number stands on
// the same line as the moves count.
constexpr float       kGoalCountY = -100;  // from its picture
constexpr fe::Vector2 kBarSize{760, 40};
// Larger than the bar by 30 and 24, so the track shows as a border of 15 at the ends and 12 above
// and below.
constexpr fe::Vector2 kBarTrackSize{790, 64};
// With the track's height of 64 the bar spans -353 to -417: just under the window's lower edge at
// -350 and inside the panel's 420.
constexpr float       kBarY = -385;
constexpr fe::Vector2 kStarSize{84, 84};
constexpr fe::Vector2 kLabelSize{1000, 200};
constexpr fe::Vector2 kBannerSize{900, 260};
constexpr fe::Vector2 kOutcomeSize{820, 560};
constexpr fe::Vector2 kSkipSize{360, 120};
constexpr float       kBottomY = 160;
constexpr int         kTitleFont = 40;
constexpr int         kCountFont = 84;
constexpr int         kGoalFont = 60;
constexpr int         kLabelFont = 110;
constexpr int         kOutcomeFont = 72;
constexpr int         kButtonFont = 56;
constexpr int         kPopupFont = 44;
constexpr float       kPopupCharacterSize = 0.01f;
constexpr int         kPopupOrder = 20;

constexpr fe::Color kInk = fe::Color::Hex(0x3B1F0E);
constexpr fe::Color kTitleColor = fe::Color::Hex(0x6D4C41);
constexpr fe::Color kLabelColor = fe::Color::Hex(0xFFD54F);
constexpr fe::Color kBarColor = fe::Color::Hex(0xFFC107);

fe::RectTransform& Rect(fe::Transform& parent, std::string name, const fe::Vector2 at,
                        const fe::Vector2 size) {
    return fe::ui::MakeRect(parent, std::move(name), at, size);
}

using scenes::Picture;

// Adds bold type and, on request, an outline to the shared label. Text may be left empty for
// labels whose words are set later.
fe::Text& Label(fe::Transform& parent, std::string name, const fe::Vector2 at, const fe::Vector2 size,
                const int fontSize, const fe::Color color, std::string text = {},
                const bool outline = false) {
    fe::Text& label = scenes::Label(parent, std::move(name), at, size, fontSize, color, std::move(text));
    label.fontStyle = fe::FontStyle::Bold;
    if (outline) {
        auto& edge = label.gameObject().AddComponent<fe::Outline>();
        edge.effectColor = kInk;
        edge.effectDistance = {3, -3};
    }
    return label;
}

// Puts the counter on the label's own object, so the component and the text it belongs to are
// found together. The kind tells it which value it stands for.
Counter_& Count(fe::Text& label, const TXT_Content_type kind) {
    Counter_& counter = label.gameObject().AddComponent<Counter_>();
    counter.content_type = kind;
    return counter;
}

fe::RectTransform& TopPanel(fe::Transform& canvas) {
    fe::RectTransform& top = Rect(canvas, "Top", {0, 0}, kTopSize);
    // Anchored to the top edge over the full width and hung from its upper side, so the panel
    // keeps to the top at any screen height and its children can count downward from there.
    top.SetAnchors({0, 1}, {1, 1});
    top.SetPivot({0.5f, 1});
    // Set again after the anchors and the pivot, because the position is measured from them.
    top.SetAnchoredPosition({0, 0});
    // Two pieces, the window for the running stage left open between them.
    for (const auto& [name, left, right] : {std::tuple{"Panel", kPanelLeft, kHudWindowLeft},
                                            std::tuple{"PanelRight", kHudWindowRight, kPanelRight}}) {
        // Middle and width come from each piece's two edges: the left one, -520 to -260, gets
        // middle -390 and width 260; the right one, 0 to 520, gets 260 and 520.
        fe::Image& panel = Picture(top.transform(), name, {(left + right) / 2, kPanelY},
                                   {right - left, kPanelHeight}, "panel");
        panel.type = fe::Image::Type::Sliced;
    }
    return top;
}

void BuildLimitAndStage(fe::Transform& top, LevelManager& level) {
    fe::Text& stage =
        Label(top, "Stage", {kLimitX - 40, kTitleY}, kTitleSize, kTitleFont, kTitleColor, "ステージ");
    // A child of the title, so its 130 counts from the title's middle and the two move together.
    // The "1" is only a starting text.
    level.stage_value = Label(stage.transform(), "Number", {130, 0}, {120, 60}, kTitleFont, kTitleColor, "1");

    // The width is twice the distance from the column's middle to the panel's edge, 2 * (-390 +
    // 520) = 260, so it follows the window if that is moved.
    fe::RectTransform& limit = Rect(top, "Limit", {kLimitX, 0}, {2 * (kLimitX - kPanelLeft), 0});
    fe::Image&         icon = Picture(limit.transform(), "Icon", {0, kIconY}, kIconSize, "hud_moves");
    // The order matters to whoever picks by position: the moves picture first, the clock second.
    // The icon starts with the first.
    icon.gameObject().AddComponent<MovesLabel>().sprites = {fe::Sprite::Named("hud_moves"),
                                                            fe::Sprite::Named("hud_clock")};
    fe::Text& count =
        Label(limit.transform(), "Count", {0, kCountY}, kCountSize, kCountFont, fe::Color::white(), "", true);
    Count(count, TXT_Content_type::Limit);
    level.baseCountDown = count.gameObject();
}

// Three goal displays in one place; the preparation shows the stage's.
void BuildGoals(fe::Transform& top, LevelManager& level) {
    fe::RectTransform& goal = Rect(top, "Goal", {kGoalX, 0}, {kGoalWidth, 0});
    Label(goal.transform(), "Title", {0, kTitleY}, kTitleSize, kTitleFont, kTitleColor, "もくひょう");
    const auto counted = [](fe::Transform& picture) {
        // Count is made as the first child of its picture, which is where the display's
        // description places the goal's text. Nothing should be added to the picture before it.
        Label(picture, "Count", {0, kGoalCountY}, {220, 80}, kGoalFont, fe::Color::white(), "", true);
    };

    // Here the picture itself is the goal's root. The two other goals have a plain rect as root
    // with the pictures beneath, so their pictures can change without touching the object that is
    // shown or hidden.
    fe::Image& trophy = Picture(goal.transform(), "ScoreTarget", {0, kIconY}, kIconSize, "hud_trophy");
    counted(trophy.transform());
    level.scoreTargetObject = trophy.gameObject();

    fe::RectTransform& collect = Rect(goal.transform(), "Collect", {0, kIconY}, {kGoalWidth, 110});
    for (const int which : {1, 2}) {
        // Built without a sprite, as the piece to collect is not known yet. Number 1 goes to the
        // left at -70 and number 2 to the right at 70, each stored in its own field.
        fe::Image& piece = Picture(collect.transform(), "Collect" + std::to_string(which),
                                   {which == 1 ? -kCollectX : kCollectX, 0}, kIconSize, {});
        counted(piece.transform());
        (which == 1 ? level.collectModeObject_1 : level.collectModeObject_2) = piece.gameObject();
    }
    level.ingrObject = collect.gameObject();

    fe::RectTransform& blocks = Rect(goal.transform(), "Blocks", {0, kIconY}, {kGoalWidth, 110});
    fe::Image&         picture = Picture(blocks.transform(), "Picture", {0, 0}, kIconSize, {});
    counted(picture.transform());
    level.blocksObject = blocks.gameObject();

    level.stage_target_block = fe::Sprite::Named("block_1");
    level.grass_square_sprite = fe::Sprite::Named("grass_1");
    level.excrementBlockSprite = fe::Sprite::Named("excrement_1");
    level.truckBlockSprite = fe::Sprite::Named("truck");
    // Runs last because it goes through the fields filled above. Only the three roots are switched
    // off; their children stay active, so showing one root brings back its picture and count.
    for (const fe::Ref<fe::GameObject>* shown :
         {&level.scoreTargetObject, &level.ingrObject, &level.blocksObject})
        (*shown)->SetActive(false);
}

void BuildScore(fe::Transform& top) {
    fe::RectTransform& score = Rect(top, "Score", {kScoreX, 0}, {300, 0});
    Label(score.transform(), "Title", {0, kTitleY}, kTitleSize, kTitleFont, kTitleColor, "スコア");
    // This column has no icon, so the count sits halfway between the icon and count rows, at (-165
    // - 265) / 2 = -215. No reference goes to the stage controller; the counter's kind is all that
    // marks it.
    Count(Label(score.transform(), "Count", {0, (kIconY + kCountY) / 2}, kCountSize, kCountFont,
                fe::Color::white(), "0", true),
          TXT_Content_type::Current_Score);
}

// The bar fills toward the third star's score; the first two marks sit at their scores along it.
void BuildStarBar(fe::Transform& top, LevelManager& level) {
    fe::Image& track = Picture(top, "StarBar", {0, kBarY}, kBarTrackSize, "hud_bar");
    track.type = fe::Image::Type::Sliced;
    // Has no sprite, only a flat colour, and starts at a fill amount of 0, so the bar is empty
    // until the score moves it.
    fe::Image& fill = Picture(track.transform(), "Fill", {0, 0}, kBarSize, {});
    fill.color = kBarColor;
    fill.type = fe::Image::Type::Filled;
    fill.fillMethod = fe::Image::FillMethod::Horizontal;
    fill.fillOrigin = 0;
    fill.SetFillAmount(0);
    std::array<fe::Ref<fe::GameObject>, 3> marks;
    // Pairs the loop's index with the controller's three separate fields, so each lit star is
    // stored by the same loop that makes its mark.
    fe::Ref<fe::GameObject>*               lit[] = {&level.star1Anim, &level.star2Anim, &level.star3Anim};
    for (int i = 0; i < 3; ++i) {
        // Starting places at even thirds of the bar, counted from its middle: about -127, 127 and
        // 380, the last being the bar's right end.
        const float x = kBarSize.x * (static_cast<float>(i + 1) / 3) - kBarSize.x / 2;
        fe::Image&  mark =
            Picture(fill.transform(), "Star" + std::to_string(i + 1), {x, 0}, kStarSize, "star_mark");
        // A child of its mark, so it follows when the mark is moved, and it can be switched on
        // without replacing the unlit star beneath.
        fe::Image& on = Picture(mark.transform(), "Lit", {0, 0}, kStarSize, "star_lit");
        on.gameObject().SetActive(false);
        marks[static_cast<std::size_t>(i)] = mark.gameObject();
        *lit[i] = on.gameObject();
    }
    // Sits on the fill's object, next to the image whose amount it concerns, and gets the marks
    // from left to right, first star at index 0.
    ProgressBarScript& bar = fill.gameObject().AddComponent<ProgressBarScript>();
    bar.stars = marks;
}

// Hands back the object it was given, so a part can be hidden and stored in the same statement.
fe::GameObject& Hidden(fe::GameObject& object) {
    object.SetActive(false);
    return object;
}

// All four parts lie in the middle of the screen and start hidden; they are made after the top
// panel, so they come above it when shown.
void BuildEndOfStage(fe::Transform& canvas, LevelManager& level) {
    level.complete_label = Hidden(
        Label(canvas, "CompleteLabel", {0, 0}, kLabelSize, kLabelFont, kLabelColor, "ステージクリア！", true)
            .gameObject());
    level.fail_label = Hidden(Label(canvas, "FailLabel", {0, 0}, kLabelSize, kLabelFont,
                                    fe::Color::Hex(0x90CAF9), "ざんねん…", true)
                                  .gameObject());
    fe::Image& banner = Picture(canvas, "PreCompleteBanner", {0, 0}, kBannerSize, "panel");
    banner.type = fe::Image::Type::Sliced;
    Label(banner.transform(), "Text", {0, 0}, kBannerSize, kLabelFont, kLabelColor, "すばらしい！", true);
    level.preCompleteBanner = Hidden(banner.gameObject());
    fe::Image& outcome = Picture(canvas, "StageOutcome", {0, 0}, kOutcomeSize, "panel");
    outcome.type = fe::Image::Type::Sliced;
    // Only the outcome's root is hidden. This text stays active beneath it and starts empty, so
    // its words can be set before the root is shown.
    level.stageOutcomeText = Label(outcome.transform(), "Text", {0, 0}, kOutcomeSize, kOutcomeFont, kInk);
    level.stageOutcome = Hidden(outcome.gameObject());
}

void BuildBottom(fe::Transform& canvas, LevelManager& level) {
    fe::RectTransform& bottom = Rect(canvas, "Bottom", {0, kBottomY}, {0, 320});
    // Anchored to the lower edge over the full width. At 160 up and 320 tall the strip starts
    // right at that edge, and the position is set again below because it depends on the anchors.
    bottom.SetAnchors({0, 0}, {1, 0});
    bottom.SetAnchoredPosition({0, kBottomY});
    fe::Image& skip = Picture(bottom.transform(), "SkipButton", {0, -200}, kSkipSize, "button");
    skip.type = fe::Image::Type::Sliced;
    skip.raycastTarget = true;
    Label(skip.transform(), "Label", {0, 0}, kSkipSize, kButtonFont, fe::Color::white(), "スキップ");
    fe::Button& button = skip.gameObject().AddComponent<fe::Button>();
    // The click holds a Ref to the controller, and the controller is also the listener's owner, so
    // the button keeps no plain reference to this function's parameter.
    button.onClick.AddListener(
        level, [controller = fe::Ref<LevelManager>(level)] { controller->Btn_SkipPreWinAnimationCor(); });
    level.bottom_ui_skip_btn = Hidden(skip.gameObject());
    // The two roots are empty rects, 300 to the left and right of the middle. They are set before
    // BuildToolBar is handed the same controller.
    level.bottom_ui_skill_root = Rect(bottom.transform(), "SkillRoot", {-300, 0}, {300, 200}).gameObject();
    level.bottom_ui_item_root = Rect(bottom.transform(), "ItemRoot", {300, 0}, {300, 200}).gameObject();
}

// The floating score of a clear: world text, coloured by the piece's colour.
void BuildScorePopups(fe::Scene& scene, LevelManager& level) {
    scene.CreateObject("CanvasScore");
    // A name and a recipe, not an object: the function dresses an object when a popup is made, so
    // nothing appears here. It captures nothing and can therefore outlive this call.
    level.popupScore = {"PopupScore", [](fe::GameObject& go) {
                            auto& text = go.AddComponent<fe::TextMesh>();
                            text.fontSize = kPopupFont;
                            text.characterSize = kPopupCharacterSize;
                            text.bold = true;
                            text.outlineWidth = 3;
                            text.sortingLayerName = "Effect";
                            text.sortingOrder = kPopupOrder;
                        }};
    level.showPopupScores = true;
    // Emptied first, so building the display again for the same controller does not double the
    // colours.
    level.scoresColors.clear();
    level.scoresColorsOutline.clear();
    for (const placeholder::PieceLook& look : placeholder::kPieceLooks) {
        const fe::Color colour = fe::Color::Hex(look.color);
        // The face and outline lists grow together in the order of kPieceLooks, so one index gives
        // both colours of a piece. The face is lighter than the piece and the outline darker,
        // which keeps the number readable over pieces of its own colour.
        level.scoresColors.push_back(fe::paint::Lighter(colour, 0.35f));
        level.scoresColorsOutline.push_back(fe::paint::Darker(colour, 0.45f));
    }
}

}  // namespace

// Makes the canvas first and then the parts, each of which stores its objects in the controller.
// The bottom strip comes before the tool bar, and siblings made later lie above earlier ones, so
// changing the order of the calls can change what covers what.
void BuildGameHud(fe::Scene& scene, LevelManager& level) {
    // Without a board root the canvas is made with no parent; the rest is built just the same.
    fe::Transform* root = level.Level ? &level.Level->transform() : nullptr;
    fe::Canvas&    canvas = fe::ui::MakeCanvas(scene, "Canvas", kHudSortingOrder, root);
    fe::Transform& top = TopPanel(canvas.transform()).transform();
    BuildLimitAndStage(top, level);
    BuildGoals(top, level);
    BuildScore(top);
    BuildStarBar(top, level);
    BuildEndOfStage(canvas.transform(), level);
    BuildBottom(canvas.transform(), level);
    BuildScorePopups(scene, level);
    BuildToolBar(scene, canvas.transform(), level);

    // The empty icon stands for "no tool chosen".
    fe::GameObject& none = scene.CreateObject("EmptyBoostIcon", &canvas.transform());
    none.AddComponent<BoostIcon>().type = BoostType::None;
    // Hidden because it serves as a value and not as a picture: the controller keeps a reference
    // to a real icon of type None.
    none.SetActive(false);
    level.emptyBoostIcon = *none.GetComponent<BoostIcon>();
}

}  // namespace game::GameScene
