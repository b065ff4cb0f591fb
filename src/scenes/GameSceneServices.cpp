// Assigns the board's and the game flow's hooks: who answers each step the board or the flow hands to a
// subsystem beside it.
#include "scenes/GameSceneServices.h"

#include "board/BoardServices.h"
#include "board/LevelManager.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "flow/FlowServices.h"
#include "specials/BoostIcon.h"

namespace game::GameScene {

void WireBoardServices(LevelManager& level) {
    BoardServices& services = BoardServices::Current();
    services = {};
    const fe::Ref<LevelManager> controller(level);

    // A piece: its score and its goal count are the stage controller's. The neighbours a cleared piece
    // hits (the special pieces' clearing) stay empty until that is built.
    services.PopupScore.Set(level, [controller](int value, fe::Vector3 position, int color) {
        controller->PopupScore(value, position, color);
    });
    services.CheckDestroyItemForTarget.Set(level, [controller](int color, ItemsTypes type) {
        controller->CheckDestroyItemForTarget(color, type);
    });

    // A kept swap: the hand tool is the chosen tool icon, spent by choosing none.
    services.swapHandToolActive.Set(
        level, [controller] { return controller->ActivatedBoostType() == BoostType::Hand; });
    services.swapSpendHandTool.Set(level, [controller] { controller->ActivatedBoost(nullptr); });

    // The re-deal hands play back through the state setter; a settled board is judged.
    services.fillSetGameStatus.Set(level, [controller](GameState state) { controller->gameStatus(state); });
    services.fallingCheckWinLose.Set(level, [controller] { controller->CheckWinLose(); });

    // Empty until the subsystem that answers is built:
    //  - loadSetBackgrounds: the stage's backgrounds, once they know their stages;
    //  - swapShowFreezeFigures: the companion's time-stop markers; swapCheckSpecialPairs: the special
    //    pairs of a swap;
    //  - fillCheckPossibleCombines: the hint search;
    //  - fallingFriendSkillActive and fallingResetRunSpeed: the companion; fallingSpreadThriving and
    //    fallingSpreadInfluenza: the spreading blocks and pieces; fallingStopHints: the hint search;
    //  - tutorialDialogIndex, tutorialEndGuide, tutorialPlay: the tutorial.
}

void WireFlowServices(LevelManager& /*level*/) {
    FlowServices::Current() = {};
    // Every hook waits for the subsystem that answers it, and the flow goes on without it as the hook
    // says (FlowServices.h):
    //  - mapLookAtLevel, mapInputEnabled, mapHideStageIcons, storyStart, prePlayShow: the map, the
    //    stories and the stage's menus;
    //  - winUploadScore: the score upload; preFailedShowOffer, preFailedResetAds,
    //    failStageAnimationShow and failStageAnimationHide: the loss offer; adBonusStart: the support
    //    bonus; dailyBonusContent: the daily bonus;
    //  - tutorialSet, tutorialEnd: the tutorial;
    //  - chosenFigure, skillCounterInit, friendSkillProgress: the companion's running stage and skill;
    //  - boostCancel, boostSetInfo: the board tools;
    //  - playerIdleTimerTick, hintSquaresDirection, noMoreMatches: the hints and the re-deal.
}

}  // namespace game::GameScene
