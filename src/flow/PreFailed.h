// PreFailed: the loss offer over a stage whose limit ran out short of its goal — continue for 30 coins,
// continue once per attempt for a rewarded video, or give up for the retry page.
#pragma once

#include <array>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameState.h"
#include "foundation/storage/DataStorageManager.h"

namespace game {

class LinkManager;

// The behaviour sits on the page's own object (hub PreFailed), hidden while no loss is offered. The
// scene sets every field.
class PreFailed : public fe::Behaviour {
  public:
    static constexpr int   kContinueMoves = 5;
    static constexpr int   kContinueSeconds = 30;
    static constexpr float kPageY = 100;
    static constexpr float kSlideOutY = 2000;
    static constexpr float kSlideSeconds = 0.65f;
    static constexpr float kRetryPageStartY = 2000;
    static constexpr float kRetryPageRestY = -70;
    static constexpr float kContinueStepSeconds = 0.9f;  // before and after the purchase sound
    static constexpr float kHideAfterPlaySeconds = 0.1f;

    template <class T>
    using PerTarget = std::array<fe::Ref<T>, kTargetCount>;  // indexed by the Target member's number

    // ---- scene references ----------------------------------------------------------------------------
    fe::Ref<LinkManager>      _LinkManager;
    PerTarget<fe::GameObject> target_list;
    fe::Ref<fe::GameObject>   prefail_page;
    fe::Ref<fe::Button>       give_up_btn;
    fe::Ref<fe::Button>       use_item_btn;
    fe::Ref<fe::GameObject>   video_enable_btn;
    fe::Ref<fe::GameObject>   video_disable_btn;
    fe::Ref<fe::Image>        img_target_score_icon;
    fe::Ref<fe::Text>         txt_score;
    PerTarget<fe::Image>      img_target_item_icon;
    PerTarget<fe::Text>       txt_target_item1_icon;
    PerTarget<fe::Text>       txt_target_item2_icon;
    fe::Sprite                icon_check_true;
    fe::Sprite                icon_check_false;
    // The video continue has been used in this attempt; the stage's preparation clears it.
    bool has_read_ads = false;
    // Opens the coin shop over this page without turning the map's input on (need_enable_mapctrl false);
    // set by the scene once the coin shop exists.
    fe::Callback<void()> openPointShop;

    // Fills the page for the stage that was just lost.
    void OnEnable() override;

    // The continue buttons usable again, the video one greyed once it has been used.
    void InitBtn();

    void Btn_BuyFail();
    void Btn_ShowAds();
    void Btn_GiveUp();

    // The give-up's score upload has been answered: this page slides away and the retry page in.
    void PreFailPageToRetryPageAnimation();

  private:
    DataStorageManager store_;

    void        ShowScoreLine();
    void        ShowGoalLine();
    void        LockButtons();
    void        StartContinue();
    fe::Routine HTTP_Buy_Life(std::string id, std::string uuid, int shop_no, int point, std::string key);
    fe::Routine BuyFailAnimationCor();
};

}  // namespace game
