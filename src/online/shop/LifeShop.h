// LifeShop: the page in the way of a stage when no life is left — five lives for 50 coins from the game
// server, or one life for a rewarded video while today's video lives last.
#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/storage/DataStorageManager.h"
#include "online/shop/BuyLife.h"

namespace game {

class LinkManager;

// The behaviour sits on the shop's own object (hub LifeShop), which carries the dimming background image
// and is hidden while the shop is closed. The scene sets every field.
class LifeShop : public fe::Behaviour {
  public:
    static constexpr float kBackgroundAlpha = 0.75f;
    static constexpr float kBackgroundFadeSeconds = 1.2f;
    static constexpr float kPageStartY = 2000;
    static constexpr float kPageRestY = 80;
    static constexpr float kPageSlideSeconds = 0.8f;
    static constexpr float kBuySoundDelay = 0.3f;  // after a refill, then the shop closes 0.7 s later
    static constexpr float kCloseDelay = 0.7f;

    // ---- scene references ----------------------------------------------------------------------------
    // The retry page opened the shop: a bought or watched life goes on with its Retry.
    bool                    retry_shop = false;
    fe::Ref<LinkManager>    _LinkManager;
    fe::Ref<fe::Button>     buy_life_by_point_btn;               // refill, main page
    fe::Ref<fe::Button>     comfirm_page_buy_life_by_point_btn;  // buy, confirmation page
    fe::Ref<fe::Button>     show_zero_page_close_btn;            // close, main page
    fe::Ref<fe::GameObject> btn_enable_video;                    // shown while a video life is available
    fe::Ref<fe::GameObject> btn_disable_video;                   // the greyed video button otherwise
    fe::Ref<fe::GameObject> life_zero_page;                      // the main page
    fe::Ref<fe::GameObject> buy_life_by_point_comfirm_page;
    fe::Ref<fe::Animator>   show_life_animator;  // the lives display; trigger "life_up"
    fe::Ref<fe::Image>      background;          // the image on the shop's own object

    // ---- the pages the shop goes on with, set by the scene once they exist ------------------------------
    fe::Callback<void()> retryPageRetry;  // the retry page's Retry (Retry.Btn_Retry)
    fe::Callback<void()> stageMenuPlay;   // the stage menu's Play (MenuPlay.Btn_Play)
    // Opens the coin shop over this one, without turning the map's input off (need_enable_mapctrl false).
    fe::Callback<void()> openPointShop;

    // ---- opening ---------------------------------------------------------------------------------------
    // The stage menu's Play without a life: the shop comes from the stage menu (retry_shop false).
    void OpenFromStageMenu();
    // The retry page's Retry without a life: a life bought or watched presses Retry again.
    void OpenFromRetry();
    // Any other opener: shows the shop and opens it, retry_shop as it is.
    void Open();
    // The opening animation; the caller has made the shop active.
    void EnableLifeShopAnimation();

    // ---- buttons ---------------------------------------------------------------------------------------
    void Btn_BuyLifeByPoint();
    void Btn_ComfirmPage_Buy();
    void Btn_ComfirmPage_Cancel();
    void Btn_StartGameByAds();
    void Btn_CloseMenu();

    bool IsOpen() const { return gameObject().activeSelf(); }

  private:
    DataStorageManager store_;

    fe::Routine HTTP_Buy_Life(std::string id, std::string uuid, int shop_no, int point, std::string key);
    void        LifeFromVideo();
    void        ShowMainPage(bool main);
    void        SetButtonsInteractable(bool interactable);
    void        ShowVideoButtons(bool available);
    void        Close();
};

}  // namespace game
