// ShowEffectArt: the stand-in pictures of the special pieces' shows, until sprite files exist.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/render/SpritePainterTable.h"

namespace game {

// The looks, the piece colour c where a name carries one:
//  - the stripe show: "stripe_runner_#" (frame f of colour c is number 2c + f), "stripe_stunned";
//  - the package show: "package_fx_#" (frame f of colour c is number 10c + f, ten frames),
//    "package_explosion";
//  - the colour-bomb show: "bomb_star", "bomb_star_glow", "bomb_star_hit";
//  - the marmalade flight: "marmalade_shuriken", "marmalade_glow", "marmalade_self_light",
//    "marmalade_smoke", "marmalade_explosion";
//  - the double bomb: "double_bomb_merge_#" (frame f of the way d, 0 left, 1 right, 2 top, 3 bottom,
//    is number 10d + f, five frames), "double_bomb_star", "double_bomb_star_hit".
void AddShowEffectArt(fe::SpritePainterTable& table);
// Gives those sprites their world sizes (a board cell shows 1.2 x 0.6 units wide).
void DefineShowEffectSizes(fe::SpriteLibrary& library);

inline constexpr int kPackageFxFrames = 10;
inline constexpr int kDoubleBombMergeFrames = 5;

}  // namespace game
