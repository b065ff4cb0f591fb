// SupportBonus: opening, the video and its result page, the close, and the start of the stage.
#include "online/shop/SupportBonus.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "flow/MenuPlay.h"
#include "foundation/LinkManager.h"
#include "foundation/SoundBase.h"
#include "online/shop/AdManager.h"

namespace game {
namespace {

// The effect is passed as a pointer to member so that it is read only once the SoundBase instance
// is known to exist; without one the call is silent.
void Play(AudioFile SoundBase::*effect) {
    if (SoundBase* sound = SoundBase::Instance().get()) sound->PlaySound(sound->*effect);
}

void SetShown(const fe::Ref<fe::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// ---- opening -------------------------------------------------------------------------------------------

void SupportBonus::OpenFromStageMenu() {
    retry_support_chance = false;
    gameObject().SetActive(true);
}

// The flag is set before the popup is shown and stays set until StartGameRoutine reads and clears
// it, whichever button ends the popup.
void SupportBonus::OpenFromRetry() {
    retry_support_chance = true;
    gameObject().SetActive(true);
}

// Puts the popup back to its opening state on every showing. The last showing may have ended on
// the result page with both buttons disabled, so pages and buttons are reset here rather than on
// closing.
void SupportBonus::OnEnable() {
    SetButtonsInteractable(true);
    SetShown(advertisement_page, true);
    SetShown(result_page, false);
    if (backdrop) {
        // A fade still running from an earlier opening is ended first, or it would go on writing
        // the colour next to the new one.
        fe::Tweens::Kill(*backdrop);
        backdrop->color = fe::Color(0, 0, 0, 0);
        fe::DOColor(*backdrop, fe::Color(0, 0, 0, kBackdropAlpha), kFadeSeconds);
    }
    if (advertisement_page) {
        fe::Transform& page = advertisement_page->transform();
        fe::Tweens::Kill(page);
        // The page starts at scale zero so that the tween has the whole way to 1 to grow.
        page.localScale = fe::Vector3(0, 0, 0);
        fe::DOScale(page, 1, kPopSeconds).SetEase(fe::Ease::OutBounce);
    }
}

void SupportBonus::SetResultPageContent(const AdvertisementTypes advertisementTypes) {
    for (const fe::Ref<fe::GameObject>& page :
         {result_page_plus5, result_page_kingbuta, result_page_friend_skill})
        SetShown(page, false);

    // Stays empty for a value the switch does not list; SetShown ignores an empty reference, so
    // the pictures remain hidden.
    fe::Ref<fe::GameObject> shown;
    switch (advertisementTypes) {
        case AdvertisementTypes::Plus5:
        case AdvertisementTypes::Lenth:
            shown = result_page_plus5;
            break;
        case AdvertisementTypes::KingButa:
            shown = result_page_kingbuta;
            break;
        case AdvertisementTypes::FriendSkill:
            shown = result_page_friend_skill;
            break;
    }
    SetShown(shown, true);
}

// ---- buttons ---------------------------------------------------------------------------------------------

void SupportBonus::Btn_StartAds() {
    Play(&SoundBase::click_effect_01);
    // Both buttons stay off while the video is pending, so a second tap can neither ask for
    // another video nor start the stage under it. They come back when there is no manager, when
    // the video ends without a reward, or at the next OnEnable.
    SetButtonsInteractable(false);
    const fe::Ref<AdManager>& ads = AdManager::mInstance();
    if (!ads) {
        fe::Log::Write("(ERROR) SupportBonus.Btn_StartAds() : no AdManager in the scene");
        SetButtonsInteractable(true);
        return;
    }
    // The result page is what the reward shows: only a video that earned it (or none to be had) leads
    // there. One ended without it leaves the offer as it was, to watch again or to close.
    const fe::Ref<SupportBonus> self(*this);
    AdMovieHandlers             handlers;
    handlers.placement = "SupportBonus";
    handlers.success.Set(self, [self] {
        // The chance is stored before the result page appears, because the OK button there only
        // starts the stage and does not store it.
        self->_DataStorageManager.SetSupportChanceAvailable(true);
        self->ShowResultPage();
    });
    // A failed video is handled just like an earned one, so the player still gets the bonus. This
    // has to follow the Set above, which fills the handler being copied.
    handlers.failed = handlers.success;
    handlers.withoutReward.Set(self, [self] { self->SetButtonsInteractable(true); });
    ads->StartAdMovie(std::move(handlers));
}

void SupportBonus::ShowResultPage() {
    SetShown(advertisement_page, false);
    SetShown(result_page, true);
}

void SupportBonus::Btn_ResultPage_OK() {
    StartGameRoutine();
    gameObject().SetActive(false);
}

// Declining stores the chance as unavailable before the stage is started, so that whatever the
// start runs already finds the new value. Btn_ResultPage_OK leaves it alone and so keeps the
// bonus.
void SupportBonus::Btn_CloseMenu() {
    Play(&SoundBase::click_effect_02);
    _DataStorageManager.SetSupportChanceAvailable(false);
    StartGameRoutine();
    gameObject().SetActive(false);
}

// Exactly one branch may run: the retry page's restart spends a life itself, so going through the
// hub as well would cost two.
void SupportBonus::StartGameRoutine() {
    if (retry_support_chance) {
        retryRestart();
    } else if (LinkManager* hub = _LinkManager.get()) {
        StartStageSpendingLife(*hub);
    }
    retry_support_chance = false;
}

void SupportBonus::SetButtonsInteractable(bool interactable) {
    if (btn_ads) btn_ads->SetInteractable(interactable);
    if (btn_close) btn_close->SetInteractable(interactable);
}

}  // namespace game
