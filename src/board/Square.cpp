// The cell model's small operations: neighbour lookups in their fixed orders, the display
// switches, the hint arrows and the marks set when a stage is set up.
#include "board/Square.h"

#include <fmt/format.h>

#include <array>

#include "board/Item.h"
#include "board/LevelManager.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace game {
namespace {

struct Step {
    int dCol, dRow;
};

// Board directions: up is a smaller row.
constexpr Step                kLeftTop{-1, -1};
constexpr Step                kRightTop{1, -1};
constexpr Step                kLeftBottom{-1, 1};
constexpr Step                kRightBottom{1, 1};
constexpr std::array<Step, 4> kDiagonals{kLeftTop, kRightTop, kLeftBottom, kRightBottom};

void PushIf(std::vector<Square*>& out, Square* square) {
    if (square) out.push_back(square);
}

}  // namespace

std::string PlaceOf(const Square& square) {
    return fmt::format("({},{})", square.row, square.col);
}

// ---- neighbour lookups ---------------------------------------------------------------------------

Square* Square::Neighbor(const int dCol, const int dRow, const bool safe) const {
    const LevelManager* level = LevelManager::THIS().get();
    return level ? level->GetSquare(col + dCol, row + dRow, safe) : nullptr;
}

Square* Square::GetNeighborTop(const bool safe) const {
    return Neighbor(0, -1, safe);
}
Square* Square::GetNeighborBottom(const bool safe) const {
    return Neighbor(0, 1, safe);
}
Square* Square::GetNeighborLeft(const bool safe) const {
    return Neighbor(-1, 0, safe);
}
Square* Square::GetNeighborRight(const bool safe) const {
    return Neighbor(1, 0, safe);
}
Square* Square::GetNeighborLeftTop(const bool safe) const {
    return Neighbor(-1, -1, safe);
}
Square* Square::GetNeighborRightTop(const bool safe) const {
    return Neighbor(1, -1, safe);
}
Square* Square::GetNeighborLeftBottom(const bool safe) const {
    return Neighbor(-1, 1, safe);
}
Square* Square::GetNeighborRightBottom(const bool safe) const {
    return Neighbor(1, 1, safe);
}

std::vector<Square*> Square::GetAllNeghbors() const {
    std::vector<Square*> out;
    PushIf(out, GetNeighborBottom(false));
    PushIf(out, GetNeighborTop(false));
    PushIf(out, GetNeighborLeft(false));
    PushIf(out, GetNeighborRight(false));
    return out;
}

std::vector<Square*> Square::GetNeighborTopBottomLeftRight(const bool include_self) const {
    std::vector<Square*> out;
    PushIf(out, GetNeighborTop(false));
    PushIf(out, GetNeighborBottom(false));
    PushIf(out, GetNeighborLeft(false));
    PushIf(out, GetNeighborRight(false));
    if (include_self) out.push_back(const_cast<Square*>(this));
    return out;
}

std::vector<Square*> Square::GetNeighbor9Squares(const bool include_self) const {
    std::vector<Square*> out = GetNeighborTopBottomLeftRight(include_self);
    for (const Step d : kDiagonals) PushIf(out, Neighbor(d.dCol, d.dRow, false));
    return out;
}

std::vector<Square*> Square::GetNeighbor13Squares(const bool include_self) const {
    std::vector<Square*> out = GetNeighbor9Squares(include_self);
    // Two away on each side, only through a square that exists.
    constexpr std::array<Step, 4> kSides{Step{0, -1}, Step{0, 1}, Step{-1, 0}, Step{1, 0}};
    for (const Step d : kSides)
        if (Neighbor(d.dCol, d.dRow, false)) PushIf(out, Neighbor(2 * d.dCol, 2 * d.dRow, false));
    return out;
}

std::vector<Square*> Square::GetNeighbor_1_X_Squares() const {
    std::vector<Square*> out{const_cast<Square*>(this)};
    for (const Step d : kDiagonals) PushIf(out, Neighbor(d.dCol, d.dRow, false));
    return out;
}

std::vector<Square*> Square::GetNeighbor_2_X_Squares() const {
    std::vector<Square*> out{const_cast<Square*>(this)};
    for (const Step d : kDiagonals) {
        Square* first = Neighbor(d.dCol, d.dRow, false);
        if (!first) continue;
        out.push_back(first);
        PushIf(out, Neighbor(2 * d.dCol, 2 * d.dRow, false));
    }
    return out;
}

