// TargetObject: one goal of the older goal list (LevelManager::targetObject), which only a scene fills.
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "flow/GameState.h"

namespace game {

class TargetIcon;

struct TargetObject {
    Target              type = Target::SCORE;
    fe::Sprite          icon;
    int                 color = 0;
    int                 targetCount = 0;
    int                 countCollected = 0;
    fe::Ref<TargetIcon> guiObj;
};

}  // namespace game
