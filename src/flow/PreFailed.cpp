// PreFailed: filling the loss offer, the continue bought with coins through buy_life.php or given for a
// video, the continue sequence, and the give-up that leads to the retry page.
#include "flow/PreFailed.h"

#include <fmt/format.h>

#include <optional>
#include <utility>

#include "board/LevelManager.h"
#include "companions/FriendBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "flow/FailStageAnimation.h"
#include "flow/FlowServices.h"
#include "flow/Retry.h"
#include "foundation/LinkManager.h"
#include "foundation/SoundBase.h"
#include "online/PHPServerController.h"
#include "online/ServerRequest.h"
#include "online/shop/AdManager.h"
#include "online/shop/BuyLife.h"

namespace game {
namespace {

void Play(AudioFile SoundBase::*effect) {
    if (SoundBase* sound = SoundBase::Instance().get()) sound->PlaySound(sound->*effect);
}

void SetShown(const fe::Ref<fe::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetInteractable(const fe::Ref<fe::Button>& button, bool interactable) {
    if (button) button->SetInteractable(interactable);
}

// Writes progress as reached over total: 3 and 10 give "3/10".
void SetText(const fe::Ref<fe::Text>& text, int reached, int total) {
    if (text) text->text = fmt::format("{}/{}", reached, total);
}

// The goals that share the targetBlocks counters, as opposed to the item goals and the plain score
// goal.
bool IsBlockGoal(Target target) {
    return target == Target::BLOCKS || target == Target::SOLID || target == Target::GRASS ||
           target == Target::PUSH;
}

}  // namespace

// ---- opening -------------------------------------------------------------------------------------------

void PreFailed::OnEnable() {
    // The board takes no touches while the offer is up; BuyFailAnimationCor enables the squares
    // again when play resumes.
    if (LevelManager* level = LevelManager::THIS().get()) level->DisableAllSquaresCollider();
    // The page may have been left locked by LockButtons when it was last hidden, so each opening
    // unlocks it.
    InitBtn();
    if (prefail_page) {
        // Giving up leaves the page slid out at kSlideOutY, so it is put back in place before it
        // is seen again.
        fe::Tweens::Kill(prefail_page->transform());
        prefail_page->transform().localPosition = fe::Vector3(0, kPageY, 0);
    }
    ShowScoreLine();
    ShowGoalLine();
}

// Undoes LockButtons, except that the video stays greyed once has_read_ads is set.
void PreFailed::InitBtn() {
    SetInteractable(use_item_btn, true);
    SetInteractable(give_up_btn, true);
    SetShown(video_enable_btn, !has_read_ads);
    SetShown(video_disable_btn, has_read_ads);
}

void PreFailed::ShowScoreLine() {
    const LevelManager* level = LevelManager::THIS().get();
    if (!level) return;
    const int score = LevelManager::Score();
    if (txt_score) txt_score->text = fmt::format("{}/{}", score, level->star1);
    // Reaching the first star's score exactly counts: 500 of 500 gets the check, 499 does not.
    if (img_target_score_icon)
        img_target_score_icon->sprite = score < level->star1 ? icon_check_false : icon_check_true;
}

void PreFailed::ShowGoalLine() {
    const LevelManager* level = LevelManager::THIS().get();
    if (!level) return;
    for (const fe::Ref<fe::GameObject>& picture : target_list) SetShown(picture, false);
    const int t = static_cast<int>(level->target);
    // The same index is used below for the picture, the texts and the mark, so a number out of
    // range stops here, with all pictures already hidden.
    if (t < 0 || t >= kTargetCount) return;
    const auto index = static_cast<std::size_t>(t);
    SetShown(target_list[index], true);

    bool reached = false;
    if (level->target == Target::COLLECT || level->target == Target::INGREDIENT) {
        // The For_UI counters hold what is still to be collected, so the difference is what was
        // reached: a maximum of 20 with 6 left reads "14/20".
        const int first = level->targetItems_1_max - level->targetItems_1_For_UI;
        const int second = level->targetItems_2_max - level->targetItems_2_For_UI;
        SetText(txt_target_item1_icon[index], first, level->targetItems_1_max);
        SetText(txt_target_item2_icon[index], second, level->targetItems_2_max);
        // Both items must be complete. An unused second item with maximum 0 and 0 left passes as 0
        // >= 0 and does not hold back the mark.
        reached = first >= level->targetItems_1_max && second >= level->targetItems_2_max;
    } else if (IsBlockGoal(level->target)) {
        const int cleared = level->targetBlocks_max - level->targetBlocks_For_UI;
        SetText(txt_target_item1_icon[index], cleared, level->targetBlocks_max);
        reached = cleared >= level->targetBlocks_max;
    } else {
        return;  // a score goal has its score line only
    }
    if (const fe::Ref<fe::Image>& mark = img_target_item_icon[index])
        mark->sprite = reached ? icon_check_true : icon_check_false;
}

// Closes every choice on the page while a purchase, a video or the slide out is under way. The
// video is greyed whatever has_read_ads says; InitBtn brings back what may be used.
void PreFailed::LockButtons() {
    SetInteractable(use_item_btn, false);
    SetInteractable(give_up_btn, false);
    SetShown(video_enable_btn, false);
    SetShown(video_disable_btn, true);
}

// ---- the continue for coins ------------------------------------------------------------------------------

void PreFailed::Btn_BuyFail() {
    const int coins = store_.GetPoint();
    Play(&SoundBase::click_effect_01);
    // Holding exactly the price is enough. With less, the point shop opens and the page is not
    // locked, so the player can try again afterwards.
    if (coins < BuyLife::kContinuePrice) {
        openPointShop();
        return;
    }
    // Locked before the request starts, so a second press cannot send a second purchase while the
    // first is waiting.
    LockButtons();
    StartCoroutine(
        HTTP_Buy_Life(std::to_string(store_.GetUserID()), store_.GetUserUUID(), BuyLife::kContinueShopNo,
                      coins, PHPServerController::ValueKey(protocol::DigestScript::BuyLife, {coins})),
        "HTTP_Buy_Life");
}

// The strings are taken by value because the routine outlives the call: its parameters are kept
// across the wait, while references to the caller's temporaries would dangle.
fe::Routine PreFailed::HTTP_Buy_Life(std::string id, std::string uuid, int shop_no, int point,
                                     std::string key) {
    const fe::Ref<ErrorMsg>              popup = _LinkManager ? _LinkManager->ErrorMsg : fe::Ref<ErrorMsg>();
    const std::shared_ptr<ServerRequest> request =
        BuyLife::Post(id, uuid, shop_no, point, key, RequestGuard::Show(popup));
    co_await fe::WaitDone(request);
    // Only "success" with a coin total continues; any other reply (a total that is no whole number
    // among them) leaves the coins alone and the page usable.
    const std::optional<std::int32_t> total =
        request->Passed() ? BuyLife::ReadReply(request->text(), "ERROR data.Length result : ") : std::nullopt;
    // Without a total the request is marked failed and the buttons are unlocked again, as
    // Btn_BuyFail had locked them.
    if (!total) {
        request->Fail();
        InitBtn();
        co_return;
    }
    // The reply's total replaces the stored coins; the price is not subtracted here, which would
    // charge it twice.
    store_.SetPoint(*total);
    StartContinue();
}

// ---- the continue for a video ----------------------------------------------------------------------------

void PreFailed::Btn_ShowAds() {
    LockButtons();
    // Set at the press and not at the reward, so the video is used up even when it ends early.
    // InitBtn then shows it greyed.
    has_read_ads = true;
    Play(&SoundBase::click_effect_01);
    const fe::Ref<AdManager>& ads = AdManager::mInstance();
    // With no ad manager or no video ready, the continue is given straight away.
    if (!ads || !ads->IsReadyAdMovie()) {
        StartContinue();
        return;
    }
    const fe::Ref<PreFailed> self(*this);
    AdMovieHandlers          handlers;
    handlers.success.Set(self, [self] { self->StartContinue(); });
    // A video that fails runs the same handler as one watched to its end, so the player gets the
    // continue either way.
    handlers.failed = handlers.success;
    // A video that ends without its reward gives no continue: the page is usable again, the video
    // greyed, so the player can still buy the continue or give up.
    handlers.withoutReward.Set(self, [self] { self->InitBtn(); });
    ads->StartAdMovie(std::move(handlers));
}

// ---- the continue sequence -------------------------------------------------------------------------------

void PreFailed::StartContinue() {
    // Both ways to continue, coins and video, meet here after their own checks; nothing is charged
    // from this point on.
    StartCoroutine(BuyFailAnimationCor(), "BuyFailAnimationCor");
}

fe::Routine PreFailed::BuyFailAnimationCor() {
    // The addition is in moves or in seconds, by the stage's kind of limit. It is made before the
    // status returns to Playing, so play resumes with the new limit in place.
    if (LevelManager* level = LevelManager::THIS().get())
        level->Limit(level->Limit() + (level->limitType == LIMIT::MOVES ? kContinueMoves : kContinueSeconds));
    if (SoundBase* sound = SoundBase::Instance().get()) sound->PlayMusic(sound->bgm_game_tension, false);
    if (FriendBehaviour* figure = FlowServices::Current().chosenFigure()) figure->SetAniJumpToNervous();

    co_await fe::WaitForSeconds(kContinueStepSeconds);
    Play(&SoundBase::buy_life);
    co_await fe::WaitForSeconds(kContinueStepSeconds);

    // The level is looked up again after the waits instead of keeping the pointer from the start,
    // since it may have changed while the routine was suspended.
    if (const fe::Ref<LevelManager> level = LevelManager::THIS()) {
        level->gameStatus(GameState::Playing);
        if (_LinkManager && _LinkManager->FailStageAnimation)
            _LinkManager->FailStageAnimation->FallDownStage();
        level->EnableAllSquaresCollider();
    }
    // Play is already running again when this wait begins; the page is hidden only after it.
    co_await fe::WaitForSeconds(kHideAfterPlaySeconds);
    gameObject().SetActive(false);
}

// ---- giving up -----------------------------------------------------------------------------------------

void PreFailed::Btn_GiveUp() {
    Play(&SoundBase::click_effect_02);
    // Only giving up adds to the streak here; a continue leaves it alone. MenuPlay reads this
    // count: going from 2 to 3 makes its next Play open the support offer if no support time is
    // left.
    store_.SetLosingStreakTimes(store_.GetLosingStreakTimes() + 1);
    LockButtons();
    // The upload's answer slides on to the retry page; without the upload there is nothing to wait for.
    if (!FlowServices::Current().giveUpUploadScore()) PreFailPageToRetryPageAnimation();
}

void PreFailed::PreFailPageToRetryPageAnimation() {
    if (!prefail_page) return;
    fe::Transform& page = prefail_page->transform();
    fe::Tweens::Kill(page);
    const fe::Ref<PreFailed> self(*this);
    // The two slides run one after the other, so the change of pages takes twice kSlideSeconds.
    // This page is hidden before the retry page is looked up, and so goes away even when there is
    // none.
    fe::DOLocalMoveY(page, kSlideOutY, kSlideSeconds).SetEase(fe::Ease::InOutBack).OnComplete(*this, [self] {
        self->gameObject().SetActive(false);
        const fe::Ref<Retry> retry = self->_LinkManager ? self->_LinkManager->Retry : fe::Ref<Retry>();
        if (!retry) return;
        // The retry page is made active first, and only then is its body placed at the start and
        // slid in, so the position set here is the one the slide begins from.
        retry->gameObject().SetActive(true);
        if (!retry->retry_page) return;
        fe::Transform& body = retry->retry_page->transform();
        fe::Tweens::Kill(body);
        body.localPosition = fe::Vector3(0, kRetryPageStartY, 0);
        fe::DOLocalMoveY(body, kRetryPageRestY, kSlideSeconds).SetEase(fe::Ease::InOutBack);
    });
}

}  // namespace game
