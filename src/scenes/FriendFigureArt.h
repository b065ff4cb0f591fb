// FriendFigureArt: the stand-in pictures of the companion figures and their skill effects, until sprite
// files exist. Each companion has its own body shape, colour and mark; its torso has one face per pose.
#pragma once

#include "companions/FriendInfo.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpritePainterTable.h"

namespace game {

// The looks, by FD number f where a name carries one:
//  - "friend_f_#": the torso with face # (0 open, 1 blink, 2 happy, 3 sad, 4 tense, 5 skill);
//  - "friend_leg_f"; "friend_lv_#": the part of level # (1 leaf, 2 ribbon, 3 hat, 4 crown), painted
//    light so the companion's accent colour tints it;
//  - "friend_shadow_#": 0 white, 1 brown, 2 green, 3 gray;
//  - effects "friend_fx_ball", "friend_fx_ball_pulse", "friend_fx_egg", "friend_fx_slash",
//    "friend_fx_smoke", "friend_fx_petals", "friend_fx_fireball".
void AddFriendFigureArt(fe::SpritePainterTable& table);
// Gives those sprites their sizes in world units.
void DefineFriendFigureSizes(fe::SpriteLibrary& library);

// The torso's faces, by frame number.
namespace FriendFace {
inline constexpr int Open = 0, Blink = 1, Happy = 2, Sad = 3, Tense = 4, Skill = 5;
inline constexpr int Count = 6;
}  // namespace FriendFace

// The colour of a companion's level parts.
fe::Color FriendAccentColor(FD fd);

}  // namespace game
