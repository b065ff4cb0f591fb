// The app foundation's scene objects: localisation, the lifecycle manager and the screen adaptation.
#pragma once

#include "engine/core/Scene.h"

namespace game {

class AdaptiveUIManager;

// Both scenes: the lifecycle manager, and the localisation manager in Japanese (made by the first scene
// and kept across scene loads, so later scenes find it and it reloads "Common" after each load).
void BuildFoundationObjects(fe::Scene& scene);

// The game scene: the screen adaptation on its own object, with the main camera and the board when the
// scene holds them, and the older camera fitter switched off on the camera. Call it once the main camera
// (and the board, if any) are built.
AdaptiveUIManager& BuildScreenAdaptation(fe::Scene& scene);

}  // namespace game
