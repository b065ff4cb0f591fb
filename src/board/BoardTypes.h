// The kinds and codes the board speaks: pieces, squares, covers, generators, gravity and tags.
// Stage texts and stored stages hold these as numbers, so every member keeps its number.
#pragma once

#include <string>

namespace game {

// The kind of a piece; the sixth number of a stage-text cell.
enum class ItemsTypes {
    NONE = 0,
    VERTICAL_STRIPPED = 1,
    HORIZONTAL_STRIPPED = 2,
    PACKAGE = 3,
    BOMB = 4,        // colour bomb; colourless
    COLOR_BOMB = 5,  // reserved
    INGREDIENT_01 = 6,
    BOMB_VERTICAL_STRIPPED = 7,    // reserved
    BOMB_HORIZONTAL_STRIPPED = 8,  // reserved
    BOMB_PACKAGE = 9,              // reserved
    ROBOT = 10,
    MARMALADE = 11,
    INGREDIENT_02 = 12,
    DOUBLE_BOMB = 13,    // only the source kind of a two-bomb clear
    BOMB_SELFKILL = 14,  // only the source kind of a clear
    INFLUENZA = 15,
    OLD = 16,
};
inline constexpr int kItemsTypesCount = 17;

// A piece kind's name for log lines; a number from outside the enumeration is written as the number.
std::string ItemsTypesName(ItemsTypes type);

// The kind of a square; the base and obstacle numbers of a stage-text cell.
enum class SquareTypes {
    NONE = 0,  // hole
    EMPTY = 1,
    BLOCK = 2,
    WIREBLOCK = 3,
    SOLIDBLOCK = 4,
    DOUBLEBLOCK = 5,
    UNDESTROYABLE = 6,
    THRIVING = 7,
    DOUBLESOLIDBLOCK = 8,  // reserved
    EXCREMENTBLOCK = 9,
    TRIPLESOLIDBLOCK = 10,  // reserved
    DOUBLEEXCREMENTBLOCK = 11,
    TRIPLEEXCREMENTBLOCK = 12,
    GRAVITYBLOCK = 13,
    TIMEBLOCK = 14,
    LITEWIREBLOCK = 15,
    TRIPLEBLOCK = 16,  // counted for the block goal, but no builder draws it
    TRUCKBLOCK = 17,
    TRUCK_TARGET_BLOCK = 18,
    ICE_BLOCK = 19,
    ICE_DOUBLEBLOCK = 20,
    ICE_TRIPLEBLOCK = 21,
    BLUE_CHAIN_BLOCK = 22,
    BLUE_DOUBLE_CHAIN_BLOCK = 23,
    BLUE_TRIPLE_CHAIN_BLOCK = 24,
    RED_CHAIN_BLOCK = 25,
    RED_DOUBLE_CHAIN_BLOCK = 26,
    RED_TRIPLE_CHAIN_BLOCK = 27,
};
inline constexpr int kSquareTypesCount = 28;

// A square kind's name for reports; a number from outside the enumeration is written as the number.
std::string SquareTypesName(SquareTypes type);

// The cover of a square; the seventh number of a stage-text cell. Roads name the side a truck
// enters by and the side it leaves by.
enum class Grass {
    NONE = 0,
    GRASS = 1,
    FALLGRASS = 2,
    ROAD_U2D = 3,
    ROAD_D2U = 4,
    ROAD_L2R = 5,
    ROAD_R2L = 6,
    ROAD_L2U = 7,
    ROAD_L2D = 8,
    ROAD_R2U = 9,
    ROAD_R2D = 10,
    ROAD_U2L = 11,
    ROAD_U2R = 12,
    ROAD_D2L = 13,
    ROAD_D2R = 14,
};
inline constexpr int kGrassCount = 15;

// What a generator square makes; the fourth number of a stage-text cell. Anything but NONE makes
// the square a generator; ADD_TIMER and above also get a generator figure.
enum class CreateSource {
    NONE = 0,
    EMPTY = 1,
    ADD_TIMER = 2,
    OLDING = 3,
    OLD = 4,
    INGREDIENT_01_AT_START_AND_AFTER = 5,
    INGREDIENT_01_ONLY_START = 6,
    INGREDIENT_01_ONLY_AFTER = 7,
    INGREDIENT_02_AT_START_AND_AFTER = 8,
    INGREDIENT_02_ONLY_START = 9,
    INGREDIENT_02_ONLY_AFTER = 10,
    PACKAGE_ALWAYS = 11,
    PACKAGE_TWICE = 12,
    PACKAGE_THIRD = 13,
    PACKAGE_FOURTH = 14,
    VERTICAL_STRIPPED_ALWAYS = 15,
    VERTICAL_STRIPPED_TWICE = 16,
    VERTICAL_STRIPPED_THIRD = 17,
    VERTICAL_STRIPPED_FOURTH = 18,
    HORIZONTAL_STRIPPED_ALWAYS = 19,
    HORIZONTAL_STRIPPED_TWICE = 20,
    HORIZONTAL_STRIPPED_THIRD = 21,
    HORIZONTAL_STRIPPED_FOURTH = 22,
    BOMB_ALWAYS = 23,
    BOMB_TWICE = 24,
    BOMB_THIRD = 25,
    BOMB_FOURTH = 26,
    MARMALADE_ALWAYS = 27,
    MARMALADE_TWICE = 28,
    MARMALADE_THIRD = 29,
    MARMALADE_FOURTH = 30,
    ROBOT_ALWAYS = 31,
    ROBOT_TWICE = 32,
    ROBOT_THIRD = 33,
    ROBOT_FOURTH = 34,
    INFLUENZA_ALWAYS = 35,
    INFLUENZA_TWICE = 36,
    INFLUENZA_THIRD = 37,
    INFLUENZA_FOURTH = 38,
    OLD_ALWAYS = 39,
    OLD_TWICE = 40,
    OLD_THIRD = 41,
    OLD_FOURTH = 42,
};
inline constexpr int kCreateSourceCount = 43;

// The gravity of a square (third number of a stage-text cell) and the direction of a swap.
enum class Direction {
    DOWN = 0,
    UP = 1,
    LEFT = 2,
    RIGHT = 3,
    NONE = 4,  // passes its piece to no square and takes none
};
inline constexpr int kDirectionCount = 5;

// The phase of the falling cycle; Generating_New_Item and Oblique_Falling are never entered.
enum class FallingState {
    Falling_Loop_Start = 0,
    GetCombine = 1,
    Destroying = 2,
    Vertical_Falling_Rule = 3,
    Vertical_Falling_Animation = 4,
    Generating_New_Item = 5,
    Oblique_Falling = 6,
    Determine_Friends_Skill = 7,
    DetermineAllOver = 8,
};

// The destruction tag of a piece.
enum class ItemTagCondition {
    ITEM = 0,
    DESTROY_ITEM = 1,
    MATCH_ITEM = 2,
    MERGE_ITEM = 3,
};

// The destruction tag of a square: MATCH_SQUARE once the logical part of a hit is done and its
// visible part is still pending.
enum class SquareTagCondition {
    SQUARE = 0,
    DESTROY_SQUARE = 1,
    MATCH_SQUARE = 2,
};

// The condition of a preset piece; the eighth number of a stage-text cell. Stored, not acted on.
enum class ItemCondition {
    NONE = 0,
    OLDING = 1,
    HASOLD = 2,
    ADDTIME = 3,
};
inline constexpr int kItemConditionCount = 4;

// The ingredient kind of an INGREDIENT goal.
enum class Ingredients {
    None = 0,
    Ingredient1 = 1,
    Ingredient2 = 2,
};
inline constexpr int kIngredientsCount = 3;

// Declared with the stage data; nothing refers to it.
enum class CollectItems {
    None = 0,
    Item1 = 1,
    Item2 = 2,
    Item3 = 3,
    Item4 = 4,
    Item5 = 5,
    Item6 = 6,
};

// The effect named by the visible phase of a hit.
enum class ParticleType {
    NONE = 0,
    CRASH_EFFECT = 1,
};

// The restriction of a cell's line search.
enum class FindSeparating {
    NONE = 0,  // column line first, else row line
    HORIZONTAL = 1,
    VERTICAL = 2,
};

}  // namespace game
