// The script on the board object: the end of the board's fly-in, its rest position, and the shake
// that moves the board around that rest position.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class GameFieldAnim : public fe::Behaviour {
  public:
    fe::Vector3 originV3;  // the board's rest position, set by the fly-in

    // The event at the end of the fly-in: play starts, or the support bonus when it is due.
    void EndAnimGamField();
    // A new call replaces the running shake's value and divisor.
    void ShakeWithAni(float shakeVal = kDefaultShake, float shakeDivideTimeVal = kDefaultDivide);
    bool shaking() const { return shaking_; }

    static constexpr float kDefaultShake = 0.065f;
    static constexpr float kDefaultDivide = 1.02f;
    static constexpr float kShakeEnd = 0.02f;

  protected:
    void Awake() override;
    void Update() override;

  private:
    bool  shaking_ = false;
    float shakeValue_ = 0;
    float shakeDivide_ = kDefaultDivide;
};

}  // namespace game
