// Registers the game's two scenes, "main" (the title) and "game", with the scene manager.
#pragma once

#include <functional>
#include <string>

namespace game {

// With a stage file, the game scene opens on the board of that stage text (a developer entry);
// refused, when given, hears why each time the file cannot be read or its text is refused.
void RegisterScenes(const std::string&                          stageFile = {},
                    std::function<void(const std::string& why)> refused = {});

}  // namespace game
