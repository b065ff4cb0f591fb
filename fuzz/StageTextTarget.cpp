// fuzz_stage_text: the stage text parser and the checker's JSON report on any bytes. Beyond "no crash",
// a text that passes must keep every promise the board builder relies on (sizes, every number within its
// enumeration, every list entry on the board), the same text must parse the same way twice, line ends
// written "\r\n" must read as "\n" does, and the report must be JSON.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "board/StageText.h"
#include "board/StageTextCheck.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace {

// Parses each input once and carries that result through the checks: a passed stage goes to
// CheckPassed, a refusal must give a reason, and both go to CheckReport. The input is then parsed
// again, unchanged and, where it qualifies, with other line ends, and SameOutcome compares each
// outcome with the first. Parses share this seed, so a difference can't come from the random
// draws. A failed check aborts, so later checks may build on earlier ones.
constexpr std::uint64_t kSeed = 7;
constexpr int           kColours = 6;

bool OnBoard(const game::StageText& s, const int col, const int row) {
    return col >= 0 && row >= 0 && col < s.maxCols && row < s.maxRows;
}

// The cells lists keep x = row, y = column.
bool AllOnBoard(const game::StageText& s, const std::vector<fe::Vector2>& cells) {
    // The axes swap here: a cell with x 2 and y 5 is row 2, column 5, so y goes in as the column.
    return std::ranges::all_of(cells, [&](const fe::Vector2& at) {
        return OnBoard(s, static_cast<int>(at.y), static_cast<int>(at.x));
    });
}

// The count is one past the last valid value: with a count of 4, 0 to 3 pass, while -1 and 4 fail.
template <typename E>
bool Within(const E value, const int count) {
    return static_cast<int>(value) >= 0 && static_cast<int>(value) < count;
}

// Every number of every cell within its enumeration: board construction indexes tables by them.
bool CellsWithin(const game::StageText& s) {
    return std::ranges::all_of(s.levelSquaresFile, [](const game::SquareBlocks& c) {
        // A cell may go without a preset colour, so that marker passes alongside 0 to 5.
        const bool colour =
            c.color == game::SquareBlocks::kNoPresetColor || (c.color >= 0 && c.color < kColours);
        return colour && Within(c.block, game::kSquareTypesCount) &&
               Within(c.obstacle, game::kSquareTypesCount) && Within(c.direction, game::kDirectionCount) &&
               Within(c.source, game::kCreateSourceCount) && Within(c.itemsTypes, game::kItemsTypesCount) &&
               Within(c.grass, game::kGrassCount) && Within(c.itemsCondition, game::kItemConditionCount);
    });
}

