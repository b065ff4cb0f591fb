// The stage screen's board tools: their icons on the bottom bar, the description panel with the Use
// and Cancel buttons, the tool controller, and the tools' effect objects by resource path.
//
// What the tool controller expects of them:
//  - "Prefabs/Effects/bomb_stripedInGame", "bomb_packageInGame", "bomb_KingbutaInGame": a BoostAnimation
//    of the tool's type whose clip "dougu" calls ShowEffect at kToolShowEffectAt and OnFinished at
//    kToolFinishedAt;
//  - "Prefabs/Effects/bomb(Origin_Debug)": the truck, a BoostAnimation of type BombOrigin with its
//    truck picture (two wheel frames), its hidden copy of the carried piece, speed and braking;
//  - "Prefabs/Effects/Firework" with its particles, and "Prefabs/Effects/CircleExpl".
#pragma once

#include <array>

#include "powerups/BoostType.h"

namespace fe {
class Scene;
class Transform;
}  // namespace fe

namespace game {

class LevelManager;

namespace GameScene {

inline constexpr std::array<BoostType, 4> kStageTools = {BoostType::StripesInGame, BoostType::PackageInGame,
                                                         BoostType::KingButaInGame, BoostType::BombOrigin};
inline constexpr float                    kToolShowEffectAt = 0.25f;
inline constexpr float                    kToolFinishedAt = 0.35f;
inline constexpr float                    kTruckSpeed = 30.0f;
inline constexpr float                    kTruckSpeedDecrease = 0.5f;

// The icons go under the bottom bar's item root (level.bottom_ui_item_root), the panel and buttons on
// canvas; the stage controller gets the icons (InGameBoosts) and the hidden hand icon for the hotkey.
void BuildToolBar(fe::Scene& scene, fe::Transform& canvas, LevelManager& level);
void RegisterToolEffects();

}  // namespace GameScene
}  // namespace game
