// Small components that effect objects carry: a random throw, a copy made on start or enabling, a
// straight-line mover, a particle burst on an animation event, the fading portal rings, a particle
// drawing order, drag forwarding into a scroll list, self-rotation, self-destruction and a keep-alive
// marker across scene loads. All waits are in scaled time.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"

namespace fe {
class ParticleSystem;
class Rigidbody2D;
class ScrollRect;
}  // namespace fe

namespace game {

// As it is enabled, throws its body up and to one side; the object goes 10 s later.
class AddForceOnEnable : public fe::Behaviour {
  public:
    static constexpr float   kLifetime = 10.0f;
    fe::Ref<fe::Rigidbody2D> _rigidbody2D;

    void PlayAddForceAnimation();
    // x from [x_min, x_max] pushed x_powerUp further from zero (0 counts as positive), y from
    // [y_min, y_max].
    static fe::Vector2 SetRandomForce(float x_min, float x_max, float y_min, float y_max, float x_powerUp);

  protected:
    void OnEnable() override;
};

// A copy of instance_obj at its own place as it starts and/or as it is enabled, gone after obj_life.
class OnEnableInstance : public fe::Behaviour {
  public:
    fe::Template instance_obj;
    bool         OnStartIns = false;
    bool         OnEnableIns = false;
    float        obj_life = 3.0f;

  protected:
    void Start() override;
    void OnEnable() override;

  private:
    void MakeCopy();
};

// Moves objects in straight lines from their origin to their target, each at its own speed (progress
// per second); a piece that arrives is hidden, any other object that arrives is destroyed.
class PositionLerpAnimation : public fe::Behaviour {
  public:
    std::vector<fe::Ref<fe::GameObject>> moving_objs;
    std::vector<float>                   lerps;
    std::vector<float>                   speeds;
    std::vector<fe::Vector3>             origin_v3s;
    std::vector<fe::Vector3>             target_v3s;

    void LerpMoveTo(fe::GameObject& obj, fe::Vector3 origin, fe::Vector3 target, float speed);

  protected:
    void Update() override;
};

// The animation event "Ani_ProgressCircleEffectParticle" leaves a particle burst at the object for 4 s.
class ProgressCircleEffectAnimation : public fe::Behaviour {
  public:
    static constexpr float kParticleLife = 4.0f;
    fe::Template           progress_circle_effect_particle;

    void Ani_ProgressCircleEffectParticle();

  protected:
    void Awake() override;
};

// The portal's rings shrink and its flash slows to nothing over vanish_time, then the object goes.
class SakuraPortalEffect : public fe::Behaviour {
  public:
    float                       vanish_time = 1.8f;
    fe::Ref<fe::ParticleSystem> rise_ring, ring, flash, spread_ring;
    float                       rise_ring_start_size = 0.2884608f;
    float                       ring_start_size = 7.051281f;
    float                       flash_start_speed = 1.538461f;
    float                       flash_start_size = 0.7692307f;
    float                       spread_ring_start_size = 0.0185f;

    void SetParticleVal();
    void EndEffect();

  protected:
    void Start() override;
    void Update() override;
};

// Puts its object's renderer on the default sorting layer at sortingOrder.
class ParticleSorting : public fe::Behaviour {
  public:
    int sortingOrder = 3;

  protected:
    void Start() override;
};

// Passes the drags and scrolls on its object to the scroll list, so an item inside the list scrolls it.
class PropogateDrag : public fe::Behaviour {
  public:
    fe::Ref<fe::ScrollRect> scrollView;

  protected:
    void Start() override;
};

// Turns its object every frame by the enabled axes' speeds (degrees per frame).
class SelfRotate : public fe::Behaviour {
  public:
    float x_rot_speed = 5, y_rot_speed = 5, z_rot_speed = 5;
    bool  x_rot = false, y_rot = false, z_rot = false;

  protected:
    void OnEnable() override;
    void Update() override;
};

class SelfDestroy : public fe::Behaviour {
  public:
    void DestroySelf(float time);
};

// Keeps the first of its objects across scene loads; any later one destroys itself.
class DontDestroyThisObj : public fe::Behaviour {
  public:
    static fe::Ref<fe::GameObject>& instance();

  protected:
    void Start() override;
};

}  // namespace game
