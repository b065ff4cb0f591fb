// What the built-in catalogue holds: the statistics of the world map's stages 1 to 160 as a table of
// expected counts, the telling rows of single stages, the line form of every text, and every board
// (161 and the placeholder too) sound to play once the game has built it. A failing case names the
// stage that breaks it.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "board/LevelManager.h"
#include "board/LocalMapCommon.h"
#include "board/Square.h"
#include "board/StageText.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"
#include "scenes/GameScene.h"

namespace game {
namespace {

// MapStages holds exactly these stages, with stage n at index n - 1.
constexpr int kMapStages = 160;
// Left out of the counts and bounds of the map stages, but its text, its board and its win rate
// are checked like theirs.
constexpr int kSeparateStage = 161;

// The keyword lines every built-in text opens with, in this order.
constexpr std::string_view kHeadLines[] = {"MODE ",           "SIZE ",          "ADTYPE ",
                                           "SUGGEST FRIEND ", "LIMIT ",         "COLOR LIMIT ",
                                           "STARS ",          "COLLECT ITEMS ", "COLLECT COUNT "};
// The order matters: the line-order test moves through this list forwards only. A keyword may
// repeat or be absent, but may not return once a later one has been seen.
constexpr std::string_view kTailLines[] = {"TELEPORT ", "FALL ", "LEAF "};

// One stage as its text gives it: the parsed record and what the lines themselves show.
struct StageFacts {
    // Stays 0 where the text has no single map number, as when a test passes 0 to FactsOf.
    int                      number = 0;
    // Keeps its default values when the text doesn't parse; FactsOf has reported the failure by
    // then.
    StageText                stage;
    std::vector<std::string> lines;  // without their "\r\n"
    std::string              items;  // the COLLECT ITEMS value as written
    std::string              count;  // the COLLECT COUNT value as written
    int                      teleports = 0;
    int                      fallLines = 0;
    int                      leafLines = 0;
    // The distinct values found over all cells of the board, as integers. A set equal to {0}
    // therefore means that every cell has 0 there.
    std::set<int>            bases, obstacles, grass, conditions;
    bool                     otherGravity = false;  // some cell's gravity is not DOWN

