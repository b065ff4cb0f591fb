// A square's share of the board tools: the cross pipe's and the large bomb's waiting hits.
#include <vector>

#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/core/Ref.h"

namespace game {
namespace {

// On a grass stage the pipe carries grass outward from a grass square (or a grass centre); a solid
// square that is no hole stops it until the next grass square of the arm.
void MarkGrassAlong(const std::vector<Square*>& arm, const bool centreHasGrass) {
    bool carrying = centreHasGrass;
    for (Square* s : arm) {
        if (s->solid && s->type != SquareTypes::NONE) carrying = false;
        if (s->HasGrass()) carrying = true;
        if (!s->solid && carrying) s->grass_destroyable = true;
    }
}

int ColourOf(const Square& square) {
    return square.item ? square.item->COLOR : 0;
}

}  // namespace

void Square::DestroyCrossByDougu() {
    LevelManager* const level = LevelManager::THIS().get();
    if (!level) return;
    const LevelManager::CrossArms arms = level->GetCrossArmsByDougu(*this);
    const std::vector<Square*>*   inOrder[] = {&arms.top, &arms.bottom, &arms.left, &arms.right};
    if (level->target == Target::GRASS)
        for (const std::vector<Square*>* arm : inOrder) MarkGrassAlong(*arm, HasGrass());
    for (const std::vector<Square*>* arm : inOrder)
        for (Square* s : *arm) s->DestroyBlock(true, false);
    level->CrossByDouguShow(*this, ColourOf(*this), arms.top, arms.bottom, arms.left, arms.right);
}

void Square::DestroyPackageByDougu() {
    LevelManager* const level = LevelManager::THIS().get();
    if (!level) return;
    std::vector<fe::Ref<Square>> block;
    for (Square* s : GetNeighbor13Squares(true)) {
        s->DestroyBlock(true, false);
        block.emplace_back(*s);
    }
    level->PackageShow(*this, ColourOf(*this), block);
}

}  // namespace game
