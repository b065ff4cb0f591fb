// The stage controller of the game scene: the board, the stage's settings from its text, the
// counters of the stage in play and the flags of the falling cycle. Its behaviour is spread over
// the subsystems; this header holds the data they share.
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "board/BoardTypes.h"
#include "board/StageRecords.h"
#include "companions/FriendSkillCounter.h"
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/storage/Obscured.h"
#include "flow/GameState.h"
#include "flow/TargetObject.h"
#include "foundation/GameSession.h"
#include "foundation/debug/DebugSettings.h"
#include "foundation/storage/DataStorageManager.h"
#include "online/shop/AdvertisementTypes.h"
#include "online/shop/SupportBonus.h"
#include "powerups/BoostType.h"

namespace fe {
class Text;
}

namespace game {

class Item;
class Square;
class BombManager;
struct MarmaladeFollowUp;
class GameFieldAnim;
class Background;
class BoostIcon;
class LinkManager;
class MapCtrl;
struct ItemSprites;
struct StageText;

class LevelManager : public fe::Behaviour {
  public:
    LevelManager();

    // ---- class-wide: kept in the game session (foundation/GameSession.h) -------------------------
    // The one stage controller of the session, set when the board is built; Instance is the same.
    static fe::Ref<LevelManager>& THIS() { return GameSession::Current().levelManager; }
    static fe::Ref<LevelManager>& Instance() { return GameSession::Current().levelManager; }
    // The store, reached through its stateless accessor; every call reads the store.
    DataStorageManager _DataStorageManager;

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
    std::vector<fe::Callback<void()>>       actions_when_finish_falling;

    // ---- input -----------------------------------------------------------------------------------
    fe::Ref<fe::GameObject> chooseSystem_Item;
    fe::Ref<fe::GameObject> chooseSystem_NeighborItem;
    bool                    touching = false;
    fe::Ref<Square>         nowHittingSquare;
    fe::Ref<Item>           nowHittingItem;

    // ---- references set in the scene -------------------------------------------------------------
    // The steps the board hands to the subsystems beside it are hooks of BoardServices::Current().
    fe::Ref<FriendSkillCounter> _FriendSkillCounter;
    fe::Ref<SupportBonus>       supportBonus;  // the hub's support offer
    fe::Ref<LinkManager>        _LinkManager;  // the scene hub: the flow reaches the map and stories by it
    fe::Ref<fe::GameObject>     Level;         // the root of the stage screen
    fe::Template                itemPrefab;    // the piece template the squares make pieces from
    // The developer switches: the session's one set (DebugSettings::Current()), as the hub holds it.
    std::shared_ptr<game::DebugSettings> DebugSettings;

    // ---- references set in the scene: board construction -----------------------------------------
    fe::Template                squarePrefab;
    fe::Sprite                  squareSprite1;   // the second chequer
    fe::Sprite                  outline1;        // edge
    fe::Sprite                  outline2;        // inner corner
    fe::Sprite                  outline3;        // outer corner
    fe::Template                sourcePrefab;    // the generator figure
    std::vector<fe::Sprite>     source_content;  // by CreateSource number
    fe::Template                blockPrefab;
    std::vector<fe::Sprite>     doubleBlock;  // lower layer, top layer
    fe::Template                wireBlockPrefab;
    fe::Template                liteWireBlockPrefab;
    fe::Template                solidBlockPrefab;
    fe::Template                thrivingBlockPrefab;
    fe::Template                excrementBlockPrefab;
    fe::Template                doubleExcrementBlockPrefab;  // every layer of two and three
    fe::Template                gravityBlockPrefab;
    fe::Template                timeBlockPrefab;
    fe::Template                truckPrefab;
    fe::Template                truckTargetPrefab;
    std::array<fe::Template, 3> undestroyBlockPrefabs;  // three looks, one drawn at random
    std::array<fe::Template, 3> icePrefabs;             // one, two and three layers
    std::array<fe::Template, 3> blueChainPrefabs;       // one, two and three layers
    std::array<fe::Template, 3> redChainPrefabs;
    std::vector<fe::Sprite>     doubleExcrement;  // layer sprites, bottom first
    std::vector<fe::Sprite>     trippleExcrement;
    std::vector<fe::Sprite>     ice_doubleblock_spr;  // also the three of triple ice
    std::vector<fe::Sprite>     blue_chain_spr;
    std::vector<fe::Sprite>     red_chain_spr;
    fe::Template                teleport_Start;
    fe::Template                teleport_End;
    std::vector<fe::Template>   item_mask;      // by Direction number
    std::vector<fe::Sprite>     road_sprites;   // by Grass number
    fe::Ref<GameFieldAnim>      gameFieldAnim;  // on the board object
    fe::Ref<Background>         background;

