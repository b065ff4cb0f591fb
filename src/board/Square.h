// One cell of the board: where it stands and what kind of square it is.
#pragma once

#include "board/BoardTypes.h"
#include "engine/core/Component.h"

namespace game {

class Square : public fe::Behaviour {
  public:
    int         col = 0;
    int         row = 0;
    SquareTypes type = SquareTypes::EMPTY;
};

}  // namespace game
