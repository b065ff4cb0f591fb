// What a piece asks of subsystems that are built beside the board: the score popup and the goal
// count of the game flow, and the neighbour clearing of a cleared piece. The game scene points them
// at the real services, each bound to the object that provides it; an empty one (or one whose owner
// is gone) does nothing, so a bare board in a test runs without them. One set per game session.
#pragma once

#include "board/BoardTypes.h"
#include "engine/core/Callback.h"
#include "engine/core/Math.h"

namespace game {

class Item;
class Square;

struct PieceServices {
    fe::Callback<void(int value, fe::Vector3 position, int color)>     PopupScore;
    fe::Callback<void(int color, ItemsTypes type)>                     CheckDestroyItemForTarget;
    fe::Callback<void(Item& item, Square* square_val, bool ownSquare)> CheckMatchSquareAndDestroyMatchBlock;

    // The services of the current session.
    static PieceServices& Current();
};

}  // namespace game
