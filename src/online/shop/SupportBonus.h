// SupportBonus: the support offer before a stage after three lost in a row — a rewarded video for the
// bonus the stage names, shown on the result page once the video has earned it.
#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/storage/DataStorageManager.h"
#include "online/shop/AdvertisementTypes.h"

namespace game {

class LinkManager;

// The behaviour sits on the popup's own object (hub SupportBonus), which carries the dimming backdrop and
// is hidden while the popup is closed. The scene sets every reference.
class SupportBonus : public fe::Behaviour {
  public:
    static constexpr float kFadeSeconds = 0.8f;
    static constexpr float kBackdropAlpha = 0.8f;
    static constexpr float kPopSeconds = 0.8f;

    // ---- scene references ----------------------------------------------------------------------------
    fe::Ref<fe::GameObject> advertisement_page;  // the offer with the video and close buttons
    fe::Ref<fe::GameObject> result_page;         // the bonus earned, with its OK
    fe::Ref<fe::GameObject> result_page_plus5;
    fe::Ref<fe::GameObject> result_page_kingbuta;
    fe::Ref<fe::GameObject> result_page_friend_skill;
    fe::Ref<fe::Button>     btn_ads;
    fe::Ref<fe::Button>     btn_close;
    fe::Ref<fe::Image>      backdrop;  // the image on the popup's own object
    fe::Ref<LinkManager>    _LinkManager;
    // Opened from the retry page: the stage starts again through the retry page's own restart.
    bool retry_support_chance = false;

    // The retry page's restart (Retry.SupportChanceEnableRetry), set by the scene once that page exists:
    // it spends a life and prepares the stage again after its own animation.
    fe::Callback<void()> retryRestart;

    // ---- opening ---------------------------------------------------------------------------------------
    // The stage menu's way in: the popup shown, the stage started without the retry page.
    void OpenFromStageMenu();
    // The retry page's way in: retry_support_chance set, then the popup shown.
    void OpenFromRetry();

    // Hides the three pictures and shows the one of the given bonus (Plus5 and Lenth share the
    // five-moves picture); any other value leaves all three hidden.
    void SetResultPageContent(AdvertisementTypes advertisementTypes);

    // ---- buttons ---------------------------------------------------------------------------------------
    void Btn_StartAds();
    void Btn_CloseMenu();
    void Btn_ResultPage_OK();

    // Starts the stage: through the retry page when it opened the popup, else one life spent, the
    // companion's figure set up and the stage prepared.
    void StartGameRoutine();

    void OnEnable() override;

  private:
    DataStorageManager _DataStorageManager;

    void SetButtonsInteractable(bool interactable);
    void ShowResultPage();
};

}  // namespace game