    // ---- references set in the scene: the shows' effect objects ----------------------------------
    // Without one (a bare board) a show runs its timeline on a bare object; the package show, whose
    // timeline is its effect's animation, then blasts at once.
    fe::Template stripesEffect;
    fe::Template largeStrippedEffect;
    fe::Template packageEffect;
    fe::Template bombEffect;
    fe::Template marmaladeEffect;
    fe::Template double_bomb_total_effect;
    fe::Template double_bomb_star_effect;
    fe::Template specialMergeLightingEffect;      // one lightning line between two merging pieces
    fe::Template stripped_merge_stripped_effect;  // the particle where two special pieces meet
    fe::Template package_merge_package_ani;       // two packages merging, a frame animation

    // ---- swap input ------------------------------------------------------------------------------
    // The move lock: a swap sets it as it starts; the falling cycle, or a swap that is undone,
    // clears it. While it is set, touches pick nothing.
    bool DragBlocked() const { return dragBlocked; }
    void DragBlocked(bool value) { dragBlocked = value; }

    // ---- board: queries --------------------------------------------------------------------------
    // With safe, both coordinates are clamped into the board; without, a place off the board (or a
    // square not yet built) gives null.
    Square* GetSquare(int col, int row, bool safe) const;

    // ---- board: stage text -----------------------------------------------------------------------
    // Reads one stage text into the controller. A text that fails its checks changes nothing but
    // levelLoaded, which stays false, and stageTextRefusal, the one line it logs saying where and why.
    void        ProcessGameDataFromString(std::string_view mapText);
    std::string stageTextRefusal;  // empty once a text is accepted

    // ---- board: stage loading --------------------------------------------------------------------
    // currentLevel = the preference "OpenLevel" (missing or 0: stage 1), shown in stage_value, then
    // LoadDataFromLocal of it, or the parse of developerStageText when one is set. True when the stage
    // was read.
    bool LoadLevel();
    // Reads the stage's text from the data store, or from the built-in catalogue when the store holds
    // none, and parses it. A stage outside 1 to the last stage, one with no text anywhere, and a text
    // the parser refuses are logged and leave levelLoaded false: the fields of the previous stage
    // stay, and no board may be built from them. Then BoardServices::loadSetBackgrounds shows the
    // stage's grounds.
    bool LoadDataFromLocal(int currentLevel);

    fe::Ref<fe::Text> stage_value;  // the stage-number text; set in the scene

    // ---- match shapes and board queries ----------------------------------------------------------
    // The match recogniser (board/CombineManager.h); made when the controller starts.
    std::shared_ptr<class CombineManager> combineManager;
    void                                  CreateCombineManager();
    // Where runs remain: every line of three or more and every 2 x 2 block whose left column is a
    // pair, one list each (also kept in newCombines). Fills countedSquares as it goes.
    std::vector<std::vector<fe::Ref<Item>>> GetMatches(FindSeparating separating);

    // Geometry. Lookups clamp into the board (near an edge a cell can come back several times)
    // unless said otherwise; a cell not built is left out, or is a null entry in the fixed-size
    // blocks.
    fe::Vector2          GetPosition(const Square& square) const;  // (col, row)
    fe::Vector2          GetPosition(const Item& item) const;      // (-1, -1) for a piece off the board
    std::vector<Item*>   GetRow(int row) const;                    // null entries for empty cells
    std::vector<Item*>   GetColumn(int col) const;
    std::vector<Square*> GetRowSquares(int row) const;  // all but UNDESTROYABLE
    std::vector<Square*> GetColumnSquares(int col) const;
    std::vector<Square*> GetRowSquaresObstacles(int row) const;  // the destroyable ones
    std::vector<Square*> GetColumnSquaresObstacles(int col) const;
    // Outward from the cell, the cell itself left out; a puncture-proof cell is the last one.
    std::vector<Square*> GetRowSquaresBySide(int row, int col, bool left_side) const;
    std::vector<Square*> GetColumnSquaresBySide(int row, int col, bool top_side) const;
    std::vector<Square*> GetCrossSquares(int row_val, int col_val) const;
    std::vector<Square*> GetSquareAround(const Square& square) const;              // 3 x 3, always 9
    std::vector<Item*>   GetItemAround(const Square& square) const;                // 3 x 3, always 9
    std::vector<Item*>   GetItemsAround(const Square& square) const;               // 3 x 3, pieces only
    std::vector<Square*> GetSquareLargeAround(const Square& square) const;         // 5 x 5, always 25
    std::vector<Item*>   GetItemLargeAround(const Square& square) const;           // 5 x 5, pieces only
    std::vector<Square*> GetSquareLargeOutsideAround(const Square& square) const;  // the 16 at distance 2
    // The pieces left, right, above and below; COLOR -1 takes any colour.
    std::vector<Item*>   GetItemsCross(const Square& square, const std::vector<Item*>& exceptList = {},
                                       int COLOR = -1) const;
    std::vector<Square*> GetBottomRow() const;

