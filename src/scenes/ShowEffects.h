// The effect objects of the special pieces' shows, with their values, parts, clip timelines and
// placeholder looks (scenes/ShowEffectArt.h). Every effect draws on the "Effect" sorting layer.
//
// What the shows expect of them:
//  - "stripesEffect" and "largeStrippedEffect": a StrippedAnimationManager on the root with its runner
//    speed, and four hidden runners "L", "R", "U", "D" (StrippedAnimation, running left, right, up and
//    down), each with its sprite on its first child and its stun particle; the large one's runners
//    are three times as big and slower, as they come in from off the board;
//  - "packageEffect": a PackageAnimationManager with each colour's ten frames, and its animation child
//    "animation" (PackageAnimation, its frame display and its explosion) playing the clip
//    "package_blast": a frame every 0.05 s, the blast at 0.15 s, the end at 0.5 s;
//  - "bombEffect": a BombManager whose star (BombAnimation) holds a hidden glow as its first child, its
//    hidden star picture and its landing sparkle;
//  - "marmaladeEffect": a MarmaladeAnimationManager with its speed and launch delay, the spinning part
//    "shuriken" showing the star, its glows, launch smoke, arrival smoke and blast;
//  - "double_bomb_total_effect": a DoubleBombAnimationManager with its frame display and four frame
//    sets; "double_bomb_star_effect": a DoubleBombStarAnimation with its hidden star and landing sparkle;
//  - "specialMergeLightingEffect": a LightningLine, its anchors set by the combination show;
//    "stripped_merge_stripped_effect": a burst where two special pieces meet; "package_merge_package_ani":
//    a PackageMergeAnimation playing ten frames over 1.8 s on its child "frames".
#pragma once

#include "engine/core/Resources.h"

namespace game {

class LevelManager;

namespace ShowEffects {

inline constexpr float kPackageFrameSeconds = 0.05f;
inline constexpr float kPackageBlastAt = 0.15f;
inline constexpr float kPackageEndAt = 0.5f;
inline constexpr float kMergeParticleSeconds = 1.5f;
inline constexpr float kPackageMergeSeconds = 1.8f;

fe::Template StripesEffect();
fe::Template LargeStrippedEffect();
fe::Template PackageEffect();
fe::Template BombEffect();
fe::Template MarmaladeEffect();
fe::Template DoubleBombTotalEffect();
fe::Template DoubleBombStarEffect();
fe::Template SpecialMergeLightingEffect();
fe::Template StrippedMergeStrippedEffect();
fe::Template PackageMergePackageAni();

// Gives the stage controller every template above.
void SetShowEffectReferences(LevelManager& level);

}  // namespace ShowEffects
}  // namespace game
