// The generator figure's state parts and the bobbing of its content in scaled time.
#include "board/CreateSourceAnimation.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void CreateSourceAnimation::SetMechineActive(const CreateMechineCondition condition) {
    _CreateMechineCondition = condition;
    // Switching all parts off before one goes on keeps the chosen part active even if the same
    // object fills two slots.
    for (const fe::Ref<fe::GameObject>& part : mechines)
        if (part) part->SetActive(false);
    const std::size_t index = static_cast<std::size_t>(condition);
    // With no part for the state, the figure stays with none active.
    if (index < mechines.size() && mechines[index]) mechines[index]->SetActive(true);
}

void CreateSourceAnimation::Update() {
    const float t = static_cast<float>(fe::Time::time());
    float       y = offset_y;
    switch (_CreateMechineCondition) {
        case CreateMechineCondition::Creatable:
            // The phase comes from the shared clock, so figures with equal speeds bob in step, and
            // a state change can make the content jump.
            y = std::sin(t * speed) + offset_y;
            break;
        case CreateMechineCondition::Uncreatable:
            // With the defaults, 0.05 * (0 - 1.035) = -0.05175, just below the bob's lowest point
            // of -0.05.
            y = offset_y - kUncreatableDrop;
            break;
        case CreateMechineCondition::WillFall:
            y = std::sin(t * will_fall_speed) + offset_y;
            break;
    }
    if (!content_spr) return;
    fe::Vector3& local = content_spr->transform().localPosition;
    // Height scales offset_y as well as the swing; x and z keep their values.
    local.y = height * y;
}

}  // namespace game