    // Tests.
    bool IsSquareNotNull(const Square* square) const;
    bool CheckSquare(const Square* square, int color) const;
    bool FinishMatch() const;  // no line of three and no 2 x 2 block of one colour stands
    bool IsAllDestroyFinished() const;
    bool IsAllItemsFallDown() const;
    bool IsIngredientFalling() const;
    bool CheckIngredientNeedGenByTarget(int num) const;
    bool CheckIngredientExist(int num) const;
    bool CheckIngredient();  // collects the ingredients on exit cells; true when one was

    // Actions.
    void SetAllSquaresDestroyable();
    void CheckItemsPositions();

    // ---- board: construction ---------------------------------------------------------------------
    // Builds every square of the parsed cells and flies the board in.
    void GenerateLevel();
    void CreateSquare(int col, int row, bool chessColor);
    void CreateGrass(int row, int col, Square& square);
    void CreateRoad(int row, int col, Square& square);
    // Layers of kind type, or of the cell's obstacle when type is NONE.
    void            CreateObstacles(int col, int row, Square& square, SquareTypes type);
    void            CreateSource(int col, int row, Square& square, game::CreateSource type);
    void            GenerateOutline();
    void            SetOutline(int col, int row, float zRot);
    fe::GameObject& CreateOutline(Square& square);
    void            AnimateField(fe::Vector3 pos);
    bool            HasSpecialGravity() const;
    // The local place of square (col, row) inside the board object.
    fe::Vector3 SquareLocalPosition(int col, int row) const;

    // ---- board: cell links -----------------------------------------------------------------------
    // Turns the stage text's links into square links, once per stage at the first fill.
    void SetPreBoostAndSquareSetting();
    // Teleports, ingredient exits, path ends and generators of the stage text; each list emptied.
    void SetPreBoostLinks();
    void SetTeleport(int field_index, int from_row, int from_col, int to_row, int to_col);
    void SetSquares_can_NOT_match_with_other();
    void SetSquares_next_square();
    void SetSquares_next_squares_list();
    void SetSquares_get_final_leaf();
    void SetSquares_enter_square();
    void SetSquares_branch_ends();
    void SetSquares_enter_squares_list();
    void SetSquares_GravityRotate();
    void SetSquares_truck_next_square();
    void SetSquaresPropertyByItem();
    void SetSquaresChainBlockConnectors();

    // ---- initial fill and re-deal ----------------------------------------------------------------
    // The first fill of a newly built board, and the re-deal of a board without moves: free
    // squares get hidden pieces, the first fill places boosts and presets and sets up the links,
    // plain pieces are recoloured until no match stands, then the pieces show and play may start.
    void        ReGenLevel();
    void        NoMatches_RegenLevel();
    fe::Routine RegenMatches(bool first_gen);
    void        DestroyItems();
    void        No_More_Matches_DestroyItems();
    void        PrepareGame_GenerateNewItems();
    void        EnableAllItemsSpriteRenderer();
    // The boost and preset steps of the first fill; consumes the boost counts and the presets.
    void SetPreBoosts();
    void SetPreTypeFromData(int row, int col, int color, ItemsTypes type_val);
    // The recolouring of the first fill gives up after this many passes. A re-deal also recolours
    // until the board has a move, within the same limit.
    static constexpr int kRecolourPassLimit = 1000;

