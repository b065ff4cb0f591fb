// The cell a marmalade flies to. It prefers what helps the stage's goal: on an ingredient stage the
// cell that blocks an ingredient's way down, else a random cell that counts toward the goal, else a
// random obstacle, else any clearable cell. Each choice marks its cell, so consecutive choices before
// the board settles (the three flights of a marmalade pair, several marmalades in one chain) never
// pick the same cell; the falling cycle clears the marks.
#include <initializer_list>
#include <vector>

#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {
namespace {

// A draw meets at most this many cells under destruction before it takes what it draws.
constexpr int kRemovalLimit = 16;

bool OneOf(const SquareTypes type, std::initializer_list<SquareTypes> kinds) {
    for (const SquareTypes kind : kinds)
        if (type == kind) return true;
    return false;
}

bool Among(const std::vector<Square*>& squares, const Square* square) {
    for (const Square* s : squares)
        if (s == square) return true;
    return false;
}

bool HoldsIngredient(const Square& square) {
    return square.item && Item::IsIngredient(square.item->currentType);
}

// A cell below an ingredient that a marmalade may still take.
bool FreeBelowIngredient(const Square& square) {
    return square.destroyable && !square.will_be_destroyed_by_marmalade && !square.marmalade_delete;
}

// The ingredients of the goals still open, kind 1 first.
std::vector<Item*> OpenIngredients(const LevelManager& level) {
    std::vector<Item*> out;
    const bool         open[] = {static_cast<int>(level.targetItems_1) > 0,
                                 static_cast<int>(level.targetItems_2) > 0};
    for (int kind = 1; kind <= 2; ++kind) {
        if (!open[kind - 1]) continue;
        for (Item* piece : level.GetIngredients(kind).value_or(std::vector<Item*>{})) out.push_back(piece);
    }
    return out;
}

// A uniform draw from squares. A cell being destroyed that is not yet a marmalade's target is put
// aside and another drawn; an emptied list gives none, and after kRemovalLimit cells put aside the
// draw stands as it is.
Square* DrawOne(std::vector<Square*> squares) {
    for (int removed = 0; !squares.empty(); ++removed) {
        const int     at = fe::Random::Logic().Range(0, static_cast<int>(squares.size()));
        Square* const drawn = squares[static_cast<std::size_t>(at)];
        if (!drawn->destroying || drawn->will_be_destroyed_by_marmalade) return drawn;
        if (removed == kRemovalLimit) {
            fe::Log::Write("infinity_loop_defender trigger");
            return drawn;
        }
        squares.erase(squares.begin() + at);
    }
    return nullptr;
}

}  // namespace

std::vector<Square*> LevelManager::GetMarmaladeDestroyableSquare() const {
    std::vector<Square*> candidates;
    for (const fe::Ref<Square>& ref : squaresArray) {
        Square* const square = ref.get();
        if (!square || square->type == SquareTypes::NONE || square->type == SquareTypes::UNDESTROYABLE)
            continue;
        if (square->destroying || square->marmalade_delete || square->will_be_destroyed_by_marmalade)
            continue;
        if (square->type == SquareTypes::EMPTY && !square->item) continue;
        candidates.push_back(square);
    }
    return candidates;
}

std::vector<Square*> LevelManager::GetStageTargetSquares(const std::vector<Square*>& squares,
                                                         const bool                  on_grass) const {
    std::vector<Square*> out;
    const auto           keep = [&](auto&& wanted) {
        for (Square* square : squares)
            if (wanted(*square)) out.push_back(square);
    };
    const auto ofColour = [](const int colour) {
        return [colour](const Square& s) { return s.item && s.item->COLOR == colour; };
    };
    switch (target) {
        case Target::SCORE:
            return squares;
        case Target::COLLECT:
            if (static_cast<int>(targetItems_1) > 0) keep(ofColour(target_color_1));
            if (static_cast<int>(targetItems_2) > 0) keep(ofColour(target_color_2));
            break;
        case Target::INGREDIENT:
            for (const Item* ingredient : OpenIngredients(*this)) {
                Square* const own = ingredient->square.get();
                if (!own) continue;
                if (own->solid && own->accessible) {
                    out.push_back(own);
                    continue;
                }
                for (const fe::Ref<Square>& below : own->next_squares)
                    if (below && FreeBelowIngredient(*below) && Among(squares, below.get()) &&
                        !HoldsIngredient(*below))
                        out.push_back(below.get());
            }
            break;
        case Target::BLOCKS:
            keep([](const Square& s) {
                return OneOf(s.type, {SquareTypes::BLOCK, SquareTypes::DOUBLEBLOCK});
            });
            break;
        case Target::SOLID:
            keep([](const Square& s) {
                return OneOf(s.type, {SquareTypes::EXCREMENTBLOCK, SquareTypes::DOUBLEEXCREMENTBLOCK,
                                      SquareTypes::TRIPLEEXCREMENTBLOCK});
            });
            break;
        case Target::GRASS:
            // From grass the marmalade spreads it; off grass it takes a grassy cell.
            keep([on_grass](const Square& s) { return s.HasGrass() != on_grass; });
            break;
        case Target::PUSH:
            if (truckBlockDestroyed) keep([](const Square& s) { return s.type == SquareTypes::TRUCKBLOCK; });
            break;
    }
    return out;
}

std::vector<Square*> LevelManager::GetPriorityObstacleSquares(const std::vector<Square*>& squares) const {
    std::vector<Square*> out;
    for (Square* square : squares) {
        const Item* piece = square->item.get();
        const bool  blocker =
            piece && (piece->currentType == ItemsTypes::ROBOT ||
                      piece->currentType == ItemsTypes::INFLUENZA || piece->currentType == ItemsTypes::OLD);
        if (square->type != SquareTypes::EMPTY || blocker) out.push_back(square);
    }
    return out;
}

Square* LevelManager::GetHighestPrioritySquare(const bool on_grass) {
    const std::vector<Square*> candidates = GetMarmaladeDestroyableSquare();
    if (candidates.empty()) {
        fe::Log::Write("Nothing for ninja delete");
        return nullptr;
    }
    Square*                    chosen = nullptr;
    const std::vector<Square*> goal = GetStageTargetSquares(candidates, on_grass);
    if (!goal.empty()) {
        // 2.1 The cell right below an ingredient, before any draw.
        if (target == Target::INGREDIENT)
            for (const Item* ingredient : OpenIngredients(*this)) {
                Square* const below = ingredient->square ? ingredient->square->next_square.get() : nullptr;
                if (below && FreeBelowIngredient(*below) && below->item && !HoldsIngredient(*below)) {
                    below->will_be_destroyed_by_marmalade = true;
                    return below;
                }
            }
        // 2.2
        chosen = DrawOne(goal);
        if (!chosen) {
            fe::Log::Write("No stage target for ninja delete");
            return nullptr;
        }
    } else {
        const std::vector<Square*> obstacles = GetPriorityObstacleSquares(candidates);
        chosen = DrawOne(obstacles.empty() ? candidates : obstacles);
        if (!chosen) return nullptr;
    }
    chosen->will_be_destroyed_by_marmalade = true;
    return chosen;
}

}  // namespace game
