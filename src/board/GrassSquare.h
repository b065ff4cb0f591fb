// The grass or road cover of one square: its look by cover kind, and the square turning to grass
// when a hit spreads grass onto it.
#pragma once

#include <array>

#include "board/BoardTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace fe {
class SpriteRenderer;
}

namespace game {

class Square;

class GrassSquare : public fe::Behaviour {
  public:
    Grass                       _grass = Grass::NONE;
    fe::Ref<fe::SpriteRenderer> spr;      // hidden until the square is covered
    std::array<fe::Sprite, 3>   sprites;  // the looks of NONE, GRASS and FALLGRASS
    fe::Ref<Square>             square;
    bool                        has_be_destroyed = false;
    bool                        has_calculate = false;  // already counted as covered

    // A road keeps its look.
    void switchTextureByGrassType();
    // Covers the square with grass and counts it for the goal, once.
    void DestroyedGrass();
};

}  // namespace game
