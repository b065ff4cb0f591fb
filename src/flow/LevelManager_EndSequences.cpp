// The two sequences that end a stage: before a win the moves left turn into striped pieces for points,
// every special piece left is set off and a banner plays; before a loss the fail label, the sad
// companion and the loss offer. Also the tension music of the last moves, the skip button of the
// pre-win sequence, and the stage's outcome while the pages that follow a stage do not exist.
#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "companions/FriendBehaviour.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/FlowServices.h"
#include "foundation/SoundBase.h"

namespace game {
namespace {

constexpr float kBonusPoints = 1000;
constexpr float kFirstStep = 0.3f;
constexpr float kStepShrink = 0.025f;
constexpr float kShortestStep = 0.05f;
constexpr float kSkipTimeScale = 20;
constexpr float kBannerTimeScale = 1.2f;
constexpr float kSkipButtonHiddenY = -200;
constexpr float kSkipButtonHideSeconds = 1;
// A board that keeps a match with no fall running would hold the sequence for ever: after this many
// seconds of game time it goes on with the board as it stands.
constexpr float kMatchWaitLimit = 20;
constexpr int   kAllColours = 6;

FriendBehaviour* Figure() {
    return FlowServices::Current().chosenFigure();
}

void SetWinAnimationSpeed(const float speed) {
    if (FriendBehaviour* figure = Figure(); figure && figure->animator)
        figure->animator->SetFloat("win_ani_speed", speed);
}

void SetShown(const fe::Ref<fe::GameObject>& object, const bool shown) {
    if (object) object->SetActive(shown);
}

SoundBase* Sound() {
    return SoundBase::Instance().get();
}

fe::Routine TensionMusic(const fe::Ref<LevelManager> level) {
    if (SoundBase* sound = Sound()) sound->SetBGM_FadeOut();
    co_await fe::WaitForSeconds(1);
    if (!level || level->GameStatus != GameState::Playing) co_return;
    if (SoundBase* sound = Sound()) sound->PlaySound(sound->convert_to_tension_bgm_sound_effect);
    co_await fe::WaitForSeconds(1);
    if (!level || level->GameStatus != GameState::Playing) co_return;
    fe::Log::Write("bgm_game_tension");
    if (SoundBase* sound = Sound()) sound->PlayMusic(sound->bgm_game_tension);
}

fe::Routine PreLose(const fe::Ref<LevelManager> level) {
    co_await fe::WaitForSeconds(1);
    if (!level) co_return;
    SetShown(level->fail_label, true);
    if (SoundBase* sound = Sound()) {
        sound->PlayMusic(sound->bgm_NULL, true);
        sound->PlaySound(sound->convert_to_fail_bgm_sound_effect);
    }
    co_await fe::WaitForSeconds(1.5f);
    if (!level) co_return;
    if (FriendBehaviour* figure = Figure()) figure->SetAniSad();
    // Without the loss offer there is no continue: the loss is final, reported as given up.
    if (!FlowServices::Current().preFailedShowOffer()) level->Upload_Score_To_Server(false);
    co_await fe::WaitForSeconds(0.15f);
    if (!level) co_return;
    SetShown(level->fail_label, false);
    co_await fe::WaitForSeconds(0.1f);
    FlowServices::Current().failStageAnimationShow();
    co_await fe::WaitForSeconds(0.8f);
    if (SoundBase* sound = Sound(); sound && sound->pausing_music) sound->PlayMusic(sound->bgm_fail);
}

// The moves left become striped pieces worth 1000 points each.
fe::Routine BonusStripes(const fe::Ref<LevelManager> level) {
    for (const fe::Ref<Square>& square : level->squaresArray)
        if (square && square->can_gen_item && square->source != CreateSource::EMPTY)
            square->source = CreateSource::EMPTY;
    std::vector<fe::Ref<Item>> bonus;
    for (Item* piece : level->GetRandomItems(level->Limit())) bonus.emplace_back(*piece);
    float step = kFirstStep;
    for (const fe::Ref<Item>& piece : bonus) {
        if (!level) co_return;
        if (!piece) continue;
        if (level->limitType == LIMIT::MOVES) level->Limit(level->Limit() - 1);
        const fe::Vector3 at =
            piece->square ? piece->square->transform().position() : piece->transform().position();
        level->PopupScore(static_cast<int>(kBonusPoints), at, piece->COLOR);
        piece->nextType =
            fe::Random::Range(0, 2) == 0 ? ItemsTypes::VERTICAL_STRIPPED : ItemsTypes::HORIZONTAL_STRIPPED;
        piece->ChangeType(true, false);
        co_await fe::WaitForSeconds(step);
        step = std::max(step - kStepShrink, kShortestStep);
    }
}

// Then every special piece left is set off in board order, each with its own fall. A piece that is
// still there after its turn (its square took no hit) is not taken again.
fe::Routine SetOffSpecials(const fe::Ref<LevelManager> level) {
    std::vector<fe::Ref<Item>> setOff;
    while (level && level->GameStatus != GameState::Win) {
        Item* first = nullptr;
        for (Item* piece : level->GetAllExtaItems())
            if (std::none_of(setOff.begin(), setOff.end(),
                             [piece](const fe::Ref<Item>& done) { return done.get() == piece; })) {
                first = piece;
                break;
            }
        if (!first || !first->square) break;
        setOff.emplace_back(*first);
        if (first->currentType == ItemsTypes::BOMB) first->preWinTriggerThisBomb = true;
        first->square->DestroyBlock(false, false);
        level->dragBlocked = true;
        co_await fe::WaitForSeconds(0.2f);
        if (!level) co_return;
        level->FindMatches();
        co_await fe::WaitForSeconds(0.7f);
        while (level && level->dragBlocked) co_await fe::WaitForFixedUpdate();
    }
}

fe::Routine PreWin(const fe::Ref<LevelManager> level) {
    SetShown(level->complete_label, true);
    if (SoundBase* sound = Sound()) sound->SetBGM_FadeOut();
    co_await fe::WaitForSeconds(1);
    if (!level) co_return;

    // The success jingle, then the bonus music a second later; the leftover moves become stripes.
    if (SoundBase* sound = Sound()) {
        sound->PlaySound(sound->convert_to_success_bgm_sound_effect);
        level->DelayMethod(
            *sound, [ref = fe::Ref<SoundBase>(*sound)] { ref->PlayMusic(ref->bgm_bonus); }, 1);
    }
    co_await BonusStripes(level);
    co_await fe::WaitForSeconds(0.25f);
    if (!level) co_return;
    level->colorLimit = kAllColours;
    level->color_list = {0, 1, 2, 3, 4, 5};

    co_await SetOffSpecials(level);
    if (!level) co_return;
    if (FriendBehaviour* figure = Figure()) figure->SetAniWin();
    co_await fe::WaitForSeconds(1);
    for (float waited = 0; level && (level->dragBlocked || !level->GetMatches(FindSeparating::NONE).empty());
         waited += 0.2f) {
        if (waited > kMatchWaitLimit) {
            fe::Log::Write("(ERROR) The board kept a match after the bonus; the stage ends as it stands");
            break;
        }
        co_await fe::WaitForSeconds(0.2f);
    }
    if (!level) co_return;

    // The banner goes, the companion rests and time runs at the banner's pace.
    SetShown(level->complete_label, false);
    if (FriendBehaviour* figure = Figure()) figure->SetAniInit();
    fe::Time::SetTimeScale(kBannerTimeScale);
    SetWinAnimationSpeed(1);
    SetShown(level->preCompleteBanner, true);
    co_await fe::WaitForSeconds(1.5f);
    if (SoundBase* sound = Sound()) sound->SetBGM_FadeOut();
    co_await fe::WaitForSeconds(1.5f);
    if (!level) co_return;
    SetShown(level->preCompleteBanner, false);
    level->gameStatus(GameState::Win);
}

}  // namespace

void LevelManager::PlayTensionMusic() {
    StartCoroutine(TensionMusic(fe::Ref<LevelManager>(*this)), "PlayTensionMusic");
}

void LevelManager::PreLoseAnimationsCor() {
    StartCoroutine(PreLose(fe::Ref<LevelManager>(*this)), "PreLoseAnimationsCor");
}

void LevelManager::PreWinAnimationsCor() {
    StartCoroutine(PreWin(fe::Ref<LevelManager>(*this)), "PreWinAnimationsCor");
}

void LevelManager::Btn_SkipPreWinAnimationCor() {
    fe::GameObject* skip = bottom_ui_skip_btn.get();
    if (fe::Button* button = skip ? skip->GetComponent<fe::Button>() : nullptr)
        button->SetInteractable(false);
    fe::Time::SetTimeScale(kSkipTimeScale);
    skip_all_puzzle_animation = true;
    if (skip)
        fe::DOLocalMoveY(skip->transform(), kSkipButtonHiddenY, kSkipButtonHideSeconds)
            .SetEase(fe::Ease::InOutBack);
    SetWinAnimationSpeed(kBannerTimeScale / fe::Time::timeScale());
}

void LevelManager::ShowStageOutcome(const bool won) {
    const int score = Score();
    fe::Log::Write(fmt::format("Stage {} {} : score {} , stars {}", currentLevel, won ? "cleared" : "failed",
                               score, won ? stars : 0));
    std::string line = won ? "ステージクリア！\n" : "ステージ失敗…\n";
    if (won) {
        for (int star = 1; star <= 3; ++star) line += star <= stars ? "★" : "☆";
        line += "\n";
    }
    line += fmt::format("スコア {}", score);
    if (stageOutcomeText) stageOutcomeText->text = line;
    SetShown(stageOutcome, true);
    SetShown(bottom_ui_skip_btn, false);
}

}  // namespace game
