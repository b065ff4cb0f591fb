// The piece's life on the board, apart from its looks, swap, fall and clearing: its start, its frame
// (kind repair, shake, merge flight, spin), the reveal through its generator's mask, the pieces beside it.
#include "board/Item.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

fe::SpriteRenderer* Item::sprRenderer() const {
    return SprRenderer.get();
}

// ---- show-only children -------------------------------------------------------------------------

// Each kind of child is made once, inside a build so that its components wake with all of it in place, and
// never on a piece that is being destroyed: its children would outlive it.
bool Item::MakeShowChild(const ShowChildBit bit, ItemShowChildren::Maker ItemShowChildren::*maker) {
    if (showChildrenMade_ & bit) return true;
    if (destroyed_ || !showChildren || !(showChildren->*maker)) return false;
    showChildrenMade_ |= bit;
    fe::Scene& scene = gameObject().scene();
    scene.BeginBuild();
    (showChildren->*maker)(*this);
    scene.EndBuild();
    return true;
}

fe::SpriteRenderer* Item::MergeEffect(const MergeFlash which) {
    if (!MakeShowChild(kMergeEffectsMade, &ItemShowChildren::mergeEffects)) return nullptr;
    switch (which) {
        case MergeFlash::Under01:
            return merge_effect_01.get();
        case MergeFlash::Over03:
            return merge_effect_03.get();
        case MergeFlash::Over04:
            return merge_effect_04.get();
    }
    return nullptr;
}

fe::GameObject* Item::BlingEffects() {
    return MakeShowChild(kBlingMade, &ItemShowChildren::blingEffects) ? bling_effects.get() : nullptr;
}

fe::GameObject* Item::BlingEffect(const Bling kind) {
    if (!MakeShowChild(kBlingMade, &ItemShowChildren::blingEffects)) return nullptr;
    switch (kind) {
        case Bling::Stripped:
            return bling_effect_stripped.get();
        case Bling::Package:
            return bling_effect_package.get();
        case Bling::Marmalade:
            return bling_effect_marmalade.get();
        case Bling::Bomb:
            return bling_effect_bomb.get();
    }
    return nullptr;
}

fe::GameObject* Item::LightingPoint(const std::size_t k) {
    if (k >= lightingPoint.size() || !MakeShowChild(kLightingMade, &ItemShowChildren::lightingPoints))
        return nullptr;
    return lightingPoint[k].get();
}

// ---- kinds ---------------------------------------------------------------------------------------

bool Item::HoldsInstanceColor(const ItemsTypes type) {
    switch (type) {
        case ItemsTypes::BOMB:
        case ItemsTypes::INGREDIENT_01:
        case ItemsTypes::ROBOT:
        case ItemsTypes::INGREDIENT_02:
        case ItemsTypes::INFLUENZA:
        case ItemsTypes::OLD:
            return true;
        default:
            return false;
    }
}

int Item::InstanceColor() const {
    return std::abs(gameObject().GetInstanceID());
}

// ---- start and frame -----------------------------------------------------------------------------

void Item::Awake() {
    // The piece's clips call these by name.
    BindEvent("SetAppeared", [this](std::optional<int>) { SetAppeared(); });
    BindEvent("BlinkAnimation", [this](std::optional<int>) { BlinkAnimation(); });
    BindEvent("SetAnimationDestroyingFinished",
              [this](std::optional<int>) { SetAnimationDestroyingFinished(); });
}

void Item::Start() {
    gameObject().name = "item " + std::to_string(gameObject().GetInstanceID());
    GenColor(false, false);
    // A preset or boost piece of the first fill adopts its kind now.
    if (nextType != ItemsTypes::NONE) {
        currentType = debugType = nextType;
        nextType = ItemsTypes::NONE;
        if (square) transform().SetPosition(square->transform().position());
        falling = false;
    }
    xScale = transform().localScale.x;
    yScale = transform().localScale.y;
    if (const LevelManager* level = LevelManager::THIS().get()) {
        onChooseItem = level->chooseSystem_Item;
        onChooseNeighborItem = level->chooseSystem_NeighborItem;
    }
}

void Item::Update() {
    COLORView = COLOR;
    RepairKind();
    if (dragThis) SwitchDirection(mousePos - GetMousePosition());
    StepShake();
    StepMerge();
    if (rotate_myself && SprRenderer)
        SprRenderer->transform().localEulerAngles.z += 500 * fe::Time::deltaTime();
    if (UpdateHasNothingToDo()) SleepUpdate();
}

// Every field read here is an UpdateInput but COLORView, which only Update writes.
bool Item::UpdateHasNothingToDo() const {
    return COLORView == COLOR && !dragThis && !shake && !merge_ani_start && !rotate_myself &&
           (currentType == debugType || IsIngredient(currentType) || special_merge);
}

