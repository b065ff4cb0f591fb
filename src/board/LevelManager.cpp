// The stage controller's board data: its values when made.
#include "board/LevelManager.h"

#include "board/Square.h"

namespace game {

// 81 cells when made, each a hole until a stage text says otherwise.
LevelManager::LevelManager() : levelSquaresFile(81) {}

}  // namespace game
