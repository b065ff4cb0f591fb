// Swap text and the cell a swap moves to.
#include "Swap.h"

#include <array>
#include <charconv>

namespace sim {
namespace {

// Converts a swap to and from its text and finds the cell it moves to, all from one table of
// direction names and steps. Rows of the table must stay in SwapDir order, since lookups index it
// by the enum's number and ParseSwap casts a matching index back. Board limits are not checked
// here, so a target may lie off the board.
struct DirInfo {
    std::string_view name;
    int              rowStep;
    int              colStep;
};

// By SwapDir number; "up" is a smaller row, as the stage text counts rows from the top.
constexpr std::array<DirInfo, 4> kDirs = {{{"up", -1, 0}, {"down", 1, 0}, {"left", 0, -1}, {"right", 0, 1}}};

const DirInfo& Info(const SwapDir dir) {
    return kDirs[static_cast<std::size_t>(dir)];
}

std::optional<int> WholeNumber(const std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "3x" is refused by the end test;
    // "-1" passes.
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

int TargetRow(const Swap& swap) {
    return swap.row + Info(swap.dir).rowStep;
}

int TargetCol(const Swap& swap) {
    return swap.col + Info(swap.dir).colStep;
}

std::string SwapText(const Swap& swap) {
    return std::to_string(swap.row) + "," + std::to_string(swap.col) + "," + std::string(Info(swap.dir).name);
}

std::optional<Swap> ParseSwap(const std::string_view text) {
    const std::size_t first = text.find(',');
    // Without a first comma, second is npos too, so one test covers both.
    const std::size_t second = first == std::string_view::npos ? first : text.find(',', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const std::optional<int> row = WholeNumber(text.substr(0, first));
    const std::optional<int> col = WholeNumber(text.substr(first + 1, second - first - 1));
    const std::string_view   dir = text.substr(second + 1);
    if (!row || !col) return std::nullopt;
    for (std::size_t d = 0; d < kDirs.size(); ++d)
        if (kDirs[d].name == dir) return Swap{*row, *col, static_cast<SwapDir>(d)};
    return std::nullopt;
}

}  // namespace sim