// A piece whose kind was changed without its record is turned back into the recorded kind. This
// only puts the piece back: it pays no score, and it waits while a change is under way.
void Item::RepairKind() {
    if (currentType == debugType || IsIngredient(currentType) || special_merge) return;
    if (changeRoutine_.running()) return;
    const int row = square ? square->row : -1;
    const int col = square ? square->col : -1;
    fe::Log::Write("Item(" + std::to_string(row) + "," + std::to_string(col) + "):被DebugType修正");
    if (debugType == ItemsTypes::NONE) {
        // A change to a plain piece has no routine of its own: put the plain look back here.
        ShowSprite(SpriteOfType(ItemsTypes::NONE, COLOR, false));
        currentType = ItemsTypes::NONE;
        nextType = ItemsTypes::NONE;
        return;
    }
    nextType = debugType;
    ChangeType(true, false);
}

void Item::StepShake() {
    if (!shake) return;
    fe::RandomStream& random = fe::Random::Presentation();
    fe::Vector3       p = transform().position();
    p.x = originV3.x + random.Range(0.0f, 1.2f * shakeMagnitude) - shakeMagnitude;
    p.y = originV3.y + random.Range(0.0f, shakeMagnitude) - shakeMagnitude;
    transform().SetPosition(p);
}

void Item::StepMerge() {
    if (!merge_ani_start) return;
    merge_lerp += merge_speed * fe::Time::deltaTime();
    const float       t = std::min(merge_lerp, 1.0f);
    fe::Transform&    self = transform();
    const fe::Vector3 from = square ? square->transform().position() : self.position();
    const fe::Vector3 to = merge_Target_Square ? merge_Target_Square->transform().position() : from;
    self.localScale = fe::Vector3::Lerp(self.localScale, fe::Vector3::zero(), t * 0.3f);
    self.SetPosition(fe::Vector3::Lerp(from, to, t));
    if (merge_lerp < 1) return;

    merge_ani_start = false;
    merge_lerp = 1;
    CountAsCleared();
    self.localScale = fe::Vector3::zero();
    CheckMatchSquareAndDestroyMatchBlocks(square.get());
    fe::Destroy(gameObject(), 0.1f);
}

// A generated piece shows itself when it passes the mask of the generator that made it.
void Item::OnTriggerEnter2D(fe::Collider2D& other) {
    if (!other.gameObject().CompareTag("ItemMask")) return;
    const fe::Transform* parent = other.transform().parent();
    const Square*        maskSquare = parent ? parent->gameObject().GetComponent<Square>() : nullptr;
    if (!maskSquare || maskSquare->row != born_from_row || maskSquare->col != born_from_col) return;
    if (SprRenderer) SprRenderer->SetEnabled(true);
}

// ---- neighbours ----------------------------------------------------------------------------------

Item* Item::GetLeftItem() const {
    const Square* left = square ? square->GetNeighborLeft(false) : nullptr;
    return left ? left->item.get() : nullptr;
}

Item* Item::GetTopItem() const {
    const Square* top = square ? square->GetNeighborTop(false) : nullptr;
    return top ? top->item.get() : nullptr;
}

fe::Vector3 Item::GetDeltaPositionFromSquare(const Square& sq, const fe::Vector3 delta) const {
    fe::Vector3 p = sq.transform().position() - delta;
    p.z -= 0.3f;
    const Square* left = sq.GetNeighborLeft(true);
    const Square* right = sq.GetNeighborRight(true);
    const Square* bottom = sq.GetNeighborBottom(true);
    const Square* top = sq.GetNeighborTop(true);
    if (left && right) {
        const float a = left->transform().position().x, b = right->transform().position().x;
        p.x = std::clamp(p.x, std::min(a, b), std::max(a, b));
    }
    if (bottom && top) {
        const float a = bottom->transform().position().y, b = top->transform().position().y;
        p.y = std::clamp(p.y, std::min(a, b), std::max(a, b));
    }
    return p;
}

void Item::CheckMatchSquareAndDestroyMatchBlocks(Square* square_val) {
    if (!square_val) return;
    // Taken before any visible phase runs: the order of the sides is the rule, whatever a phase changes.
    const fe::Ref<Square> sides[] = {square_val->GetNeighborLeft(false), square_val->GetNeighborRight(false),
                                     square_val->GetNeighborTop(false), square_val->GetNeighborBottom(false)};
    CheckMatchSquareAndDestroyMatchBlock(square_val, true);
    for (const fe::Ref<Square>& side : sides) CheckMatchSquareAndDestroyMatchBlock(side.get(), false);
}

}  // namespace game
