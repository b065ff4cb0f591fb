// Registers the game's two scenes, "main" (the title) and "game", with the scene manager.
#pragma once

#include <string>

namespace game {

// With a stage file, the game scene opens on the board of that stage text (a developer entry).
void RegisterScenes(const std::string& stageFile = {});

}  // namespace game
