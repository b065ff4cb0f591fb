// BoostManager: the preview, the use and the cancel of the in-stage tools.
#include "powerups/BoostManager.h"

#include <string>

#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "companions/FriendBehaviour.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/FlowServices.h"
#include "foundation/storage/DataStorageManager.h"
#include "powerups/BoostAnimation.h"
#include "powerups/BoostIcon.h"

namespace game {
namespace {

// Given to the cross, package and golden orb objects only; the truck keeps the order its own
// object has.
constexpr int kEffectOrder = 6;

void SetShown(const fe::Ref<fe::GameObject>& object, const bool shown) {
    if (object) object->SetActive(shown);
}

// The gate Btn_Use relies on: Reset leaves the kind at None, which fails here, so a Use tapped
// with no tool aimed makes no effect and spends no stock.
bool IsTool(const BoostType type) {
    return type == BoostType::StripesInGame || type == BoostType::PackageInGame ||
           type == BoostType::KingButaInGame || type == BoostType::BombOrigin;
}

// Every kind without a case of its own gets the truck's path, so callers must rule out non-tools
// first, as Btn_Use does with IsTool.
const char* EffectPath(const BoostType type) {
    switch (type) {
        case BoostType::StripesInGame:
            return BoostManager::kStripesEffectPath;
        case BoostType::PackageInGame:
            return BoostManager::kPackageEffectPath;
        case BoostType::KingButaInGame:
            return BoostManager::kKingButaEffectPath;
        default:
            return BoostManager::kTruckEffectPath;
    }
}

// The tool's effect object on the square. A scene without it (a bare board) gets a bare object of the
// tool's type, which applies the effect at once.
void MakeEffect(LevelManager& level, const BoostType type, Square& square, const Item* piece) {
    const fe::Template* made = fe::Resources::Load(EffectPath(type));
    const bool          truck = type == BoostType::BombOrigin;
    // Only the truck is placed under the game field, and only if the level has one; the other
    // effects get no parent.
    fe::Transform*      parent = truck && level.GameField ? &level.GameField->transform() : nullptr;
    const fe::Vector3   at = square.transform().position();
    fe::GameObject&     go = made ? fe::Instantiate(*made, at, square.transform().eulerAngles(), parent)
                                  : level.gameObject().scene().CreateObject("BoostEffect", parent);
    // CreateObject takes no position, unlike Instantiate, so the bare object has to be moved onto
    // the square here.
    if (!made) go.transform().SetPosition(at);
    BoostAnimation* effect = go.GetComponent<BoostAnimation>();
    // A template that carries its own BoostAnimation keeps the type set on it; the type is filled
    // in only for a component added here.
    if (!effect) {
        effect = &go.AddComponent<BoostAnimation>();
        effect->type = type;
    }
    effect->square = square;
    // The truck takes the piece's current sprite to show it being carried away; an empty square
    // leaves that sprite unset.
    if (truck) {
        if (const fe::SpriteRenderer* look = piece ? piece->sprRenderer() : nullptr)
            effect->beDestroyedPig = look->sprite;
    } else if (fe::SpriteRenderer* drawn = go.GetComponent<fe::SpriteRenderer>()) {
        drawn->sortingOrder = kEffectOrder;
    }
    // A bare object has no animation whose events could apply the effect, so it is applied here,
    // after the square has been set because the effect works on it.
    if (!made && !truck) effect->OnFinished();
}

}  // namespace

// Serves as the single list of hit squares for the preview. The centre is looked up through the
// level because the square passed in is const while the list holds mutable pointers.
std::vector<Square*> BoostManager::SquaresHitBy(const LevelManager& level, const BoostType type,
                                                const Square& square, const Item* item) {
    std::vector<Square*> hit;
    Square* const        centre = level.GetSquare(square.col, square.row, false);
    switch (type) {
        case BoostType::StripesInGame: {
            const LevelManager::CrossArms arms = level.GetCrossArmsByDougu(square);
            hit.push_back(centre);
            for (const std::vector<Square*>* arm : {&arms.top, &arms.bottom, &arms.left, &arms.right})
                hit.insert(hit.end(), arm->begin(), arm->end());
            break;
        }
        case BoostType::PackageInGame:
            hit = square.GetNeighbor13Squares(true);
            break;
        case BoostType::KingButaInGame:
            // The orb clears by the colour of the aimed piece, so with no piece the list stays
            // empty and the preview uncovers nothing.
            if (item)
                for (const fe::Ref<Square>& s : level.GetColourClearSquares(item->COLOR))
                    hit.push_back(s.get());
            break;
        case BoostType::BombOrigin:
            // The truck's hit takes the square and the obstacles beside it that a match reaches.
            hit.push_back(centre);
            // A protected square takes the hit alone. Otherwise, if two of its neighbours have
            // beside_can_destroy_me set, the list holds three squares: the centre and those two.
            if (!square.protection)
                for (Square* side : square.GetAllNeghbors())
                    if (side->beside_can_destroy_me) hit.push_back(side);
            break;
        default:
            break;
    }
    // The centre lookup or a colour reference may give null; dropping nulls here lets callers use
    // each entry unchecked, as SetBoostInfo does.
    std::erase(hit, nullptr);
    return hit;
}

void BoostManager::SetBoostInfo(const BoostType type, Square& square, Item* const item) {
    LevelManager* const level = LevelManager::THIS().get();
    if (!level) return;
    // The choice's buttons show and the board dims under the preview.
    SetShown(btn_cancel, true);
    SetShown(btn_use, true);
    // Masking everything and clearing the focus first wipes the preview of a square touched
    // earlier, so aiming again needs no separate cleanup.
    level->SetAllSquaresMask(true);
    level->SetAllSquaresFocus(false);
    square.SetSquareFocus(true);
    // The aim is kept for Btn_Use, which reads the square, the piece and the kind from these
    // fields. Nothing is spent until then.
    hitting_square = square;
    hitting_item = fe::Ref<Item>(item);
    boostType = type;
    // Has to follow the full mask above, which would otherwise cover these squares again.
    for (Square* s : SquaresHitBy(*level, type, square, item)) s->SetSquareMask(false);
}

void BoostManager::Btn_Use() {
    LevelManager* const level = LevelManager::THIS().get();
    if (level) {
        level->SetAllSquaresMask(false);
        level->SetAllSquaresFocus(false);
        level->square_destroy_anyway = 0;
    }
    // Undoes the raise made when the icon was chosen. It comes before the early returns, so the
    // companion is back in its layer whichever way Use ends.
    if (FriendBehaviour* figure = FlowServices::Current().chosenFigure()) figure->SetLayerUIParticle();
    // Nothing aimed: nothing made, nothing spent.
    Square* const square = hitting_square.get();
    if (!level || !square || !IsTool(boostType)) {
        Reset();
        return;
    }
    DataStorageManager store;
    const int          item_no = StockItemOf(boostType);
    const int          stock = store.GetItemQuantity(item_no);
    if (stock < 1) {
        // The stock went meanwhile: no tool for free, the choice dropped, the tool's shop page opened.
        const BoostType type = boostType;
        // The kind and the icon are read before Cancel, which clears both. The shop page is opened
        // after it, because Cancel also closes the shop.
        BoostIcon*      chosen = level->ActivatedBoost();
        Cancel();
        if (chosen) chosen->OpenItemInfo(type);
        return;
    }
    Item* const piece = hitting_item.get();
    // A colour bomb under the cross or package tool is flagged before the effect is made, since a
    // bare effect object acts within MakeEffect itself.
    if ((boostType == BoostType::StripesInGame || boostType == BoostType::PackageInGame) && piece &&
        piece->currentType == ItemsTypes::BOMB)
        piece->preWinTriggerThisBomb = true;
    level->DragBlocked(true);
    MakeEffect(*level, boostType, *square, piece);
    level->ActivatedBoost(nullptr);
    // Stock is at least 1 here, so a stock of 3 becomes 2 and the last one becomes 0, never below.
    // The write comes before the icon refresh so that counts read there are the new ones.
    store.SetItemQuantity(item_no, stock - 1);
    ++level->dougu_InThisRound;
    level->Boosts_UI_Update();
    Reset();
}

void BoostManager::Btn_Cancel() {
    Cancel();
}

// Each icon's UnCheckBoost calls back into InitBoost, so Reset can run several times in one
// Cancel; repeating it changes nothing.
void BoostManager::Cancel() {
    Reset();
    if (LevelManager* level = LevelManager::THIS().get()) {
        level->SetAllSquaresMask(false);
        level->SetAllSquaresFocus(false);
    }
    FlowServices::Current().closeItemShop();
    for (const fe::Ref<BoostIcon>& icon : boostIcons)
        if (icon) icon->UnCheckBoost();
}

// Must not go through Cancel: UnCheckBoost calls this, and Cancel calls UnCheckBoost, so the two
// would call each other without end.
void BoostManager::InitBoost() {
    Reset();
}

// Clears only the controller's own aim and panels. The board's masks and the level's chosen icon
// are left to the callers.
void BoostManager::Reset() {
    boostType = BoostType::None;
    hitting_square.reset();
    hitting_item.reset();
    DisableItemSkillDescription();
}

// Hides every tool's page, so it need not know which one was open.
void BoostManager::DisableItemSkillDescription() {
    SetShown(item_skill_description_paper, false);
    for (const fe::Ref<fe::GameObject>& content : item_skill_description_contents) SetShown(content, false);
    SetShown(btn_cancel, false);
    SetShown(btn_use, false);
}

}  // namespace game
