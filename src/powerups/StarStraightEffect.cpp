// The straight flight of a small effect toward its target.
#include "powerups/StarStraightEffect.h"

#include "engine/core/Resources.h"
#include "engine/core/Time.h"

namespace game {

// The step is scaled frame time times the time scale once more, so a raised time scale speeds the
// flight up by its square.
void StarStraightEffect::Start() {
    lastTarget_ = target_square ? target_square->position() : origin_v3;
}

void StarStraightEffect::Update() {
    lerp += speed * fe::Time::deltaTime() * fe::Time::timeScale();
    if (lerp >= 1) {
        lerp = 1;
        if (!arrived_) fe::Destroy(gameObject(), kLingerSeconds);
        arrived_ = true;
    }
    // A target gone meanwhile is flown to where it was last seen.
    if (target_square) lastTarget_ = target_square->position();
    transform().SetPosition(origin_v3 + (lastTarget_ - origin_v3) * lerp);
}

}  // namespace game
