// The stage controller's share of the board tools: the cross pipe's arms and show, and the board's
// masks while a tool is aimed.
#include <vector>

#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace game {
namespace {

// Seconds that both stripes of the cross wait before they start; when animation is skipped their
// hits come at once and this wait falls away.
constexpr float kCrossShowDelay = 0.1f;

// Null entries are dropped, so the result can be shorter than the input. Refs are handed on
// because the stripes start after a wait, when a raw pointer might no longer be good.
std::vector<fe::Ref<Square>> Refs(const std::vector<Square*>& squares) {
    std::vector<fe::Ref<Square>> out;
    out.reserve(squares.size());
    for (Square* s : squares)
        if (s) out.emplace_back(*s);
    return out;
}

bool IsIngredient(const Item& piece) {
    return piece.currentType == ItemsTypes::INGREDIENT_01 || piece.currentType == ItemsTypes::INGREDIENT_02;
}

}  // namespace

// The braces fill the arms by position: the two sides of the column first, then the two of the
// row.
LevelManager::CrossArms LevelManager::GetCrossArmsByDougu(const Square& square) const {
    return {GetColumnSquaresBySide(square.row, square.col, true),
            GetColumnSquaresBySide(square.row, square.col, false),
            GetRowSquaresBySide(square.row, square.col, true),
            GetRowSquaresBySide(square.row, square.col, false)};
}

void LevelManager::CrossByDouguShow(Square& square, const int color, const std::vector<Square*>& top_squares,
                                    const std::vector<Square*>& bottom_squares,
                                    const std::vector<Square*>& left_squares,
                                    const std::vector<Square*>& right_squares) {
    // Only a piece on an EMPTY type square is hidden here, and an ingredient stays visible.
    if (Item* piece = square.item.get(); piece && square.type == SquareTypes::EMPTY && !IsIngredient(*piece))
        if (fe::SpriteRenderer* look = piece->sprRenderer()) look->SetEnabled(false);
    square.DestroyBlock(true, false);
    square.DestroyMatchBlock(ItemsTypes::NONE, {0, 0}, ParticleType::NONE);
    // The position is taken now because the delayed stripes may start after the square has gone.
    const fe::Vector3 at = square.transform().position();
    // The centre was hit directly above, so the stripes bring only the arms. These temporary lists
    // end with the call; the coroutine keeps its own copies.
    StrippedShow_Delay(square, at, true, color, Refs(left_squares), Refs(right_squares), kCrossShowDelay);
    StrippedShow_Delay(square, at, false, color, Refs(top_squares), Refs(bottom_squares), kCrossShowDelay);
}

void LevelManager::SetAllSquaresMask(const bool active) {
    for (const fe::Ref<Square>& square : squaresArray)
        if (square) square->SetSquareMask(active);
}

void LevelManager::SetAllSquaresFocus(const bool active) {
    for (const fe::Ref<Square>& square : squaresArray)
        if (square) square->SetSquareFocus(active);
}

}  // namespace game
