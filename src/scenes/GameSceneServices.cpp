// Assigns the board's hooks: who answers each step the board hands to a subsystem beside it.
#include "scenes/GameSceneServices.h"

#include "board/BoardServices.h"
#include "board/LevelManager.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game::GameScene {

void WireBoardServices(LevelManager& level) {
    BoardServices& services = BoardServices::Current();
    services = {};
    const fe::Ref<LevelManager> controller(level);

    // A piece: the score popup is the stage controller's and goes quiet with it.
    services.PopupScore.Set(level, [controller](int value, fe::Vector3 position, int color) {
        controller->PopupScore(value, position, color);
    });

    // Empty until the subsystem that answers is built:
    //  - friendCheckRequiredItem, friendPlayRunAni: the companion's charge for a cleared piece;
    //  - loadSetBackgrounds: the stage's backgrounds, once they know their stages;
    //  - swapHandToolActive, swapSpendHandTool: the board tools; swapShowFreezeFigures: the
    //    companion's time-stop markers;
    //  - fillSetGameStatus: the game flow's state setter; fillCheckPossibleCombines: the hint search;
    //  - fallingCheckWinLose: the game flow's judgement; fallingFriendSkillActive and
    //    fallingResetRunSpeed: the companion; fallingStopHints: the hint search;
    //  - tutorialDialogIndex, tutorialEndGuide, tutorialPlay: the tutorial.
}

}  // namespace game::GameScene
