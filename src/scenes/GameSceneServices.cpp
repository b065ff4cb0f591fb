// Assigns the board's and the map's hooks: who answers each step they hand to a subsystem beside them.
#include "scenes/GameSceneServices.h"

#include "board/BoardServices.h"
#include "board/LevelManager.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "flow/map/LevelsMap.h"
#include "flow/map/MapServices.h"
#include "flow/map/StageChoice.h"
#include "online/Settings.h"
#include "scenes/SceneBuild.h"
#include "scenes/SettingsPanel.h"

namespace game::GameScene {

void WireBoardServices(LevelManager& level) {
    BoardServices& services = BoardServices::Current();
    services = {};
    const fe::Ref<LevelManager> controller(level);

    // A piece: the score popup is the stage controller's and goes quiet with it. The goal count
    // (the game flow's target counting) and the neighbours a cleared piece hits (the special
    // pieces' clearing) stay empty until those are built.
    services.PopupScore.Set(level, [controller](int value, fe::Vector3 position, int color) {
        controller->PopupScore(value, position, color);
    });

    // Empty until the subsystem that answers is built:
    //  - loadSetBackgrounds: the stage's backgrounds, once they know their stages;
    //  - swapHandToolActive, swapSpendHandTool, swapShowFreezeFigures: the board tools;
    //    swapCheckSpecialPairs: the special pairs of a swap;
    //  - fillSetGameStatus: the game flow's state setter; fillCheckPossibleCombines: the hint search;
    //  - fallingCheckWinLose: the game flow's judgement; fallingFriendSkillActive and
    //    fallingResetRunSpeed: the companion; fallingSpreadThriving and fallingSpreadInfluenza: the
    //    spreading blocks and pieces; fallingStopHints: the hint search;
    //  - tutorialDialogIndex, tutorialEndGuide, tutorialPlay: the tutorial.
}

void WireMapServices(LevelManager& level) {
    MapServices& services = MapServices::Current();
    services.setGameStatus.Reset();
    services.newFriendShow.Reset();
    services.newFriendShowing.Reset();
    services.newFriendSetOkAction.Reset();
    services.settingsOpenStoryList.Reset();

    // A stage chosen on the map goes to the stage controller while it lives: "OpenLevel", the stage
    // read, the state Story.
    LevelsMap::LevelSelected().Subscribe(level, OnLevelClicked);

    // A story replayed from the settings screen's story list ends on that list again.
    if (Settings* settings = scenes::HiddenPage<Settings>(
            level.gameObject().scene(), SettingsPanel::kCanvasName, SettingsPanel::kPanelName))
        services.settingsOpenStoryList.Set(
            *settings, [page = fe::Ref<Settings>(*settings)] { page->Btn_OpenStoryListUI(); });

    // Empty until the subsystem that answers is built:
    //  - setGameStatus: the game flow's state setter (LevelManager's gameStatus); while empty the map
    //    writes GameStatus alone, with no entry action;
    //  - newFriendShow, newFriendShowing, newFriendSetOkAction: the new-companion popup (GetNewFriend).
}

}  // namespace game::GameScene
