// The stage controller's frame: the developer's hotkeys, the taps that speed the pre-win sequence up,
// and in play the touch on the board: a press picks the touched piece into the chooser or hands the
// square to the chosen board tool, the release lets the chooser swap the piece or put it back.
#include <vector>

#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/OnChooseItem.h"
#include "board/Square.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/FlowServices.h"
#include "foundation/AdaptiveUIManager.h"
#include "foundation/debug/DebugSettings.h"
#include "powerups/BoostIcon.h"

namespace game {

namespace {

constexpr float kHintInterval = 0.1f;
constexpr int   kLoseLimit = 1;
constexpr int   kNervousLimit = 6;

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

bool IsIngredient(const Item& piece) {
    return piece.currentType == ItemsTypes::INGREDIENT_01 || piece.currentType == ItemsTypes::INGREDIENT_02;
}

// What the press hit: the square under the point (a square whose collider is off is not there), and
// whether any collider was hit at all (a generator's mask lies over its square).
struct Hit {
    Square* square = nullptr;
    bool    any = false;
};

Hit HitUnder(const fe::Vector3 world) {
    Hit hit;
    for (fe::Collider2D* collider : fe::Physics2D::OverlapPointAll({world.x, world.y})) {
        if (!collider) continue;
        hit.any = true;
        if ((hit.square = collider->gameObject().GetComponent<Square>())) break;
    }
    return hit;
}

fe::Vector3 PointerWorld() {
    const fe::Camera* camera = fe::Camera::main();
    const fe::Vector2 pointer = fe::Input::mousePosition();
    if (!camera) return {pointer.x, pointer.y, 0};
    fe::Vector3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    world.z = 0;
    return world;
}

OnChooseItem* ChooserOf(const LevelManager& level) {
    return level.chooseSystem_Item ? level.chooseSystem_Item->GetComponent<OnChooseItem>() : nullptr;
}

}  // namespace

void LevelManager::Update() {
    if (DebugSettings::Current().enableHotkeys) RunHotkeys();
    if (GameStatus == GameState::PreWinAnimations && fe::Input::GetMouseButtonDown()) {
        ++prewin_click_times;
        for (int i = 0; i < prewin_click_times; ++i) AddTimeScale();
    }
    if (GameStatus != GameState::Playing) return;
    HandleTouch();
}

void LevelManager::RunHotkeys() {
    const std::optional<DebugHotkey> key = DebugSettings::Current().HotkeyDown();
    if (!key) return;
    FlowServices& services = FlowServices::Current();
    switch (*key) {
        case DebugHotkey::Win:
            gameStatus(GameState::PreWinAnimations);
            break;
        case DebugHotkey::Lose:
            Limit(kLoseLimit);
            break;
        case DebugHotkey::Nervous:
            Limit(kNervousLimit);
            break;
        case DebugHotkey::MoveAnyway:
            if (hand_boost_icon) ActivatedBoost(hand_boost_icon.get());
            break;
        case DebugHotkey::HintEvent:
            HintSquaresDirection(kHintInterval);
            break;
        case DebugHotkey::AdaptiveScreem:
            if (AdaptiveUIManager* fitting = gameObject().scene().FindObjectOfType<AdaptiveUIManager>())
                if (fe::Camera* camera = fe::Camera::main())
                    fitting->SetAdaptiveUI(maxCols, maxRows, 1, *camera);
            break;
        case DebugHotkey::FriendSkillProgress:
            services.friendSkillProgress();
            break;
        case DebugHotkey::NoMatches:
            NoMatches(true);
            break;
        case DebugHotkey::NotShowPuzzleAnimation:
            skip_all_puzzle_animation = !skip_all_puzzle_animation;
            break;
    }
}

void LevelManager::HandleTouch() {
    // A finger on the board stops the idle timer and every special piece's idle show.
    if (fe::Input::GetMouseButton()) {
        idle_determine = 0;
        DisableAllSpecialItemsAnimation();
    }
    if (fe::Input::GetMouseButtonDown()) {
        GameSession::Current().OnStartPlay.Invoke();
        const Hit hit = HitUnder(PointerWorld());
        if (!hit.any) return;
        if (!hit.square) {
            fe::Log::Write("(ＥＲＲＯＲ) : Hit的對象沒有Square");
            return;
        }
        Square& square = *hit.square;
        nowHittingSquare = square;
        nowHittingItem = square.item;
        touching = true;
        if (dragBlocked || GameStatus != GameState::Playing) return;
        if (TouchGoesToTool(square)) return;
        if (square.item && !CannotBePicked(square.type)) PickSquare(square);
        return;
    }
    if (fe::Input::GetMouseButtonUp()) ReleaseTouch();
}

// The chosen tool takes the touch: the cross pipe and the large bomb on any square, the truck on a
// plain cell's piece that is no ingredient, the golden orb on a plain cell's piece that is neither an
// ingredient nor a colour bomb. Any other touch goes on to the swap pick.
bool LevelManager::TouchGoesToTool(Square& square) {
    const BoostType kind = ActivatedBoostType();
    Item* const     piece = square.item.get();
    bool            takes = false;
    switch (kind) {
        case BoostType::StripesInGame:
        case BoostType::PackageInGame:
            takes = true;
            break;
        case BoostType::BombOrigin:
            takes = piece && !IsIngredient(*piece) && square.type == SquareTypes::EMPTY;
            break;
        case BoostType::KingButaInGame:
            takes = piece && !IsIngredient(*piece) && piece->currentType != ItemsTypes::BOMB &&
                    square.type == SquareTypes::EMPTY;
            break;
        default:
            break;
    }
    if (takes) FlowServices::Current().boostSetInfo(kind, square, piece);
    return takes;
}

void LevelManager::PickSquare(Square& square) {
    Item& piece = *square.item;
    if (fe::SpriteRenderer* look = piece.sprRenderer()) look->SetEnabled(false);
    piece.mousePos = PointerWorld();
    piece.deltaPos = {};
    piece.realSwitchThis = false;
    square.choosing = true;
    OnChooseItem* chooser = ChooserOf(*this);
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

void LevelManager::ResetAllSquaresChoosing() {
    for (const fe::Ref<Square>& square : squaresArray)
        if (square) square->choosing = false;
}

void LevelManager::Boosts_UI_Update() {
    for (const fe::Ref<BoostIcon>& icon : InGameBoosts)
        if (icon) icon->Update_UI_Quantity();
}

void LevelManager::ReleaseTouch() {
    touching = false;
    ResetAllSquaresChoosing();
    OnChooseItem* chooser = ChooserOf(*this);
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
