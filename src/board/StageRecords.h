// The records a parsed stage text leaves behind: its cells, preset pieces and teleports.
#pragma once

#include "board/BoardTypes.h"

namespace game {

// One cell of a stage text. Note the text gives grass as the seventh number and the condition as
// the eighth, the opposite of the order here.
struct SquareBlocks {
    SquareTypes   block = SquareTypes::NONE;  // base: 0 hole, 1 ordinary, 2 and 5 blocks
    SquareTypes   obstacle = SquareTypes::NONE;
    Direction     direction = Direction::DOWN;
    CreateSource  source = CreateSource::EMPTY;
    int           color = kNoPresetColor;  // index into LevelManager::color_list
    ItemsTypes    itemsTypes = ItemsTypes::NONE;
    ItemCondition itemsCondition = ItemCondition::NONE;
    Grass         grass = Grass::NONE;

    // The colour index a cell gives when it presets no piece.
    static constexpr int kNoPresetColor = 10;

    bool operator==(const SquareBlocks&) const = default;
};

// A piece the first fill places: colour is an index into the stage's colour list.
struct PreSetType {
    int row = 0;
    int col = 0;
    int color = 0;
    int type = 0;  // ItemsTypes

    bool operator==(const PreSetType&) const = default;
};

inline PreSetType PreSetTypeInit(int row, int col, int color, int type) {
    return {row, col, color, type};
}

// A teleport from one square to another; field_index is always 0.
struct PreSetTeleport {
    int field_index = 0;
    int from_row = 0;
    int from_col = 0;
    int to_row = 0;
    int to_col = 0;

    bool operator==(const PreSetTeleport&) const = default;
};

inline PreSetTeleport PreSetTeleInit(int field_index, int from_row, int from_col, int to_row, int to_col) {
    return {field_index, from_row, from_col, to_row, to_col};
}

}  // namespace game