    // ---- hints: the board without moves, the idle timer, the fall-path hints ---------------------
    // No move is left: the sound, the panel when asked, the state RegenLevel, and a second later the
    // re-deal. Only while playing. (board/LevelManager_Fill.cpp)
    void                    NoMatches(bool showNoMoreMatches);
    fe::Routine             NoMatchesCor(bool showNoMoreMatches);
    fe::Ref<fe::GameObject> noMoreMatches_UI;  // the panel; it hides itself when its animation ends
    // A re-deal that finds no way to give the board a move within its limit leaves the board as it
    // is; until a falling cycle changes the board, no move search deals it again.
    bool BoardCannotBeHelped() const {
        return redealGaveUpAtRun >= 0 && redealGaveUpAtRun == fallingRunsFinished;
    }
    int redealGaveUpAtRun = -1;  // fallingRunsFinished when the re-deal gave up; -1: it did not

    // While playing, every second of real time: idle_determine counts up, and past kIdleSeconds the
    // special pieces show their idle looks and the fall paths their arrows; a touch on the board
    // counts from 0 again. Restarting stops the running timer first: one timer at a time.
    // (board/LevelManager_Idle.cpp)
    void                 RestartIdleTimer();
    fe::Routine          PlayerIdleTimerTick();
    static constexpr int kIdleSeconds = 7;
    // One run of arrows along every fall path, from each path's head, speeding up as it goes.
    void        HintSquaresDirection(float interval);
    fe::Routine HintSquaresCor(std::vector<fe::Ref<Square>> squares, float interval);
    // Every piece starts its idle breathing.
    fe::Routine            StartIdleCor();
    static constexpr float kIdleHintInterval = 0.1f;     // the idle timer's and the hotkey's arrows
    static constexpr float kFlyInHintInterval = 0.125f;  // after a board with special gravity flew in

    // ---- special pieces: the merge effect of the combination shows (powerups/IdleFigure.cpp)
    // A copy of particle at item1's square, unturned, removed after destroy_time seconds.
    void ShowSpecialMergeEffect(const Item& item1, const fe::Template& particle, float destroy_time);

    // ---- picks for the special pieces, the tools and a stage's end -------------------------------
    // Up to count plain, untagged pieces off protection squares, drawn at random.
    std::vector<Item*> GetRandomItems(int count);
    // A colour of the stage from a bag that gives every colour once before any repeats.
    int                GetBombRandomColor();
    std::vector<Item*> GetAllExtaItems() const;
    // The ingredients of kind 1 or 2 in index order; no list for any other index.
    std::optional<std::vector<Item*>> GetIngredients(int index) const;
    // Random picks give up after this many draws.
    static constexpr int kRandomItemsDrawLimit = 82;

    // ---- game flow: the state and the stage's preparation (flow/LevelManager_Flow.cpp) ----------
    // The state; setting it always runs the new state's entry action, also for the state it already
    // has. It is the only writer of GameStatus (board code that predates it may still write the field
    // of a bare board).
    GameState gameStatus() const { return GameStatus; }
    void      gameStatus(GameState value);
    // The scene start (stores the choosers, the match recogniser and the player's id, then enters
    // startState when the scene set one).
    void                     Start() override;
    std::optional<GameState> startState;  // set in the scene: Map, or PrepareGame for --stage-file
    // --stage-file's stage text: the stage loader reads it in place of the stored stage's.
    std::string developerStageText;

    void               PrepareGame();
    void               PrepareGoals();  // the goal counts, texts and pictures of the stage just loaded
    void               InitLevel();
    void               LookAtCurrentLevel();
    void               MenuPlayEvent();
    void               DisableAllSquaresCollider();
    void               EnableAllSquaresCollider();
    std::vector<Item*> GetItems() const;  // one entry per built square, row by row; null for no piece
    // The chosen tool icon, or the scene's empty icon when none is chosen (none when the scene has none).
    BoostIcon* ActivatedBoost() const;
    void       ActivatedBoost(BoostIcon* value);
    BoostType  ActivatedBoostType() const;  // None when nothing is chosen
    void       UnLockBoosts();
    void       LockBoosts();
    // Runs action after delay seconds of game time, while owner lives.
    void DelayMethod(const fe::Owner& owner, std::function<void()> action, float delay);

