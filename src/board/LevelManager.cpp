// The stage controller's board data: its values when made and the square lookup.
#include "board/LevelManager.h"

#include <algorithm>

#include "board/Square.h"

namespace game {

fe::Ref<LevelManager> LevelManager::THIS;
fe::Ref<LevelManager> LevelManager::Instance;
DataStorageManager    LevelManager::_DataStorageManager;
int                   LevelManager::score = 0;
fe::ObscuredInt       LevelManager::score_encr;
GameStateEvents       LevelManager::OnMapState;
GameStateEvents       LevelManager::OnEnterGame;
GameStateEvents       LevelManager::OnLevelLoaded;
GameStateEvents       LevelManager::OnMenuPlay;
GameStateEvents       LevelManager::OnMenuComplete;
GameStateEvents       LevelManager::OnStartPlay;
GameStateEvents       LevelManager::OnWin;
GameStateEvents       LevelManager::OnLose;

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
