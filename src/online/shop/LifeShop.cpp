// LifeShop: opening, the refill bought with coins through buy_life.php, and the life given for a video.
#include "online/shop/LifeShop.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "foundation/LinkManager.h"
#include "foundation/SoundBase.h"
#include "online/ErrorMsg.h"
#include "online/LifeTimer.h"
#include "online/PHPServerController.h"
#include "online/ServerRequest.h"
#include "online/shop/AdManager.h"

namespace game {
namespace {

// Takes a pointer to a SoundBase member, so the clip is looked up only once an instance has been
// found; without one the call is silent.
void Play(AudioFile SoundBase::*effect) {
    if (SoundBase* sound = SoundBase::Instance().get()) sound->PlaySound(sound->*effect);
}

void SetShown(const fe::Ref<fe::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetInteractable(const fe::Ref<fe::Button>& button, bool interactable) {
    if (button) button->SetInteractable(interactable);
}

}  // namespace

// ---- opening -------------------------------------------------------------------------------------------

void LifeShop::OpenFromStageMenu() {
    // A flag left over from a retry page the player walked away from must not send this refill there.
    retry_shop = false;
    Open();
}

void LifeShop::OpenFromRetry() {
    // Set before opening and kept until another opener changes it: both the refill and the video
    // life read it later to decide whether Retry is pressed again.
    retry_shop = true;
    Open();
}

void LifeShop::Open() {
    gameObject().SetActive(true);
    EnableLifeShopAnimation();
}

// Each opening starts from the main page, even when the shop was last left on another one, and
// reads anew whether a video life is available.
void LifeShop::EnableLifeShopAnimation() {
    ShowMainPage(true);
    ShowVideoButtons(store_.GetLifeAdsAvailable());
    if (background) {
        // A fade still running from an earlier opening would fight the new one over the same
        // colour, so it is stopped before the alpha goes back to 0. The page's slide below is
        // treated the same way.
        fe::Tweens::Kill(*background);
        background->color = fe::Color(0, 0, 0, 0);
        fe::DOColor(*background, fe::Color(0, 0, 0, kBackgroundAlpha), kBackgroundFadeSeconds);
    }
    if (life_zero_page) {
        fe::Transform& page = life_zero_page->transform();
        fe::Tweens::Kill(page);
        page.localPosition = fe::Vector3(0, kPageStartY, 0);
        fe::DOLocalMoveY(page, kPageRestY, kPageSlideSeconds).SetEase(fe::Ease::InOutBack);
    }
}

// ---- the refill ------------------------------------------------------------------------------------------

void LifeShop::Btn_BuyLifeByPoint() {
    Play(&SoundBase::click_effect_01);
    const int coins = store_.GetPoint();
    // A balance equal to the price is enough. This only leads to the confirmation page; no coins
    // move yet.
    if (coins >= BuyLife::kRefillPrice) {
        ShowMainPage(false);
        return;
    }
    fe::Log::Write("餘額不足:" + std::to_string(coins) + "跳出商店頁面");
    openPointShop();
}

void LifeShop::Btn_ComfirmPage_Buy() {
    Play(&SoundBase::click_effect_01);
    const int coins = store_.GetPoint();
    // The balance is checked a second time because it can change while the confirmation page is
    // up; if it no longer suffices, the player goes back to the main page and no request is sent.
    if (coins < BuyLife::kRefillPrice) {
        fe::Log::Write(
            "ERROR , 金錢驗證錯誤（進入此頁面前，驗證過金錢數量，卻在不正確的時序改變了金錢內容）");
        Btn_ComfirmPage_Cancel();
        return;
    }
    // The confirmation page is hidden and the buttons are locked before the request starts, so a
    // second tap cannot send a second purchase.
    ShowMainPage(true);
    SetButtonsInteractable(false);
    ShowVideoButtons(false);
    // The same coins value goes into the request and into its key; reading the balance twice could
    // let the two differ.
    StartCoroutine(
        HTTP_Buy_Life(std::to_string(store_.GetUserID()), store_.GetUserUUID(), BuyLife::kRefillShopNo, coins,
                      PHPServerController::ValueKey(protocol::DigestScript::BuyLife, {coins})),
        "HTTP_Buy_Life");
}

fe::Routine LifeShop::HTTP_Buy_Life(std::string id, std::string uuid, int shop_no, int point,
                                    std::string key) {
    const fe::Ref<ErrorMsg>              popup = _LinkManager ? _LinkManager->ErrorMsg : fe::Ref<ErrorMsg>();
    const std::shared_ptr<ServerRequest> request =
        BuyLife::Post(id, uuid, shop_no, point, key, RequestGuard::Show(popup));
    co_await fe::WaitDone(request);
    // The text is read only when the request passed, so a failed request and an unreadable reply
    // both end up as an empty total.
    const std::optional<std::int32_t> total =
        request->Passed() ? BuyLife::ReadReply(request->text(), "(ERROR) result = ") : std::nullopt;
    if (!total) {
        // Only "success" with a coin total buys the lives; anything else leaves coins and lives alone.
        request->Fail();
        // The shop stays open after a failure, so the buttons locked in Btn_ComfirmPage_Buy have
        // to be released here.
        SetButtonsInteractable(true);
        ShowVideoButtons(store_.GetLifeAdsAvailable());
        co_return;
    }
    if (show_life_animator) show_life_animator->SetTrigger("life_up");
    // The server's total replaces the stored balance; the price is not subtracted locally.
    store_.SetPoint(*total);
    if (_LinkManager && _LinkManager->LifeTimer) _LinkManager->LifeTimer->SetLifeFull();
    // Runs after the lives are filled, because Retry needs a life. The shop itself stays up for
    // another second (0.3 + 0.7) with its buttons locked.
    if (retry_shop) retryPageRetry();

    co_await fe::WaitForSeconds(kBuySoundDelay);
    Play(&SoundBase::buy_life);
    co_await fe::WaitForSeconds(kCloseDelay);
    // Opening does not unlock the buttons, so they must be released before the shop hides or the
    // next visit would find them dead. Close comes last because hiding the object stops this
    // routine.
    SetButtonsInteractable(true);
    ShowVideoButtons(store_.GetLifeAdsAvailable());
    Close();
}

void LifeShop::Btn_ComfirmPage_Cancel() {
    Play(&SoundBase::click_effect_02);
    ShowMainPage(true);
}

// ---- the video life --------------------------------------------------------------------------------------

void LifeShop::Btn_StartGameByAds() {
    Play(&SoundBase::click_effect_01);
    const fe::Ref<AdManager>& ads = AdManager::mInstance();
    if (!ads) {
        fe::Log::Write("(ERROR) LifeShop.Btn_StartGameByAds() : no AdManager in the scene");
        return;
    }
    const fe::Ref<LifeShop> self(*this);
    AdMovieHandlers         handlers;
    handlers.placement = "LifeShop";
    handlers.success.Set(self, [self] { self->LifeFromVideo(); });
    handlers.failed = handlers.success;
    ads->StartAdMovie(std::move(handlers));
}

// The life is added first, since both ways on, Retry and the stage menu's Play, need one. The
// day's count goes up after that, and the shop closes last.
void LifeShop::LifeFromVideo() {
    if (show_life_animator) show_life_animator->SetTrigger("life_up");
    if (_LinkManager && _LinkManager->LifeTimer) _LinkManager->LifeTimer->AddLife(false);
    if (retry_shop) {
        retryPageRetry();
    } else {
        stageMenuPlay();
        if (_LinkManager) SetShown(_LinkManager->MenuPlay, false);
    }
    store_.AddLifeAdsTimesToday();
    Close();
}

// ---- closing -------------------------------------------------------------------------------------------

void LifeShop::Btn_CloseMenu() {
    Play(&SoundBase::click_effect_02);
    Close();
}

// retry_shop is left as it is; the next OpenFromStageMenu or OpenFromRetry sets it.
void LifeShop::Close() {
    gameObject().SetActive(false);
}

// ---- pieces of the pages ---------------------------------------------------------------------------------

void LifeShop::ShowMainPage(bool main) {
    SetShown(life_zero_page, main);
    SetShown(buy_life_by_point_comfirm_page, !main);
}

// Covers close, buy and refill. The video buttons are not part of it and are switched through
// ShowVideoButtons.
void LifeShop::SetButtonsInteractable(bool interactable) {
    SetInteractable(show_zero_page_close_btn, interactable);
    SetInteractable(comfirm_page_buy_life_by_point_btn, interactable);
    SetInteractable(buy_life_by_point_btn, interactable);
}

// Exactly one of the two is meant to show, so passing false brings up the greyed button rather
// than leaving a gap.
void LifeShop::ShowVideoButtons(bool available) {
    SetShown(btn_enable_video, available);
    SetShown(btn_disable_video, !available);
}

}  // namespace game
