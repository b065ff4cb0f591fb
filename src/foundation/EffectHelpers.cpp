// The effect helpers' bodies.
#include "foundation/EffectHelpers.h"

#include <algorithm>
#include <string>

#include "board/Item.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/GameSession.h"

namespace game {
namespace {

// The sideways draw spans -100 to 100 and is then pushed 120 further out, so the horizontal force
// ends between 120 and 220 on either side. The upward force stays between 750 and 1000.
constexpr float kThrowXMin = -100, kThrowXMax = 100, kThrowYMin = 750, kThrowYMax = 1000, kThrowPush = 120;
constexpr float kPortalLinger = 0.1f;

}  // namespace

// ---- AddForceOnEnable ------------------------------------------------------------------------------

void AddForceOnEnable::OnEnable() {
    PlayAddForceAnimation();
}

void AddForceOnEnable::PlayAddForceAnimation() {
    // The body is optional: without one no force is applied, but the object's removal is still
    // scheduled.
    if (_rigidbody2D)
        _rigidbody2D->AddForce(SetRandomForce(kThrowXMin, kThrowXMax, kThrowYMin, kThrowYMax, kThrowPush));
    fe::Destroy(gameObject(), kLifetime);
}

fe::Vector2 AddForceOnEnable::SetRandomForce(const float x_min, const float x_max, const float y_min,
                                             const float y_max, const float x_powerUp) {
    // Both draws come from the one stream, x first and y in the return statement. Swapping them
    // would change the throws that a given state of the stream yields.
    fe::RandomStream& random = fe::Random::Presentation();
    float             x = random.Range(x_min, x_max);
    // Pushing away from zero leaves a gap around the vertical, so no throw goes straight up. With
    // a push of 120, a draw of -30 becomes -150, 30 becomes 150 and 0 becomes 120.
    x = x < 0 ? x - x_powerUp : x + x_powerUp;
    return {x, random.Range(y_min, y_max)};
}

// ---- OnEnableInstance ------------------------------------------------------------------------------

void OnEnableInstance::Start() {
    // The two flags are independent: with both set, one copy is made on enabling and another here.
    if (!OnStartIns) return;
    fe::Log::Write("(OnEnableInstance) Start");
    MakeCopy();
}

void OnEnableInstance::OnEnable() {
    if (!OnEnableIns) return;
    fe::Log::Write("(OnEnableInstance) OnEnable");
    MakeCopy();
}

void OnEnableInstance::MakeCopy() {
    if (!instance_obj) return;
    // The delayed removal is put on the new copy, not on this object. The position is read at the
    // moment of the call, so the copy appears where the object is now.
    fe::Destroy(fe::Instantiate(instance_obj, transform().position()), obj_life);
}

// ---- PositionLerpAnimation -------------------------------------------------------------------------

void PositionLerpAnimation::LerpMoveTo(fe::GameObject& obj, const fe::Vector3 origin,
                                       const fe::Vector3 target, const float speed) {
    // The five lists run in parallel: index i in each describes the same move, so an entry has to
    // be added to or removed from all of them together. Progress starts at 0 and the move ends
    // once it reaches 1, so the speed must be positive; with a speed of 0 the entry would stay for
    // good. A speed of 2 takes half a second.
    moving_objs.emplace_back(obj);
    origin_v3s.push_back(origin);
    target_v3s.push_back(target);
    lerps.push_back(0);
    speeds.push_back(speed);
}

void PositionLerpAnimation::Update() {
    if (moving_objs.empty()) return;
    fe::Log::Write("asdfdfghsdfgs");
    for (std::size_t i = 0; i < moving_objs.size(); ++i) {
        // The position is set before the progress is advanced, so a new move shows its object at
        // the origin first. An object that is already gone is skipped, but its progress still
        // grows, which lets the entry be cleared below in its turn.
        if (moving_objs[i])
            moving_objs[i]->transform().SetPosition(
                fe::Vector3::Lerp(origin_v3s[i], target_v3s[i], std::clamp(lerps[i], 0.0f, 1.0f)));
        lerps[i] += fe::Time::deltaTime() * speeds[i];
    }
    // Walks backwards because erasing entry i shifts only the entries after it, which have been
    // handled. The test comes before the decrement takes effect in the body, so three entries give
    // 2, 1, 0 and the unsigned index never wraps inside the loop.
    for (std::size_t i = moving_objs.size(); i-- > 0;) {
        if (lerps[i] < 1) continue;
        if (fe::GameObject* arrived = moving_objs[i].get()) {
            if (arrived->GetComponent<Item>()) {
                // A piece is kept alive, since it is more than a moving picture here: only the
                // sprites on its child objects are switched off, and a renderer on the piece's own
                // object is left as it is.
                for (fe::SpriteRenderer* look : arrived->GetComponentsInChildren<fe::SpriteRenderer>(true))
                    if (&look->gameObject() != arrived) look->SetEnabled(false);
            } else {
                fe::Destroy(*arrived);
            }
        }
        // Erases the same index from all five lists, which keeps the remaining moves matched to
        // their own origin, target and speed.
        const auto at = static_cast<std::ptrdiff_t>(i);
        moving_objs.erase(moving_objs.begin() + at);
        lerps.erase(lerps.begin() + at);
        speeds.erase(speeds.begin() + at);
        origin_v3s.erase(origin_v3s.begin() + at);
        target_v3s.erase(target_v3s.begin() + at);
    }
}

// ---- ProgressCircleEffectAnimation -----------------------------------------------------------------

void ProgressCircleEffectAnimation::Awake() {
    // The name has to match the one the animation sends, letter for letter. The event's optional
    // number is ignored.
    BindEvent("Ani_ProgressCircleEffectParticle",
              [this](std::optional<int>) { Ani_ProgressCircleEffectParticle(); });
}

void ProgressCircleEffectAnimation::Ani_ProgressCircleEffectParticle() {
    if (!progress_circle_effect_particle) return;
    fe::Destroy(fe::Instantiate(progress_circle_effect_particle, transform().position()), kParticleLife);
}

// ---- SakuraPortalEffect ----------------------------------------------------------------------------

void SakuraPortalEffect::Start() {
    // The starting values reach the particle systems before the fade begins.
    SetParticleVal();
    EndEffect();
}

// The five number fields are the source of truth and the particle systems only receive copies.
// Each system is optional, and a missing one is passed over.
void SakuraPortalEffect::SetParticleVal() {
    if (rise_ring) rise_ring->startSize = rise_ring_start_size;
    if (ring) ring->startSize = ring_start_size;
    if (flash) {
        flash->startSize = flash_start_size;
        flash->startSpeed = flash_start_speed;
    }
    if (spread_ring) spread_ring->startSize = spread_ring_start_size;
}

void SakuraPortalEffect::Update() {
    // The tweens change only this component's fields, so the values must be copied to the particle
    // systems again every frame for the fade to show.
    SetParticleVal();
}

void SakuraPortalEffect::EndEffect() {
    // The tween callbacks hold this checked reference instead of a bare pointer, so one that runs
    // after the component has gone reads 0 and writes nothing.
    const fe::Ref<SakuraPortalEffect> self(*this);
    // Starts one tween per field through a pointer to member, each running from the field's
    // present value down to 0. The pointer is captured by value because the loop variable changes
    // with each pass.
    for (float SakuraPortalEffect::*value :
         {&SakuraPortalEffect::rise_ring_start_size, &SakuraPortalEffect::ring_start_size,
          &SakuraPortalEffect::flash_start_speed, &SakuraPortalEffect::flash_start_size,
          &SakuraPortalEffect::spread_ring_start_size})
        fe::Tweens::To(
            *this, [self, value] { return self ? self.get()->*value : 0.0f; },
            [self, value](const float v) {
                if (self) self.get()->*value = v;
            },
            0.0f, vanish_time);
    // The object outlasts its tweens by a short margin: with the default of 1.8 s it goes after
    // 1.9 s.
    fe::Destroy(gameObject(), vanish_time + kPortalLinger);
}

// ---- ParticleSorting, PropogateDrag, SelfRotate, SelfDestroy ---------------------------------------

void ParticleSorting::Start() {
    // The order is written once, so a later change to sortingOrder does not reach the renderer.
    if (fe::Renderer* drawn = gameObject().GetComponent<fe::Renderer>()) {
        drawn->sortingLayerName = "Default";
        drawn->sortingOrder = sortingOrder;
    }
}

void PropogateDrag::Start() {
    // An existing trigger is reused, so listeners already on it keep working beside the ones added
    // here.
    fe::EventTrigger* trigger = gameObject().GetComponent<fe::EventTrigger>();
    if (!trigger) trigger = &gameObject().AddComponent<fe::EventTrigger>();
    // The list is read once: scrollView must be set before Start, and assigning another one later
    // does not redirect the events.
    const fe::Ref<fe::ScrollRect> list = scrollView;
    // The outer lambda may capture by reference because it is used only within Start. The listener
    // it adds outlives Start, so it captures its own copies and checks the list at each event.
    const auto                    pass = [&](const fe::EventTriggerType type,
                          void (fe::ScrollRect::*handler)(fe::PointerEventData&)) {
        trigger->On(type).AddListener(*this, [list, handler](fe::PointerEventData& event) {
            if (list) (list.get()->*handler)(event);
        });
    };
    pass(fe::EventTriggerType::BeginDrag, &fe::ScrollRect::OnBeginDrag);
    pass(fe::EventTriggerType::Drag, &fe::ScrollRect::OnDrag);
    pass(fe::EventTriggerType::EndDrag, &fe::ScrollRect::OnEndDrag);
    pass(fe::EventTriggerType::InitializePotentialDrag, &fe::ScrollRect::OnInitializePotentialDrag);
    pass(fe::EventTriggerType::Scroll, &fe::ScrollRect::OnScroll);
}

void SelfRotate::OnEnable() {
    // The flags are read only here, and the speed of a switched-off axis is overwritten. Turning
    // that axis on later therefore needs its speed set again as well.
    if (!x_rot) x_rot_speed = 0;
    if (!y_rot) y_rot_speed = 0;
    if (!z_rot) z_rot_speed = 0;
}

void SelfRotate::Update() {
    // The step is not scaled by the frame time, so the turning rate follows the frame rate: 5 per
    // frame is 300 degrees a second at 60 frames and 150 at 30.
    transform().localEulerAngles += fe::Vector3{x_rot_speed, y_rot_speed, z_rot_speed};
}

void SelfDestroy::DestroySelf(const float time) {
    fe::Destroy(gameObject(), time);
}

// ---- DontDestroyThisObj ----------------------------------------------------------------------------

fe::Ref<fe::GameObject>& DontDestroyThisObj::instance() {
    // Returns the session's own reference, not a copy, because Start assigns through it.
    return GameSession::Current().dontDestroyThisObj;
}

void DontDestroyThisObj::Start() {
    fe::Log::Write("DontDestroyThisObj.Start()");
    fe::SceneManager::DontDestroyOnLoad(gameObject());
    // A second object, for instance from loading the same scene again, finds the reference set. It
    // must return before the assignment below, or it would replace the kept object with one about
    // to be destroyed.
    if (instance()) {
        fe::Log::Write("DontDestroyThisObj => Destroy");
        fe::Destroy(gameObject());
        return;
    }
    fe::Log::Write("DontDestroyThisObj => First");
    instance() = gameObject();
}

}  // namespace game
