// Builds the tutorial's dialogs and the focus spotlight.
#include "scenes/TutorialPanel.h"

#include <fmt/format.h>

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "flow/Tutorial.h"
#include "flow/TutorialFocusController.h"
#include "foundation/LinkManager.h"
#include "scenes/SceneBuild.h"

namespace game {
namespace {

// Over the display and the level-up page, under the loss pages and the error popup.
constexpr int         kFocusSortingOrder = 140;
// Ten above the spotlight's 140, so a dialog lies over the shade when both are shown.
constexpr int         kDialogSortingOrder = 150;
constexpr fe::Color   kDim{0, 0, 0, 0.5f};
// Colours the eight panels round the spotlight's hole, darker than the 0.5 behind a dialog.
constexpr fe::Color   kShade{0, 0, 0, 0.7f};
constexpr fe::Vector2 kSpeechAt{0, 250};
constexpr fe::Vector2 kSpeechSize{900, 420};
constexpr fe::Vector2 kCharacterSize{360, 360};
constexpr fe::Vector2 kButtonAt{0, -240};
constexpr fe::Vector2 kButtonSize{300, 110};
constexpr fe::Vector2 kHintSize{120, 120};
constexpr int         kHighlights = 5;  // the most squares a spotlight marks
constexpr int         kFontSize = 46;

// Entry i is the text of dialog_i. The array is sized by kDialogCount: one line too many fails to
// compile, but one too few compiles and leaves a null pointer at the end for Label to receive.
constexpr std::array<const char*, Tutorial::kDialogCount> kLines = {
    "ようこそ！となりのぶたと入れかえて、同じ色を3つそろえよう。光っているところを動かしてね。",
    "じょうず！もう一度、光っているところを入れかえてみよう。",
    "これで基本はばっちり！設定ボタンも使えるようになったよ。",
    "2色しかないステージだよ。光っているぶたを入れかえてみよう。",
    "そのちょうし！あとは自由にあそんでね。",
    "ブロックの上でそろえると、ブロックがこわれるよ。やってみよう。",
    "なかまのゲージがたまるとスキルが使えるよ。ここをそろえてゲージをためよう！",
    "なかまがレベルアップしたよ！",
    "レベルが上がると、スキルがもっと強くなるよ。",
    "アイテムが使えるようになったよ！十字土管をひとつプレゼント。",
};

fe::Image& AddImage(fe::Transform& parent, std::string name, const fe::Vector2 at, const fe::Vector2 size,
                    std::string_view sprite, const fe::Color color = fe::Color::white()) {
    fe::Image& image =
        fe::ui::MakeRect(parent, std::move(name), at, size).gameObject().AddComponent<fe::Image>();
    // An empty name leaves the image without a sprite, as a plain rectangle in its colour; the
    // spotlight's shade panels are made this way.
    if (!sprite.empty()) image.SetSprite(sprite);
    image.color = color;
    return image;
}

// One dialog: its backdrop (child 0), speech box (1) and character (2) with the button as its first child.
fe::GameObject& BuildDialog(fe::Transform& root, Tutorial& tutorial, const int index) {
    fe::RectTransform& dialog = fe::ui::MakeRect(root, fmt::format("dialog_{}", index));
    fe::ui::Stretch(dialog);
    // The three parts are made in the order of their child numbers, so moving one of these blocks
    // changes the indices given above.
    fe::RectTransform& backdrop = fe::ui::MakeRect(dialog.transform(), "backdrop");
    fe::ui::Stretch(backdrop);
    backdrop.gameObject().AddComponent<fe::Image>().color = kDim;

    fe::RectTransform& speech = fe::ui::MakeRect(dialog.transform(), "speech", kSpeechAt, kSpeechSize);
    scenes::Panel(speech.transform()).raycastTarget = false;
    // The margin leaves 820 x 360 for the text inside the 900 x 420 box. The index is not checked
    // here and must lie within kLines.
    scenes::Label(speech.transform(), "Text", {0, 0}, kSpeechSize - fe::Vector2{80, 60}, kFontSize,
                  fe::Color::Hex(0x4D3314), kLines[static_cast<std::size_t>(index)]);

    fe::Image& character =
        AddImage(dialog.transform(), "character", {600, -450}, kCharacterSize, "story_speaker_owner");
    character.raycastTarget = false;
    // The button hangs on the character, so kButtonAt is measured from the picture and moves with
    // it.
    fe::GameObject& button =
        scenes::ButtonFace(character.transform(), "Btn_Next", "つぎへ", kButtonAt, kButtonSize);
    // Every dialog's button makes the same call without its index, so the tutorial itself must
    // know which step is showing. The reference is tested first because the tutorial may be gone
    // by the time of a tap.
    button.AddComponent<fe::Button>().onClick.AddListener(tutorial, [self = fe::Ref<Tutorial>(tutorial)] {
        if (self) self->Btn_CallTutorialFocus();
    });
    return dialog.gameObject();
}

void BuildFocus(fe::Scene& scene) {
    fe::Canvas& canvas =
        fe::ui::MakeCanvas(scene, std::string(TutorialPanel::kFocusCanvasName), kFocusSortingOrder);
    fe::RectTransform& holder = fe::ui::MakeRect(canvas.transform(), "TutorialFocus");
    fe::ui::Stretch(holder);
    // Awake reads the fields: they are set while the object waits hidden.
    holder.gameObject().SetActive(false);
    TutorialFocusController& focus = holder.gameObject().AddComponent<TutorialFocusController>();
    focus.Square = fe::Sprite::Named("square_focus");
    focus.Circle = fe::Sprite::Named("square_focus");
    focus.GuideArrow = fe::Sprite::Named("hint_arrow");
    focus.GuideFinger = fe::Sprite::Named("hint_arrow");

    fe::RectTransform& root = fe::ui::MakeRect(holder.transform(), "TutorialRoot");
    fe::ui::Stretch(root);
    // Rect 4 is the hole and the other eight are the shade round it. They start with zero size and
    // cover nothing until they are laid out through RectImg.
    for (int i = 0; i < 9; ++i) {
        const bool hole = i == 4;
        fe::Image& rect = AddImage(root.transform(), fmt::format("rect_{}", i), {0, 0}, {0, 0},
                                   hole ? "square_focus" : "", hole ? fe::Color::white() : kShade);
        focus.RectImg[static_cast<std::size_t>(i)] = *rect.gameObject().GetComponent<fe::RectTransform>();
        if (!hole) continue;
        focus.CenterImage = rect;
        // The hole takes no raycasts, so a tap inside it can reach what lies below, while the
        // shade panels keep the image's default.
        rect.raycastTarget = false;
        // The highlights are children of the hole and so move with it. They wait hidden, and
        // kHighlights caps how many can be shown at once.
        for (int k = 0; k < kHighlights; ++k) {
            fe::Image& highlight =
                AddImage(rect.transform(), fmt::format("highlight_{}", k), {0, 0}, {0, 0}, "square_focus");
            highlight.raycastTarget = false;
            highlight.gameObject().SetActive(false);
        }
    }
    fe::Image& hint = AddImage(root.transform(), "hint", {0, 0}, kHintSize, "hint_arrow");
    hint.raycastTarget = false;
    hint.gameObject().SetActive(false);
    focus.HintImg = hint;
    // This arrow hangs on the holder, not on TutorialRoot, so hiding the root does not hide it and
    // it needs its own switch.
    fe::GameObject& arrow = fe::ui::MakeRect(holder.transform(), "MaskArrow").gameObject();
    arrow.SetActive(false);
    focus.MaskArrow = arrow;
    // The root is hidden before the holder is shown again, so the controller can wake without the
    // spotlight appearing.
    root.gameObject().SetActive(false);
    focus.TutorialRoot = root.gameObject();
    // Must stay last: it wakes the controller, which by now has its sprites, rects, hint and
    // arrow.
    holder.gameObject().SetActive(true);
}

}  // namespace

Tutorial& BuildTutorialPanel(fe::Scene& scene, LinkManager& hub) {
    BuildFocus(scene);
    fe::Canvas& canvas =
        fe::ui::MakeCanvas(scene, std::string(TutorialPanel::kCanvasName), kDialogSortingOrder);
    fe::RectTransform& root = fe::ui::MakeRect(canvas.transform(), std::string(TutorialPanel::kRootName));
    fe::ui::Stretch(root);
    // Its enabling hides the dialogs: they are made first.
    root.gameObject().SetActive(false);
    Tutorial& tutorial = root.gameObject().AddComponent<Tutorial>();
    // The hub is handed over while the root is still inactive, so it is there when the tutorial is
    // enabled.
    tutorial._LinkManager = hub;
    // Dialogs are appended in ascending order, so an entry's position in the list equals its
    // number in the name and its line in kLines.
    for (int i = 0; i < Tutorial::kDialogCount; ++i)
        tutorial.tutorial_dialogs.emplace_back(BuildDialog(root.transform(), tutorial, i));
    root.gameObject().SetActive(true);
    hub.Tutorial = tutorial;
    return tutorial;
}

}  // namespace game
