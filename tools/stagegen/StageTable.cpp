// Reading the stage table: every number checked, every fault named by line and column.
#include "StageTable.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <set>
#include <span>
#include <utility>

namespace stagegen {
namespace {

// The '\r' lets a table with CRLF line ends read like any other: lines are cut at '\n' only, and
// Trim then drops the '\r' left at the end.
constexpr std::string_view kWhiteSpace = " \t\r";

// Returns a view into s, not a copy, so the text behind it must outlive the result. The early
// return matters: for a blank string find_first_not_of gives npos, and substr would throw on that.
std::string_view Trim(std::string_view s) {
    const std::size_t first = s.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kWhiteSpace) - first + 1);
}

// Empty pieces are kept, so n separators always give n + 1 pieces: "a,,b" gives "a", "" and "b",
// and an empty string gives one empty piece. A trailing comma therefore counts as one more field.
// There is no quoting, and the pieces are views into s.
std::vector<std::string_view> Split(std::string_view s, const char sep) {
    std::vector<std::string_view> pieces;
    for (std::size_t at; (at = s.find(sep)) != std::string_view::npos; s.remove_prefix(at + 1))
        pieces.push_back(Trim(s.substr(0, at)));
    pieces.push_back(Trim(s));
    return pieces;
}

// Takes a number only if it uses up the whole string. from_chars skips no spaces and accepts no
// leading '+', so "12x", " 12" and "+12" give nothing, as does a value too big for long long. A
// minus sign does pass, so callers check the lower bound themselves.
std::optional<long long> ToNumber(const std::string_view s) {
    long long value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// The position in this array is the column number used everywhere below: by Field, by Fail for its
// messages and by the header check. Moving or inserting a name means renumbering the literals in
// ReadAll and in the Read methods.
constexpr std::string_view kColumns[] = {
    "stage",     "area",    "goal",   "size",  "adtype",      "friend",    "moves", "colors",
    "stars",     "items",   "count",  "shape", "gravity",     "teleports", "leaf",  "walls",
    "obstacles", "density", "blocks", "grass", "ingredients", "seed",      "reach"};
// Tables written before the last column existed still read: every row then keeps to every row.
constexpr std::size_t kFirstColumns = std::size(kColumns) - 1;

// Used both ways: Named looks up the value for a name, GoalName the name for a value.
constexpr std::pair<std::string_view, Goal> kGoals[] = {
    {"SCORE", Goal::SCORE},   {"COLLECT", Goal::COLLECT}, {"INGREDIENT", Goal::INGREDIENT},
    {"BLOCKS", Goal::BLOCKS}, {"SOLID", Goal::SOLID},     {"GRASS", Goal::GRASS}};

constexpr std::pair<std::string_view, Layout> kLayouts[] = {
    {"down", Layout::Down},     {"up", Layout::Up},           {"left", Layout::Left},
    {"right", Layout::Right},   {"splitlr", Layout::SplitLR}, {"splitud", Layout::SplitUD},
    {"halves", Layout::Halves}, {"rows", Layout::Rows},       {"zigzag", Layout::Zigzag}};

// The obstacles the generator lays out in patches; undestroyable cells have their own column.
constexpr int kPatchObstacles[] = {3, 9, 11, 12, 15, 19, 20, 21, 22, 23, 24, 25, 26, 27};

// The areas of the world map and the stages each holds; "extra" is stage 161 and the placeholder.
struct Area {
    std::string_view name;
    int              first;
    int              last;
};
// Both ends are inclusive, and the ranges meet without overlapping, so each stage number from 1 to
// 200 fits exactly one area.
constexpr Area kAreas[] = {{"japan", 1, 90}, {"korea", 91, 140}, {"taiwan", 141, 160}, {"extra", 161, 200}};

constexpr int kMaxAdType = 2;
constexpr int kFriends = 8;
constexpr int kMaxColors = 6;
constexpr int kMaxSide = 9;
constexpr int kMaxTeleports = 9;
constexpr int kMaxDensity = 60;

// Reads one row's fields into a recipe; the first fault ends it.
class RowReader {
  public:
    // Keeps a reference to fields, so the vector must outlive the reader. It must also hold at
    // least kFirstColumns entries, because Field does not check its index; ReadStageTable compares
    // the field count with the header first.
    RowReader(const int line, const std::vector<std::string_view>& fields) : line_(line), fields_(fields) {
        spec_.line = line;
    }

    // On success error is left as it was, which lets ReadStageTable pass its result's own error
    // string and still find it empty after a good row.
    std::optional<StageRecipe> Read(std::string& error) {
        if (!ReadAll()) {
            error = error_;
            return std::nullopt;
        }
        return spec_;
    }

  private:
    const int                            line_;
    const std::vector<std::string_view>& fields_;
    StageRecipe                          spec_;
    std::string                          error_;

    std::string_view Field(const std::size_t column) const { return fields_[column]; }

    // Always returns false, so a check can record its message and fail in one return statement.
    bool Fail(const std::size_t column, const std::string& why) {
        error_ = fmt::format("line {}, column {}: {}", line_, kColumns[column], why);
        return false;
    }

    bool Int(const std::size_t column, const long long lo, const long long hi, int& out) {
        // The range is checked while the value is still a long long; only then is the cast to int
        // sure to keep it.
        const std::optional<long long> n = ToNumber(Field(column));
        if (!n || *n < lo || *n > hi)
            return Fail(column,
                        fmt::format("'{}' is not a whole number from {} to {}", Field(column), lo, hi));
        out = static_cast<int>(*n);
        return true;
    }

    // "-" for none, else a number in range.
    bool OptionalInt(const std::size_t column, const int lo, const int hi, std::optional<int>& out) {
        // Returning before out is touched leaves the optional empty, which is how "none" reaches
        // the recipe.
        if (Field(column) == "-") return true;
        int n = 0;
        if (!Int(column, lo, hi, n)) return false;
        out = n;
        return true;
    }

    // count numbers separated by '/', each 0 or more.
    bool Numbers(const std::size_t column, const std::size_t count, std::vector<int>& out) {
        // Appends to out, so callers pass an empty vector and can index it up to count - 1 once
        // this returns true. With count 3, "10/20/30" passes while "10/20" and "10/20/" fail, the
        // latter because its last piece is empty.
        const std::vector<std::string_view> pieces = Split(Field(column), '/');
        if (pieces.size() != count)
            return Fail(column, fmt::format("'{}' needs {} numbers separated by '/'", Field(column), count));
        for (const std::string_view piece : pieces) {
            const std::optional<long long> n = ToNumber(piece);
            // The upper limit keeps the cast to int exact, and also lets CheckGoal add two counts
            // without overflow.
            if (!n || *n < 0 || *n > 1'000'000)
                return Fail(column, fmt::format("'{}' is not a number of 0 or more", piece));
            out.push_back(static_cast<int>(*n));
        }
        return true;
    }

    bool Pair(const std::size_t column, std::array<int, 2>& out) {
        std::vector<int> n;
        if (!Numbers(column, 2, n)) return false;
        out = {n[0], n[1]};
        return true;
    }

    template <class T, std::size_t N>
    bool Named(const std::size_t column, const std::pair<std::string_view, T> (&names)[N], T& out) {
        // The match is exact and case-sensitive: "down" is a layout, "Down" is a fault.
        for (const auto& [name, value] : names)
            if (Field(column) == name) {
                out = value;
                return true;
            }
        return Fail(column, fmt::format("'{}' is not a known name", Field(column)));
    }

    bool ReadAll() {
        // The && chain stops at the first false, so error_ holds the leftmost fault of the row.
        // Order matters in two places: ReadArea needs the stage number that ReadStage stores, and
        // CheckGoal compares fields from many columns, so it must come last.
        return ReadStage() && ReadArea() && Named(2, kGoals, spec_.goal) && ReadSize() &&
               OptionalInt(4, 0, kMaxAdType, spec_.adType) && OptionalInt(5, 1, kFriends, spec_.friendId) &&
               Int(6, 1, 99, spec_.moves) && Int(7, 1, kMaxColors, spec_.colors) && ReadStars() &&
               Pair(9, spec_.items) && Pair(10, spec_.count) && ReadShape() &&
               Named(12, kLayouts, spec_.layout) && Int(13, 0, kMaxTeleports, spec_.teleports) &&
               ReadLeaf() && Int(15, 0, kMaxSide * kMaxSide, spec_.walls) && ReadObstacles() &&
               Int(17, 0, kMaxDensity, spec_.density) && ReadBlocks() && ReadGrass() && ReadIngredients() &&
               ReadSeed() && ReadReach() && CheckGoal();
    }

    bool ReadStage() {
        // Leaves stage at 0, the value that placeholder() tests. The word is the only way to get
        // there, since a written 0 is out of range below.
        if (Field(0) == "placeholder") return true;
        if (!Int(0, 1, 200, spec_.stage)) return false;
        // The range above starts at 1 so that stage 1 gets this message instead of the general
        // one.
        if (spec_.stage == 1) return Fail(0, "stage 1 is the game's own text and is never laid out");
        return true;
    }

    bool ReadArea() {
        for (const Area& area : kAreas) {
            if (Field(1) != area.name) continue;
            spec_.area = area.name;
            // The placeholder has no number to compare, so it is tied to "extra" by name. A
            // numbered stage must lie in its area's range: stage 95 passes with korea, while with
            // japan it fails because that area ends at 90.
            const bool fits = spec_.placeholder() ? area.name == "extra"
                                                  : spec_.stage >= area.first && spec_.stage <= area.last;
            if (!fits) return Fail(1, fmt::format("{} is not in the area {}", spec_.Name(), area.name));
            return true;
        }
        return Fail(1, fmt::format("'{}' is not an area (japan, korea, taiwan, extra)", Field(1)));
    }

    bool ReadSize() {
        const std::vector<std::string_view> pieces = Split(Field(3), 'x');
        // Anything but two pieces becomes nullopt and falls into the fault below, so "9", "9x7x2"
        // and "9x" are refused alike. "9x7" gives 9 columns and 7 rows.
        const auto                          cols = pieces.size() == 2 ? ToNumber(pieces[0]) : std::nullopt;
        const auto                          rows = pieces.size() == 2 ? ToNumber(pieces[1]) : std::nullopt;
        if (!cols || !rows || *cols < 1 || *cols > kMaxSide || *rows < 1 || *rows > kMaxSide)
            return Fail(3, fmt::format("'{}' is not COLSxROWS of 1 to {}", Field(3), kMaxSide));
        spec_.cols = static_cast<int>(*cols);
        spec_.rows = static_cast<int>(*rows);
        return true;
    }

    bool ReadStars() {
        // Leaves stars empty, which stands for thresholds estimated from the board.
        if (Field(8) == "auto") return true;
        std::vector<int> n;
        if (!Numbers(8, 3, n)) return false;
        // Equal neighbours pass, so 0/0/500 is accepted. 0/0/0 is not, because star 3 must be
        // above 0.
        if (n[0] > n[1] || n[1] > n[2] || n[2] == 0)
            return Fail(8, fmt::format("'{}' must rise from star 1 to star 3, star 3 above 0", Field(8)));
        spec_.stars = std::array<int, 3>{n[0], n[1], n[2]};
        return true;
    }

    bool ReadShape() {
        if (Field(11).empty()) return Fail(11, "the shape is empty (use 'full')");
        // Copied into the recipe's own string, so the recipe does not depend on the table text.
        // Only emptiness is tested here, not whether the shape is known.
        spec_.shape = Field(11);
        return true;
    }

    bool ReadLeaf() {
        int leaf = 0;
        if (!Int(14, 0, 1, leaf)) return false;
        spec_.leaf = leaf == 1;
        return true;
    }

    bool ReadObstacles() {
        if (Field(16) == "-") return true;
        // Repeats are kept on purpose, since they weigh the draw: "3:3:9" stores 3 twice and 9
        // once.
        for (const std::string_view piece : Split(Field(16), ':')) {
            const std::optional<long long> n = ToNumber(piece);
            if (!n || std::ranges::find(kPatchObstacles, *n) == std::end(kPatchObstacles))
                return Fail(16,
                            fmt::format("'{}' is not an obstacle the generator lays out (3, 9, 11, 12, 15, "
                                        "19 to 27; undestroyable cells go in walls)",
                                        piece));
            spec_.obstacles.push_back(static_cast<int>(*n));
        }
        return true;
    }

    bool ReadBlocks() {
        if (Field(18) == "-") return true;
        std::vector<int> n;
        if (!Numbers(18, 2, n)) return false;
        // Numbers has already ruled out negatives. A first number of 0 is refused so that
        // blockPercent == 0 can only mean "-", which CheckGoal relies on. For example, 40/25 asks
        // for blocks on 40 percent of the piece cells, a quarter of those with two layers.
        if (n[0] < 1 || n[0] > 100 || n[1] > 100)
            return Fail(18,
                        fmt::format("'{}' must be PERCENT/DOUBLE-PERCENT, 1 to 100 and 0 to 100", Field(18)));
        spec_.blockPercent = n[0];
        spec_.doublePercent = n[1];
        return true;
    }

    bool ReadGrass() {
        if (Field(19) == "-") return true;
        return Int(19, 1, kMaxSide * kMaxSide, spec_.grassSeeds);
    }

    bool ReadIngredients() {
        const std::string_view value = Field(20);
        if (value == "-") return true;
        if (value == "long") {
            spec_.ingredients = IngredientMode::Long;
            return true;
        }
        constexpr std::string_view     kPocket = "pocket:";
        // A missing prefix and a bad number both end as nullopt and share one message. "pocket:19"
        // leaves "19" to parse; "pocket:" leaves an empty string, which is no number.
        const std::optional<long long> lock =
            value.starts_with(kPocket) ? ToNumber(value.substr(kPocket.size())) : std::nullopt;
        // A pocket's lock must hold its piece: wire, light wire or ice.
        constexpr int kLocks[] = {3, 15, 19, 20, 21};
        if (!lock || std::ranges::find(kLocks, *lock) == std::end(kLocks))
            return Fail(20,
                        fmt::format("'{}' is not '-', 'long' or 'pocket:K' with K 3, 15 or 19 to 21", value));
        spec_.ingredients = IngredientMode::Pocket;
        spec_.pocketObstacle = static_cast<int>(*lock);
        return true;
    }

    bool ReadSeed() {
        const std::optional<long long> n = ToNumber(Field(21));
        if (!n || *n < 0) return Fail(21, fmt::format("'{}' is not a seed of 0 or more", Field(21)));
        spec_.seed = static_cast<std::uint64_t>(*n);
        return true;
    }

    bool ReadReach() {
        // The size test must come first: in a table without the last column, Field(kFirstColumns)
        // would read past the end of the row. Either way reach stays 0, meaning all rows.
        if (fields_.size() <= kFirstColumns || Field(kFirstColumns) == "-") return true;
        return Int(kFirstColumns, 1, kMaxSide, spec_.reach);
    }

    // What each goal needs of its row, so a row cannot ask for a stage that has nothing to do.
    bool CheckGoal() {
        const bool excrement =
            std::ranges::any_of(spec_.obstacles, [](int k) { return k == 9 || k == 11 || k == 12; });
        // This switch demands what the goal needs; the checks after it refuse the same things
        // under other goals. Together they make ingredients, blocks and grass present exactly when
        // the goal is INGREDIENT, BLOCKS or GRASS.
        switch (spec_.goal) {
            case Goal::COLLECT:
                if (spec_.colors < 3) return Fail(7, "a COLLECT stage needs 3 colours or more");
                if (spec_.count[0] + spec_.count[1] == 0)
                    return Fail(10, "a COLLECT stage needs pieces to collect");
                break;
            case Goal::INGREDIENT:
                if (spec_.ingredients == IngredientMode::None)
                    return Fail(20, "an INGREDIENT stage needs 'long' or 'pocket:K'");
                if (spec_.count[0] + spec_.count[1] == 0)
                    return Fail(10, "an INGREDIENT stage needs ingredients");
                break;
            case Goal::BLOCKS:
                if (spec_.blockPercent == 0) return Fail(18, "a BLOCKS stage needs blocks");
                break;
            case Goal::SOLID:
                if (!excrement || spec_.density == 0)
                    return Fail(16, "a SOLID stage needs excrement (9, 11, 12)");
                break;
            case Goal::GRASS:
                if (spec_.grassSeeds == 0) return Fail(19, "a GRASS stage needs grass to spread from");
                break;
            case Goal::SCORE:
                break;
        }
        if (spec_.goal != Goal::INGREDIENT && spec_.ingredients != IngredientMode::None)
            return Fail(20, "only INGREDIENT stages have ingredients");
        if (spec_.goal != Goal::BLOCKS && spec_.blockPercent != 0)
            return Fail(18, "only BLOCKS stages have blocks");
        if (spec_.goal != Goal::GRASS && spec_.grassSeeds != 0)
            return Fail(19, "only GRASS stages have grass");
        // True when just one of the two is set: kinds with density 0, or "-" with a density such
        // as 20.
        if (spec_.obstacles.empty() != (spec_.density == 0))
            return Fail(17, "obstacles and density go together: both set or '-' and 0");
        return true;
    }
};

}  // namespace