Square* Square::GetSquareOblique(const bool left_side, const bool fall_to) const {
    Direction dir = gravityDir;
    if (!fall_to) {
        switch (dir) {
            case Direction::DOWN:
                dir = Direction::UP;
                break;
            case Direction::UP:
                dir = Direction::DOWN;
                break;
            case Direction::LEFT:
                dir = Direction::RIGHT;
                break;
            case Direction::RIGHT:
                dir = Direction::LEFT;
                break;
            case Direction::NONE:
                break;
        }
    }
    switch (dir) {
        case Direction::DOWN:
            return left_side ? GetNeighborLeftBottom(false) : GetNeighborRightBottom(false);
        case Direction::UP:
            return left_side ? GetNeighborLeftTop(false) : GetNeighborRightTop(false);
        case Direction::LEFT:
            return left_side ? GetNeighborLeftTop(false) : GetNeighborLeftBottom(false);
        case Direction::RIGHT:
            return left_side ? GetNeighborRightTop(false) : GetNeighborRightBottom(false);
        case Direction::NONE:
            return nullptr;
    }
    return nullptr;
}

// ---- display switches ----------------------------------------------------------------------------

void Square::SetSquareMask(const bool active) {
    if (active && IsNone()) return;
    if (square_mask) square_mask->SetActive(active);
}

void Square::SetSquareFocus(const bool active) {
    if (square_focus) square_focus->SetActive(active);
}

void Square::HintArrow(const Direction direction, const float time) {
    if (!hint_arrows) return;
    fe::Transform* arrow = hint_arrows->transform().GetChild(static_cast<int>(direction));
    if (!arrow) return;  // NONE has no arrow
    arrow->gameObject().SetActive(true);
    StartCoroutine(HintArrowRoutine(fe::Ref<fe::GameObject>(arrow->gameObject()), time));
}

fe::Routine Square::HintArrowRoutine(const fe::Ref<fe::GameObject> arrow, const float time) {
    co_await fe::WaitForSeconds(time);
    if (arrow) arrow->SetActive(false);
}

void Square::EnableSpecialItemAnimation() {
    if (choosing || !item) return;
    if (auto* figure = dynamic_cast<ISpecialItemFigure*>(_SpecialItemAnimation.get()))
        figure->EnableSpecialItemAnimation(item->COLOR, item->currentType);
    if (fe::SpriteRenderer* spr = item->sprRenderer()) spr->SetEnabled(false);
    figureHidItem_ = item;
}

void Square::DisableSpecialItemAnimation() {
    if (auto* figure = dynamic_cast<ISpecialItemFigure*>(_SpecialItemAnimation.get()))
        figure->DisableSpecialItemAnimation();
    // A picked piece stays hidden: the chooser shows it while the player holds it.
    Item* hidden = figureHidItem_.get();
    figureHidItem_.reset();
    if (!hidden || (choosing && item == hidden)) return;
    if (fe::SpriteRenderer* spr = hidden->sprRenderer()) spr->SetEnabled(true);
}

// ---- marks set at construction -------------------------------------------------------------------

void Square::setFallTo() {
    if (can_let_ingredient_fall_out) return;  // an exit has one arrow, however often it is named
    can_let_ingredient_fall_out = true;
    const fe::Template* arrowTemplate = fe::Resources::Load("Prefabs/arrow_ingredients");
    if (!arrowTemplate) return;  // the loader has logged the missing resource
    fe::GameObject& arrow = fe::InstantiateLocal(*arrowTemplate, transform());
    fe::Transform&  t = arrow.transform();
    constexpr float d = kFallToArrowOffset;
    // The arrow points down when not turned.
    switch (gravityDir) {
        case Direction::DOWN:
            t.localPosition = {0, -d, 0};
            break;
        case Direction::UP:
            t.localPosition = {0, d, 0};
            t.localEulerAngles.z = 180;
            break;
        case Direction::LEFT:
            t.localPosition = {-d, 0, 0};
            t.localEulerAngles.z = 270;
            break;
        case Direction::RIGHT:
            t.localPosition = {d, 0, 0};
            t.localEulerAngles.z = 90;
            break;
        case Direction::NONE:
            break;
    }
}

void Square::setLeaf() {
    final_leaf = true;
}

}  // namespace game
