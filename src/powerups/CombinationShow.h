// The merge prelude the combination shows share: both pieces in their merge looks at scale 0.7,
// three lightning lines between them for 0.35 s, the merge sound, and the two moves of each piece
// (1.2 apart along the swipe, then the rush back to where item1 stood) with a merge flash on each.
// The lead sequence it returns carries item1's moves; the show appends its closing steps to it.
#pragma once

#include "board/BoardTypes.h"
#include "engine/tween/TweenHandle.h"

namespace game {

class Item;
class LevelManager;

namespace CombinationShow {

inline constexpr float kMergeScale = 0.7f;
inline constexpr float kLightningSeconds = 0.35f;
inline constexpr float kMoveApart = 0.3f;
inline constexpr float kRush = 0.1f;
inline constexpr float kApartDistance = 1.2f;
inline constexpr float kMergeParticleSeconds = 1.5f;

// The merge look of the kind: a stripe of either direction, a package, a marmalade or a colour bomb.
void MergeLook(Item& piece, ItemsTypes kind);

// Builds both sequences, which start playing at the next frame; the partner's is left to itself.
// A swipe direction other than DOWN, UP, LEFT or RIGHT gives no moves and no flash: the lead
// sequence is then empty and its closing runs at its first frame.
fe::Sequence Prelude(LevelManager& level, Item& item1, ItemsTypes look1, Item& item2, ItemsTypes look2,
                     int direction);

// The flash of one piece's merge effects: its outer flash dims to 0.08 in 0.08 s, then the full flash
// rises to 0.24 and the outer one to 0.32 in 0.22 s.
void MergeFlash(Item& piece);

}  // namespace CombinationShow
}  // namespace game
