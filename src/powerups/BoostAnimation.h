// BoostAnimation: a board tool's effect object on its square. The truck drives in along its local x
// axis, braking, hits as it passes the square and speeds off; the other tools run their object's own
// animation, whose events show the firework and apply the effect. Either way the effect starts a
// new falling cycle; the object goes 12 s after it was made at the latest.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "powerups/BoostType.h"

namespace fe {
class SpriteRenderer;
}

namespace game {

class Square;

class BoostAnimation : public fe::Behaviour {
  public:
    static constexpr float kLifetime = 12.0f;
    static constexpr float kTruckLingers = 4.0f;  // after its hit
    static constexpr float kWheelSwitch = 0.08f;
    static constexpr float kBrakeDownTo = 2.5f;
    static constexpr float kHitAtX = -0.3f;

    // ---- set by the tool controller --------------------------------------------------------------
    fe::Ref<Square> square;
    fe::Sprite      beDestroyedPig;  // the carried-away piece's look

    // ---- set in the scene ------------------------------------------------------------------------
    BoostType                   type = BoostType::None;
    fe::Ref<fe::SpriteRenderer> truck_spr;
    fe::Sprite                  truck1, truck2;
    fe::Ref<fe::SpriteRenderer> be_destroyed_pig_spr;
    fe::Vector3                 originPos{-12, 0, 0};
    float                       speed = 0;           // units per second
    float                       speed_decrease = 0;  // units per second, each frame

    // ---- state -----------------------------------------------------------------------------------
    float time = 0;
    bool  truck_up = true;
    bool  has_destroy = false;

    // The effect of the object's type on its square, then the falling cycle 0.2 s later and the
    // explosion sound.
    void OnFinished();
    // The firework in the colour of the square's piece (white on a recolouring object).
    void ShowEffect();
    void SelfDestroy();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void TruckStep(float dt);
};

}  // namespace game
