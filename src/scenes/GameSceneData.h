// The game scene's data for the board's cells and pieces: sprite names by colour and kind, the
// piece, cell and generator-mask templates with placeholder art, the resources the board loads by
// path, the piece's animator and its trigger names.
//
// What the cells and pieces expect of the scene:
//  - the piece template (LevelManager::itemPrefab): an Item on the root with the scene's shared
//    ItemSprites; an Animator with the triggers "appear" (its clip calls "SetAppeared" at its end,
//    without which a change of kind with its animation would wait for ever), "stop" (the landing
//    bounce), "tip" (the hint), "destroy" (the destroy look) and "disAppear" (a smooth leave); a trigger
//    BoxCollider2D that meets the generator masks; a child "Sprite" holding the piece's SpriteRenderer; three
//    merge-flash renderers, the sparkle group and three lightning anchors;
//  - the cell template: a Square with its chequer sprite and its touch BoxCollider2D, and the
//    children "square_mask" and "square_focus" (hidden), "hint_arrows" with four hidden arrows
//    in Direction order (down, up, left, right), each pointing its way, and the special pieces' idle
//    figure "SpecialItemAnimation" (scenes/IdleLookFigures.h);
//  - one generator mask per Direction, tagged "ItemMask": a trigger on the side the pieces come
//    from, placed as a child of each generator cell;
//  - the resources "Prefabs/arrow_ingredients" (the ingredient exit arrow, pointing down when not
//    turned) and "Prefabs/5sec" (the time-bonus mark a generated piece may carry).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardTypes.h"
#include "board/Item.h"
#include "engine/anim/Animator.h"
#include "engine/core/Resources.h"

namespace game::GameSceneData {

inline constexpr int kPieceColors = 6;

// The piece's animator triggers: its appear, landing bounce and hint; its destroy look when a hit
// clears it, and its disappear look when it leaves smoothly. The two leaving looks end with the
// piece's sprite at size zero.
inline constexpr std::string_view kAppearTrigger = "appear";
inline constexpr std::string_view kStopTrigger = "stop";
inline constexpr std::string_view kTipTrigger = "tip";
inline constexpr std::string_view kDestroyTrigger = "destroy";
inline constexpr std::string_view kDisappearTrigger = "disAppear";
inline constexpr std::string_view kItemMaskTag = "ItemMask";

// Sorting layers of the cells and of the pieces above them.
inline constexpr std::string_view kSquareSortingLayer = "Square";
inline constexpr std::string_view kItemSortingLayer = "Item";

// Sprite names (the placeholder painter draws each; assets/sprites/NAME.png replaces it).
// The colour comes last: "item_3", "item_closed_3", "item_positive_3", "item_positive_closed_3",
// "stripe_h_3", "stripe_h_closed_3", "stripe_v_3", "package_3", "marmalade_closed_3", ...
std::string PlainSpriteName(int color, bool closedEye);
std::string PositiveSpriteName(int color, bool closedEye);
std::string StripedSpriteName(int color, bool horizontal, bool closedEye);
std::string PackageSpriteName(int color, bool closedEye);
std::string MarmaladeSpriteName(int color, bool closedEye);

inline constexpr std::string_view                kBombSprite = "bomb";
inline constexpr std::string_view                kBombClosedSprite = "bomb_closed";
inline constexpr std::string_view                kRobotSprite = "robot";
inline constexpr std::string_view                kOldSprite = "old";
inline constexpr std::string_view                kInfluenzaSprite = "influenza";
inline constexpr std::string_view                kBlingSprite = "bling";
inline constexpr std::array<std::string_view, 2> kIngredientSprites{"ingredient_01", "ingredient_02"};

inline constexpr std::string_view kSquareSprite = "cell_0";  // the first chequer
// The cells draw over the board's rim (drawn at order 1 on their layer): only its part outside them shows.
inline constexpr int              kSquareOrder = 2;
inline constexpr std::string_view kSquareMaskSprite = "square_mask";
inline constexpr std::string_view kSquareFocusSprite = "square_focus";
inline constexpr std::string_view kHintArrowSprite = "hint_arrow";                // points down
inline constexpr std::string_view kArrowIngredientsSprite = "arrow_ingredients";  // points down
inline constexpr std::string_view kTimeBonusSprite = "time_plus_5";

// "stripe_positive", "stripe_merge_outside", "stripe_merge_total", and the same for "package",
// "marmalade" and "bomb".
std::string MergeFlashSpriteName(std::string_view kind, std::string_view flash);

// The looks every piece of the scene shares. Needs a running app (sprites come from its library).
std::shared_ptr<const ItemSprites> MakeItemSprites();
// The names of every look a piece of these colours can take, and of the colourless kinds.
std::vector<std::string> ItemSpriteNames(const ItemSprites& looks, const std::vector<int>& colours);

std::shared_ptr<const fe::AnimatorController> ItemAnimatorController();

// The piece template; without looks, the scene's own are made.
fe::Template ItemTemplate(std::shared_ptr<const ItemSprites> looks = nullptr);
fe::Template SquareTemplate();
// The generator mask for pieces that fall in with this gravity.
fe::Template ItemMaskTemplate(Direction gravity);

// Registers "Prefabs/arrow_ingredients" and "Prefabs/5sec".
void RegisterResources();

}  // namespace game::GameSceneData