    // ---- game flow: goals, score, stars and the end check (flow/LevelManager_Goals.cpp) ----------
    // Each counter keeps its obscured value and its plain mirror together; the goal setters keep
    // the goals at 0 or above and write the goal's text.
    static int  Score();
    static void Score(int value);
    int         Limit() const { return limit_encr; }
    void        Limit(int value);
    int         TargetItems_1() const { return targetItems_1; }
    void        TargetItems_1(int value);
    int         TargetItems_2() const { return targetItems_2; }
    void        TargetItems_2(int value);
    int         TargetBlocks() const { return targetBlocks; }
    void        TargetBlocks(int value);
    // The counting entry points of the board's clearing: 1 or 2 when the piece counted toward that
    // goal, else 0.
    int  CheckDestroyItemForTarget(int color_val, ItemsTypes itemsTypes_val);
    void CheckDestroySquareForTarget(Square& square, SquareTypes squareTypes_val, bool totalDestroy);
    void CheckDestroyGrassSquareForTarget(Square& square);
    void PopupScore(int value, fe::Vector3 pos, int color);
    void UpdateBar();
    void CheckStars();
    // The end check of a settled board: a win, a loss, or play goes on.
    void CheckWinLose();
    // Restarts the clock of a time stage.
    void TimeTick();

    // ---- game flow: touch, time scale and the end of a stage (flow/LevelManager_Touch.cpp,
    // flow/LevelManager_EndSequences.cpp) --------------------------------------------------------
    // Every frame: the developer's hotkeys, the taps that speed the pre-win sequence, and in play the
    // touch on the board (a pick for a swap, or a target for the chosen tool).
    void Update() override;
    void HandleTouch();
    void PickSquare(Square& square);
    void ReleaseTouch();
    void DisableAllSpecialItemsAnimation();
    void ResetAllSquaresChoosing();
    void Boosts_UI_Update();
    void Btn_SkipPreWinAnimationCor();
    void PlayTensionMusic();
    void PreLoseAnimationsCor();
    void PreWinAnimationsCor();
    // The end of a stage while the result and retry pages do not exist: the outcome on the board, and
    // nothing more happens.
    void ShowStageOutcome(bool won);

    // ---- the support bonus (online/shop/LevelManager_AdBonus.cpp) --------------------------------
    // The state AdBonus's show: the stage's bonus played out, then advertisementTypes = Lenth and
    // Playing.
    void        StartAdBonus();
    fe::Routine AdBonusCor();

    // ---- game flow: references set in the scene ------------------------------------------------
    // The goal display: scoreTargetObject's first child is its text; collectModeObject_1 and _2 show
    // a picture with the text as first child; blocksObject's first child shows the picture and holds
    // the text as its own first child.
    fe::Ref<fe::GameObject> scoreTargetObject, collectModeObject_1, collectModeObject_2, ingrObject,
        blocksObject;
    fe::Ref<fe::Text>       targetItemsUIText_1, targetItemsUIText_2, targetBlocksUIText;
    fe::Sprite              stage_target_block, grass_square_sprite;
    fe::Sprite              excrementBlockSprite, truckBlockSprite;  // the looks of the two templates
    fe::Ref<fe::GameObject> star1Anim, star2Anim, star3Anim;         // the lit stars of the score bar
    fe::Ref<fe::GameObject> UI_star1_menuComplete, UI_star2_menuComplete, UI_star3_menuComplete;
    fe::Ref<fe::GameObject> complete_label, fail_label, preCompleteBanner;
    fe::Ref<fe::GameObject> bottom_ui_skip_btn, bottom_ui_skill_root, bottom_ui_item_root;
    fe::Ref<fe::GameObject> baseCountDown, baseCountDownEffect;  // the limit counter and its effect
    // The support bonus show (its object carries a SupportAnimation) and the burst at the bomb it makes.
    fe::Template            support_animation, progress_circle_effect_particle;
    fe::Ref<fe::GameObject> stageOutcome;  // the end of a stage while no result page exists
    fe::Ref<fe::Text>       stageOutcomeText;
    // The floating score of a clear: made under "CanvasScore" from popupScore (its text and outline
    // coloured by piece colour) while showPopupScores is on.
    fe::Template                    popupScore;
    bool                            showPopupScores = false;
    std::vector<fe::Color>          scoresColors, scoresColorsOutline;
    std::vector<fe::Ref<BoostIcon>> InGameBoosts;
    fe::Ref<BoostIcon>              emptyBoostIcon;
    fe::Ref<BoostIcon>              activatedBoost;
    fe::Ref<BoostIcon>              hand_boost_icon;  // the hotkey MoveAnyway chooses it
    std::vector<TargetObject>       targetObject;     // the older goal list, filled only by a scene
    // The piece template's looks: the collect goals show its open-eyed pieces and its ingredients.
    std::shared_ptr<const ItemSprites> itemLooks;
    int                                passLevelCounter = 0;

