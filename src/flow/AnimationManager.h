// AnimationManager: the popup animation script. One copy sits on each animated popup and acts by the
// popup's object name on its opening, the end of its opening animation, its closing and its buttons: the
// pre-stage popup's end builds the board, the pause menu's end pauses the stage, a shop opened in play
// pauses it until it closes.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace game {

class LinkManager;

class AnimationManager final : public fe::Behaviour {
  public:
    static constexpr float kGoOnNervousDelay = 0.3f;
    static constexpr int   kGoOnMoves = 5;
    static constexpr int   kGoOnSeconds = 30;
    static constexpr float kCloseSeconds = 0.5f;

    // ---- set in the scene --------------------------------------------------------------------------
    bool                 pre_failed_shop = false;  // the shop was opened from the loss offer
    fe::Ref<LinkManager> _LinkManager;

    // The end of the popup's opening animation (its clip's event "OnFinished").
    void OnFinished();
    void CloseMenu(bool sound);
    void BackToMap();
    void Next();
    void GoOnFailed();
    void WaitForGiveUp();
    void BuyLifeShop();
    void SwishSound();
    void SetMapCameraCtrl(bool enabled);
    void Close();
    void Play();
    void Buy(fe::GameObject* item);
    void BuyItem(int item);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool        Named(std::string_view name) const;
    void        SetBannerSpeed(float speed);
    fe::Routine CloseCor();
};

}  // namespace game
