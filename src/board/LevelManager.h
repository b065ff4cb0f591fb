// The stage controller of the game scene: the board, the stage's settings from its text, the
// counters of the stage in play and the flags of the falling cycle. Its behaviour is spread over
// the subsystems; this header holds the data they share.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "board/BoardTypes.h"
#include "board/StageRecords.h"
#include "companions/FriendSkillCounter.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/storage/Obscured.h"
#include "flow/GameState.h"
#include "online/shop/AdvertisementTypes.h"
#include "online/shop/SupportBonus.h"

namespace game {

class Item;
class Square;
struct StageText;

// A notification without arguments.
using GameStateEvents = fe::Event<>;

class LevelManager : public fe::Behaviour {
  public:
    LevelManager();

    // ---- class-wide ----------------------------------------------------------------------------
    static fe::Ref<LevelManager> THIS;      // the one stage controller, set when it starts
    static fe::Ref<LevelManager> Instance;  // the same object
    static int                   score;     // plain mirror of score_encr
    static fe::ObscuredInt       score_encr;
    static GameStateEvents OnMapState, OnEnterGame, OnLevelLoaded, OnMenuPlay, OnMenuComplete, OnStartPlay,
        OnWin, OnLose;

    // ---- board geometry and cells ----------------------------------------------------------------
    int                             maxCols = 9;
    int                             maxRows = 9;
    std::vector<fe::Ref<Square>>    squaresArray;      // index col + row * maxCols
    std::vector<SquareBlocks>       levelSquaresFile;  // the parsed cells, same index
    float                           squareWidth = 1.2f;
    float                           squareHeight = 1.2f;
    fe::Vector2                     firstSquarePosition;
    fe::Ref<fe::GameObject>         GameField;
    std::vector<fe::Ref<Square>>    leaf_squares;
    std::vector<fe::Ref<Square>>    source_squares;
    std::vector<fe::Ref<Square>>    check_squares;
    bool                            need_vertical_fall = false;
    std::unordered_set<const Item*> countedSquares;  // pieces counted by the current match scan

    // ---- stage settings from the stage text ------------------------------------------------------
    Target                      target = Target::SCORE;
    LIMIT                       limitType = LIMIT::MOVES;
    int                         limit = 30;  // plain mirror of limit_encr
    fe::ObscuredInt             limit_encr = 0;
    int                         LimitMax = 30;
    int                         colorLimit = 0;
    std::vector<int>            color_list;  // the companion's skill colour first
    int                         star1 = 0;
    int                         star2 = 0;
    int                         star3 = 0;
    AdvertisementTypes          advertisementTypes = AdvertisementTypes::Plus5;
    fe::ObscuredInt             target_color_1 = 0;
    fe::ObscuredInt             target_color_2 = 0;
    fe::ObscuredInt             targetItems_1 = 0;
    fe::ObscuredInt             targetItems_2 = 0;
    int                         targetItems_1_max = 0;
    int                         targetItems_2_max = 0;
    std::array<int, 2>          ingrCountTarget{0, 0};
    std::array<Ingredients, 2>  ingrTarget{Ingredients::None, Ingredients::None};
    int                         targetBlocks_max = 0;
    bool                        levelLoaded = false;
    std::vector<PreSetType>     _preSetTypeList;
    int                         preSetTypeQuantity = 0;
    std::vector<PreSetTeleport> _preSetTeleportList;
    std::vector<fe::Vector2>    _preSetFallToList;  // x = row, y = column
    std::vector<fe::Vector2>    _preSetLeaf;        // x = row, y = column
    std::vector<fe::Vector2>    _preSetCanGenItem;  // x = row, y = column
    std::vector<int>            bomb_color_random_list;

    // ---- the stage in play -----------------------------------------------------------------------
    GameState          GameStatus = GameState::Map;  // written only by the state setter
    int                currentLevel = 1;
    int                stars = 0;
    fe::ObscuredInt    targetBlocks = 0;
    int                targetBlocks_For_UI = 0;
    int                targetItems_1_For_UI = 0;
    int                targetItems_2_For_UI = 0;
    fe::ObscuredInt    scoreForItem = 10;
    fe::ObscuredInt    scoreForMarmalade = 80;
    fe::ObscuredInt    scoreForStripped = 100;
    fe::ObscuredInt    scoreForPackage = 120;
    fe::ObscuredInt    scoreForBomb = 200;
    fe::ObscuredInt    scoreForThrivingBlock = 100;
    int                moveID = 0;
    int                dougu_InThisRound = 0;
    int                choosing_friend_id = 0;
    fe::ObscuredString freeze_the_Limit;
    bool               limitTime_start = false;
    bool               has_tension = false;
    bool               can_gen_extra_item_this_round = false;
    bool               genItemAddSec = false;  // the next piece made carries added seconds
    int                prewin_click_times = 0;
    int                idle_determine = 0;
    int                user_uid = 0;
    std::string        user_uid_str;
    int                BoostPackage = 0;
    int                BoostColorfullBomb = 0;
    int                BoostStriped = 0;
    bool               skip_all_puzzle_animation = false;

    // ---- falling cycle and board state -----------------------------------------------------------
    FallingState                            fallingState = FallingState::Falling_Loop_Start;
    bool                                    dragBlocked = false;
    bool                                    onlyFalling = false;
    float                                   square_destroy_anyway = 0;
    std::vector<fe::Ref<Item>>              destroyAnyway;
    fe::Ref<Item>                           lastDraggedItem;
    fe::Ref<Item>                           lastSwitchedItem;
    std::vector<std::vector<fe::Ref<Item>>> combinedItems;
    std::vector<std::vector<fe::Ref<Item>>> newCombines;
    bool                                    influenzaItemDestroyed = false;
    bool                                    thrivingBlockDestroyed = false;
    bool                                    truckBlockDestroyed = false;
    bool                                    friend_on_skill = false;
    bool                                    friend_skill_animationing = false;
    std::vector<fe::Ref<fe::GameObject>>    flying_ingredients;
    std::vector<std::function<void()>>      actions_when_finish_falling;

    // ---- input -----------------------------------------------------------------------------------
    fe::Ref<fe::GameObject> chooseSystem_Item;
    fe::Ref<fe::GameObject> chooseSystem_NeighborItem;
    bool                    touching = false;
    fe::Ref<Square>         nowHittingSquare;
    fe::Ref<Item>           nowHittingItem;

    // ---- references set in the scene -------------------------------------------------------------
    fe::Ref<FriendSkillCounter> _FriendSkillCounter;
    fe::Ref<SupportBonus>       supportBonus;  // the hub's support offer
    fe::Ref<fe::GameObject>     Level;         // the root of the stage screen
    fe::Template                itemPrefab;    // the piece template the squares make pieces from

    // ---- board: queries --------------------------------------------------------------------------
    // With safe, both coordinates are clamped into the board; without, a place off the board (or a
    // square not yet built) gives null.
    Square* GetSquare(int col, int row, bool safe) const;

    // ---- board: stage text -----------------------------------------------------------------------
    // Reads one stage text into the controller. A text that fails its checks changes nothing but
    // levelLoaded, which stays false, and logs one line saying where and why.
    void ProcessGameDataFromString(std::string_view mapText);

  private:
    void ClearPreBoost();
    void CommitStageText(StageText& stage);
    int  ChosenSkillColor() const;
};

}  // namespace game
