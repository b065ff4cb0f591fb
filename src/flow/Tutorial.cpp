// The tutorial dialogs: their opening and closing slides, each button's step, the spotlight on board
// squares with touch allowed only there, and the end of a stage's tutorial.
#include "flow/Tutorial.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "board/LevelManager.h"
#include "board/Square.h"
#include "companions/FriendSkillCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/FlowServices.h"
#include "flow/TutorialFocusController.h"
#include "foundation/LinkManager.h"
#include "foundation/debug/DebugSettings.h"

namespace game {
namespace {

// Runs the tutorial as dialogs picked by index. SetTutorial opens a stage's first dialog, and
// PlayTutorialAnimation records its index and locks the board. A press on the character's button
// closes the dialog and passes the index to RunDialogStep, which spotlights squares, opens another
// dialog or ends the stage's tutorial. index_of_tutorial says which step a press means and
// isTutorialing whether it counts. The code relies on each dialog's child order: backdrop 0,
// speech 1, character 2, with the button as the character's first child.
constexpr fe::Vector3 kCharacterRest{600, -450, 0};
constexpr float       kCharacterShownX = 300;
constexpr float       kCharacterGoneX = 1500;
constexpr float       kSpeechOpenSeconds = 1.2f;
constexpr float       kCharacterSlideSeconds = 1;
constexpr float       kSpeechCloseSeconds = 0.3f;
constexpr fe::Vector2 kSquareSpotStart{400, 400};
constexpr fe::Vector2 kGuideStart{700, 700};
constexpr float       kSpotSeconds = 1.3f;
constexpr int         kCrossPipe = 2;

// The first dialog of each stage's tutorial, stages 1 to 4.
constexpr int kFirstDialog[] = {0, 3, 5, 9};

// The squares a dialog's button spotlights: the main square and every square that takes touch.
struct Cell {
    // Column first, the order in which GetSquare is given them.
    int col, row;
};
// count says how many of the five places are filled. The unfilled ones read as cell 0, 0, so a
// loop must stop at count.
struct Spot {
    int                 dialog;
    Cell                main;
    std::array<Cell, 5> squares;
    int                 count;
};
// Only dialogs whose step spotlights squares have an entry. The main square is repeated in its own
// list, because the positions handed to the focus controller come from that list alone.
constexpr Spot kSpots[] = {
    {0, {2, 3}, {{{2, 3}, {1, 3}, {2, 2}, {3, 3}}}, 4},
    {1, {2, 3}, {{{2, 3}, {2, 2}, {3, 3}, {2, 4}, {2, 5}}}, 5},
    {3, {1, 3}, {{{1, 3}, {2, 3}}}, 2},
    {5, {2, 3}, {{{2, 3}, {1, 3}, {2, 2}, {3, 3}}}, 4},
    {6, {3, 4}, {{{3, 4}, {2, 4}, {4, 4}, {3, 3}}}, 4},
};
// The dialog whose spotlight is its stage's last step.
constexpr int kLastSpotDialog = 6;

void SetShown(const fe::Ref<fe::GameObject>& object, const bool shown) {
    if (object) object->SetActive(shown);
}

// Gives null when the parent has too few children, so a dialog that lacks a part still opens and
// closes with the others.
fe::GameObject* ChildObject(const fe::GameObject& parent, const int index) {
    return index < parent.transform().childCount() ? &parent.transform().GetChild(index)->gameObject()
                                                   : nullptr;
}

// The character's button: its first child.
fe::GameObject* ButtonOf(const fe::GameObject* character) {
    return character ? ChildObject(*character, 0) : nullptr;
}

// Switches only the image and leaves the object active, so a closing dialog loses its backdrop at
// once while its other parts are still sliding.
void SetBackdrop(const fe::GameObject& dialog, const bool enabled) {
    if (fe::GameObject* backdrop = ChildObject(dialog, 0))
        if (fe::Image* image = backdrop->GetComponent<fe::Image>()) image->SetEnabled(enabled);
}

void SetSquareTouch(Square* square, const bool on) {
    if (square && square->_BoxCollider2D) square->_BoxCollider2D->SetEnabled(on);
}

void Log(const std::string& line) {
    if (DebugSettings::Current().tutorial) fe::Log::Write(line);
}

LevelManager* Level() {
    return LevelManager::THIS().get();
}

}  // namespace

// Puts the dialogs back to their closed state; EndTutorial calls it directly for the same reset.
// The character's whole position is restored here, since the slides change only its x.
void Tutorial::OnEnable() {
    for (const fe::Ref<fe::GameObject>& dialog : tutorial_dialogs) {
        if (!dialog) continue;
        dialog->SetActive(false);
        if (fe::GameObject* character = ChildObject(*dialog, 2)) {
            character->transform().localPosition = kCharacterRest;
            if (fe::GameObject* button = ButtonOf(character)) button->SetActive(false);
        }
    }
}

// ---- starting and the dialogs' slides --------------------------------------------------------------

void Tutorial::SetTutorial(const int stage_no) {
    Log(fmt::format("SetTutorial({})", stage_no));
    // The table covers stages 1 to 4, so stage 3 opens dialog 5, while 0 or 5 is logged and opens
    // nothing.
    if (stage_no < 1 || stage_no > static_cast<int>(std::size(kFirstDialog))) {
        fe::Log::Write(fmt::format("ERROR SetTutorial({}) 不正確的Stage_no參數", stage_no));
        return;
    }
    PlayTutorialAnimation(kFirstDialog[stage_no - 1]);
}

void Tutorial::PlayTutorialAnimation(const int index) {
    if (index < 0 || index >= static_cast<int>(tutorial_dialogs.size()) || !tutorial_dialogs[index]) return;
    // Must come before the dialog is shown: activating this object can run OnEnable, which hides
    // the dialogs.
    gameObject().SetActive(true);
    isTutorialing = true;
    index_of_tutorial = index;
    // The board takes no touch while the dialog is open; the step behind its button decides what
    // is opened again.
    if (LevelManager* level = Level()) level->DisableAllSquaresCollider();

    fe::GameObject& dialog = *tutorial_dialogs[index];
    dialog.SetActive(true);
    SetBackdrop(dialog, true);
    fe::GameObject* speech = ChildObject(dialog, 1);
    fe::GameObject* character = ChildObject(dialog, 2);
    // Hidden until the slide's callback below shows it, so the step cannot be pressed while the
    // character is still coming in.
    if (fe::GameObject* button = ButtonOf(character)) button->SetActive(false);
    // A close still sliding must not hide the dialog it has just been opened again.
    if (speech) {
        fe::Tweens::Kill(*speech);
        speech->transform().localScale = {0, 0, 0};
        fe::DOScale(speech->transform(), 1, kSpeechOpenSeconds).SetEase(fe::Ease::OutElastic);
    }
    if (character) {
        fe::Tweens::Kill(*character);
        fe::DOLocalMoveX(character->transform(), kCharacterShownX, kCharacterSlideSeconds)
            .SetEase(fe::Ease::OutElastic)
            .OnComplete(*character, [ref = fe::Ref<fe::GameObject>(*character)] {
                if (fe::GameObject* button = ButtonOf(ref.get())) button->SetActive(true);
            });
    }
}

// Only starts the closing slides and returns, so the next step runs while this dialog is still
// leaving: a press on dialog 7 opens dialog 8 while 7 slides out.
void Tutorial::StopTutorialAnimation(const int index) {
    if (index < 0 || index >= static_cast<int>(tutorial_dialogs.size()) || !tutorial_dialogs[index]) return;
    fe::GameObject& dialog = *tutorial_dialogs[index];
    SetBackdrop(dialog, false);
    if (fe::GameObject* speech = ChildObject(dialog, 1))
        fe::DOScale(speech->transform(), 0, kSpeechCloseSeconds).SetEase(fe::Ease::InBack);
    fe::GameObject* character = ChildObject(dialog, 2);
    // With no character there is no slide whose end could hide the dialog, so it is hidden at
    // once.
    if (!character) {
        dialog.SetActive(false);
        return;
    }
    // The closing dialog itself goes once its character has slid away.
    fe::DOLocalMoveX(character->transform(), kCharacterGoneX, kCharacterSlideSeconds)
        .SetEase(fe::Ease::InOutBack)
        .OnComplete(*character, [ref = fe::Ref<fe::GameObject>(*character), shown = tutorial_dialogs[index]] {
            if (fe::GameObject* button = ButtonOf(ref.get())) button->SetActive(false);
            SetShown(shown, false);
        });
}

// ---- the dialogs' buttons ----------------------------------------------------------------------------

void Tutorial::Btn_CallTutorialFocus() {
    // A press outside a running tutorial is logged and dropped, because index_of_tutorial keeps
    // its last value after the end and would repeat an old step.
    if (!isTutorialing) {
        fe::Log::Write("不正確的UI時脈：這個函數不應該在非教學模式下顯示給玩家觸發按鈕事件");
        return;
    }
    const int index = index_of_tutorial;
    if (index < 0 || index >= kDialogCount) return;
    StopTutorialAnimation(index);
    RunDialogStep(index);
}

void Tutorial::RunDialogStep(const int index) {
    LinkManager*  hub = _LinkManager.get();
    LevelManager* level = Level();
    switch (index) {
        case 0:
        case 1:
        case 3:
        case 5:
            // These steps leave isTutorialing set and open no further dialog themselves.
            SpotlightSquares(index);
            return;
        case 2:
            if (hub) SetShown(hub->Btn_Setting, true);
            FinishStage(1, true);
            return;
        case 4:
            FinishStage(2, true);
            return;
        case 6:
            if (level) SetShown(level->bottom_ui_skill_root, true);
            if (FriendSkillCounter* counter = hub ? hub->FriendSkillCounter.get() : nullptr)
                counter->SetProgressForTutorial();
            // The whole board is opened before the spotlight narrows it. If the main square is
            // missing or holds no item, the narrowing is skipped and the player can still move.
            if (level) level->EnableAllSquaresCollider();
            SpotlightSquares(index);
            if (hub) SetShown(hub->Btn_PiggyDex, true);
            // The tutorial goes on until the swap this spotlight asks for.
            _DataStorageManager.SetTutorialHasReadByStageNo(3, true);
            return;
        case 7:
            PlayTutorialAnimation(8);
            return;
        case 8:
            FlowServices::Current().tutorialLevelUpNext();
            FinishStage(5, false);
            return;
        case 9:
            if (level) SetShown(level->bottom_ui_item_root, true);
            // Touch is given back here, which is why FinishStage is called with false below.
            if (level) level->EnableAllSquaresCollider();
            GiveCrossPipe();
            if (level) level->Boosts_UI_Update();
            if (hub) {
                SetShown(hub->Btn_Mail, true);
                SetShown(hub->Btn_Shop, true);
            }
            FinishStage(4, false);
            return;
        default:
            return;
    }
}

// The stage's tutorial is read and over; a retry, a re-deal or a replay finds the board free.
void Tutorial::FinishStage(const int stage, const bool boardTouch) {
    // False means the board's touch stays as the step left it: dialog 9 has already opened it, and
    // dialog 8 does not change it.
    if (boardTouch)
        if (LevelManager* level = Level()) level->EnableAllSquaresCollider();
    _DataStorageManager.SetTutorialHasReadByStageNo(stage, true);
    isTutorialing = false;
}

void Tutorial::GiveCrossPipe() {
    // Only an empty stock is raised, to exactly 1, so running the step again adds nothing while
    // the item is unused. Any other count is logged and kept.
    if (_DataStorageManager.GetItemQuantity(kCrossPipe) == 0)
        _DataStorageManager.SetItemQuantity(kCrossPipe, 1);
    else
        fe::Log::Write("ERROR 在教學模式的時間點，十字土管的道具數量卻已經不是零");
}

void Tutorial::SpotlightSquares(const int index) {
    const LevelManager* level = Level();
    if (!level) return;
    for (const Spot& spot : kSpots) {
        if (spot.dialog != index) continue;
        Log(fmt::format("CallTutorialFocus() -> index_of_tutorial : {}", index));
        // Squares the board does not have stay in the list as null; TutorialFocusOnSquares skips
        // them both for touch and for positions.
        std::vector<Square*> squares;
        for (int k = 0; k < spot.count; ++k)
            squares.push_back(level->GetSquare(spot.squares[k].col, spot.squares[k].row, false));
        TutorialFocusOnSquares(level->GetSquare(spot.main.col, spot.main.row, false), kSquareSpotStart,
                               squares);
        return;
    }
}

// ---- the spotlight -----------------------------------------------------------------------------------

void Tutorial::TutorialFocusOnSquares(Square* main, const fe::Vector2 startSize,
                                      const std::vector<Square*>& squares) {
    TutorialFocusController* focus = TutorialFocusController::Instance().get();
    // The previous spotlight ends before the main square is tested, so a call with a null main
    // still clears it.
    if (focus) focus->GuideEnding();
    if (!main) return;
    if (main->item) {
        // The whole board goes off first and the chosen squares on after it; in the other order
        // they would be switched off again.
        if (LevelManager* level = Level()) level->DisableAllSquaresCollider();
        SetSquareTouch(main, true);
        for (Square* square : squares) SetSquareTouch(square, true);
    }
    std::vector<fe::Vector3> positions;
    for (const Square* square : squares)
        if (square) positions.push_back(square->transform().position());
    // Tested only now, so the touch limits above hold even when there is no focus controller to
    // draw the spotlight.
    if (!focus) return;
    MaskControl mask(*focus, ShapeType::Square);
    mask.Pos = main->transform().position();
    mask.Size = startSize;
    // The hole ends about a cell wide on the board's usual camera.
    const fe::Camera* camera = fe::Camera::main();
    const float       size = camera ? camera->orthographicSize : 5;
    // An orthographic size of 5, also assumed without a camera, gives 200; a size of 7 gives 200 -
    // 20 * 2 = 160.
    const float       end = 200 - 20 * std::abs(size - 5);
    focus->GuideScale(mask, {end, end}, false, {0, 0}, std::nullopt, kSpotSeconds, positions);
}

void Tutorial::EndGuide() {
    if (TutorialFocusController* focus = TutorialFocusController::Instance().get()) focus->GuideEnding();
}

void Tutorial::OpenGuide() {
    CallTutorial();
}

// Spotlights a UI element instead of board squares: the hole follows focus_obj and shrinks from
// 700 by 700 to the element's own size. The board's touch is not changed.
void Tutorial::CallTutorial() {
    Log("CallTutorialFocus()");
    TutorialFocusController* focus = TutorialFocusController::Instance().get();
    if (!focus || !focus_obj) return;
    MaskControl mask(*focus, ShapeType::Square);
    mask.UITrans = focus_obj;
    mask.Size = kGuideStart;
    focus->GuideScale(mask, focus_obj->sizeDelta(), true, {0, 0}, std::nullopt, kSpotSeconds);
}

// ---- the end of a stage's tutorial -------------------------------------------------------------------

void Tutorial::AfterKeptSwap() {
    EndGuide();
    // The guide ends on each call, but the rest is only for the swap that the spotlight of dialog
    // 6 asked for.
    if (!isTutorialing || index_of_tutorial != kLastSpotDialog) return;
    isTutorialing = false;
    LevelManager* level = Level();
    if (!level) return;
    // The board is not opened at once but in a function handed to the controller. It looks the
    // controller up again when it runs instead of keeping the pointer from now.
    level->SetFunctionWaitForEnd(*level, [] {
        LevelManager* controller = Level();
        // The stage may have left Playing by the time this runs; the board then stays as it is.
        if (controller && controller->GameStatus == GameState::Playing)
            controller->EnableAllSquaresCollider();
    });
}

// Ends the tutorial from any step without storing the stage as read and without changing the
// board's touch.
void Tutorial::EndTutorial() {
    isTutorialing = false;
    EndGuide();
    // The slides run on the speech and the character, both direct children of a dialog, so
    // stopping the children's tweens reaches them.
    for (const fe::Ref<fe::GameObject>& dialog : tutorial_dialogs)
        if (dialog)
            for (fe::Transform* part : dialog->transform().children()) fe::Tweens::Kill(part->gameObject());
    // Comes after the tweens are stopped, or a slide still running would carry a character away
    // from its rest position and show or hide parts again.
    OnEnable();
}

}  // namespace game
