// Tutorial: the character dialogs that teach the first stages inside the stage itself — each dialog's
// button points out the squares to swap with the focus spotlight and lets touch through only there; a
// kept swap opens the next dialog; the last one gives the board back, reveals the interface the stage
// teaches and stores the stage's tutorial as read. Two more dialogs explain the first companion level-up.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "foundation/storage/DataStorageManager.h"

namespace fe {
class RectTransform;
}

namespace game {

class LinkManager;
class Square;

class Tutorial : public fe::Behaviour {
  public:
    static constexpr int kDialogCount = 10;

    // ---- set in the scene --------------------------------------------------------------------------
    fe::Ref<fe::RectTransform> focus_obj;  // the interface element OpenGuide spotlights
    bool                       isTutorialing = false;
    int                        index_of_tutorial = -1;  // the dialog last opened
    fe::Ref<LinkManager>       _LinkManager;
    // Ten dialogs; each holds its backdrop image (child 0), speech box (1) and character (2), whose
    // first child is the dialog's button.
    std::vector<fe::Ref<fe::GameObject>> tutorial_dialogs;

    // Starts the tutorial of stages 1 to 4 on a freshly built board.
    void SetTutorial(int stage_no);
    void PlayTutorialAnimation(int index);
    void StopTutorialAnimation(int index);
    // The button of the open dialog.
    void Btn_CallTutorialFocus();
    // The spotlight on the main square, touch only there and on the listed squares.
    void TutorialFocusOnSquares(Square* main, fe::Vector2 startSize, const std::vector<Square*>& squares);
    void EndGuide();
    // The spotlight on focus_obj.
    void OpenGuide();
    void CallTutorial();

    // A kept swap while a tutorial runs: the spotlight ends. After the spotlight that was a stage's last
    // step, the tutorial is over and the whole board takes touch again once the fall has ended.
    void AfterKeptSwap();
    // The stage left, started over or won: no tutorial runs any more, no dialog or spotlight stays up.
    void EndTutorial();
    // The open dialog while a tutorial runs, -1 otherwise.
    int RunningDialog() const { return isTutorialing ? index_of_tutorial : -1; }

    void OnEnable() override;

  private:
    void RunDialogStep(int index);
    void SpotlightSquares(int index);
    void FinishStage(int stage, bool boardTouch);
    void GiveCrossPipe();

    DataStorageManager _DataStorageManager;
};

}  // namespace game