    int Area() const { return stage.maxCols * stage.maxRows; }
};

// Gives the rest of the first line that starts with the keyword. The keywords passed in end with a
// space, so the value begins right after it. A missing line and an empty value both come back as
// an empty string.
std::string Value(const std::vector<std::string>& lines, const std::string_view keyword) {
    for (const std::string& line : lines)
        if (line.starts_with(keyword)) return line.substr(keyword.size());
    return {};
}

// Gathers facts from two sources: the parsed record for goal, size and cells, and the raw lines
// for what the text literally says. A parse error is reported as a non-fatal failure and the line
// facts are still collected, so the caller goes on with a default stage.
StageFacts FactsOf(const int number, const std::string_view text) {
    StageFacts f;
    f.number = number;
    // A fixed seed, so whatever the parser draws is the same in each run.
    fe::RandomStream      random(1);
    const StageTextResult parsed = ParseStageText(text, 0, random);
    EXPECT_TRUE(parsed.ok()) << "stage " << number << ": " << StageTextErrorLine(parsed.error);
    if (parsed.ok()) f.stage = *parsed.stage;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        // Text after the last "\r\n" is dropped: "A\r\nB" yields only the line "A". The line-order
        // test therefore asserts the closing line end before it relies on these lines.
        if (end == std::string_view::npos) break;
        f.lines.emplace_back(text.substr(at, end - at));
        // Steps over both characters of the line end.
        at = end + 2;
    }
    f.items = Value(f.lines, "COLLECT ITEMS ");
    f.count = Value(f.lines, "COLLECT COUNT ");
    for (const std::string& line : f.lines) {
        f.teleports += line.starts_with("TELEPORT ") ? 1 : 0;
        f.fallLines += line.starts_with("FALL ") ? 1 : 0;
        f.leafLines += line.starts_with("LEAF ") ? 1 : 0;
    }
    // These facts come from the parsed cells, so they stay empty if parsing failed.
    for (const SquareBlocks& cell : f.stage.levelSquaresFile) {
        f.bases.insert(static_cast<int>(cell.block));
        f.obstacles.insert(static_cast<int>(cell.obstacle));
        f.grass.insert(static_cast<int>(cell.grass));
        f.conditions.insert(static_cast<int>(cell.itemsCondition));
        // Latches: one cell with another direction is enough, and later cells can't reset it.
        f.otherGravity = f.otherGravity || cell.direction != Direction::DOWN;
    }
    return f;
}

// Built once, on the first call, and shared by the tests that read the map stages. A text that
// doesn't parse is thus reported under whichever test calls this first, not under each of them.
const std::vector<StageFacts>& MapStages() {
    static const std::vector<StageFacts> stages = [] {
        LocalMapCommon& catalogue = LocalMapCommon::GetInstance();
        // Has to come before StageContent is asked for any text.
        catalogue.Initialize();
        std::vector<StageFacts> all;
        for (int n = 1; n <= kMapStages; ++n) all.push_back(FactsOf(n, catalogue.StageContent(n)));
        return all;
    }();
    return stages;
}

// Joins stage numbers for a failure message, such as "3, 17"; no stages give an empty string.
std::string Numbers(const std::vector<int>& stages) {
    return fmt::format("{}", fmt::join(stages, ", "));
}

// ---- statistics of stages 1 to 160 ---------------------------------------------------------------

struct ExpectedCount {
    std::string_view                       what;
    // How many of the map stages must satisfy the predicate: an exact count, not a minimum.
    int                                    stages;
    std::function<bool(const StageFacts&)> has;
};

bool Goal(const StageFacts& f, const Target t) {
    return f.stage.target == t;
}

// The goal rows add up to all the map stages: 2 + 23 + 37 + 13 + 48 + 37 + 0 = 160. Changing one
// stage's goal therefore shifts two of them, and both need updating. The remaining rows overlap
// freely, since a stage can have teleports and a FALL line at once.
const ExpectedCount kExpectedCounts[] = {
    {"goal SCORE", 2, [](const StageFacts& f) { return Goal(f, Target::SCORE); }},
    {"goal COLLECT", 23, [](const StageFacts& f) { return Goal(f, Target::COLLECT); }},
    {"goal INGREDIENT", 37, [](const StageFacts& f) { return Goal(f, Target::INGREDIENT); }},
    {"goal BLOCKS", 13, [](const StageFacts& f) { return Goal(f, Target::BLOCKS); }},
    {"goal SOLID", 48, [](const StageFacts& f) { return Goal(f, Target::SOLID); }},
    {"goal GRASS", 37, [](const StageFacts& f) { return Goal(f, Target::GRASS); }},
    {"goal PUSH", 0, [](const StageFacts& f) { return Goal(f, Target::PUSH); }},
    {"a 9 x 9 board", 140, [](const StageFacts& f) { return f.stage.maxCols == 9 && f.stage.maxRows == 9; }},
    {"gravity other than DOWN", 26, [](const StageFacts& f) { return f.otherGravity; }},
    {"TELEPORT lines", 17, [](const StageFacts& f) { return f.teleports > 0; }},
    {"a FALL line", 37, [](const StageFacts& f) { return f.fallLines > 0; }},
    {"a LEAF line", 17, [](const StageFacts& f) { return f.leafLines > 0; }},
};

TEST(StageCatalogueContent, MapStagesMatchTheExpectedCounts) {
    for (const ExpectedCount& expected : kExpectedCounts) {
        // Keeps the numbers and not just a tally, so a wrong count shows which stages were found.
        std::vector<int> having;
        for (const StageFacts& f : MapStages())
            if (expected.has(f)) having.push_back(f.number);
        EXPECT_EQ(static_cast<int>(having.size()), expected.stages)
            << expected.what << ": the stages with it are " << Numbers(having);
    }
}

// The bounds every stage keeps, and the ones the catalogue reaches: a test per number, each failure
// naming its stage.
TEST(StageCatalogueContent, EveryMapStageKeepsTheCataloguesBounds) {
    // Both sets are used twice: each stage may use only these values, and at the end all stages
    // together must have used every one. Allowing a value that no stage uses fails the test just
    // as an unlisted value does.
    const std::set<int> bases = {0, 1, 2, 5};
    const std::set<int> obstacles = {0, 3, 6, 9, 11, 12, 15, 19, 20, 21, 22, 23, 24, 25, 26, 27};
    std::set<int>       basesUsed, obstaclesUsed;
    std::vector<int>    limits, colours, areas;
    for (const StageFacts& f : MapStages()) {
        const std::string stage = fmt::format("stage {}", f.number);
        const StageText&  s = f.stage;
        EXPECT_EQ(s.limitType, LIMIT::MOVES) << stage << " counts seconds";
        EXPECT_TRUE(s.limit >= 4 && s.limit <= 37) << stage << ": limit " << s.limit << " is outside 4 to 37";
        EXPECT_TRUE(s.colorLimit >= 2 && s.colorLimit <= 6) << stage << ": COLOR LIMIT " << s.colorLimit;
        EXPECT_GE(s.maxCols, 5) << stage << " is narrower than the smallest board, 5 x 6";
        EXPECT_GE(s.maxRows, 6) << stage << " is lower than the smallest board, 5 x 6";
        for (const int base : f.bases) EXPECT_TRUE(bases.contains(base)) << stage << " uses base " << base;
        for (const int obstacle : f.obstacles)
            EXPECT_TRUE(obstacles.contains(obstacle)) << stage << " uses obstacle " << obstacle;
        // Value 0 is accepted anywhere, value 1 only where the goal is GRASS, and other values
        // nowhere.
        for (const int grass : f.grass)
            EXPECT_TRUE(grass == 0 || (grass == 1 && s.target == Target::GRASS))
                << stage << " has grass " << grass << (s.target == Target::GRASS ? "" : " off a GRASS stage");
        // Compared as a whole set, so it also fails for a stage with no cells, whose set is empty.
        EXPECT_EQ(f.conditions, std::set<int>{0}) << stage << " presets a piece condition";
        EXPECT_LE(f.teleports, 9) << stage << " has " << f.teleports << " TELEPORT lines";
        EXPECT_LE(f.fallLines, 1) << stage << " has " << f.fallLines << " FALL lines";
        EXPECT_LE(f.leafLines, 1) << stage << " has " << f.leafLines << " LEAF lines";
        basesUsed.insert(f.bases.begin(), f.bases.end());
        obstaclesUsed.insert(f.obstacles.begin(), f.obstacles.end());
        limits.push_back(s.limit);
        colours.push_back(s.colorLimit);
        areas.push_back(f.Area());
    }
    // The reverse of the checks in the loop: no allowed value may go unused.
    EXPECT_EQ(basesUsed, bases);
    EXPECT_EQ(obstaclesUsed, obstacles);
    // The limits in the loop are bounds; these comparisons require that some stage actually
    // reaches them. If the only stage with 4 moves is raised to 5, the loop still passes and this
    // line fails.
    EXPECT_EQ(std::ranges::min(limits), 4);
    EXPECT_EQ(std::ranges::max(limits), 37);
    EXPECT_EQ(std::ranges::min(colours), 2);
    EXPECT_EQ(std::ranges::max(colours), 6);
    // With at least 5 columns and 6 rows required above, an area of 30 can only be a 5 x 6 board.
    EXPECT_EQ(std::ranges::min(areas), 5 * 6);
}

// ---- the telling rows ------------------------------------------------------------------------------

struct TellingRow {
    int                stage;
    Target             goal;
    int                cols, rows;
    // Compared with the parsed type as an integer, after a separate check that the text gave one
    // at all.
    int                adType;
    int                moves;
    int                colours;
    std::array<int, 3> stars;
    // Compared with the text as written, so spacing and separators count, not just the numbers.
    std::string_view   items, count;
    int                teleports;
    // Whether the stage has such a line. The test expects exactly 1 or 0, so a doubled line fails
    // too.
    bool               fall, leaf;
};

// For example, stage 145 is a 9 x 9 INGREDIENT board with 25 moves and 4 colours, 6 TELEPORT
// lines, one FALL line and one LEAF line.
const TellingRow kTellingRows[] = {
    {1, Target::SCORE, 5, 6, 0, 4, 6, {50, 100, 120}, "0/0", "26/12", 0, false, false},
    {3, Target::BLOCKS, 5, 6, 0, 10, 6, {500, 800, 1200}, "0/0", "26/12", 0, false, false},
    {5, Target::BLOCKS, 9, 9, 1, 31, 5, {2503, 4000, 5500}, "0/0", "0/0", 0, false, false},
    {17, Target::COLLECT, 8, 8, 0, 22, 5, {3000, 4500, 6500}, "1/2", "45/45", 0, false, false},
    {91, Target::INGREDIENT, 9, 9, 2, 24, 4, {5000, 12000, 18000}, "1/2", "4/4", 4, true, false},
    {145, Target::INGREDIENT, 9, 9, 0, 25, 4, {5000, 7800, 12000}, "1/2", "3/3", 6, true, true},
    {160, Target::INGREDIENT, 9, 8, 0, 20, 5, {5000, 8500, 11500}, "1/2", "26/12", 0, true, false},
};

TEST(StageCatalogueContent, TellingRowsHold) {
    for (const TellingRow& row : kTellingRows) {
        SCOPED_TRACE(fmt::format("stage {}", row.stage));
        // Stage 160 sits at index 159. The access is unchecked, so a row's stage must lie between
        // 1 and 160.
        const StageFacts& f = MapStages()[static_cast<std::size_t>(row.stage - 1)];
        const StageText&  s = f.stage;
        EXPECT_EQ(s.target, row.goal);
        EXPECT_EQ(s.maxCols, row.cols);
        EXPECT_EQ(s.maxRows, row.rows);
        // Checked apart from the value, because 0 is an expected type in several rows and a 0
        // alone would not show that the line was present.
        EXPECT_TRUE(s.hasAdType);
        EXPECT_EQ(static_cast<int>(s.advertisementTypes), row.adType);
        EXPECT_EQ(s.limitType, LIMIT::MOVES);
        EXPECT_EQ(s.limit, row.moves);
        EXPECT_EQ(s.colorLimit, row.colours);
        EXPECT_EQ((std::array<int, 3>{s.star1, s.star2, s.star3}), row.stars);
        EXPECT_EQ(f.items, row.items);
        EXPECT_EQ(f.count, row.count);
        EXPECT_EQ(f.teleports, row.teleports);
        EXPECT_EQ(f.fallLines, row.fall ? 1 : 0);
        EXPECT_EQ(f.leafLines, row.leaf ? 1 : 0);
    }
}

// ---- the form of every text -------------------------------------------------------------------------

// The texts of 1 to 161 and the placeholder, with what each is called in a failure.
std::vector<std::pair<std::string, std::string_view>> EveryText() {
    LocalMapCommon& catalogue = LocalMapCommon::GetInstance();
    catalogue.Initialize();
    // The views don't own their characters; the text has to stay alive in the catalogue while the
    // list is in use.
    std::vector<std::pair<std::string, std::string_view>> texts;
    for (int n = 1; n <= kSeparateStage; ++n)
        texts.emplace_back(fmt::format("stage {}", n), catalogue.StageContent(n));
    // The line-order test recognises this text by its exact name, so the two strings must change
    // together.
    texts.emplace_back("the placeholder", catalogue.StageContent(LocalMapCommon::kFirstPlaceholderStage));
    return texts;
}

TEST(StageCatalogueContent, EveryTextKeepsTheLineOrderAndLineEnds) {
    for (const auto& [name, text] : EveryText()) {
        SCOPED_TRACE(name);
        // The ASSERT checks end the whole test, not just this pass, so texts after a failing one
        // are not looked at.
        ASSERT_FALSE(text.empty());
        ASSERT_TRUE(text.ends_with("\r\n"));
        // Equal totals catch a bare "\n": "A\nB\r\n" has two "\n" but one "\r".
        EXPECT_EQ(std::ranges::count(text, '\n'), std::ranges::count(text, '\r'))
            << "a line without \"\\r\\n\"";
        const StageFacts f = FactsOf(0, text);
        const bool       placeholder = name == "the placeholder";
        // The head lines in order (the placeholder has no ADTYPE and no SUGGEST FRIEND line), the board
        // rows, then the teleport, exit and path-end lines in that order.
        std::vector<std::string_view> head;
        for (const std::string_view keyword : kHeadLines)
            if (!placeholder || (keyword != "ADTYPE " && keyword != "SUGGEST FRIEND "))
                head.push_back(keyword);
        // Guards the indexing below: a 9-row map stage needs at least 9 head lines and 9 board
        // rows, 18 in all, while the placeholder has 7 head lines.
        ASSERT_GE(f.lines.size(), head.size() + static_cast<std::size_t>(f.stage.maxRows));
        for (std::size_t i = 0; i < head.size(); ++i)
            EXPECT_TRUE(f.lines[i].starts_with(head[i])) << "line " << i + 1 << " is '" << f.lines[i] << "'";
        for (int r = 0; r < f.stage.maxRows; ++r) {
            const std::string& row = f.lines[head.size() + static_cast<std::size_t>(r)];
            // Cells are separated by single spaces, so 9 columns means 8 spaces. A trailing space
            // would count as a tenth cell and fail.
            EXPECT_EQ(std::ranges::count(row, ' ') + 1, f.stage.maxCols) << "board row " << r;
        }
        // Moves forwards only, and is kept from line to line. After a LEAF line it stands at 2; a
        // FALL line then pushes it past the end to 3, and the assertion below reports the line as
        // out of order.
        std::size_t tail = 0;
        for (std::size_t i = head.size() + static_cast<std::size_t>(f.stage.maxRows); i < f.lines.size();
             ++i) {
            const std::string& line = f.lines[i];
            while (tail < std::size(kTailLines) && !line.starts_with(kTailLines[tail])) ++tail;
            ASSERT_LT(tail, std::size(kTailLines)) << "line " << i + 1 << " '" << line << "' is out of order";
            // Only FALL and LEAF lines must end with a space; TELEPORT, at position 0, is exempt.
            if (tail > 0) {
                EXPECT_TRUE(line.ends_with(' ')) << kTailLines[tail] << "line without its closing space";
            }
        }
    }
}

// ---- every board sound to play ------------------------------------------------------------------------

bool Permanent(const Square& s) {
    return s.type == SquareTypes::NONE || s.type == SquareTypes::UNDESTROYABLE;
}

// What breaks the board the game built, or nothing: every playable square on a path the falls pull
// along and fed by a generator upstream; ingredients leaving at an exit; a goal there to meet.
std::optional<std::string> BoardFault(const LevelManager& level) {
    // Every square some path covers: each path's last square plus all those listed as entering it.
    // The board must already be built, since the lists come from there.
    std::set<const Square*> pulled;
    for (const fe::Ref<Square>& leaf : level.leaf_squares) {
        pulled.insert(leaf.get());
        for (const fe::Ref<Square>& s : leaf->enter_squares) pulled.insert(s.get());
    }
    const auto at = [&](const Square& s) { return fmt::format("column {}, row {}", s.col, s.row); };
    for (const fe::Ref<Square>& ref : level.squaresArray) {
        const Square& s = *ref;
        if (Permanent(s)) continue;
        // The first fault found is returned, so a board with several shows them one at a time.
        if (!pulled.contains(&s)) return at(s) + " is on no path the falls pull along";
        // A square that generates its own pieces counts as fed without looking further.
        bool fed = s.can_gen_item;
        for (const fe::Ref<Square>& up : s.enter_squares) {
            // The wall test comes before the generator test, so a generator on or behind a wall
            // doesn't count. This relies on enter_squares running from the nearest square
            // outwards.
            if (fed || Permanent(*up)) break;
            fed = up->can_gen_item;
        }
        if (!fed) return at(s) + " has no generator upstream";
        // The file cells are stored row by row: on a board 9 wide, column 4 of row 3 is cell 4 + 3
        // * 9 = 31.
        const SquareBlocks& cell =
            level.levelSquaresFile[static_cast<std::size_t>(s.col + s.row * level.maxCols)];
        const int source = static_cast<int>(cell.source);
        // Only squares with a source from 5 to 10 go on to the exit check; for the others, being
        // fed is enough.
        if (source < 5 || source > 10) continue;
        // Starts at the square itself, so with a wall directly below, the square must be an exit
        // on its own.
        const Square* end = &s;
        for (const fe::Ref<Square>& down : s.next_squares) {
            if (Permanent(*down)) break;
            end = down.get();
        }
        // Only the last square before a wall or the end of the path is tested; an exit passed on
        // the way doesn't count.
        if (!end->can_let_ingredient_fall_out) return "the ingredients from " + at(s) + " reach no exit";
    }
    switch (level.target) {
        case Target::BLOCKS:
        case Target::SOLID:
        case Target::GRASS:
            if (level.targetBlocks_max == 0) return std::string("the goal has nothing to clear or cover");
            break;
        case Target::COLLECT:
        case Target::INGREDIENT:
            // The sum is tested, so one of the two counts may be 0 as long as the other is not.
            if (level.ingrCountTarget[0] + level.ingrCountTarget[1] == 0)
                return std::string("nothing to collect");
            break;
        // Other goals, SCORE among them, ask for nothing that has to lie on the board.
        default:
            break;
    }
    return std::nullopt;
}

TEST(StageCatalogueContent, EveryBoardIsSoundOnceBuilt) {
    for (const auto& [name, text] : EveryText()) {
        SCOPED_TRACE(name);
        // A new harness for each text, created before BuildBoard asks for the active scene, so
        // each board is built under its own harness.
        fe::Harness   harness;
        LevelManager& level = GameScene::BuildBoard(fe::SceneManager::GetActiveScene());
        // The board is inspected only after the stage has opened; a failure here ends the test, as
        // BoardFault would have no built board to judge.
        ASSERT_TRUE(GameScene::OpenStage(level, text, false));
        const std::optional<std::string> fault = BoardFault(level);
        EXPECT_FALSE(fault) << name << ": " << fault.value_or("");
    }
}

TEST(StageCatalogueContent, StagesPastTheMapAreTheSeparateStageAndThePlaceholder) {
    LocalMapCommon& catalogue = LocalMapCommon::GetInstance();
    catalogue.Initialize();
    const StageFacts separate = FactsOf(kSeparateStage, catalogue.StageContent(kSeparateStage));
    EXPECT_EQ(separate.stage.target, Target::INGREDIENT);
    EXPECT_EQ(separate.Area(), 81);
    const std::string_view placeholder = catalogue.StageContent(LocalMapCommon::kFirstPlaceholderStage);
    // Both ends are included, and each of these numbers must give the same text, character for
    // character.
    for (int n = LocalMapCommon::kFirstPlaceholderStage; n <= LocalMapCommon::kBuiltInStages; ++n)
        EXPECT_EQ(catalogue.StageContent(n), placeholder) << "stage " << n;
    const StageFacts f = FactsOf(0, placeholder);
    EXPECT_EQ(f.stage.target, Target::GRASS);
    EXPECT_EQ(f.Area(), 81);
    // Fits the line-order test, which leaves the ADTYPE and SUGGEST FRIEND lines out of the
    // placeholder's head.
    EXPECT_FALSE(f.stage.hasAdType);
    EXPECT_TRUE(
        std::ranges::none_of(f.lines, [](const std::string& l) { return l.starts_with("SUGGEST FRIEND"); }));
}

// ---- the bot's win rates ---------------------------------------------------------------------------

// assets/stages/winrates.csv, written by ferrumo-stagetune: 50 seeded bot runs of every stage with the
// shows skipped. Every stage but the first (whose text is the game's own) is won in at least 30% of them.
TEST(StageCatalogueContent, TheBotWinsEveryStageOftenEnough) {
    // Built from the source directory, so the test finds the file whatever directory it is run
    // from.
    std::ifstream in(std::filesystem::path(FERRUMO_SOURCE_DIR) / "assets" / "stages" / "winrates.csv");
    ASSERT_TRUE(in) << "assets/stages/winrates.csv is missing";
    std::string header;
    std::getline(in, header);
    EXPECT_EQ(header, "stage,runs,wins,winRate");
    // Stage number to runs and wins, in that order.
    std::map<int, std::array<int, 2>> rates;
    for (std::string line; std::getline(in, line);) {
        int  stage = 0, runs = 0, wins = 0;
        char rate[16] = {};
        // All four fields must be read, so an empty or cut line ends the test. The width of 15
        // leaves room for the closing zero in the 16-byte buffer.
        ASSERT_EQ(std::sscanf(line.c_str(), "%d,%d,%d,%15s", &stage, &runs, &wins, rate), 4) << line;
        // emplace keeps the first entry and returns false for a repeated stage, which turns a
        // duplicate row into a failure.
        EXPECT_TRUE(rates.emplace(stage, std::array<int, 2>{runs, wins}).second)
            << "stage " << stage << " twice";
        EXPECT_TRUE(runs > 0 && wins >= 0 && wins <= runs) << line;
        // Zero runs have been reported just above and would leave no rate to compute.
        if (runs > 0) {
            // Compared as text, so the two decimals are part of the format: 17 wins of 50 must be
            // written "0.34", and "0.340" fails.
            EXPECT_EQ(std::string(rate), fmt::format("{:.2f}", static_cast<double>(wins) / runs)) << line;
        }
    }
    for (int n = 1; n <= kSeparateStage; ++n) {
        SCOPED_TRACE(fmt::format("stage {}", n));
        // Has to stop the test here, because at() below throws for a missing stage.
        ASSERT_TRUE(rates.contains(n)) << "stage " << n << " has no win rate";
        const auto [runs, wins] = rates.at(n);
        EXPECT_GE(runs, 50);
        // Stage 1 is exempt from the win rate only; it still needs its row and its 50 runs.
        if (n != 1) {
            // Whole numbers avoid rounding at the limit: with 50 runs, 15 wins give 150 against
            // 150 and pass, while 14 give 140 and fail.
            EXPECT_GE(wins * 10, runs * 3) << "stage " << n << ": the bot wins " << wins << " of " << runs;
        }
    }
    // Stages 1 to 161 are all present by now, so an equal size rules out rows for any other stage
    // number.
    EXPECT_EQ(rates.size(), static_cast<std::size_t>(kSeparateStage));
}

}  // namespace
}  // namespace game
