// The falling cycle of a move: clear what matched, wait for every hit to finish, pull pieces
// straight and then diagonally while the generators refill, animate the fall, and repeat until no
// match stands; then settle the board, judge it, and release the drag block.
#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/BoardServices.h"
#include "board/CombineManager.h"
#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "foundation/debug/DebugSettings.h"

namespace game {
namespace {

constexpr float kDestroyPoll = 0.15f;
constexpr float kLongDestroyWait = 3.0f;  // hits waited for longer than this speed the board up
constexpr float kDestroyAnyway = 0.8f;    // pending visible phases are forced after this
constexpr float kBeforeFallAnimation = 0.05f;
constexpr float kFallPoll = 0.2f;
constexpr float kAfterLanding = 0.02f;
constexpr float kSkillPoll = 0.1f;
constexpr float kSettlePoll = 0.05f;
constexpr float kFindMatchDelay = 0.2f;
constexpr float kFallingAtStartDelay = 0.5f;
constexpr float kFallingAtStartPoll = 0.1f;
constexpr float kSlowFallSpeed = 0.2f;
constexpr float kSkippedFallSpeed = 1.0f;
constexpr int   kPraiseFromCombo = 3;

// The time-scale steps: below each bound, the step; nothing from the last bound on.
struct ScaleStep {
    float below;
    float step;
};
constexpr ScaleStep kPlayingSteps[] = {{1.09f, 0.002f}, {1.3f, 0.004f}};
constexpr float     kPlayingTopStep = 0.01f;
constexpr float     kPlayingCapTime = 4.0f;
constexpr float     kPlayingCapMoves = 2.5f;
constexpr ScaleStep kHighestSteps[] = {{1.2f, 0.004f}, {1.7f, 0.008f}, {6.0f, 0.012f}};
constexpr float     kHighestCap = 6.0f;

// The tutorial dialogs whose next one plays once the move's fall has ended.
constexpr std::pair<int, int> kTutorialNext[] = {{0, 1}, {1, 2}, {3, 4}, {5, 6}};

void LogCombines(const std::vector<std::vector<fe::Ref<Item>>>& groups) {
    fe::Log::Write("----------[Start]Show All the combines.----------");
    for (const std::vector<fe::Ref<Item>>& group : groups) {
        std::string line = "Combine = ";
        for (const fe::Ref<Item>& member : group)
            if (member && member->square) line += PlaceOf(*member->square) + ",";
        fe::Log::Write(line);
    }
    fe::Log::Write("----------[End]Show All the combines.----------");
}

// Every pending visible phase at once: a tagged square through its forced whole-square phase, a
// piece still waiting on a square whose tag is already back (so nothing else would finish it)
// through its own finish.
void ForcePendingHits(LevelManager& level) {
    for (const fe::Ref<Square>& ref : level.squaresArray) {
        Square* const square = ref.get();
        if (!square) continue;
        if (square->squareTagCondition == SquareTagCondition::MATCH_SQUARE) {
            square->DestroyTotalMatchBlockAnyWay(square->transform().position());
        } else if (Item* const waiting = square->matched_item.get()) {
            waiting->DestroyMatchItem(ItemsTypes::NONE, {0, 0}, ParticleType::CRASH_EFFECT);
            if (square->matched_item.get() == waiting) square->matched_item.reset();
        }
    }
}

// The cycle's waits share one loop: poll every `every` scaled seconds until done holds; the board
// is busy meanwhile, so its idle count stays at 0. After each wait, afterWait (when given) gets the
// seconds waited so far: the place to speed the board up and to force what does not come. A wait
// still unfinished after giveUpAfter seconds ends with giveUp logged and the board as it stands.
struct PollWait {
    float every;
    bool (*done)(LevelManager&);
    void (*afterWait)(LevelManager&, float waited) = nullptr;
    float            giveUpAfter = std::numeric_limits<float>::infinity();
    std::string_view giveUp = {};
};

fe::Routine Poll(LevelManager& level, const PollWait wait) {
    float waited = 0;
    while (!wait.done(level)) {
        if (waited > wait.giveUpAfter) {
            fe::Log::Write(std::string(wait.giveUp));
            co_return;
        }
        // The board is busy: its idle count is 0 on both sides of every wait (the settle's poll clears
        // it before waiting, the hit and fall waits after).
        level.idle_determine = 0;
        co_await fe::WaitForSeconds(wait.every);
        waited += wait.every;
        level.idle_determine = 0;
        if (wait.afterWait) wait.afterWait(level, waited);
    }
}

// A pass waits until every hit has finished; long waits speed the board up, and visible phases
// that do not come are forced.
fe::Routine DestroyWait(LevelManager& level) {
    co_await Poll(level, {kDestroyPoll, [](LevelManager& l) { return l.IsAllDestroyFinished(); },
                          [](LevelManager& l, const float waited) {
                              l.square_destroy_anyway += kDestroyPoll;
                              if (waited > kLongDestroyWait) l.AddTimeScale();
                              if (l.square_destroy_anyway > kDestroyAnyway) {
                                  fe::Log::Write("(ERROR) Squares DestroyAnyway");
                                  ForcePendingHits(l);
                              }
                          }});
}

// A piece marked falling whose fall routine no longer runs (its object was switched off mid-fall)
// would never land by itself.
void LandStalledPieces(const LevelManager& level) {
    for (const fe::Ref<Square>& square : level.squaresArray)
        if (Item* piece = square ? square->item.get() : nullptr;
            piece && piece->falling && !piece->FallRoutineRunning())
            piece->LandOnSquare();
}

// A pass waits until every piece has landed; the board speeds up meanwhile, and pieces still
// falling after the limit are placed on their squares.
fe::Routine FallWait(LevelManager& level) {
    co_await Poll(level, {kFallPoll, [](LevelManager& l) { return l.IsAllItemsFallDown(); },
                          [](LevelManager& l, const float waited) {
                              l.AddTimeScale();
                              LandStalledPieces(l);
                              if (waited <= LevelManager::kFallWaitLimit) return;
                              fe::Log::Write("(ERROR) Items never finished falling; placed on their squares");
                              l.CheckItemsPositions();
                              for (const fe::Ref<Square>& square : l.squaresArray)
                                  if (square && square->item) square->item->LandOnSquare();
                          }});
    level.truckBlockDestroyed = true;
    co_await fe::WaitForSeconds(kAfterLanding);
}

void DropDeadFlights(LevelManager& level) {
    std::erase_if(level.flying_ingredients, [](const fe::Ref<fe::GameObject>& flight) { return !flight; });
}

// The settle waits until the last hits, falls and ingredient flights are over, then the judgement.
fe::Routine SettleWait(LevelManager& level) {
    co_await Poll(level, {kSettlePoll,
                          [](LevelManager& l) {
                              DropDeadFlights(l);
                              return l.IsAllDestroyFinished() && l.IsAllItemsFallDown() &&
                                     l.flying_ingredients.empty();
                          },
                          nullptr, LevelManager::kFallWaitLimit,
                          "(ERROR) The board never settled; judged as it stands"});
    co_await fe::WaitForFixedUpdate();
    BoardServices::Current().fallingCheckWinLose();
}

// At the settle, a piece its own square does not hold is a leftover of an interrupted move.
void DestroyStrayPieces(LevelManager& level) {
    for (Item* piece : level.gameObject().scene().FindObjectsOfType<Item>()) {
        const Square* own = piece->square.get();
        if (!own || piece->itemTag != ItemTagCondition::ITEM) continue;
        if (own->item && own->item.get() != piece) fe::Destroy(piece->gameObject());
    }
}

}  // namespace

// ---- starts --------------------------------------------------------------------------------------

// One run at a time: a request while a run goes on (or is being started) joins it.
void LevelManager::FindMatches() {
    if (startingRun_ || fallingRun_.running()) {
        fallingJoined_ = true;
        return;
    }
    fallingJoined_ = false;
    startingRun_ = true;
    fallingRun_ = StartCoroutine(FallingDown(), "FallingDown");
    startingRun_ = false;
}

fe::Routine LevelManager::FindMatchDelay() {
    co_await fe::WaitForSeconds(kFindMatchDelay);
    FindMatches();
}

fe::Routine LevelManager::CheckFallingAtStart() {
    co_await fe::WaitForSeconds(kFallingAtStartDelay);
    while (!IsAllItemsFallDown()) co_await fe::WaitForSeconds(kFallingAtStartPoll);
    FindMatches();
}

// A request that joined the run: it looks for matches once more.
bool LevelManager::TakeJoinedRequest() {
    const bool joined = fallingJoined_;
    fallingJoined_ = false;
    return joined;
}

// ---- the routine ---------------------------------------------------------------------------------

fe::Routine LevelManager::FallingDown() {
    // The start of a run.
    combo = 0;
    const BoardServices& services = BoardServices::Current();
    services.fallingStopHints();
    for (const fe::Ref<Square>& square : squaresArray)
        if (Item* piece = square ? square->item.get() : nullptr) piece->StopAnimation();
    if (!combineManager) CreateCombineManager();

    for (int pass = 1;; ++pass) {
        if (pass > kFallingPassLimit) {
            fe::Log::Write(fmt::format(
                "(ERROR) The falling cycle ran {} passes; the move ends with the board as it stands",
                kFallingPassLimit));
            co_await SettleBoard();
            break;
        }
        if (DebugSettings::Current().fall) fe::Log::Write("一次完整的FallingDown 開始");
        fallingState = FallingState::Falling_Loop_Start;
        combinedItems.clear();
        fallingState = FallingState::GetCombine;
        combinedItems = combineManager->GetCombine();

        for (const std::vector<fe::Ref<Item>>& group : combinedItems)
            for (const fe::Ref<Item>& member : group)
                if (member && member->square) member->square->marmalade_delete = true;
        if (!combinedItems.empty()) {
            ++combo;
            if (DebugSettings::Current().combine) LogCombines(combinedItems);
        }

        // A square already hit ignores the repeat.
        fallingState = FallingState::Destroying;
        for (const std::vector<fe::Ref<Item>>& group : combinedItems)
            for (const fe::Ref<Item>& member : group)
                if (member && member->square) member->square->DestroyBlock(false, true);

        // The cleared pieces leave; the board waits for their destroys to finish.
        lastDraggedItem.reset();
        square_destroy_anyway = 0;
        co_await DestroyWait(*this);
        square_destroy_anyway = 0;
        SetAllSquaresDestroyable();

        // Pieces fall into the gaps and new ones come in until the board is still.
        PullUntilStill();
        co_await fe::WaitForSeconds(kBeforeFallAnimation);
        Animation_fall();
        for (const fe::Ref<Square>& square : squaresArray)
            if (square && square->can_gen_item) square->gen_item_count_this_round = 0;
        co_await FallWait(*this);
        SetSquaresPropertyByItem();
        co_await fe::WaitForSeconds(kAfterLanding);

        if (!FinishMatch() || CheckIngredient()) continue;

        // A charged companion skill acts on the stable board, then the board runs again.
        fallingState = FallingState::Determine_Friends_Skill;
        if (friend_on_skill && GameStatus != GameState::PreWinAnimations) {
            services.fallingFriendSkillActive();
            friend_on_skill = false;
            float waited = 0;
            while (friend_skill_animationing && waited <= kFallWaitLimit) {
                co_await fe::WaitForSeconds(kSkillPoll);
                waited += kSkillPoll;
            }
            if (friend_skill_animationing) fe::Log::Write("(ERROR) The companion skill never ended");
            limitTime_start = true;
            continue;
        }
        if (TakeJoinedRequest()) continue;

        // The board settles: the end check, shuffles and what the stable board owes.
        co_await SettleBoard();
        if (TakeJoinedRequest()) continue;
        break;
    }

    latstMatchColor = -1;
    CheckItemsPositions();
    ActionAfterFalling();
    dragBlocked = false;
    ++fallingRunsFinished;
    if (GameStatus == GameState::Playing) services.fillCheckPossibleCombines();
}

// The settle: the stable board settles, spreads, is judged, and praises a long cascade.
fe::Routine LevelManager::SettleBoard() {
    const BoardServices& services = BoardServices::Current();

    // The whole board is checked once more now that nothing moves.
    fallingState = FallingState::DetermineAllOver;
    DestroyStrayPieces(*this);
    if (!thrivingBlockDestroyed) SpreadThrivingBlock();
    thrivingBlockDestroyed = false;
    if (!influenzaItemDestroyed) SpreadInfluenza();
    influenzaItemDestroyed = false;
    services.fallingResetRunSpeed();

    if (GameStatus == GameState::Playing) {
        fe::Time::SetTimeScale(1);
        co_await SettleWait(*this);
    }

    // Praise after a long cascade.
    if (combo >= kPraiseFromCombo && GameStatus == GameState::Playing) {
        std::vector<fe::GameObject*> words;
        for (const fe::Ref<fe::GameObject>& word : gratzWords)
            if (word) words.push_back(word.get());
        if (!words.empty()) {
            const int at = fe::Random::Presentation().Range(0, static_cast<int>(words.size()));
            words[static_cast<std::size_t>(at)]->SetActive(true);
        }
        combo = 0;
    }
}

// The fall: straight pulls, generation and diagonal steps until nothing moves, all in one frame.
// The diagonal side alternates after every diagonal step.
void LevelManager::PullUntilStill() {
    bool leftFirst = true;
    for (int round = 0;; ++round) {
        if (round >= kPullLoopLimit) {
            fe::Log::Write("(ERROR) The pull loop did not come to rest; the board falls as it stands");
            return;
        }
        Verticle_Fall();
        const bool generated = Falling_GenerateNewItems_only_at_source_square();
        if (generated) Verticle_Fall();
        const bool side = leftFirst;
        if (Items_Oblique_Fall(side)) {
            Verticle_Fall();
            leftFirst = !side;
        } else if (Items_Oblique_Fall(!side)) {
            Verticle_Fall();
            leftFirst = side;
        } else if (!generated) {
            return;
        }
    }
}

// ---- pulls ---------------------------------------------------------------------------------------

void LevelManager::Verticle_Fall() {
    int round = 0;
    do {
        if (++round > kPullLoopLimit) {
            fe::Log::Write("(ERROR) Verticle_Fall did not come to rest");
            need_vertical_fall = false;
            return;
        }
        need_vertical_fall = false;
        fallingState = FallingState::Vertical_Falling_Rule;
        if (DebugSettings::Current().fall) {
            std::string line = "開始追蹤所有leaf={";
            for (const fe::Ref<Square>& leaf : leaf_squares)
                if (leaf) line += " " + PlaceOf(*leaf) + ",";
            fe::Log::Write(line + "}");
        }
        // Both lists are walked as they stand when the walk starts (the tracking only appends to
        // check_squares, which is read after).
        check_squares.clear();
        for (std::size_t i = 0, n = leaf_squares.size(); i < n; ++i)
            if (Square* leaf = leaf_squares[i].get()) leaf->TrackNullItemInEnterSquares();
        if (DebugSettings::Current().fall) {
            fe::Log::Write("---------------------");
            std::string line = "接下來待處理的square有:{ ";
            for (const fe::Ref<Square>& square : check_squares)
                if (square) line += PlaceOf(*square) + ",";
            fe::Log::Write(line + " }");
        }
        for (std::size_t i = 0, n = check_squares.size(); i < n; ++i)
            if (Square* square = check_squares[i].get()) square->Track_enter_squares_Vertical();
    } while (need_vertical_fall);
}

bool LevelManager::Falling_GenerateNewItems_only_at_source_square() {
    bool made = false;
    for (const fe::Ref<Square>& ref : squaresArray) {
        Square* square = ref.get();
        if (!square || !square->can_gen_item || square->solid || square->item) continue;
        if (square->GenItem(*square, *square)) made = true;
    }
    return made;
}

bool LevelManager::Items_Oblique_Fall(const bool oblique_fall_left) {
    for (const fe::Ref<Square>& leaf : leaf_squares) {
        if (!leaf) continue;
        for (const fe::Ref<Square>& ref : leaf->enter_squares) {
            Square* const from = ref.get();
            Item* const   piece = from ? from->item.get() : nullptr;
            if (!piece || !from->dropable) continue;
            Square* const to = from->GetSquareOblique(oblique_fall_left, true);
            if (!to || to->gravityDir != from->gravityDir || to->item || !to->accessible || to->solid)
                continue;
            if (!to->Solid_At_EnterSquares()) continue;

            piece->falling_path.push_back(*from);
            piece->falling_path.push_back(*to);
            to->item = *piece;
            from->item.reset();
            piece->square = *to;
            if (DebugSettings::Current().fall) {
                fe::Log::Write("----------Item斜落執行結果為-----------");
                fe::Log::Write("-----------" + PlaceOf(*from) + " 掉落到 " + PlaceOf(*to) + "-----------");
                fe::Log::Write("----------Item斜落下回傳True-----------");
            }
            return true;
        }
    }
    if (DebugSettings::Current().fall) fe::Log::Write("----------Item斜落下回傳False-----------");
    return false;
}

void LevelManager::Animation_fall() {
    fallingState = FallingState::Vertical_Falling_Animation;
    const float speed = skip_all_puzzle_animation ? kSkippedFallSpeed : kSlowFallSpeed;
    for (int row = maxRows - 1; row >= 0; --row)
        for (int col = 0; col < maxCols; ++col) {
            Square* const square = GetSquare(col, row, false);
            if (square && !square->IsNone() && square->item) square->item->StartFalling(speed);
        }
}

// ---- time scale ----------------------------------------------------------------------------------

void LevelManager::AddTimeScale() {
    if (GameStatus != GameState::Playing) {
        AddHighestSpeedTimeScale();
        return;
    }
    const float scale = fe::Time::timeScale();
    const float cap = limitType == LIMIT::TIME ? kPlayingCapTime : kPlayingCapMoves;
    if (scale < 1 || scale >= cap) return;
    for (const ScaleStep& s : kPlayingSteps)
        if (scale < s.below) {
            fe::Time::SetTimeScale(scale + s.step);
            return;
        }
    fe::Time::SetTimeScale(std::min(scale + kPlayingTopStep, cap));
}

void LevelManager::AddHighestSpeedTimeScale() {
    const float scale = fe::Time::timeScale();
    if (scale < 1) return;
    for (const ScaleStep& s : kHighestSteps)
        if (scale < s.below) {
            fe::Time::SetTimeScale(std::min(scale + s.step, kHighestCap));
            return;
        }
}

// ---- end of the fall -----------------------------------------------------------------------------

void LevelManager::CheckTutorial() {
    const BoardServices& services = BoardServices::Current();
    const int            index = services.tutorialDialogIndex ? services.tutorialDialogIndex() : -1;
    if (index < 0) return;
    services.tutorialEndGuide();
    for (const auto& [shown, next] : kTutorialNext)
        if (shown == index) {
            SetFunctionWaitForEnd(*this, [next = next] { BoardServices::Current().tutorialPlay(next); });
            return;
        }
}

void LevelManager::SetFunctionWaitForEnd(const fe::Owner& owner, std::function<void()> action) {
    actions_when_finish_falling.emplace_back(owner, std::move(action));
}

// An action that queues another leaves it for the next fall's end; one whose owner is gone is dropped.
void LevelManager::ActionAfterFalling() {
    std::vector<fe::Callback<void()>> queued;
    queued.swap(actions_when_finish_falling);
    for (const fe::Callback<void()>& action : queued) action();
}

bool LevelManager::CheckExtraPackage(const std::vector<std::vector<Item*>>& rowItems) {
    for (const std::vector<Item*>& row : rowItems)
        for (Item* piece : row) {
            Square* const square = piece ? piece->square.get() : nullptr;
            if (!square || square->FindMatchesAround(FindSeparating::VERTICAL, 3).empty()) continue;
            if (!lastDraggedItem) lastDraggedItem = *piece;
            latstMatchColor = piece->COLOR;
            return true;
        }
    return false;
}

}  // namespace game
