// The stage controller's side of the match recogniser: making it, and the simple scan that tells
// the re-deal and the pre-win sequence whether, and where, runs remain.
#include <algorithm>
#include <vector>

#include "board/CombineManager.h"
#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"

namespace game {
namespace {

// The line of one colour through a cell, as the cell's own run search finds it.
//
// Stand-in: the square's run search (Square::FindMatchesAround) is not on the board yet; this
// follows the same rules (column line first, else row line; BOMB, ingredients, ROBOT and
// INFLUENZA end a line; pieces being cleared are left out; with onlyFalling only new pieces
// count) and records what it visits in countedSquares. Replace it with the square's own once it
// exists.
class RunSearch {
  public:
    explicit RunSearch(LevelManager& level) : level_(level) {}

    std::vector<Item*> FindMatchesAround(const Square& square, const FindSeparating separating,
                                         const int matches) {
        found_.clear();
        const Item* piece = square.item.get();
        if (!piece) return {};
        const int color = piece->COLOR;
        if (separating != FindSeparating::HORIZONTAL)
            FindMoreMatches(&square, color, FindSeparating::VERTICAL);
        Count(matches);
        if (separating != FindSeparating::VERTICAL)
            FindMoreMatches(&square, color, FindSeparating::HORIZONTAL);
        Count(matches);
        return found_;
    }

  private:
    LevelManager&      level_;
    std::vector<Item*> found_;  // in the order found

    static bool EndsLine(const ItemsTypes kind) {
        return kind == ItemsTypes::BOMB || Item::IsIngredient(kind) || kind == ItemsTypes::ROBOT ||
               kind == ItemsTypes::INFLUENZA;
    }

    void FindMoreMatches(const Square* square, const int color, const FindSeparating separating) {
        Item* piece = square ? square->item.get() : nullptr;
        if (!piece || piece->destroying || piece->COLOR != color || EndsLine(piece->currentType)) return;
        if (std::find(found_.begin(), found_.end(), piece) != found_.end()) return;
        if (level_.onlyFalling && !piece->justCreatedItem) return;
        found_.push_back(piece);
        const int col = square->col, row = square->row;
        if (separating == FindSeparating::HORIZONTAL) {
            FindMoreMatches(level_.GetSquare(col - 1, row, false), color, separating);
            FindMoreMatches(level_.GetSquare(col + 1, row, false), color, separating);
        } else if (separating == FindSeparating::VERTICAL) {
            FindMoreMatches(level_.GetSquare(col, row - 1, false), color, separating);
            FindMoreMatches(level_.GetSquare(col, row + 1, false), color, separating);
        }
    }

    void Count(const int matches) {
        for (const Item* piece : found_) level_.countedSquares.insert(piece);
        if (static_cast<int>(found_.size()) < matches) found_.clear();
    }
};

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
    RunSearch search(*this);
    for (int col = 0; col < maxCols; ++col) {
        for (int row = 0; row < maxRows; ++row) {
            const Square* square = GetSquare(col, row, false);
            if (!square || (square->item && countedSquares.contains(square->item.get()))) continue;

            // A vertical pair with a pair of its colour on its right is a 2 x 2 block.
            const std::vector<Item*> pair = search.FindMatchesAround(*square, separating, 2);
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

            const std::vector<Item*> line = search.FindMatchesAround(*square, separating, 3);
            if (line.size() > 2) newCombines.push_back(Refs(line));
        }
    }
    return newCombines;
}

}  // namespace game
