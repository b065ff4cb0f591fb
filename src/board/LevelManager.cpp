// The stage controller's board data: its values when made and the square lookup.
#include "board/LevelManager.h"

#include <algorithm>

#include "board/Square.h"

namespace game {

// 81 cells when made, each a hole until a stage text says otherwise.
LevelManager::LevelManager() : levelSquaresFile(81) {}

Square* LevelManager::GetSquare(int col, int row, const bool safe) const {
    if (maxCols <= 0 || maxRows <= 0) return nullptr;
    if (safe) {
        col = std::clamp(col, 0, maxCols - 1);
        row = std::clamp(row, 0, maxRows - 1);
    } else if (col < 0 || col >= maxCols || row < 0 || row >= maxRows) {
        return nullptr;
    }
    const std::size_t index = static_cast<std::size_t>(col + row * maxCols);
    return index < squaresArray.size() ? squaresArray[index].get() : nullptr;
}

}  // namespace game
