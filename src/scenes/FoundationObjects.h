// The app foundation's scene objects: localisation, the lifecycle manager and the screen adaptation.
#pragma once

#include "engine/core/Scene.h"

namespace game {

class AdaptiveUIManager;

// Both scenes: the lifecycle manager, and the localisation manager in Japanese (made by the first scene
// and kept across scene loads, so later scenes find it and it reloads "Common" after each load).
void BuildFoundationObjects(fe::Scene& scene);

// The game scene: the screen adaptation on its own object, with the main camera, the board and the map
// when the scene holds them, and the older camera fitter switched off on the camera; the scene hub gets
// it. Call it once the main camera, the board and the map (if any) and the hub are built.
AdaptiveUIManager& BuildScreenAdaptation(fe::Scene& scene);

}  // namespace game
