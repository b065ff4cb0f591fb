// A skill effect object's own end.
#include "companions/FriendSkillEffect.h"

#include "engine/core/Resources.h"

namespace game {

void FriendSkillEffect::Start() {
    if (lifetime > 0) fe::Destroy(gameObject(), lifetime);
}

}  // namespace game
