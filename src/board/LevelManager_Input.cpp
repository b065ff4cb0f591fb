// The stage controller's touch on the board while playing: a press over a cell picks its piece
// into the chooser, the release lets the chooser swap it or put it back.
#include <vector>

#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/OnChooseItem.h"
#include "board/Square.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

namespace {

// Cells whose piece stays where it is: under wire or ice.
bool CannotBePicked(const SquareTypes type) {
    switch (type) {
        case SquareTypes::WIREBLOCK:
        case SquareTypes::LITEWIREBLOCK:
        case SquareTypes::ICE_BLOCK:
        case SquareTypes::ICE_DOUBLEBLOCK:
        case SquareTypes::ICE_TRIPLEBLOCK:
            return true;
        default:
            return false;
    }
}

Square* SquareUnder(const fe::Vector3 world) {
    for (fe::Collider2D* collider : fe::Physics2D::OverlapPointAll({world.x, world.y}))
        if (Square* square = collider ? collider->gameObject().GetComponent<Square>() : nullptr)
            return square;
    return nullptr;
}

fe::Vector3 PointerWorld() {
    const fe::Camera* camera = fe::Camera::main();
    const fe::Vector2 pointer = fe::Input::mousePosition();
    if (!camera) return {pointer.x, pointer.y, 0};
    fe::Vector3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    world.z = 0;
    return world;
}

}  // namespace

void LevelManager::Update() {
    if (GameStatus != GameState::Playing) return;
    HandleTouch();
}

void LevelManager::HandleTouch() {
    // A finger on the board stops the idle timer and every special piece's idle show.
    if (fe::Input::GetMouseButton()) {
        idle_determine = 0;
        DisableAllSpecialItemsAnimation();
    }
    if (fe::Input::GetMouseButtonDown()) {
        Square* square = SquareUnder(PointerWorld());
        if (square) {
            nowHittingSquare = *square;
            nowHittingItem = square->item;
            touching = true;
            if (!dragBlocked && square->item && !CannotBePicked(square->type)) PickSquare(*square);
        }
    }
    if (fe::Input::GetMouseButtonUp()) ReleaseTouch();
}

void LevelManager::PickSquare(Square& square) {
    Item& piece = *square.item;
    piece.mousePos = PointerWorld();
    piece.deltaPos = {};
    piece.realSwitchThis = false;
    if (fe::SpriteRenderer* look = piece.sprRenderer()) look->SetEnabled(false);
    square.choosing = true;
    OnChooseItem* chooser = chooseSystem_Item ? chooseSystem_Item->GetComponent<OnChooseItem>() : nullptr;
    if (!chooser) return;
    chooser->SetEnabled(true);
    chooser->_item = piece;
    chooser->_square = square;
    chooser->randomColor = piece.COLOR;
    if (const fe::SpriteRenderer* look = piece.sprRenderer()) chooser->OnChooseItemAni(look->sprite);
    fe::Vector3 at = square.transform().position();
    at.z = OnChooseItem::kChooserZ;
    chooser->transform().SetPosition(at);
    if (chooser->spriteRenderer) chooser->spriteRenderer->SetEnabled(true);
}

void LevelManager::DisableAllSpecialItemsAnimation() {
    for (const fe::Ref<Square>& square : squaresArray)
        if (square) square->DisableSpecialItemAnimation();
}

void LevelManager::ReleaseTouch() {
    touching = false;
    for (const fe::Ref<Square>& square : squaresArray)
        if (square) square->choosing = false;
    OnChooseItem* chooser = chooseSystem_Item ? chooseSystem_Item->GetComponent<OnChooseItem>() : nullptr;
    // Only a gesture that picked a piece may swap: the chooser keeps its last direction between
    // gestures, so a refused press must not act on it, nor a tap while a swap is moving.
    if (chooser && chooser->enabled() && !chooser->switchingItem) {
        if (chooser->_swipeDirectionInt == 0 || chooser->isTargetCanNOTBeSwitched)
            chooser->NoSwitchReset();
        else
            chooser->switchObj();
        // A switch the piece refused started no swap: put the chooser and the preview back.
        if (chooser->enabled() && !chooser->switchingItem) chooser->NoSwitchReset();
    }
    nowHittingSquare.reset();
    if (Item* piece = nowHittingItem.get())
        if (fe::SpriteRenderer* look = piece->sprRenderer()) look->SetEnabled(true);
    nowHittingItem.reset();
}

}  // namespace game
