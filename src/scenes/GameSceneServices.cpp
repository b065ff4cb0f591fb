// Assigns the board's hooks: who answers each step the board hands to a subsystem beside it.
#include "scenes/GameSceneServices.h"

#include "board/AI.h"
#include "board/BoardServices.h"
#include "board/LevelManager.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace game::GameScene {

void WireBoardServices(LevelManager& level) {
    BoardServices& services = BoardServices::Current();
    services = {};
    const fe::Ref<LevelManager> controller(level);

    // A piece: the score popup is the stage controller's and goes quiet with it.
    services.PopupScore.Set(level, [controller](int value, fe::Vector3 position, int color) {
        controller->PopupScore(value, position, color);
    });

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
    //  - swapHandToolActive, swapSpendHandTool, swapShowFreezeFigures: the board tools;
    //    swapCheckSpecialPairs: the special pairs of a swap;
    //  - fillSetGameStatus: the game flow's state setter;
    //  - fallingCheckWinLose: the game flow's judgement; fallingFriendSkillActive and
    //    fallingResetRunSpeed: the companion;
    //  - tutorialDialogIndex, tutorialEndGuide, tutorialPlay: the tutorial.
}

}  // namespace game::GameScene
