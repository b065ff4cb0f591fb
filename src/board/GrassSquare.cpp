// The grass cover of a square: its looks and its one count toward the grass goal.
#include "board/GrassSquare.h"

#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/SoundBase.h"

namespace game {

void GrassSquare::switchTextureByGrassType() {
    const int look = static_cast<int>(_grass);
    if (look < 0 || look >= static_cast<int>(sprites.size()) || !spr) return;
    spr->sprite = sprites[static_cast<std::size_t>(look)];
}

void GrassSquare::DestroyedGrass() {
    if (has_calculate) return;
    if (SoundBase::Instance()) SoundBase::Instance()->PlaySound(SoundBase::Instance()->convert_to_grass);
    has_calculate = true;
    if (spr) spr->SetEnabled(true);
    _grass = Grass::GRASS;
    if (LevelManager* level = LevelManager::THIS().get(); level && square)
        level->CheckDestroyGrassSquareForTarget(*square);
}

}  // namespace game