std::string StageRecipe::Name() const {
    return placeholder() ? std::string("the placeholder") : fmt::format("stage {}", stage);
}

std::string_view GoalName(const Goal goal) {
    for (const auto& [name, value] : kGoals)
        if (value == goal) return name;
    // Reached only for a value that is not in kGoals.
    return "?";
}

// Works through the text line by line: the first line that is neither blank nor a comment must be
// the header, and each later one goes through a RowReader into result.rows. The first fault stops
// the reading, and rows read before it stay in the result, so a caller has to look at error before
// using rows.
TableResult ReadStageTable(const std::string_view text) {
    TableResult      result;
    bool             header = false;
    std::size_t      columns = 0;
    std::set<int>    stages;
    std::string_view rest = text;
    // Counts blank and comment lines too, so the number in a message matches the line in the file.
    for (int line = 1; !rest.empty(); ++line) {
        const std::size_t      end = rest.find('\n');
        const std::string_view raw = Trim(rest.substr(0, end));
        // Must run before any continue, or the loop would see the same line again. The npos case
        // is a last line without '\n'; there end + 1 would wrap to 0 and remove nothing.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (raw.empty() || raw.starts_with('#')) continue;
        const std::vector<std::string_view> fields = Split(raw, ',');
        if (!header) {
            columns = fields.size();
            // Names are compared first, over at most the known columns: std::min keeps first()
            // within the array when the header has too many. The count test then refuses headers
            // that are too short or too long, leaving 22 names (without reach) or all 23.
            if (!std::ranges::equal(fields,
                                    std::span(kColumns).first(std::min(columns, std::size(kColumns)))) ||
                (columns != kFirstColumns && columns != std::size(kColumns))) {
                result.error = fmt::format("line {}: the header must name the columns {}", line,
                                           fmt::join(kColumns, ","));
                return result;
            }
            header = true;
            continue;
        }
        // Guarantees the indexes that RowReader uses without checking, since columns is now one of
        // the two accepted counts.
        if (fields.size() != columns) {
            result.error =
                fmt::format("line {}: {} fields, the header names {}", line, fields.size(), columns);
            return result;
        }
        std::optional<StageRecipe> recipe = RowReader(line, fields).Read(result.error);
        if (!recipe) return result;
        // insert reports false for a number already in the set. The placeholder counts as stage 0,
        // so a second placeholder row is refused as well.
        if (!stages.insert(recipe->stage).second) {
            result.error = fmt::format("line {}: {} has a row already", line, recipe->Name());
            return result;
        }
        result.rows.push_back(std::move(*recipe));
    }
    // Covers an empty text and one with only blank lines and comments. A header without rows is no
    // fault: rows and error are then both empty.
    if (!header) result.error = "the table has no header line";
    return result;
}

}  // namespace stagegen