    // ---- game flow: the map view (flow/map/LevelManager_Map.cpp) ----------------------------------
    // The screen fitting switches to the world map (true) or to the board (false); either way the
    // board's objects go.
    void EnableMap(bool enable);

    // ---- falling cycle ---------------------------------------------------------------------------
    // After a kept swap, a tool or a show: clear what matched, wait for the hits, pull and refill,
    // animate the fall, and repeat until the board is stable; then settle it and release the drag
    // block. FindMatches starts one run; asked while one runs, it joins that run, which then looks
    // for matches once more before it ends.
    void        FindMatches();
    bool        FallingRunning() const { return fallingRun_.running(); }
    fe::Routine FindMatchDelay();
    fe::Routine FallingDown();
    void        PullUntilStill();  // straight pulls, generation and diagonal steps until nothing moves
    void        Verticle_Fall();
    // Every empty, open generator makes a piece; true when one was made.
    bool Falling_GenerateNewItems_only_at_source_square();
    bool Items_Oblique_Fall(bool oblique_fall_left);
    void Animation_fall();
    void CheckTutorial();
    // Runs action when the running fall ends, if owner still lives then.
    void        SetFunctionWaitForEnd(const fe::Owner& owner, std::function<void()> action);
    void        ActionAfterFalling();
    fe::Routine CheckFallingAtStart();
    bool        CheckExtraPackage(const std::vector<std::vector<Item*>>& rowItems);
    // Small steps up of the engine's time scale while the cycle waits long.
    void AddTimeScale();
    void AddHighestSpeedTimeScale();
    // The settle of a stable board: at most one thriving block and one infected piece spread to a
    // plain neighbour, unless one of their kind was destroyed since the last settle.
    void SpreadThrivingBlock();
    void SpreadInfluenza();

    std::vector<fe::Ref<fe::GameObject>> gratzWords;  // the praise words, one shown after long cascades
    int                                  combo = 0;   // passes of the running cycle that found a group
    int                                  latstMatchColor = -1;  // the colour of the move's first match
    int                                  fallingRunsFinished = 0;

    // The column-major run scan of GetMatches as a routine: every run of at least `matches` pieces
    // into newCombines, once per cell of it; then matchesGot and one physics step.
    fe::Routine GetMatchesCor(FindSeparating separating, int matches, bool Smooth);
    bool        matchesGot = false;

    // The pull loop of one pass gives up after this many straight pulls and diagonal steps.
    static constexpr int kPullLoopLimit = 10000;
    // One move's cycle ends after this many passes with the board as it stands: with two colours
    // or fewer the refills can match again for ever, and the player must get the board back.
    static constexpr int kFallingPassLimit = 40;
    // The waits for falls and for the last flights give up after this many scaled seconds.
    static constexpr float kFallWaitLimit = 20.0f;

    // ---- special pieces: their shows (powerups/LevelManager_Shows.cpp) ---------------------------
    // One entry per show. Each delivers the visible phase of its cells, with the source kind the
    // show names, when its animation reaches them; with skip_all_puzzle_animation, all at once.
    // A stripe's two arms, nearest first; obj is the piece's object, where the effect starts.
    void StrippedShow(Square& square, fe::GameObject* obj, bool horrizontal, int color,
                      const std::vector<fe::Ref<Square>>& top_left_squares,
                      const std::vector<fe::Ref<Square>>& bottom_right_squares);
    void PackageShow(Square& square, int color, const std::vector<fe::Ref<Square>>& packageMatchSquares);
    // With waitForShoot the show waits for its shot and its controller is returned (kept by the
    // bomb piece); skipped, nothing is kept.
    BombManager* BombShow(Square& bomb_square, Item& bomb_Item,
                          const std::vector<fe::Ref<Square>>& color_squares, bool waitForShoot);
    void         MarmaladeShow(Square& ninja_square, int color, Square* target_square, Item* target_item);

    // The follow-up form, for the marmalade pairs: on arrival the follow-up show (the partner's
    // effect at the target) starts, then the target and its piece get their hits. A star with no
    // target flies off the board.
    void MarmaladeShow(Square& ninja_square, int marmalade_color, Square* target_square, Item* target_item,
                       const MarmaladeFollowUp& followUp);
    // A row or column show from position after delay_time; with shows skipped, its hits at once.
    void        StrippedShow_Delay(Square& square, fe::Vector3 position, bool horrizontal, int color,
                                   const std::vector<fe::Ref<Square>>& top_left_squares,
                                   const std::vector<fe::Ref<Square>>& bottom_right_squares, float delay_time);
    fe::Routine StrippedShow_DelayCor(fe::Ref<Square> square, fe::Vector3 position, bool horrizontal,
                                      int color, std::vector<fe::Ref<Square>> top_left_squares,
                                      std::vector<fe::Ref<Square>> bottom_right_squares, float delay_time);

