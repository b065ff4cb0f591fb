// BoardServices: every step the board hands to a subsystem built beside it, one hook per step. The
// game scene assigns them all in one place (scenes/GameSceneServices.cpp), each bound to the object
// that answers; an empty hook (or one whose owner is gone) does nothing and returns its type's
// default, so a bare board in a test runs without them. One set per game session.
#pragma once

#include "board/BoardTypes.h"
#include "engine/core/Callback.h"
#include "engine/core/Math.h"
#include "flow/GameState.h"

namespace game {

class Item;
class Square;

struct BoardServices {
    // The services of the current session.
    static BoardServices& Current();

    // ---- a piece: its score popup, and the companion's charge when it is cleared ------------------
    fe::Callback<void(int value, fe::Vector3 position, int color)> PopupScore;
    // The chosen companion's skill charge for one cleared piece, and its figure's run timer.
    fe::Callback<void(int color, ItemsTypes type)> friendCheckRequiredItem;
    fe::Callback<void(float sec)>                  friendPlayRunAni;

    // ---- stage loading: the backgrounds of the stage ---------------------------------------------
    // The in-stage background opaque and the blurred one transparent, for the stage.
    fe::Callback<void(int stage)> loadSetBackgrounds;
    // The companion's running ground of the stage's range (FriendsAnimationRootManager.SetGroundObj).
    fe::Callback<void(int ground_index)> backgroundSetGround;

    // ---- a kept swap: the board tools and the companion's time stop ------------------------------
    fe::Callback<bool()>                swapHandToolActive;     // the hand tool is chosen
    fe::Callback<void()>                swapSpendHandTool;      // ActivatedBoost = none
    fe::Callback<void(int shownFigure)> swapShowFreezeFigures;  // 0: hide both

    // ---- the first fill and the re-deal: the game flow's state setter and the hint search --------
    // Left empty, the fill writes GameStatus itself and starts no search.
    fe::Callback<void(GameState)> fillSetGameStatus;
    fe::Callback<void()>          fillCheckPossibleCombines;

    // ---- the falling cycle: the judgement, the companion, the hints -----------------------------
    fe::Callback<void()> fallingCheckWinLose;
    fe::Callback<void()> fallingFriendSkillActive;  // must clear friend_on_skill
    fe::Callback<void()> fallingResetRunSpeed;
    fe::Callback<void()> fallingStopHints;  // the hint search's allowShowTip = false

    // ---- the tutorial, after a kept swap ---------------------------------------------------------
    fe::Callback<int()>     tutorialDialogIndex;  // -1 while no tutorial runs
    fe::Callback<void()>    tutorialEndGuide;
    fe::Callback<void(int)> tutorialPlay;
};

}  // namespace game
