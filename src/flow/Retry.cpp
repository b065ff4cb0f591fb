// Retry: filling the retry page, the give-up to the map and the retry that restarts the stage for a life.
#include "flow/Retry.h"

#include <utility>

#include "board/LevelManager.h"
#include "companions/FriendBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "flow/FailStageAnimation.h"
#include "flow/FlowServices.h"
#include "flow/map/MapCtrl.h"
#include "foundation/LinkManager.h"
#include "foundation/SoundBase.h"
#include "online/LifeTimer.h"
#include "online/shop/LifeShop.h"

namespace game {
namespace {

// Fills the retry page when it is enabled and carries out the two ways off it. Giving up and
// retrying both lock the buttons and slide the page out, and the slide's callback hides the page
// or goes on to the restart. going_on_ keeps a second press from starting another way until
// OnEnable clears it. The restart itself is RetryAnimationCor, reached straight from the slide or
// through SupportChanceEnableRetry.
void Play(AudioFile SoundBase::*effect) {
    if (SoundBase* sound = SoundBase::Instance().get()) sound->PlaySound(sound->*effect);
}

void SetShown(const fe::Ref<fe::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void FallDown(const fe::Ref<LinkManager>& hub) {
    if (hub && hub->FailStageAnimation) hub->FailStageAnimation->FallDownStage();
}

}  // namespace

void Retry::OnEnable() {
    going_on_ = false;
    const LevelManager* level = LevelManager::THIS().get();
    for (const fe::Ref<fe::GameObject>& picture : target_list) SetShown(picture, false);
    if (level) {
        const int t = static_cast<int>(level->target);
        if (t >= 0 && t < kTargetCount) SetShown(target_list[static_cast<std::size_t>(t)], true);
    }
    if (LevelManager* controller = LevelManager::THIS().get()) controller->DisableAllSquaresCollider();
    SetShown(enable_retry_obj, true);
    SetShown(disable_retry_obj, false);
    if (btn_close) btn_close->SetInteractable(true);
    if (backdrop) {
        // A give-up fades the backdrop for 0.8 s but hides the page after 0.65 s, so a fade can be
        // left over. It is stopped first, or it could pull the restored dimming back to clear.
        fe::Tweens::Kill(*backdrop);
        backdrop->color = fe::Color(0, 0, 0, kBackdropAlpha);
    }
}

// ---- giving up -----------------------------------------------------------------------------------------

void Retry::Btn_GiveUp() {
    if (going_on_) return;
    going_on_ = true;
    LockButtons();
    Play(&SoundBase::click_effect_02);
    const fe::Ref<LevelManager> level = LevelManager::THIS();
    if (_LinkManager && _LinkManager->MapCtrl) {
        _LinkManager->MapCtrl->SetEnabled(true);
        if (level) _LinkManager->MapCtrl->LookAtLevel(level->currentLevel, true);
    }
    if (level) level->gameStatus(GameState::GameOver);
    if (backdrop) fe::DOColor(*backdrop, fe::Color(0, 0, 0, 0), kBackdropFadeSeconds);
    SlideOut(kSlideSeconds, [](Retry& page) { page.gameObject().SetActive(false); });
    FallDown(_LinkManager);
}

// ---- retrying ------------------------------------------------------------------------------------------

void Retry::Btn_Retry() {
    if (going_on_) return;
    Play(&SoundBase::click_effect_01);
    const fe::Ref<LifeTimer> lives = _LinkManager ? _LinkManager->LifeTimer : fe::Ref<LifeTimer>();
    // With no life left the press ends here, before going_on_ is set and the buttons are locked,
    // so the shop's later press gets past the check at the top.
    if (!lives || lives->Count().lifes < 1) {
        // The shop presses Retry again once it has given a life.
        if (_LinkManager && _LinkManager->LifeShop) _LinkManager->LifeShop->OpenFromRetry();
        return;
    }
    going_on_ = true;
    LockButtons();
    // A third loss in a row with no VIP time left goes through the offer. If the offer does not
    // open, the callback restarts the stage itself; otherwise the restart waits for
    // SupportChanceEnableRetry.
    if (store_.GetLosingStreakTimes() >= kSupportStreak && store_.GetSupportChanceVIPTime() <= 0) {
        SlideOut(kSupportSlideSeconds, [](Retry& page) {
            // Without the support offer the stage restarts at once.
            if (!FlowServices::Current().retryShowSupportOffer()) page.SupportChanceEnableRetry();
        });
        return;
    }
    // While VIP time is running, the support chance is granted without the offer.
    if (store_.GetSupportChanceVIPTime() > 0) store_.SetSupportChanceAvailable(true);
    SlideOut(kSlideSeconds, [](Retry& page) {
        page.SetRetryShop(false);
        page.StartCoroutine(page.RetryAnimationCor(), "RetryAnimationCor");
    });
}

// Does not test going_on_, which is still true from the press that led to the offer.
void Retry::SupportChanceEnableRetry() {
    SetRetryShop(false);
    StartCoroutine(RetryAnimationCor(), "RetryAnimationCor");
}

// The sound plays at 0.9 s, the overlay falls at 1.8 s, and at 3.3 s the life is spent and the
// stage goes back to PrepareGame. The life is taken only after the waits, and the page is hidden
// last.
fe::Routine Retry::RetryAnimationCor() {
    LockButtons();
    if (FriendBehaviour* figure = FlowServices::Current().chosenFigure()) figure->SetAniJumpToIdle();
    co_await fe::WaitForSeconds(kRestartStepSeconds);
    Play(&SoundBase::buy_life);
    co_await fe::WaitForSeconds(kRestartStepSeconds);
    FallDown(_LinkManager);
    co_await fe::WaitForSeconds(kRestartFallSeconds);

    if (_LinkManager && _LinkManager->LifeTimer) _LinkManager->LifeTimer->SpendLife();
    FlowServices::Current().friendSetFigure();
    if (const fe::Ref<LevelManager> level = LevelManager::THIS()) level->gameStatus(GameState::PrepareGame);
    gameObject().SetActive(false);
}

// ---- pieces of the page ----------------------------------------------------------------------------------

void Retry::LockButtons() {
    SetShown(enable_retry_obj, false);
    SetShown(disable_retry_obj, true);
    if (btn_close) btn_close->SetInteractable(false);
}

void Retry::SlideOut(const float seconds, std::function<void(Retry&)> then) {
    // Without a page object there is nothing to slide, so the next step runs at once and the flow
    // does not stall.
    if (!retry_page) {
        then(*this);
        return;
    }
    fe::Transform& body = retry_page->transform();
    // An earlier move of the page is stopped so that two tweens do not pull on the same position.
    fe::Tweens::Kill(body);
    const fe::Ref<Retry> self(*this);
    fe::DOLocalMoveY(body, kSlideOutY, seconds)
        .SetEase(fe::Ease::InOutBack)
        .OnComplete(*this, [self, then = std::move(then)] { then(*self); });
}

void Retry::SetRetryShop(const bool fromRetry) {
    if (_LinkManager && _LinkManager->LifeShop) _LinkManager->LifeShop->retry_shop = fromRetry;
}

}  // namespace game
