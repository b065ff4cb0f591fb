// PlaceholderMap: the stand-in pictures of the world map and the story panel, until sprite files exist.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/render/SpritePainterTable.h"

namespace game {

// The looks:
//  - the map: "map_ground_#" (the ground of area 0 Japan, 1 Korea, 2 Taiwan), "map_path_line" (the
//    dotted path between two icons), "map_stage_icon", "map_num_#" (a digit), "map_star",
//    "map_lock", "map_icon_appear" (the ring of an icon's appear animation), "map_arrow_left" and
//    "map_arrow_right" (the area arrows);
//  - companions: "map_icon_friend_0F_0L" (the avatar of companion F at level L) and "friend_0F_0S"
//    (the speaker picture of companion F, step S of three), both after the companion's figure;
//  - stories: "story_bg_#" (0 the registration story, 1 Japan, 2 Korea, 3 Taiwan), "story_next" (the
//    marker of a complete line), "story_speaker_owner" (the player's own speaker picture).
// Add it after the companion figures: the companion pictures start from their torsos.
void AddMapArt(fe::SpritePainterTable& table);
// Gives those sprites their sizes in world units (the grounds and the story backgrounds coarse).
void DefineMapArtSizes(fe::SpriteLibrary& library);

}  // namespace game
