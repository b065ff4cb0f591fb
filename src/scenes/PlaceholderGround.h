// The stand-in pictures of the running stage: each ground's drum and scenery, and the two extras some
// grounds show, until sprite files exist.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpritePainterTable.h"

namespace game {

// The looks, by ground number g: "ground_drum_g" (the turning ground's crown), "ground_tree_g",
// "ground_rock_g", "ground_cloud_g", "ground_signpost_g"; and "ground_dependent_obs_5" (a pond) and
// "ground_dependent_obs_7" (a hill far behind).
void AddGroundArt(fe::SpritePainterTable& table);
// Gives those sprites their sizes in world units.
void DefineGroundArtSizes(fe::SpriteLibrary& library);

// The drum's picture: the crown of a disc of this radius, this deep.
inline constexpr float       kDrumRadius = 1.6f;
inline constexpr fe::Vector2 kDrumSize{2.8f, 0.8f};

}  // namespace game
