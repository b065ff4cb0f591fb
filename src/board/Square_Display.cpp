// What a square shows: its dimming mask and focus frame, the timed hint arrows, and the special
// piece's idle figure standing in for the piece.
#include "board/Item.h"
#include "board/Square.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"

namespace game {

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
    if (ISpecialItemFigure* figure = Figure())
        figure->EnableSpecialItemAnimation(item->COLOR, item->currentType);
    if (fe::SpriteRenderer* spr = item->sprRenderer()) spr->SetEnabled(false);
    figureHidItem_ = item;
}

ISpecialItemFigure* Square::Figure() {
    fe::Behaviour* held = _SpecialItemAnimation.get();
    if (!held) return nullptr;
    if (held->GetInstanceID() != figureId_) {
        figureId_ = held->GetInstanceID();
        figure_ = dynamic_cast<ISpecialItemFigure*>(held);
    }
    return figure_;
}

void Square::DisableSpecialItemAnimation() {
    if (ISpecialItemFigure* figure = Figure()) figure->DisableSpecialItemAnimation();
    // A picked piece stays hidden: the chooser shows it while the player holds it.
    Item* hidden = figureHidItem_.get();
    figureHidItem_.reset();
    if (!hidden || (choosing && item == hidden)) return;
    if (fe::SpriteRenderer* spr = hidden->sprRenderer()) spr->SetEnabled(true);
}

}  // namespace game
