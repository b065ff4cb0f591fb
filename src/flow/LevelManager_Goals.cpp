// The stage controller's counters: the score, the limit and the goals with their texts, what the
// board's clearing counts toward them, the stars and the score bar, the end check of a settled board,
// and the clock of a time stage.
#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "companions/FriendBehaviour.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"
#include "flow/FlowServices.h"
#include "flow/ProgressBarScript.h"
#include "flow/StageGoals.h"
#include "foundation/SoundBase.h"
#include "foundation/debug/DebugKeeper.h"
#include "foundation/debug/DebugSettings.h"

namespace game {
namespace {

constexpr float kPopupScale = 1.0f / 1.5f;
constexpr float kPopupLifetime = 0.3f;
constexpr int   kTensionLimit = 5;
constexpr int   kTensionFromStage = 3;
constexpr int   kExtraPieceBelowSeconds = 30;
constexpr float kClockIdlePoll = 0.3f;
constexpr float kClockSettleWait = 0.3f;
constexpr float kClockTick = 1.0f;

// A goal counter: never below 0, its plain mirror and its text following the value.
void SetGoal(fe::ObscuredInt& goal, int& mirror, const fe::Ref<fe::Text>& text, const int value) {
    const int kept = std::max(value, 0);
    goal = kept;
    mirror = kept;
    if (text) text->text = std::to_string(kept);
}

bool Settled(LevelManager& level) {
    std::erase_if(level.flying_ingredients, [](const fe::Ref<fe::GameObject>& flight) { return !flight; });
    return level.IsAllDestroyFinished() && level.IsAllItemsFallDown() && level.flying_ingredients.empty();
}

// The squares of the board whose kind the goal counts.
int CountSquares(const LevelManager& level, const GoalKinds& kinds) {
    return static_cast<int>(std::count_if(
        level.squaresArray.begin(), level.squaresArray.end(),
        [&kinds](const fe::Ref<Square>& square) { return square && kinds.Holds(square->type); }));
}

// Whether the goal of the stage is reached (the score of the first star aside).
bool GoalsMet(const LevelManager& level) {
    switch (level.target) {
        case Target::SCORE:
            return true;
        case Target::COLLECT:
        case Target::INGREDIENT:
            return level.TargetItems_1() <= 0 && level.TargetItems_2() <= 0;
        default:
            return level.TargetBlocks() <= 0;
    }
}

// A second's step each real second: the end check of a settled board waits a little game time after
// its second goes, and that wait comes out of the second, so the clock keeps real time.
fe::Routine Clock(const fe::Ref<LevelManager> controller) {
    for (;;) {
        if (!controller) co_return;
        if (!controller->limitTime_start) {
            co_await fe::WaitForSeconds(kClockIdlePoll);
            continue;
        }
        const double tickAt = fe::Time::unscaledTime();
        if (controller->GameStatus == GameState::Playing && controller->limitType == LIMIT::TIME) {
            if (std::string(controller->freeze_the_Limit).empty()) controller->Limit(controller->Limit() - 1);
            if (controller->Limit() < 0) controller->Limit(0);
            if (Settled(*controller)) {
                co_await fe::WaitForSeconds(kClockSettleWait);
                if (!controller) co_return;
                controller->idle_determine = 0;
                controller->CheckWinLose();
            }
        }
        if (controller->GameStatus == GameState::Map) co_return;
        const double left = tickAt + kClockTick - fe::Time::unscaledTime();
        co_await fe::WaitForSecondsRealtime(static_cast<float>(std::max(left, 0.0)));
    }
}

}  // namespace

// ---- the counters --------------------------------------------------------------------------------

int LevelManager::Score() {
    return GameSession::Current().score_encr;
}

void LevelManager::Score(const int value) {
    GameSession& session = GameSession::Current();
    session.score_encr = value;
    session.score = value;
}

void LevelManager::Limit(const int value) {
    limit_encr = value;
    limit = value;
}

void LevelManager::TargetItems_1(const int value) {
    SetGoal(targetItems_1, targetItems_1_For_UI, targetItemsUIText_1, value);
}

void LevelManager::TargetItems_2(const int value) {
    SetGoal(targetItems_2, targetItems_2_For_UI, targetItemsUIText_2, value);
}

void LevelManager::TargetBlocks(const int value) {
    SetGoal(targetBlocks, targetBlocks_For_UI, targetBlocksUIText, value);
}

// ---- what the clearing counts --------------------------------------------------------------------

int LevelManager::CheckDestroyItemForTarget(const int color_val, const ItemsTypes itemsTypes_val) {
    if (target == Target::COLLECT) {
        if (DebugSettings::Current().target_count) fe::Log::Write("color_val : " + std::to_string(color_val));
        if (color_val == target_color_1) {
            TargetItems_1(TargetItems_1() - 1);
            return 1;
        }
        if (color_val == target_color_2) {
            TargetItems_2(TargetItems_2() - 1);
            return 2;
        }
        return 0;
    }
    if (target == Target::INGREDIENT) {
        if (itemsTypes_val == ItemsTypes::INGREDIENT_01) {
            TargetItems_1(TargetItems_1() - 1);
            return 1;
        }
        if (itemsTypes_val == ItemsTypes::INGREDIENT_02) {
            TargetItems_2(TargetItems_2() - 1);
            return 2;
        }
    }
    return 0;
}

// A block or excrement of several layers counts once: when its last layer goes, which a layer-by-layer
// hit sees as the one-layer kind and a whole-square hit as the kind it had.
void LevelManager::CheckDestroySquareForTarget(Square& square, const SquareTypes squareTypes_val,
                                               const bool totalDestroy) {
    const GoalKinds* kinds = GoalKindsOf(target);
    if (!kinds) return;
    const bool log = DebugSettings::Current().target_count;
    if (log)
        square.LogKeeper(DebugType::TARGET_COUNT,
                         totalDestroy
                             ? std::string("Calc by DestroyTotalBlock() ")
                             : "Calc by DestroyBlock() CheckDestroySquareForTarget,determine type => " +
                                   SquareTypesName(squareTypes_val),
                         true);
    if (!kinds->CountsHit(squareTypes_val, totalDestroy)) return;
    TargetBlocks(TargetBlocks() - 1);
    if (log && target == Target::SOLID)
        square.LogKeeper(
            DebugType::TARGET_COUNT,
            totalDestroy ? "Calc by DestroyTotalBlock() " : "Calc by DestroyBlock() Cal Successful", true);
}

void LevelManager::CheckDestroyGrassSquareForTarget(Square& square) {
    const bool log = DebugSettings::Current().target_count;
    if (log)
        square.LogKeeper(DebugType::TARGET_COUNT, "CheckDestroySquareForTarget::target=" + TargetName(target),
                         true);
    if (target != Target::GRASS) return;
    TargetBlocks(TargetBlocks() - 1);
    if (log) fe::Log::Write("Grass--");
}

// ---- score and stars -----------------------------------------------------------------------------

// The canvas is made once with the display and found here on every clear: the one found last stands while
// it is still live, active, so named and in the active scene.
fe::GameObject* LevelManager::ScoreCanvas() {
    constexpr std::string_view kName = "CanvasScore";
    if (fe::GameObject* known = scoreCanvas_.get(); known && known->activeInHierarchy() &&
                                                    known->name == kName &&
                                                    &known->scene() == &fe::SceneManager::GetActiveScene())
        return known;
    fe::GameObject* found = fe::GameObject::Find(kName);
    scoreCanvas_ = found;
    return found;
}

void LevelManager::PopupScore(const int value, const fe::Vector3 pos, const int color) {
    Score(Score() + value);
    UpdateBar();
    CheckStars();
    if (!showPopupScores || !popupScore) return;
    fe::GameObject* canvas = ScoreCanvas();
    if (!canvas) return;
    fe::GameObject& shown = fe::Instantiate(popupScore, pos);
    shown.transform().SetParent(&canvas->transform(), true);
    shown.transform().SetPosition(pos);
    shown.transform().localScale = {kPopupScale, kPopupScale, kPopupScale};
    const std::size_t entry = static_cast<std::size_t>(std::max(color, 0));
    for (fe::TextMesh* text : shown.GetComponentsInChildren<fe::TextMesh>(true)) {
        text->text = std::to_string(value);
        if (entry < scoresColors.size()) text->color = scoresColors[entry];
        if (entry < scoresColorsOutline.size()) text->outlineColor = scoresColorsOutline[entry];
    }
    fe::Destroy(shown, kPopupLifetime);
}

// A stage whose third star asks for no score (a stored text may carry one) shows a full bar.
void LevelManager::UpdateBar() {
    ProgressBarScript* bar = ProgressBarScript::Instance().get();
    if (!bar) return;
    bar->UpdateDisplay(star3 > 0 ? static_cast<float>(Score()) / static_cast<float>(star3) : 1.0f);
}

void LevelManager::CheckStars() {
    const int score = Score();
    if (score >= star1 && stars <= 0) stars = 1;
    if (score >= star2 && stars <= 1) stars = 2;
    if (score >= star3 && stars <= 2) stars = 3;
    const fe::Ref<fe::GameObject>* lit[] = {&star1Anim, &star2Anim, &star3Anim};
    for (int i = 0; i < stars; ++i) {
        fe::GameObject* star = lit[i]->get();
        if (!star) continue;
        if (!star->activeSelf())
            if (SoundBase* sound = SoundBase::Instance().get(); sound && sound->audioSource)
                sound->audioSource->PlayOneShot(sound->getStarIngr);
        star->SetActive(true);
    }
}

// ---- the end check -------------------------------------------------------------------------------

void LevelManager::CheckWinLose() {
    // A block goal that disagrees with the board is corrected to what the board holds.
    if (const GoalKinds* kinds = GoalKindsOf(target)) {
        const int counted = CountSquares(*this, *kinds);
        if (TargetBlocks() > 0 && TargetBlocks() != counted) {
            fe::Log::Write(
                fmt::format("(嚴重錯誤) 關卡目標數量計算錯誤 => TargetBlocks : {} , blocks_counter : {}",
                            TargetBlocks(), counted));
            TargetBlocks(counted);
        }
    }

    // The last moves.
    if (Limit() <= kTensionLimit && currentLevel >= kTensionFromStage) {
        if (FriendBehaviour* figure = FlowServices::Current().chosenFigure()) figure->SetAniTension();
        if (!has_tension) {
            has_tension = true;
            PlayTensionMusic();
        }
    }

    const bool held = !std::string(freeze_the_Limit).empty();
    const bool won = Score() >= star1 && GoalsMet(*this);
    if (Limit() <= 0 && !held) {
        Limit(0);
        gameStatus(won ? GameState::PreWinAnimations : GameState::PreFailed);
    } else if (won && target != Target::SCORE) {
        gameStatus(GameState::PreWinAnimations);
    }

    if (limitType == LIMIT::TIME && Limit() < kExtraPieceBelowSeconds) can_gen_extra_item_this_round = true;
}

void LevelManager::TimeTick() {
    RestartCoroutine("TimeTick", Clock(fe::Ref<LevelManager>(*this)));
}

}  // namespace game
