// The scene hub of each scene: the LinkManager object and the references the scene has to give it.
#pragma once

#include "engine/core/Scene.h"

namespace game {

class LinkManager;

// Makes the scene's "LinkManager" object and sets every hub reference whose object the scene holds:
// today the board object, the background, the companion's skill counter, the support offer, the error
// popup, the server component, the world map with its story player and sprite catalogue
// (ConnectWorldMap), and the session's DebugSettings (which the server component shares).
// Build it after the scene's other objects.
LinkManager& BuildSceneHub(fe::Scene& scene);

}  // namespace game
