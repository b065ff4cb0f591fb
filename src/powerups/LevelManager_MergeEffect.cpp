// The short-lived effect the combination shows place at a piece's square as the pair merges.
#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"

namespace game {

void LevelManager::ShowSpecialMergeEffect(const Item& item1, const fe::Template& particle,
                                          const float destroy_time) {
    const Square* square = item1.square.get();
    if (!square || !particle) return;
    fe::GameObject& effect = fe::Instantiate(particle, square->transform().position());
    fe::Destroy(effect, destroy_time);
}

}  // namespace game
