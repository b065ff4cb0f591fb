// The stage text parser: reads a whole text into a fresh record and checks it before anyone uses it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardTypes.h"
#include "board/StageRecords.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "flow/GameState.h"
#include "online/shop/AdvertisementTypes.h"

namespace game {

// Everything one stage text says, ready to be committed to the stage controller.
struct StageText {
    Target                      target = Target::SCORE;
    int                         maxCols = 0;
    int                         maxRows = 0;
    std::vector<SquareBlocks>   levelSquaresFile;   // maxRows * maxCols cells, index col + row * maxCols
    bool                        hasAdType = false;  // the text had an ADTYPE line
    AdvertisementTypes          advertisementTypes = AdvertisementTypes::Lenth;
    LIMIT                       limitType = LIMIT::MOVES;
    int                         limit = 30;
    int                         colorLimit = 0;
    std::vector<int>            color_list;  // max(colorLimit, 1) distinct colours, the companion's first
    int                         star1 = 0;
    int                         star2 = 0;
    int                         star3 = 0;
    int                         target_color_1 = 0;
    int                         target_color_2 = 0;
    std::array<int, 2>          ingrCountTarget{0, 0};  // the COLLECT COUNT numbers
    std::array<Ingredients, 2>  ingrTarget{Ingredients::None, Ingredients::None};
    int                         targetBlocks_max = 0;
    std::vector<PreSetType>     _preSetTypeList;
    std::vector<PreSetTeleport> _preSetTeleportList;
    std::vector<fe::Vector2>    _preSetFallToList;  // x = row, y = column
    std::vector<fe::Vector2>    _preSetLeaf;        // x = row, y = column
    std::vector<fe::Vector2>    _preSetCanGenItem;  // x = row, y = column

    bool operator==(const StageText&) const = default;
};

struct StageTextError {
    int         line = 0;  // 1-based line of the text; 0 when the fault is a line that is missing
    std::string reason;
};

struct StageTextResult {
    std::optional<StageText> stage;  // present only when the whole text passed every check
    StageTextError           error;  // why it did not
    std::vector<std::string> notes;  // the parser's own log lines, in the order met

    bool ok() const { return stage.has_value(); }
};

// Boards larger than this are not supported.
inline constexpr int kMaxBoardSide = 9;
// A longer text is refused unread: the largest board with every link written out stays far below it,
// and an update could otherwise hand the parser any amount of text.
inline constexpr std::size_t kMaxStageTextBytes = 64 * 1024;

// Parses text. skillColor (the chosen companion's colour, 0 to 5) opens the colour list; the other
// colours are drawn from random, and only once the text has passed its checks.
StageTextResult ParseStageText(std::string_view text, int skillColor, fe::RandomStream& random);

// The one log line that says why a text was refused.
std::string StageTextErrorLine(const StageTextError& error);

}  // namespace game
