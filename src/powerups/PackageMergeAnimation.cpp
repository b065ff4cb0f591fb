// The package merge's frames, the watchdog it holds and its end.
#include "powerups/PackageMergeAnimation.h"

#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "powerups/ShowEffect.h"

namespace game {

float PackageMergeAnimation::Length() const {
    return frames.empty() ? lifetime : frame_time * static_cast<float>(frames.size());
}

void PackageMergeAnimation::Update() {
    ShowEffect::ResetWatchdog();
    // The test comes before this frame's delta is added, so the object goes on the first update
    // that finds the whole length played.
    if (played_ >= Length()) {
        fe::Destroy(gameObject());
        return;
    }
    // At 0.1 s a frame, 0.25 s played gives index 2. Without frames the size test below fails and
    // the display stays untouched.
    const int frame = frame_time > 0 ? static_cast<int>(played_ / frame_time) : 0;
    if (frame != shown_ && static_cast<std::size_t>(frame) < frames.size()) {
        shown_ = frame;
        if (spr) spr->sprite = frames[static_cast<std::size_t>(frame)];
    }
    played_ += fe::Time::deltaTime();
}

}  // namespace game
