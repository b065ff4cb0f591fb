// Retry: the page after a given-up stage — retry the same stage for a life (through the support offer
// after a losing streak, or the life shop when no life is left), or give up for the map.
#pragma once

#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "flow/GameState.h"
#include "foundation/storage/DataStorageManager.h"

namespace game {

class LinkManager;

// The behaviour sits on the page's own object (hub Retry), which carries the dimming backdrop image and
// is hidden while the page is closed. The scene sets every field. The game state stays PreFailed while
// the page shows.
class Retry : public fe::Behaviour {
  public:
    static constexpr float kBackdropAlpha = 0.8f;
    static constexpr float kBackdropFadeSeconds = 0.8f;
    static constexpr float kSlideOutY = 2000;
    static constexpr float kSlideSeconds = 0.65f;
    static constexpr float kSupportSlideSeconds = 0.3f;
    static constexpr int   kSupportStreak = 3;          // losses in a row that bring the support offer
    static constexpr float kRestartStepSeconds = 0.9f;  // before and after the purchase sound
    static constexpr float kRestartFallSeconds = 1.5f;  // the overlay's fall before the stage restarts

    // ---- scene references ----------------------------------------------------------------------------
    fe::Ref<fe::Button>                               btn_close;
    fe::Ref<fe::GameObject>                           enable_retry_obj;
    fe::Ref<fe::GameObject>                           disable_retry_obj;
    std::array<fe::Ref<fe::GameObject>, kTargetCount> target_list;  // by the Target member's number
    fe::Ref<LinkManager>                              _LinkManager;
    fe::Ref<fe::GameObject>                           retry_page;
    fe::Ref<fe::Image>                                backdrop;  // the image on the page's own object

    void OnEnable() override;

    void Btn_GiveUp();
    // Also pressed by the life shop for the player once it has given a life (LifeShop.retry_shop).
    void Btn_Retry();
    // The support offer opened from this page has been accepted or declined: the stage restarts.
    void SupportChanceEnableRetry();

  private:
    DataStorageManager store_;
    // A retry or a give-up is on its way: nothing else acts until the page is enabled again.
    bool going_on_ = false;

    void        LockButtons();
    void        SlideOut(float seconds, std::function<void(Retry&)> then);
    void        SetRetryShop(bool fromRetry);
    fe::Routine RetryAnimationCor();
};

}  // namespace game