    // ---- special pairs: the colour bomb's conversion (powerups/Item_ColorBomb.cpp) ---------------
    // In board order, the squares whose piece has colour p and is not being cleared already: what a
    // colour clear of p hits.
    std::vector<fe::Ref<Square>> GetColourClearSquares(int p) const;
    // Every plain piece of colour p (off wire) becomes a piece of kind nextType, then every piece of
    // the colour is set off and the colour-bomb show throws its stars at once.
    void DestroyTypeByColor(int p, ItemsTypes nextType, Item& item1, Item& item2_val, bool destroyGrass_val);

    // ---- special pairs: their shows (powerups/LevelManager_PairShows.cpp) ------------------------
    // One entry per pair, called by the pair's check. Each returns at once; its closing steps run
    // when the two pieces meet, or, with skip_all_puzzle_animation, once the check is done
    // (RunSkippedPairShows).
    using SquareList = std::vector<fe::Ref<Square>>;
    void CrossShow(Item& item1, Item& item2, int direction, int color1, int color2,
                   const SquareList& top_squares, const SquareList& bottom_squares,
                   const SquareList& left_squares, const SquareList& right_squares);
    // The three columns left of, through and right of item1's cell, then the three rows above,
    // through and below it; a line off the board is missing.
    void LargeStrippedShow(Item& item1, Item& item2, int direction, int color,
                           const std::array<std::optional<SquareList>, 3>& top2bottom,
                           const std::array<std::optional<SquareList>, 3>& right2left);
    void LargePackageShow(Item& item1, Item& item2, int direction, Square& package_square, int color,
                          const SquareList& packageMatch9Squares, const SquareList& packageMatchSquares);
    // A missing target (no cell could be chosen) flies off the board and hits nothing.
    void MarmaladeAndStrippedShow(Item& item1, Item& item2, int direction, fe::GameObject& obj,
                                  Square* target_square, Item* target_item, ItemsTypes itemsTypes,
                                  int spec_color, const SquareList& top_left_squares,
                                  const SquareList& bottom_right_squares);
    void MarmaladeAndPackageShow(Item& item1, Item& item2, int direction, fe::GameObject& obj,
                                 Square* target_square, Item* target_item, int spec_color,
                                 const SquareList& squares, const std::vector<fe::Ref<Item>>& items);
    void MarmaladeAndMarmaladeShow(Item& item1, Item& item2, int direction,
                                   const std::array<Square*, 3>& priority_square,
                                   const std::array<Item*, 3>&   priority_item);
    // Two colour bombs: every cell is hit, the stars deliver the visible hits, and the show starts
    // the falling cycle itself.
    void DestroyDoubleBomb(Item& item1, Item& item2);
    // The closing steps of the skipped pair shows, in the order the shows were called.
    void RunSkippedPairShows();

    // ---- board tools (powerups/LevelManager_Tools.cpp) --------------------------------------------
    // The cross pipe's four arms from a square, each nearest first and up to and including the first
    // puncture-proof square: what the pipe hits besides its centre.
    struct CrossArms {
        std::vector<Square*> top, bottom, left, right;
    };
    CrossArms GetCrossArmsByDougu(const Square& square) const;
    // The centre's hit at once, then a row show over the left and right arms and a column show over
    // the top and bottom arms, 0.1 s later, in the centre's colour.
    void CrossByDouguShow(Square& square, int color, const std::vector<Square*>& top_squares,
                          const std::vector<Square*>& bottom_squares,
                          const std::vector<Square*>& left_squares,
                          const std::vector<Square*>& right_squares);
    // The mask or the focus frame of every square on or off.
    void SetAllSquaresMask(bool active);
    void SetAllSquaresFocus(bool active);

    // ---- special pieces: the marmalade's target (powerups/LevelManager_MarmaladeTarget.cpp) -----
    // The cell a marmalade flies to, preferring what serves the stage's goal, then obstacles, then
    // any clearable cell; marked will_be_destroyed_by_marmalade so the next choice before the board
    // settles takes another; none when no cell can be taken.
    Square*              GetHighestPrioritySquare(bool on_grass);
    std::vector<Square*> GetMarmaladeDestroyableSquare() const;
    // The candidates that serve the goal (all of them on a score stage), and those that hold an
    // obstacle or a blocker piece.
    std::vector<Square*> GetStageTargetSquares(const std::vector<Square*>& squares, bool on_grass) const;
    std::vector<Square*> GetPriorityObstacleSquares(const std::vector<Square*>& squares) const;

