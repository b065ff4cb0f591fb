// Registers the game's two scenes, "main" (the title) and "game", with the scene manager.
#pragma once

namespace game {

void RegisterScenes();

}  // namespace game
