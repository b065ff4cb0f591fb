// The game scene's story panel: the background, the dialogue box with the speaker's picture and name,
// the typed line and its "next" marker, the skip button and the name panel; the story player and the
// story list read from assets/stories/.
#pragma once

#include "engine/core/Scene.h"

namespace game {

class LinkManager;
class StoryUI;

// The panel starts hidden. A story table that cannot be read or is refused is logged, and the game
// plays without stories.
void BuildStoryPanel(fe::Scene& scene);

// Gives the player the hub and the pages it opens or hides at a story's end (the stage menu, the
// settings screen, the star-progress screen), as far as the hub holds them.
void ConnectStoryPanel(StoryUI& story, LinkManager& hub);

}  // namespace game
