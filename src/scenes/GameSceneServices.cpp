// Assigns the board's, the game flow's and the map's hooks: who answers each step they hand to a
// subsystem beside them.
#include "scenes/GameSceneServices.h"

#include "board/AI.h"
#include "board/BoardServices.h"
#include "board/LevelManager.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "flow/FlowServices.h"
#include "flow/map/MapServices.h"
#include "flow/map/StageChoice.h"
#include "online/Settings.h"
#include "scenes/SceneBuild.h"
#include "scenes/SettingsPanel.h"
#include "specials/BoostIcon.h"

namespace game::GameScene {

void WireBoardServices(LevelManager& level) {
    BoardServices& services = BoardServices::Current();
    services = {};
    const fe::Ref<LevelManager> controller(level);

    // A piece: its score is the stage controller's (its goal count is counted by the stage
    // controller as the piece is cleared).
    services.PopupScore.Set(level, [controller](int value, fe::Vector3 position, int color) {
        controller->PopupScore(value, position, color);
    });

    // A kept swap: the hand tool is the chosen tool icon, spent by choosing none.
    services.swapHandToolActive.Set(
        level, [controller] { return controller->ActivatedBoostType() == BoostType::Hand; });
    services.swapSpendHandTool.Set(level, [controller] { controller->ActivatedBoost(nullptr); });

    // The re-deal hands play back through the state setter; a settled board is judged.
    services.fillSetGameStatus.Set(level, [controller](GameState state) { controller->gameStatus(state); });
    services.fallingCheckWinLose.Set(level, [controller] { controller->CheckWinLose(); });

    // The hint search: a settled board, a re-deal and an undone swap start a search; a falling cycle
    // holds back a hint scheduled before it.
    if (AI* const ai = level.gameObject().scene().FindObjectOfType<AI>()) {
        const fe::Ref<AI> hints(*ai);
        services.fillCheckPossibleCombines.Set(*ai, [hints] { hints->StartSearch(); });
        services.fallingStopHints.Set(*ai, [hints] { hints->allowShowTip = false; });
    }

    // Empty until the subsystem that answers is built:
    //  - friendCheckRequiredItem, friendPlayRunAni: the companion's charge for a cleared piece;
    //  - loadSetBackgrounds: the stage's backgrounds, once they know their stages;
    //  - swapShowFreezeFigures: the companion's time-stop markers;
    //  - fallingFriendSkillActive and fallingResetRunSpeed: the companion;
    //  - tutorialDialogIndex, tutorialEndGuide, tutorialPlay: the tutorial.
}

void WireFlowServices(LevelManager& /*level*/) {
    FlowServices::Current() = {};
    // Every hook waits for the subsystem that answers it, and the flow goes on without it as the hook
    // says (FlowServices.h):
    //  - prePlayShow: the stage's menu;
    //  - preFailedShowOffer, preFailedResetAds, preFailedToRetryPage, failStageAnimationShow and
    //    failStageAnimationHide: the loss offer and the retry page; adBonusStart: the support bonus;
    //  - levelUpStageNo: the level-up screens;
    //  - tutorialSet, tutorialEnd: the tutorial;
    //  - chosenFigure, skillCounterInit, friendSkillProgress: the companion's running stage and skill;
    //  - boostCancel, boostSetInfo: the board tools;
}

void WireMapServices(LevelManager& level) {
    MapServices& services = MapServices::Current();
    services.setGameStatus.Reset();
    services.newFriendShow.Reset();
    services.newFriendShowing.Reset();
    services.newFriendSetOkAction.Reset();
    services.settingsOpenStoryList.Reset();

    // The map's state changes (a stage chosen, a story's end) go through the stage controller's state
    // setter, which runs the new state's entry action.
    services.setGameStatus.Set(level, [controller = fe::Ref<LevelManager>(level)](GameState state) {
        controller->gameStatus(state);
    });

    // A story replayed from the settings screen's story list ends on that list again.
    if (Settings* settings = scenes::HiddenPage<Settings>(
            level.gameObject().scene(), SettingsPanel::kCanvasName, SettingsPanel::kPanelName))
        services.settingsOpenStoryList.Set(
            *settings, [page = fe::Ref<Settings>(*settings)] { page->Btn_OpenStoryListUI(); });

    // Empty until the subsystem that answers is built:
    //  - newFriendShow, newFriendShowing, newFriendSetOkAction: the new-companion popup (GetNewFriend).
}

}  // namespace game::GameScene