void CheckPassed(const game::StageText& s) {
    using fuzz::Expect;
    Expect(Within(s.target, game::kTargetCount) && Within(s.limitType, game::kLimitCount) &&
               Within(s.advertisementTypes, game::kAdvertisementTypesCount) &&
               Within(s.ingrTarget[0], game::kIngredientsCount) &&
               Within(s.ingrTarget[1], game::kIngredientsCount),
           "a stage setting outside its enumeration");
    Expect(CellsWithin(s), "a cell number outside its enumeration");
    Expect(s.maxCols >= 1 && s.maxCols <= game::kMaxBoardSide && s.maxRows >= 1 &&
               s.maxRows <= game::kMaxBoardSide,
           "board size outside 1 to 9");
    // Both sides are known to be 1 to 9 by now, so the product is at most 81 and can't overflow.
    Expect(s.levelSquaresFile.size() == static_cast<std::size_t>(s.maxCols * s.maxRows),
           "cell count is not columns x rows");
    Expect(s.limit >= 1, "a limit below 1");
    // A limit of 0 or less still needs one colour; a limit of 4 needs exactly four.
    const std::size_t colours = static_cast<std::size_t>(std::max(s.colorLimit, 1));
    Expect(s.color_list.size() == colours, "the colour list is not max(COLOR LIMIT, 1) long");
    // Sorting a copy puts equal colours side by side: 3, 0, 3 becomes 0, 3, 3 and the pair is
    // found.
    std::vector<int> sorted = s.color_list;
    std::ranges::sort(sorted);
    Expect(std::ranges::adjacent_find(sorted) == sorted.end(), "a colour twice in the colour list");
    Expect(std::ranges::all_of(sorted, [](int c) { return c >= 0 && c < kColours; }),
           "a colour list entry outside 0 to 5");
    for (const game::PreSetType& p : s._preSetTypeList) {
        Expect(OnBoard(s, p.col, p.row), "a preset piece off the board");
        // The bound is the list's length, not kColours: with four colours listed, a preset may
        // hold 0 to 3, and 4 fails.
        Expect(p.color >= 0 && static_cast<std::size_t>(p.color) < colours, "a preset colour past the list");
    }
    for (const game::PreSetTeleport& t : s._preSetTeleportList)
        Expect(OnBoard(s, t.from_col, t.from_row) && OnBoard(s, t.to_col, t.to_row),
               "a teleport off the board");
    Expect(AllOnBoard(s, s._preSetFallToList), "a FALL cell off the board");
    Expect(AllOnBoard(s, s._preSetLeaf), "a LEAF cell off the board");
    Expect(AllOnBoard(s, s._preSetCanGenItem), "a generator off the board");
    Expect(s.targetBlocks_max >= 0 && s.targetBlocks_max <= s.maxCols * s.maxRows,
           "more block goals than cells");
}

game::StageTextResult Parse(const std::string_view text, const int skillColor) {
    // A new stream for each call matters: with a shared one, the first parse's draws would shift
    // the second's.
    fe::RandomStream random(kSeed);
    return game::ParseStageText(text, skillColor, random);
}

bool SameOutcome(const game::StageTextResult& a, const game::StageTextResult& b) {
    if (a.ok() != b.ok()) return false;
    // Both have passed here, so both stages can be dereferenced.
    if (a.ok()) return *a.stage == *b.stage;
    return a.error.line == b.error.line && a.error.reason == b.error.reason;
}

void CheckReport(const game::StageTextResult& result) {
    const nlohmann::ordered_json report = game::StageCheckReport("fuzz.txt", result);
    // The replace handler turns invalid UTF-8 into U+FFFD; the default one would throw if the
    // report held such bytes.
    const std::string    line = report.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    const nlohmann::json back = nlohmann::json::parse(line, nullptr, false);
    fuzz::Expect(!back.is_discarded(), "the check's report is not JSON");
    // The fallback is the opposite of the expected value, so a report lacking "ok" fails too.
    fuzz::Expect(back.value("ok", !result.ok()) == result.ok(), "the report's \"ok\" is wrong");
}

std::string WithCrLf(const std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (const char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    // From -1 to 6: the companion colour reaches both out-of-range sides too.
    const int                   skillColor = static_cast<int>(size % 8) - 1;
    const game::StageTextResult result = Parse(text, skillColor);
    if (result.ok())
        CheckPassed(*result.stage);
    else
        fuzz::Expect(!result.error.reason.empty(), "a refusal without a reason");
    CheckReport(result);

    fuzz::Expect(SameOutcome(result, Parse(text, skillColor)), "the same text parsed two ways");
    // A text already holding "\r" is left out, since its "\r\n" would become "\r\r\n". Each byte
    // grows to two at most, so the size test keeps the rewritten text within kMaxStageTextBytes:
    // 10 line breaks become 20 bytes.
    if (text.find('\r') == std::string_view::npos && size * 2 <= game::kMaxStageTextBytes)
        fuzz::Expect(SameOutcome(result, Parse(WithCrLf(text), skillColor)),
                     "\"\\r\\n\" line ends read otherwise than \"\\n\"");
    return 0;
}