    // ---- companions: the skill's targets (companions/LevelManager_FriendSkill.cpp) ----------------
    // Fires the charged skill: chooses its targets, starts its show and resets the charge.
    void FriendSkillActive();
    // Up to result_quantity candidate cells, the best-scored first: whole tiers of equal score in
    // board order, the last tier drawn at random; none when no cell is a candidate.
    std::optional<std::vector<Square*>> GetPrioritySquaresByCondition(
        int color_permission_score, int special_item_type, int special_at_around, int stage_target,
        int order_by_obstacle, int result_quantity, const std::vector<int>* color_permission,
        bool item_exist_only, bool itemtype_none_only, bool square_type_empty_only,
        bool square_type_obstacle_only);
    bool CheckSpecialItemExistInRound(const Square& square) const;
    bool CheckStageTargetSquare(const Square& square) const;
    bool CheckIngredientTargetNextSquare(const Square& square) const;
    // The first quantity plain cells holding a piece of color, in board order.
    std::vector<Square*> GetSquaresByColor(int color, int quantity) const;

    // ---- special pieces: leaving the board (powerups/Item_Leaving.cpp) ---------------------------
    // Finishes every piece still waiting for its cell's visible phase. An ingredient flies to be
    // counted to its goal counter, collectModeObject_1 or _2.
    void DestroyMatchItemAnyway();

    // ---- online: the score upload (online/LevelManager_Score.cpp) --------------------------------
    // Reports the stage just played to the server (true: won, from the state Win; false: given up).
    // The win is applied only when the server answers: the best score and stars with the companion's
    // progress, a life back, the result page and the map. A failure shows error 100, whose OK sends
    // the report again with the values of that moment; the state stays meanwhile. A device that never
    // registered (a stage file's run) sends nothing and shows the outcome on the board.
    void              Upload_Score_To_Server(bool is_success);
    fe::Routine       HTTP_Score_Upload(std::string id_para, std::string uuid_para, int stage_no_para,
                                        int score_para, int starcount, std::string key, bool is_success,
                                        int dougu_times);
    fe::Ref<fe::Text> show_rank;  // the result page's rank label; set in the scene

  private:
    void ApplyWin();
    void GivenUpReported();
    void ShowNextStageOnMap(MapCtrl* map, int progress);

    std::vector<std::function<void()>> skippedPairShows_;
    // A pair show's closing steps, when its pieces meet; once the pair's check is done when shows
    // are skipped or no hit of the pair holds the falling cycle until then.
    void AtPairMeet(Item& item1, ItemsTypes look1, Item& item2, ItemsTypes look2, int direction,
                    std::function<void()> closing, bool held = true);

    // "CanvasScore" as last found; searched for again once it is gone, off, renamed or in another scene.
    fe::Ref<fe::GameObject> scoreCanvas_;
    fe::GameObject*         ScoreCanvas();

    fe::RoutineHandle fallingRun_;
    bool              startingRun_ = false;
    bool              fallingJoined_ = false;  // FindMatches was asked while the run went on

    bool        TakeJoinedRequest();
    fe::Routine SettleBoard();
    void        SetGameStatusFromBoard(GameState state);

    void            RunHotkeys();
    bool            TouchGoesToTool(Square& square);
    fe::GameObject* AddLayer(Square& square, const fe::Template& layerTemplate, fe::Vector3 local,
                             const fe::Sprite* sprite, int order, bool shown);
    void            ClearPreBoost();
    void            CommitStageText(StageText& stage);
    int             ChosenSkillColor() const;
};

// Inline: the rules ask for squares by place many times a pass.
inline Square* LevelManager::GetSquare(int col, int row, const bool safe) const {
    if (maxCols <= 0 || maxRows <= 0) return nullptr;
    if (safe) {
        col = std::clamp(col, 0, maxCols - 1);
        row = std::clamp(row, 0, maxRows - 1);
    } else if (col < 0 || col >= maxCols || row < 0 || row >= maxRows) {
        return nullptr;
    }
    const std::size_t index = static_cast<std::size_t>(col + row * maxCols);
    return index < squaresArray.size() ? squaresArray[index].get() : nullptr;
}

}  // namespace game
