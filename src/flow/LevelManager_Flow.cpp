// The stage controller's game state: the state setter and the entry action of every state, the scene
// start, a stage's preparation and the building of its board, and the small operations on the board's
// touch and the tool icons that the states use (the switch between map and board view is the map's,
// flow/map/LevelManager_Map.cpp).
#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "board/BoardServices.h"
#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "companions/FriendBehaviour.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/FlowServices.h"
#include "flow/StageGoals.h"
#include "flow/map/LevelsMap.h"
#include "flow/map/MapCtrl.h"
#include "flow/map/StoryUI.h"
#include "foundation/LinkManager.h"
#include "foundation/SoundBase.h"
#include "online/ErrorMsg.h"
#include "powerups/BoostIcon.h"

namespace game {
namespace {

// Seconds handed to the companion's jump when PreWinAnimations is entered, just before the pre-win
// sequence is started.
constexpr float            kWinJumpSeconds = 4.5f;
constexpr float            kPreWinTimeScale = 1.1f;
// The skip button slides in from y -250 to y -5. PrepareGame parks it at -200 instead, so entering
// PreWinAnimations puts it at -250 first and the slide has the same starting point on each entry.
constexpr fe::Vector3      kSkipButtonShownFrom{0, -250, 0};
constexpr float            kSkipButtonShownY = -5;
constexpr float            kSkipButtonShowSeconds = 1.2f;
constexpr fe::Vector3      kSkipButtonHidden{0, -200, 0};
// Which of the two amounts an extra tool gives is decided by the stage's limit type, not by the
// tool's own type; see the ActivatedBoost setter.
constexpr int              kExtraMoves = 5;
constexpr int              kExtraSeconds = 30;
constexpr int              kUidBase = 100000000;
constexpr int              kSkillBarTutorialStage = 3;
constexpr int              kItemBarTutorialStage = 4;
constexpr std::string_view kTitleScene = "main";

void SetShown(const fe::Ref<fe::GameObject>& object, const bool shown) {
    if (object) object->SetActive(shown);
}

// The map and the story player of the scene, through its hub; none on a bare board.
MapCtrl* TheMapCtrl(const LevelManager& level) {
    return level._LinkManager ? level._LinkManager->MapCtrl.get() : nullptr;
}

// The flag tells the two stories of a stage apart: true from the Story state, false from EndStory.
// With no hub or no story player the call does nothing, and the state is then left without a story
// having started.
void StartStory(const LevelManager& level, const bool before) {
    if (StoryUI* story = level._LinkManager ? level._LinkManager->StoryUI.get() : nullptr)
        story->StartStory(level.currentLevel, before);
}

void EnableMapInput(const LevelManager& level, const bool enabled) {
    if (MapCtrl* map = TheMapCtrl(level)) map->SetEnabled(enabled);
}

// The map camera looks at the stage and records where it looks.
void LookAtLevel(const LevelManager& level) {
    if (MapCtrl* map = TheMapCtrl(level)) map->LookAtLevel(level.currentLevel, true);
}

fe::Transform* FirstChild(const fe::GameObject* object) {
    return object && object->transform().childCount() > 0 ? object->transform().GetChild(0) : nullptr;
}

// The text must be a component of the first child itself, so reordering the children in the scene
// changes which text is found, or gives null.
fe::Text* FirstChildText(const fe::GameObject* object) {
    fe::Transform* child = FirstChild(object);
    return child ? child->gameObject().GetComponent<fe::Text>() : nullptr;
}

void ShowPicture(fe::GameObject* object, const fe::Sprite& sprite) {
    if (fe::Image* image = object ? object->GetComponent<fe::Image>() : nullptr) image->sprite = sprite;
}

FriendBehaviour* Figure() {
    return FlowServices::Current().chosenFigure();
}

void SetWinAnimationSpeed(const float speed) {
    if (FriendBehaviour* figure = Figure(); figure && figure->animator)
        figure->animator->SetFloat("win_ani_speed", speed);
}

// The track is named by a pointer to member, so callers need no SoundBase at hand: the instance is
// looked up here, and without one nothing plays.
void PlayMusic(const AudioFile SoundBase::*music, const bool pausing = false) {
    if (SoundBase* sound = SoundBase::Instance().get()) sound->PlayMusic(sound->*music, pausing);
}

// The board tutorial runs while its open dialog has an index.
int TutorialIndex() {
    // With no index hook installed the answer is -1, which the Playing state reads as no tutorial
    // running.
    const BoardServices& services = BoardServices::Current();
    return services.tutorialDialogIndex ? services.tutorialDialogIndex() : -1;
}

std::string UidText(const int uid) {
    // Two's complement for a negative difference, as a 32-bit word.
    const auto word = static_cast<std::uint32_t>(static_cast<std::int64_t>(kUidBase) - uid);
    // The uid is taken from 100000000 and written in hexadecimal without padding: uid 1 gives
    // 99999999, which is 5f5e0ff. A uid above the base wraps round: 100000001 gives -1, which is
    // ffffffff. The subtraction is done in 64 bits so that it cannot overflow an int.
    return fmt::format("{:x}", word);
}

// The action is taken by value so that it lives in the coroutine's own frame. A reference would
// dangle after the wait, since the caller has returned by then.
fe::Routine DelayRoutine(fe::Callback<void()> action, const float delay) {
    co_await fe::WaitForSeconds(delay);
    action();
}

}  // namespace

// ---- the state setter ----------------------------------------------------------------------------

void LevelManager::gameStatus(const GameState value) {
    // The state is stored before its entry action runs because some actions enter a further state
    // from inside this call: GameOver goes on to Map, AdBonus may go on to Playing, and
    // PrepareGame to WaitForPopup or Map. Storing it after the switch would overwrite that newer
    // state with the older one.
    GameStatus = value;
    fe::Log::Write("GameStatus Change : " + GameStateName(value));
    // Touch is taken from the board on entry to every state. Within this setter only the Playing
    // case gives it back, so a new state that needs touch must enable the colliders itself.
    DisableAllSquaresCollider();
    FlowServices&      services = FlowServices::Current();
    DataStorageManager store;
    switch (value) {
        case GameState::Map: {
            PlayMusic(&SoundBase::bgm_map);
            EnableMap(true);
            // Both conditions must hold, and the flag is cleared before the popup is looked for,
            // so coming back to Map does not ask again until the flag is set anew.
            if (store.GetMapStateMoveToMainScene() && store.GetDailyBonusAvailable()) {
                store.SetMapStateMoveToMainScene(false);
                if (ErrorMsg* popup = gameObject().scene().FindObjectOfType<ErrorMsg>()) {
                    popup->SetError(106);
                    popup->SetAction(*this, [] { fe::SceneManager::LoadScene(kTitleScene); });
                }
            }
            GameSession::Current().OnMapState.Invoke();
            break;
        }
        case GameState::Story:
            StartStory(*this, true);
            break;
        case GameState::EndStory:
            StartStory(*this, false);
            break;
        case GameState::PrepareGame:
            PrepareGame();
            break;
        case GameState::Playing: {
            // Undoes the zero time scale that Pause leaves behind, so entering Playing is also how
            // a paused stage resumes.
            fe::Time::SetTimeScale(1);
            EnableMapInput(*this, false);
            RestartIdleTimer();
            BoardServices::Current().fillCheckPossibleCombines();
            const int tutorial = TutorialIndex();
            // With no tutorial (-1) the board takes touch. During one it stays closed, except on
            // stage 1 once the dialog is past index 0: stage 1 at index 2 opens the board, while
            // stage 1 at index 0 or stage 5 at index 2 keeps it closed.
            if (tutorial < 0 || (currentLevel == 1 && tutorial != 0)) EnableAllSquaresCollider();
            break;
        }
        case GameState::GameOver:
            // GameOver is only a passage: the nested call stores Map and runs its whole entry
            // action before this one returns.
            gameStatus(GameState::Map);
            break;
        case GameState::Pause:
            fe::Time::SetTimeScale(0);
            break;
        case GameState::PreWinAnimations: {
            fe::Time::SetTimeScale(kPreWinTimeScale);
            can_gen_extra_item_this_round = false;
            services.boostCancel();
            SetShown(bottom_ui_skill_root, false);
            SetShown(bottom_ui_item_root, false);
            if (fe::GameObject* skip = bottom_ui_skip_btn.get()) {
                fe::Button* button = skip->GetComponent<fe::Button>();
                // The button cannot be pressed while it slides in; the tween's completion turns it
                // on. Btn_SkipPreWinAnimationCor turns it off again at the press, so one showing
                // takes one press.
                if (button) button->SetInteractable(false);
                skip->SetActive(true);
                skip->transform().localPosition = kSkipButtonShownFrom;
                fe::DOLocalMoveY(skip->transform(), kSkipButtonShownY, kSkipButtonShowSeconds)
                    .SetEase(fe::Ease::InOutBack)
                    .OnComplete(*skip, [ref = fe::Ref<fe::Button>(button)] {
                        // The button is held by a reference that is tested here, since it may be
                        // gone by the time the slide ends.
                        if (ref) ref->SetInteractable(true);
                    });
            }
            if (FriendBehaviour* figure = Figure()) figure->SetAniJumpToWin(kWinJumpSeconds);
            // This only starts the sequence and returns at once. The sequence itself enters Win
            // when its banner has gone.
            PreWinAnimationsCor();
            break;
        }
        case GameState::Win:
            services.tutorialEnd();
            // The pre-win sequence leaves time running at the banner's pace, or at 20 times after
            // a skip, with the companion's animation speed adjusted to match. Both go back to 1
            // here.
            fe::Time::SetTimeScale(1);
            SetWinAnimationSpeed(1);
            // The score upload's answer opens the result page.
            Upload_Score_To_Server(true);
            break;
        case GameState::WaitForPopup:
            // The board is built before OnLevelLoaded fires and before a tutorial is opened, so
            // listeners and tutorial find the squares and pieces in place. The tutorial opens only
            // for a stage whose tutorial is not yet marked as read.
            InitLevel();
            GameSession::Current().OnLevelLoaded.Invoke();
            if (!store.GetTutorialHasReadByStageNo(currentLevel)) services.tutorialSet(currentLevel);
            break;
        case GameState::PreFailed:
            fe::Time::SetTimeScale(1);
            PreLoseAnimationsCor();
            break;
        case GameState::AdBonus:
            // The support bonus show ends by entering Playing; without it play starts at once.
            if (services.adBonusStart)
                services.adBonusStart();
            else
                gameStatus(GameState::Playing);
            break;
        case GameState::DailyBonus: {
            EnableMapInput(*this, false);
            const LevelsMap* map = _LinkManager ? _LinkManager->LevelsMap.get() : nullptr;
            if (map && map->transform().childCount() > 0)
                map->transform().GetChild(0)->gameObject().SetActive(false);
            break;
        }
        // These states have no entry action of their own: they are stored and logged, and the
        // board loses touch.
        case GameState::Highscore:
        case GameState::WaitAfterClose:
        case GameState::BlockedGame:
        case GameState::PreTutorial:
        case GameState::WaitForPotion:
        case GameState::RegenLevel:
            break;
    }
}

// ---- the scene start -----------------------------------------------------------------------------

void LevelManager::Start() {
    fe::Scene& scene = gameObject().scene();
    if (fe::GameObject* chooser = scene.FindWithTag("Choosing")) chooseSystem_Item = *chooser;
    if (fe::GameObject* neighbour = scene.FindWithTag("NeighborItem")) chooseSystem_NeighborItem = *neighbour;
    if (!combineManager) CreateCombineManager();
    // Both shared references are set before the start state is entered, because its entry action
    // may run code that looks the controller up through them. The combine manager is likewise made
    // first, if there is none yet.
    THIS() = *this;
    Instance() = *this;
    if (startState) gameStatus(*startState);
    passLevelCounter = 0;
    user_uid = _DataStorageManager.GetUserID();
    user_uid_str = UidText(user_uid);
}

// ---- a stage's preparation -----------------------------------------------------------------------

void LevelManager::PrepareGame() {
    FlowServices&      services = FlowServices::Current();
    DataStorageManager store;

    // A tutorial left unfinished, or finished on the stage before, holds the new board no more.
    services.tutorialEnd();
    // Putting the chosen tool away also unlocks the icons of the in-stage tools, so a tool picked
    // in the last stage does not keep the others locked.
    ActivatedBoost(nullptr);
    Score(0);
    stars = moveID = dougu_InThisRound = prewin_click_times = 0;
    LookAtLevel(*this);
    PlayMusic(&SoundBase::bgm_game);

    // CheckWinLose starts the tension music only while this is false, so clearing it lets the
    // music start once in the new stage.
    has_tension = false;
    // The star objects must be off before play: CheckStars plays the star sound only for a star
    // that is not yet active, so one left on would be earned silently.
    for (const fe::Ref<fe::GameObject>* hidden :
         {&blocksObject, &ingrObject, &scoreTargetObject, &star1Anim, &star2Anim, &star3Anim,
          &UI_star1_menuComplete, &UI_star2_menuComplete, &UI_star3_menuComplete, &stageOutcome})
        SetShown(*hidden, false);
    // While this is false the clock coroutine only polls and takes no seconds off the limit.
    limitTime_start = false;
    skip_all_puzzle_animation = false;
    // An empty text means the limit is not frozen. A text left from the last stage would stop the
    // clock's countdown and keep CheckWinLose from ending the stage at limit 0.
    freeze_the_Limit = "";
    BoardServices::Current().swapShowFreezeFigures(0);
    services.failStageAnimationHide();

    // The last stage's goals are cleared before this stage's are read.
    ingrTarget = {Ingredients::None, Ingredients::None};
    ingrCountTarget = {0, 0};
    targetBlocks = 0;
    targetBlocks_max = 0;
    EnableMap(false);
    if (fe::GameObject* skip = bottom_ui_skip_btn.get()) {
        skip->SetActive(false);
        skip->transform().localPosition = kSkipButtonHidden;
    }
    SetShown(bottom_ui_skill_root, store.GetTutorialHasReadByStageNo(kSkillBarTutorialStage));
    SetShown(bottom_ui_item_root, store.GetTutorialHasReadByStageNo(kItemBarTutorialStage));

    // A play is counted and the loss offer's videos start afresh.
    store.AddUserPlayTimes();
    services.preFailedResetAds();
    if (FriendBehaviour* figure = Figure()) figure->SetAniInit();
    services.skillCounterInit();
    if (GameField) GameField->transform().localPosition = {0, 0, 0};
    firstSquarePosition = {0, 0};
    // One empty reference for each cell, so 9 columns by 9 rows gives 81, and code that walks the
    // array must expect null entries. The lower bound of 0 keeps a negative product from turning
    // into a huge size in the cast.
    squaresArray.assign(static_cast<std::size_t>(std::max(maxCols * maxRows, 0)), {});

    // A stage that cannot be read leaves nothing of it built: back to the map.
    if (!LoadLevel()) {
        fe::Log::Write(fmt::format("(ERROR) PrepareGame() : stage {} could not be loaded, back to the map",
                                   currentLevel));
        // The nested call has already entered Map when it returns. The return below is needed, as
        // going on would prepare goals for an unread stage and could enter WaitForPopup over the
        // map.
        gameStatus(GameState::Map);
        return;
    }

    // The goals are read and shown, and the first in-stage tool comes up.
    PrepareGoals();
    // The answer is kept until the end so that the first tool is shown and OnEnterGame fires
    // before WaitForPopup builds the board and fires OnLevelLoaded.
    const bool popupShown = services.prePlayShow();
    if (!InGameBoosts.empty() && InGameBoosts[0]) InGameBoosts[0]->gameObject().SetActive(true);
    GameSession::Current().OnEnterGame.Invoke();
    // Without the pre-stage popup, whose end builds the board, the board is built at once.
    if (!popupShown) gameStatus(GameState::WaitForPopup);
}

// The goal display of the stage just loaded: its counts, their texts and pictures. Every goal counter
// goes through its setter here, so its text shows this stage's count before the first hit.
void LevelManager::PrepareGoals() {
    TargetItems_1(TargetItems_1());
    TargetItems_2(TargetItems_2());
    TargetBlocks(0);
    switch (target) {
        case Target::SCORE:
            SetShown(scoreTargetObject, true);
            // The number shown is the first star's score, the same value CheckWinLose compares the
            // score with.
            if (fe::Text* text = FirstChildText(scoreTargetObject.get())) text->text = std::to_string(star1);
            return;
        case Target::COLLECT:
        case Target::INGREDIENT: {
            targetItemsUIText_1 = fe::Ref<fe::Text>(FirstChildText(collectModeObject_1.get()));
            targetItemsUIText_2 = fe::Ref<fe::Text>(FirstChildText(collectModeObject_2.get()));
            SetShown(collectModeObject_1, true);
            SetShown(collectModeObject_2, true);
            if (itemLooks) {
                const ItemSprites& looks = *itemLooks;
                // Colours are picked from the end of color_list: with {0, 1, 2, 4} the first goal
                // shows colour 4 and the second colour 2. A list that is too short, or a colour
                // with no picture, gives an empty sprite instead of reading out of range.
                const auto         colour = [&](std::size_t fromLast) -> fe::Sprite {
                    if (color_list.size() <= fromLast) return {};
                    const int c = color_list[color_list.size() - 1 - fromLast];
                    return c >= 0 && static_cast<std::size_t>(c) < looks.normal_positive_eye_open_items.size()
                                       ? looks.normal_positive_eye_open_items[static_cast<std::size_t>(c)]
                                       : fe::Sprite{};
                };
                const auto ingredient = [&](std::size_t i) {
                    return i < looks.ingredientItems.size() ? looks.ingredientItems[i] : fe::Sprite{};
                };
                const bool collect = target == Target::COLLECT;
                ShowPicture(collectModeObject_1.get(), collect ? colour(0) : ingredient(0));
                ShowPicture(collectModeObject_2.get(), collect ? colour(1) : ingredient(1));
            }
            // The counts are written back once more because the text references were found only
            // just above; the setters at the top of this method had no text of this stage to fill.
            // The maxima are read after that, so they hold the value the setter kept, never below
            // 0.
            TargetItems_1(TargetItems_1());
            TargetItems_2(TargetItems_2());
            targetItems_1_max = TargetItems_1();
            targetItems_2_max = TargetItems_2();
            SetShown(ingrObject, true);
            return;
        }
        case Target::BLOCKS:
        case Target::SOLID:
        case Target::GRASS:
        case Target::PUSH: {
            // The count's text lies two levels down: the first child of blocksObject is the
            // picture, and the picture's first child holds the text.
            fe::Transform* picture = FirstChild(blocksObject.get());
            targetBlocksUIText =
                fe::Ref<fe::Text>(picture ? FirstChildText(&picture->gameObject()) : nullptr);
            // The goal is worked out from the stage's stored squares because the board is not
            // built until InitLevel. During play CheckWinLose compares what is left with the
            // squares really on the board and corrects it.
            targetBlocks_max = BlockGoalOf(target, levelSquaresFile);
            TargetBlocks(targetBlocks_max);
            SetShown(blocksObject, true);
            const fe::Sprite& look = target == Target::BLOCKS  ? stage_target_block
                                     : target == Target::SOLID ? excrementBlockSprite
                                     : target == Target::GRASS ? grass_square_sprite
                                                               : truckBlockSprite;
            if (picture) ShowPicture(&picture->gameObject(), look);
            return;
        }
    }
}

void LevelManager::InitLevel() {
    // The field is shown last, after the generating steps, so the player does not see it half
    // built. On a time stage TimeTick restarts the clock under its name, but seconds go only once
    // limitTime_start is set.
    GenerateLevel();
    GenerateOutline();
    ReGenLevel();
    if (limitType == LIMIT::TIME) TimeTick();
    if (GameField) GameField->SetActive(true);
}

void LevelManager::LookAtCurrentLevel() {
    fe::Log::Write("LookAtCurrentLevel() : currentLevel => " + std::to_string(currentLevel));
    LookAtLevel(*this);
}

void LevelManager::MenuPlayEvent() {
    GameSession::Current().OnMenuPlay.Invoke();
}

// ---- board touch and queries ---------------------------------------------------------------------

void LevelManager::DisableAllSquaresCollider() {
    for (const fe::Ref<Square>& square : squaresArray)
        if (square && square->_BoxCollider2D) square->_BoxCollider2D->SetEnabled(false);
}

void LevelManager::EnableAllSquaresCollider() {
    for (const fe::Ref<Square>& square : squaresArray)
        if (square && square->_BoxCollider2D) square->_BoxCollider2D->SetEnabled(true);
}

std::vector<Item*> LevelManager::GetItems() const {
    // Pieces come row by row. A square without a piece adds a null entry, while a missing square
    // adds nothing, so callers must test each entry and cannot work out a cell from its index.
    std::vector<Item*> items;
    for (int row = 0; row < maxRows; ++row)
        for (int col = 0; col < maxCols; ++col)
            if (const Square* square = GetSquare(col, row, false)) items.push_back(square->item.get());
    return items;
}

// ---- the chosen tool -----------------------------------------------------------------------------

BoostIcon* LevelManager::ActivatedBoost() const {
    // With no tool chosen this gives the empty icon, so a non-null result does not mean that a
    // tool is active. ActivatedBoostType then reports the empty icon's type, or None if that icon
    // is missing too.
    return activatedBoost ? activatedBoost.get() : emptyBoostIcon.get();
}

BoostType LevelManager::ActivatedBoostType() const {
    const BoostIcon* icon = ActivatedBoost();
    return icon ? icon->type : BoostType::None;
}

void LevelManager::ActivatedBoost(BoostIcon* const value) {
    // Null puts the tool away and unlocks the icons. For a real tool the reference must be stored
    // before LockBoosts runs, because LockBoosts reads it back to spare the chosen icon.
    if (!value) UnLockBoosts();
    activatedBoost = fe::Ref<BoostIcon>(value);
    if (!value) return;
    LockBoosts();
    // These tools act at once and need no target on the board: 3 moves become 8, or 12 seconds
    // become 42. The setter then calls itself with null, which unlocks the icons and stops there,
    // so the tool is not left chosen.
    if (value->type == BoostType::ExtraMoves || value->type == BoostType::ExtraTime) {
        Limit(Limit() + (limitType == LIMIT::TIME ? kExtraSeconds : kExtraMoves));
        ActivatedBoost(nullptr);
    }
}

void LevelManager::UnLockBoosts() {
    for (const fe::Ref<BoostIcon>& icon : InGameBoosts)
        if (icon) icon->UnLockBoost();
}

void LevelManager::LockBoosts() {
    const BoostIcon* chosen = ActivatedBoost();
    // The chosen icon is told apart by address, not by type, so a second icon of the same type
    // would still be locked.
    for (const fe::Ref<BoostIcon>& icon : InGameBoosts)
        if (icon && icon.get() != chosen) icon->LockBoost();
}

void LevelManager::DelayMethod(const fe::Owner& owner, std::function<void()> action, const float delay) {
    // The action is bound to its owner and moved into the routine, so the caller's copy need not
    // outlive this call. PreWin uses this to start the bonus music a second after the jingle while
    // it goes on with the stripes.
    StartCoroutine(DelayRoutine(fe::Callback<void()>(owner, std::move(action)), delay), "DelayMethod");
}

}  // namespace game
