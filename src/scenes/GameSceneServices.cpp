// Assigns the board's, the game flow's and the map's hooks: who answers each step they hand to a
// subsystem beside them.
#include "scenes/GameSceneServices.h"

#include "board/AI.h"
#include "board/BoardServices.h"
#include "board/LevelManager.h"
#include "companions/FriendBehaviour.h"
#include "companions/FriendSkillCounter.h"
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

    // The companion: its charge for a cleared piece, its skill fired on a settled board, its figure's
    // run stopped there, and the time-stop markers a free move spends.
    services.fallingFriendSkillActive.Set(level, [controller] { controller->FriendSkillActive(); });
    if (FriendSkillCounter* const counter = level._FriendSkillCounter.get()) {
        const fe::Ref<FriendSkillCounter> skill(*counter);
        services.friendCheckRequiredItem.Set(
            *counter, [skill](int color, ItemsTypes type) { skill->CheckFriendRequiredItem(color, type); });
        services.friendPlayRunAni.Set(*counter, [skill](float sec) { skill->PlayRunAni(sec); });
        services.fallingResetRunSpeed.Set(*counter, [skill] {
            if (FriendBehaviour* figure = skill->choosing_FriendBehaviour.get()) figure->ResetRunSpeed();
        });
        services.swapShowFreezeFigures.Set(*counter, [skill](int shownFigure) {
            for (int i = 0; i < 2; ++i)
                if (skill->freeze_objs[i]) skill->freeze_objs[i]->SetActive(shownFigure == i + 1);
        });
    }

    // Empty until the subsystem that answers is built:
    //  - loadSetBackgrounds: the stage's backgrounds, once they know their stages;
    //  - tutorialDialogIndex, tutorialEndGuide, tutorialPlay: the tutorial.
}

void WireFlowServices(LevelManager& level) {
    FlowServices::Current() = {};
    // The companion: its figure, its charge started over as a stage is prepared, the hotkey's charge.
    if (FriendSkillCounter* const counter = level._FriendSkillCounter.get()) {
        const fe::Ref<FriendSkillCounter> skill(*counter);
        FlowServices&                     flow = FlowServices::Current();
        flow.chosenFigure.Set(*counter, [skill] { return skill->choosing_FriendBehaviour.get(); });
        flow.skillCounterInit.Set(*counter, [skill] {
            skill->SetFriendInit();
            for (const fe::Ref<fe::GameObject>& marker : skill->freeze_objs)
                if (marker) marker->SetActive(false);
        });
        flow.friendSkillProgress.Set(*counter, [skill] { skill->SetProgressForTutorial(); });
    }
    // Every hook waits for the subsystem that answers it, and the flow goes on without it as the hook
    // says (FlowServices.h):
    //  - prePlayShow: the stage's menu;
    //  - winUploadScore: the score upload; preFailedShowOffer, preFailedResetAds,
    //    failStageAnimationShow and failStageAnimationHide: the loss offer; adBonusStart: the support
    //    bonus;
    //  - tutorialSet, tutorialEnd: the tutorial;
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
