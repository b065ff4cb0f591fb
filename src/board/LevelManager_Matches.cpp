// The stage controller's side of the match recogniser: making it, and the simple scans that tell
// the re-deal and the pre-win sequence whether, and where, runs remain.
#include <vector>

#include "board/CombineManager.h"
#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"

namespace game {
namespace {

std::vector<fe::Ref<Item>> Refs(const std::vector<Item*>& pieces) {
    return {pieces.begin(), pieces.end()};
}

}  // namespace

void LevelManager::CreateCombineManager() {
    combineManager = std::make_shared<CombineManager>(*this);
}

std::vector<std::vector<fe::Ref<Item>>> LevelManager::GetMatches(const FindSeparating separating) {
    newCombines.clear();
    countedSquares.clear();
    for (int col = 0; col < maxCols; ++col) {
        for (int row = 0; row < maxRows; ++row) {
            Square* square = GetSquare(col, row, false);
            if (!square || (square->item && countedSquares.contains(square->item.get()))) continue;

            // A vertical pair with a pair of its colour on its right is a 2 x 2 block.
            const std::vector<Item*> pair = square->FindMatchesAround(separating, 2);
            if (pair.size() == 2) {
                const Square* a = pair[0]->square.get();
                const Square* b = pair[1]->square.get();
                if (a && b && a->col == b->col && a->row != b->row && a->col < maxCols - 1) {
                    const Square* rightA = GetSquare(a->col + 1, a->row, false);
                    const Square* rightB = GetSquare(b->col + 1, b->row, false);
                    Item*         ra = rightA ? rightA->item.get() : nullptr;
                    Item*         rb = rightB ? rightB->item.get() : nullptr;
                    const int     color = pair[0]->COLOR;
                    if (ra && rb && ra->COLOR == color && rb->COLOR == color)
                        newCombines.push_back(Refs({pair[0], pair[1], ra, rb}));
                }
            }

            const std::vector<Item*> line = square->FindMatchesAround(separating, 3);
            if (line.size() > 2) newCombines.push_back(Refs(line));
        }
    }
    return newCombines;
}

// The same column-major scan as a routine, for any minimum length. Nothing marks a run as seen, so
// a run comes back once for each of its cells.
fe::Routine LevelManager::GetMatchesCor(const FindSeparating separating, const int matches, bool /*Smooth*/) {
    newCombines.clear();
    for (int col = 0; col < maxCols; ++col)
        for (int row = 0; row < maxRows; ++row) {
            Square* square = GetSquare(col, row, false);
            if (!square) continue;
            const std::vector<Item*> line = square->FindMatchesAround(separating, matches);
            if (!line.empty() && static_cast<int>(line.size()) >= matches) newCombines.push_back(Refs(line));
        }
    matchesGot = true;
    co_await fe::WaitForFixedUpdate();
}

}  // namespace game
