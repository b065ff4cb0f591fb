// The stage text parser. A text comes from outside (data-version updates replace stored texts), so
// every line is read into a fresh record and the whole record checked before it is handed on:
// sizes within the board, every number within its enumeration or range, every link on the board.
#include "board/StageText.h"

#include "flow/StageGoals.h"

#include <fmt/format.h>
#include <algorithm>
#include <charconv>
#include <set>
#include <utility>

namespace game {
namespace {

// The set used by Trim. It includes '\r', so a stray carriage return around a number is stripped
// before parsing.
constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr int              kPieceColours = 6;

// Returns a view into the same characters, so the result lives only as long as the text it was cut
// from. Input that is empty or nothing but white space gives an empty view, which ToInt then
// rejects.
std::string_view Trim(std::string_view s) {
    const std::size_t first = s.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return {};
    const std::size_t last = s.find_last_not_of(kWhiteSpace);
    return s.substr(first, last - first + 1);
}

// Splits on sep and drops the empty pieces.
std::vector<std::string_view> Split(std::string_view s, const char sep) {
    // The pieces are views into s, not copies. Since empty pieces vanish, "3//5" split on '/'
    // gives "3" and "5", and runs of spaces between board cells count as one separator. Callers
    // that need a fixed count therefore check the number of pieces left, not the number of
    // separators.
    std::vector<std::string_view> pieces;
    while (!s.empty()) {
        const std::size_t      at = s.find(sep);
        const std::string_view piece = s.substr(0, at);
        if (!piece.empty()) pieces.push_back(piece);
        if (at == std::string_view::npos) break;
        s.remove_prefix(at + 1);
    }
    return pieces;
}

// A piece of the text as a refusal quotes it: short, and with no control characters.
std::string Quote(std::string_view s) {
    // The limit counts the bytes taken from the text; the "..." is added on top, so a quote can
    // reach 43 bytes.
    constexpr std::size_t kMaxQuoted = 40;
    std::string           quoted(s.substr(0, kMaxQuoted));
    for (char& c : quoted)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    if (s.size() > kMaxQuoted) quoted += "...";
    return quoted;
}

// A decimal integer with optional sign and surrounding white space; nothing else.
std::optional<int> ToInt(std::string_view s) {
    s = Trim(s);
    // std::from_chars accepts a leading '-' but not a '+', so the plus is removed by hand. The
    // check for a following '-' is needed because "+-5" would otherwise lose its plus and be read
    // as -5.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return std::nullopt;
    }
    if (s.empty()) return std::nullopt;
    int value = 0;
    // A number too large for int comes back with an error in ec, and trailing characters leave end
    // short of the last byte. Both give no value, so "12x" is refused instead of being read as 12.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return value;
}

enum class Keyword {
    MODE,
    SIZE,
    ADTYPE,
    SUGGEST_FRIEND,
    LIMIT,
    COLOR_LIMIT,
    STARS,
    COLLECT_COUNT,
    COLLECT_ITEMS,
    FALL,
    LEAF,
    TELEPORT
};

// Tested in this order; the first whose text begins the line wins. "LIMIT" comes before
// "COLOR LIMIT " and matches only lines that begin with it.
constexpr std::pair<std::string_view, Keyword> kKeywords[] = {
    {"MODE", Keyword::MODE},
    {"SIZE ", Keyword::SIZE},
    {"ADTYPE ", Keyword::ADTYPE},
    {"SUGGEST FRIEND ", Keyword::SUGGEST_FRIEND},
    {"LIMIT", Keyword::LIMIT},
    {"COLOR LIMIT ", Keyword::COLOR_LIMIT},
    {"STARS", Keyword::STARS},
    {"COLLECT COUNT ", Keyword::COLLECT_COUNT},
    {"COLLECT ITEMS ", Keyword::COLLECT_ITEMS},
    {"FALL ", Keyword::FALL},
    {"LEAF ", Keyword::LEAF},
    {"TELEPORT ", Keyword::TELEPORT},
};

// The eight numbers of a cell, in the order the text gives them, with the count of members of the
// enumeration each names. The colour is an index into the colour list (or the no-preset mark).
struct CellNumber {
    // Used to name the offending number in the refusal, beside its accepted range.
    std::string_view name;
    // Values 0 to members - 1 are accepted. The colour entry holds 0 because CheckCell tests that
    // number by its own rule and skips this one.
    int              members;
};
constexpr CellNumber kCellNumbers[8] = {
    {"base", kSquareTypesCount},
    {"obstacle", kSquareTypesCount},
    {"direction", kDirectionCount},
    {"source", kCreateSourceCount},
    {"colour", 0},
    {"kind", kItemsTypesCount},
    {"grass", kGrassCount},
    {"condition", kItemConditionCount},
};
constexpr int kCellNumberCount = 8;

// The bases the board builder makes something of; any other base would be a square nobody builds.
constexpr SquareTypes kBuildableBases[] = {SquareTypes::NONE, SquareTypes::EMPTY, SquareTypes::BLOCK,
                                           SquareTypes::DOUBLEBLOCK};

// The buildable bases are 0, 1, 2 and 5, with a gap between them, so a comparison against
// kSquareTypesCount would let through values that the list excludes.
bool IsBuildableBase(const int base) {
    return std::ranges::any_of(kBuildableBases,
                               [base](SquareTypes t) { return static_cast<int>(t) == base; });
}

// A (column, row) the text names, kept with its line until the board size is certain.
struct NamedCell {
    // Lets a refusal found after the whole text has been read still point at the line that named
    // the cell.
    int              line;
    // A view of a string literal, either a trimmed kKeywords entry or the words given by
    // ReadTeleport, so it stays valid however long the record is kept.
    std::string_view keyword;
    int              col;
    int              row;
};

// Reads one text in three stages. ReadLine sends each line to a keyword reader or to ReadRow, and
// these fill stage_ while noting lines and cells to check later. CheckWhole then tests what
// depends on several lines, and Finish derives the colours and goals. Every reader returns false
// after a refusal, which stops the run at the first one. Run moves the members out, so an object
// serves a single text.
class StageTextParser {
  public:
    StageTextParser(const int skillColor, fe::RandomStream& random)
        : skillColor_(skillColor), random_(random) {}

    StageTextResult Run(std::string_view text) {
        if (text.size() > kMaxStageTextBytes) {
            Fail(0, fmt::format("the text holds {} bytes, more than the {} a stage text may hold",
                                text.size(), kMaxStageTextBytes));
            return std::move(result_);
        }
        if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
        // Lines end in "\n", built-in ones in "\r\n"; empty lines are dropped but keep their number.
        std::size_t start = 0;
        // Counted from 1 and raised for empty lines too, so the number in a refusal matches what
        // an editor shows. It also leaves 0 free to mean "no line".
        int         lineNo = 0;
        while (start < text.size()) {
            ++lineNo;
            const std::size_t end = text.find('\n', start);
            std::string_view  line = text.substr(start, end == std::string_view::npos ? end : end - start);
            if (line.ends_with('\r')) line.remove_suffix(1);
            if (!line.empty() && !ReadLine(lineNo, line)) return std::move(result_);
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        // Must come before Finish, which relies on these checks when it converts the collect
        // pieces and writes them into the fixed-size ingredient targets.
        if (!CheckWhole()) return std::move(result_);
        Finish();
        // The stage is handed over only here. A refused text returns the error and the notes
        // gathered so far, without the partly filled stage.
        result_.stage = std::move(stage_);
        return std::move(result_);
    }

  private:
    StageText         stage_;
    StageTextResult   result_;
    const int         skillColor_;
    fe::RandomStream& random_;

    int                      row_ = 0;  // the next board row
    // In this and the other line members, 0 means that no such line has been read, which works
    // because line numbers start at 1. CheckWhole uses them both to find missing lines and to
    // place its refusals.
    int                      sizeLine_ = 0;
    int                      colorLimitLine_ = 0;
    int                      starsLine_ = 0;
    int                      collectItemsLine_ = 0;
    std::vector<std::string> collectItems_;  // the COLLECT ITEMS pieces as written
    // Runs parallel to stage_._preSetTypeList: ReadCell pushes to both together, and CheckWhole
    // uses the same index for both.
    std::vector<int>         presetLines_;   // the line of each preset piece
    std::vector<NamedCell>   namedCells_;    // teleport ends, exits and path ends
    // Each cell at most once per list: a repeat would add its marks and links again and again.
    using Cell = std::pair<int, int>;  // column, row
    std::set<Cell> fallCells_, leafCells_, teleportFrom_, teleportTo_;

    // Returns false so that a reader can record the refusal and stop in one statement, as in
    // "return Fail(...)".
    bool Fail(const int line, std::string reason) {
        result_.error = {line, std::move(reason)};
        return false;
    }

    bool ReadLine(const int lineNo, const std::string_view line) {
        // The value is passed on trimmed, but the word keeps its trailing space and the line stays
        // whole, because the FALL, LEAF and TELEPORT readers split the full line again. A line
        // that begins with none of the keywords is taken as a board row.
        for (const auto& [word, keyword] : kKeywords)
            if (line.starts_with(word))
                return ReadKeyword(lineNo, keyword, word, Trim(line.substr(word.size())), line);
        return ReadRow(lineNo, line);
    }

    // The numbers of a keyword's value, separated by "/"; exactly `count` of them unless count is 0.
    std::optional<std::vector<int>> Numbers(const int lineNo, const std::string_view word,
                                            const std::string_view value, const std::size_t count) {
        std::vector<int> numbers;
        for (const std::string_view piece : Split(value, '/')) {
            const std::optional<int> n = ToInt(piece);
            if (!n) {
                Fail(lineNo, fmt::format("{}: '{}' is not a whole number", Trim(word), Quote(Trim(piece))));
                return std::nullopt;
            }
            numbers.push_back(*n);
        }
        // A caller that asks for a fixed count may index the result without a further size check.
        // With count 0 the list can have any length, including none, so the caller has to test the
        // size itself where it matters.
        if (count != 0 && numbers.size() != count) {
            Fail(lineNo, fmt::format("{} needs {} number{} separated by '/', got '{}'", Trim(word), count,
                                     count == 1 ? "" : "s", Quote(value)));
            return std::nullopt;
        }
        return numbers;
    }

    // Both ends are included, so callers holding a member count pass count - 1 as hi.
    bool InRange(const int lineNo, const std::string_view what, const int value, const int lo, const int hi) {
        if (value >= lo && value <= hi) return true;
        return Fail(lineNo, fmt::format("{} {} is not one of {} to {}", what, value, lo, hi));
    }

    bool ReadKeyword(const int lineNo, const Keyword keyword, const std::string_view word,
                     const std::string_view value, const std::string_view line) {
        switch (keyword) {
            case Keyword::MODE: {
                const auto n = Numbers(lineNo, word, value, 1);
                // The order matters: when Numbers has failed, n is empty, and the short circuit
                // keeps it from being dereferenced. The refusal is already recorded by then.
                if (!n || !InRange(lineNo, "MODE", (*n)[0], 0, kTargetCount - 1)) return false;
                stage_.target = static_cast<Target>((*n)[0]);
                return true;
            }
            case Keyword::SIZE:
                return ReadSize(lineNo, word, value);
            case Keyword::ADTYPE: {
                const auto n = Numbers(lineNo, word, value, 1);
                if (!n || !InRange(lineNo, "ADTYPE", (*n)[0], 0, kAdvertisementTypesCount - 1)) return false;
                stage_.advertisementTypes = static_cast<AdvertisementTypes>((*n)[0]);
                stage_.hasAdType = true;
                return true;
            }
            case Keyword::SUGGEST_FRIEND:
                return true;  // read and ignored
            case Keyword::LIMIT: {
                const auto n = Numbers(lineNo, word, value, 2);
                if (!n || !InRange(lineNo, "LIMIT kind", (*n)[0], 0, kLimitCount - 1)) return false;
                if ((*n)[1] < 1) return Fail(lineNo, fmt::format("LIMIT {} must be at least 1", (*n)[1]));
                stage_.limitType = static_cast<LIMIT>((*n)[0]);
                stage_.limit = (*n)[1];
                return true;
            }
            case Keyword::COLOR_LIMIT: {
                const auto n = Numbers(lineNo, word, value, 1);
                // The upper limit equals the number of colours BuildColorList has to hand out, so
                // it cannot run out of candidates while drawing. 0 is accepted and, like 1, leaves
                // a list of one colour.
                if (!n || !InRange(lineNo, "COLOR LIMIT", (*n)[0], 0, kPieceColours)) return false;
                stage_.colorLimit = (*n)[0];
                colorLimitLine_ = lineNo;
                return true;
            }
            case Keyword::STARS:
                return ReadStars(lineNo, word, value);
            case Keyword::COLLECT_COUNT:
                return ReadCollectCount(lineNo, word, value);
            case Keyword::COLLECT_ITEMS: {
                // Checked once the whole text has said which goal the stage has.
                if (!Numbers(lineNo, word, value, 0)) return false;
                // A later COLLECT ITEMS line replaces the earlier one instead of adding to it.
                // Numbers has just accepted each piece, which is why CheckWhole and Finish can
                // convert them again without testing for failure.
                collectItems_.clear();
                for (const std::string_view piece : Split(value, '/'))
                    collectItems_.emplace_back(Trim(piece));
                collectItemsLine_ = lineNo;
                return true;
            }
            case Keyword::FALL:
            case Keyword::LEAF:
                return ReadCellPairs(lineNo, word, line);
            case Keyword::TELEPORT:
                return ReadTeleport(lineNo, line);
        }
        return true;
    }

    bool ReadSize(const int lineNo, const std::string_view word, const std::string_view value) {
        // A new size would reset the cells already read, while their presets and generators stayed
        // in the other lists. Before the first row a repeated SIZE line is harmless and simply
        // replaces the earlier one.
        if (row_ > 0) return Fail(lineNo, "SIZE comes after board rows");
        const auto n = Numbers(lineNo, word, value, 2);
        if (!n) return false;
        const int cols = (*n)[0];
        const int rows = (*n)[1];
        // Checked before the multiplication below, so the product stays within the board's limits
        // and is positive.
        if (cols < 1 || cols > kMaxBoardSide || rows < 1 || rows > kMaxBoardSide)
            return Fail(lineNo, fmt::format("SIZE {}/{} is outside the {} x {} the board supports", cols,
                                            rows, kMaxBoardSide, kMaxBoardSide));
        stage_.maxCols = cols;
        stage_.maxRows = rows;
        // Each square starts as an ordinary one with no preset piece. Cells that a short row
        // leaves out, rows that never come and cells skipped for a wrong count of numbers all keep
        // this value.
        SquareBlocks ordinary;
        ordinary.block = SquareTypes::EMPTY;
        stage_.levelSquaresFile.assign(static_cast<std::size_t>(cols * rows), ordinary);
        sizeLine_ = lineNo;
        return true;
    }

    bool ReadStars(const int lineNo, const std::string_view word, const std::string_view value) {
        const auto n = Numbers(lineNo, word, value, 3);
        if (!n) return false;
        for (const int score : *n)
            if (score < 0) return Fail(lineNo, fmt::format("STARS score {} is negative", score));
        if ((*n)[2] <= 0) return Fail(lineNo, "STARS needs a third score above 0");
        stage_.star1 = (*n)[0];
        stage_.star2 = (*n)[1];
        stage_.star3 = (*n)[2];
        starsLine_ = lineNo;
        return true;
    }

    bool ReadCollectCount(const int lineNo, const std::string_view word, const std::string_view value) {
        const auto n = Numbers(lineNo, word, value, 0);
        if (!n) return false;
        if (n->empty() || n->size() > stage_.ingrCountTarget.size())
            return Fail(lineNo,
                        fmt::format("COLLECT COUNT needs one or two numbers, got '{}'", Quote(value)));
        // Cleared first so that a line with one number leaves the second target at 0, even when an
        // earlier COLLECT COUNT line had set it.
        stage_.ingrCountTarget = {0, 0};
        for (std::size_t i = 0; i < n->size(); ++i) {
            if ((*n)[i] < 0) return Fail(lineNo, fmt::format("COLLECT COUNT {} is negative", (*n)[i]));
            stage_.ingrCountTarget[i] = (*n)[i];
        }
        return true;
    }

    // FALL and LEAF: column and row pairs after the keyword; a piece left without a partner is ignored.
    bool ReadCellPairs(const int lineNo, const std::string_view word, const std::string_view line) {
        const std::vector<std::string_view> pieces = Split(line, ' ');
        // Starts at 1 because piece 0 is the keyword itself. "FALL 3 8 5 8" gives the pairs (3, 8)
        // and (5, 8), column first.
        for (std::size_t i = 1; i + 1 < pieces.size(); i += 2) {
            const std::optional<int> col = ToInt(pieces[i]);
            const std::optional<int> row = ToInt(pieces[i + 1]);
            if (!col || !row)
                return Fail(lineNo, fmt::format("{}: '{} {}' is not a column and a row", Trim(word),
                                                Quote(pieces[i]), Quote(pieces[i + 1])));
            // Compared with its trailing space because word is the untrimmed kKeywords entry.
            const bool fall = word == "FALL ";
            if (!(fall ? fallCells_ : leafCells_).insert({*col, *row}).second)
                return Fail(lineNo,
                            fmt::format("{} column {}, row {} is named twice", Trim(word), *col, *row));
            namedCells_.push_back({lineNo, Trim(word), *col, *row});
            // The text names the column first, but the vector holds the row in its first
            // component: "FALL 3 8" is stored as (8, 3). _preSetCanGenItem uses the same order.
            const fe::Vector2 at(static_cast<float>(*row), static_cast<float>(*col));
            (fall ? stage_._preSetFallToList : stage_._preSetLeaf).push_back(at);
        }
        return true;
    }

    // TELEPORT 0,fc,fr,tc,tr: a space inside the numbers is the text's own known slip, logged and skipped.
    bool ReadTeleport(const int lineNo, const std::string_view line) {
        const std::vector<std::string_view> pieces = Split(line, ' ');
        // Exactly two pieces are expected, the keyword and one unbroken list of numbers. "TELEPORT
        // 0,3, 8,3,0" splits into three, so it leaves a note and the stage goes on without that
        // teleport.
        if (pieces.size() != 2) {
            result_.notes.emplace_back("(ERROR) Teleport");
            return true;
        }
        std::vector<int> numbers;
        for (const std::string_view piece : Split(pieces[1], ',')) {
            const std::optional<int> n = ToInt(piece);
            if (!n) return Fail(lineNo, fmt::format("TELEPORT: '{}' is not a whole number", Quote(piece)));
            numbers.push_back(*n);
        }
        if (numbers.size() != 5)
            return Fail(lineNo,
                        fmt::format("TELEPORT needs five numbers 0,fromCol,fromRow,toCol,toRow, got '{}'",
                                    Quote(pieces[1])));
        // The first number must be present and whole, but its value is not used; the record below
        // gets 0 in its place.
        const int fromCol = numbers[1], fromRow = numbers[2], toCol = numbers[3], toRow = numbers[4];
        // A square may be the start of one teleport and the end of one, so chains are possible,
        // but two links may not share a start or an end.
        if (!teleportFrom_.insert({fromCol, fromRow}).second)
            return Fail(lineNo, fmt::format("a second TELEPORT from column {}, row {}", fromCol, fromRow));
        if (!teleportTo_.insert({toCol, toRow}).second)
            return Fail(lineNo, fmt::format("a second TELEPORT into column {}, row {}", toCol, toRow));
        namedCells_.push_back({lineNo, "TELEPORT from", fromCol, fromRow});
        namedCells_.push_back({lineNo, "TELEPORT to", toCol, toRow});
        // PreSetTeleInit takes row before column, the reverse of the text. "TELEPORT 0,3,8,4,0" is
        // stored as from row 8, column 3 to row 0, column 4.
        stage_._preSetTeleportList.push_back(PreSetTeleInit(0, fromRow, fromCol, toRow, toCol));
        return true;
    }

    bool ReadRow(const int lineNo, const std::string_view line) {
        // Past the last row, a line of nothing but spaces or tabs holds no cell: a blank line.
        if (sizeLine_ != 0 && row_ >= stage_.maxRows && Trim(line).empty()) return true;
        if (sizeLine_ == 0) return Fail(lineNo, "board row before the SIZE line");
        if (row_ >= stage_.maxRows)
            return Fail(lineNo,
                        fmt::format("more board rows than the {} the SIZE line gives", stage_.maxRows));
        const std::vector<std::string_view> pieces = Split(line, ' ');
        // Too many cells are refused, but too few are accepted: with 9 columns and 7 pieces,
        // columns 7 and 8 stay ordinary squares.
        if (static_cast<int>(pieces.size()) > stage_.maxCols)
            return Fail(lineNo,
                        fmt::format("board row {} has {} cells, more than the {} columns the SIZE line gives",
                                    row_, pieces.size(), stage_.maxCols));
        for (int col = 0; col < static_cast<int>(pieces.size()); ++col)
            if (!ReadCell(lineNo, col, pieces[static_cast<std::size_t>(col)])) return false;
        // The count has to go up even for a row with skipped cells, or the rows after it would
        // land one line too high on the board.
        ++row_;  // a row counts also when it held faulty cells or none at all
        return true;
    }

    bool ReadCell(const int lineNo, const int col, const std::string_view piece) {
        const std::vector<std::string_view> texts = Split(piece, ',');
        if (texts.size() != kCellNumberCount) {
            // The cell keeps its values when made; the rest of the row is read on.
            result_.notes.emplace_back("Map rule ERROR!");
            result_.notes.push_back(fmt::format("( Row : {} ) :: stl={}", row_, piece));
            return true;
        }
        int n[kCellNumberCount];
        for (int i = 0; i < kCellNumberCount; ++i) {
            const std::optional<int> value = ToInt(texts[static_cast<std::size_t>(i)]);
            if (!value)
                return Fail(lineNo, fmt::format("cell {} of board row {}: '{}' is not a whole number", col,
                                                row_, Quote(Trim(texts[static_cast<std::size_t>(i)]))));
            n[i] = *value;
        }
        // Comes before the casts and before any write, so the enumerations in the stage hold only
        // values within their ranges and a refused cell leaves no half-written entry.
        if (!CheckCell(lineNo, col, n)) return false;

        // Cells lie row by row. With 9 columns, column 3 of row 2 is at 3 + 2 * 9 = 21. ReadRow
        // has already checked the row and the column count, which keeps the index inside the
        // vector.
        SquareBlocks& cell = stage_.levelSquaresFile[static_cast<std::size_t>(col + row_ * stage_.maxCols)];
        cell.block = static_cast<SquareTypes>(n[0]);
        cell.obstacle = static_cast<SquareTypes>(n[1]);
        cell.direction = static_cast<Direction>(n[2]);
        cell.source = static_cast<CreateSource>(n[3]);
        cell.color = n[4];
        cell.itemsTypes = static_cast<ItemsTypes>(n[5]);
        cell.grass = static_cast<Grass>(n[6]);
        cell.itemsCondition = static_cast<ItemCondition>(n[7]);
        // A kind given without a colour is not preset.
        if (cell.color != SquareBlocks::kNoPresetColor) {
            stage_._preSetTypeList.push_back(PreSetTypeInit(row_, col, cell.color, n[5]));
            presetLines_.push_back(lineNo);
        }
        if (cell.source != CreateSource::NONE)
            stage_._preSetCanGenItem.emplace_back(static_cast<float>(row_), static_cast<float>(col));
        return true;
    }

    bool CheckCell(const int lineNo, const int col, const int (&n)[kCellNumberCount]) {
        const std::string where = fmt::format("cell {} of board row {}", col, row_);
        // The base is tested apart from the loop, which starts at 1, because its allowed values
        // are a list and not a range.
        if (!IsBuildableBase(n[0]))
            return Fail(lineNo,
                        fmt::format("{}: base {} cannot be built (0 hole, 1 square, 2 block, 5 double block)",
                                    where, n[0]));
        for (int i = 1; i < kCellNumberCount; ++i) {
            // Index 4 is the colour: 0 to 5 presets a piece, 10 means none, and 6 to 9 are
            // refused.
            if (i == 4) {
                // A colour index into the stage's colours, checked against COLOR LIMIT at the end.
                if (n[i] != SquareBlocks::kNoPresetColor && (n[i] < 0 || n[i] >= kPieceColours))
                    return Fail(lineNo,
                                fmt::format("{}: colour {} is neither 0 to {} nor {} (no piece)", where, n[i],
                                            kPieceColours - 1, SquareBlocks::kNoPresetColor));
                continue;
            }
            if (n[i] < 0 || n[i] >= kCellNumbers[i].members)
                return Fail(lineNo, fmt::format("{}: {} {} is not one of 0 to {}", where,
                                                kCellNumbers[i].name, n[i], kCellNumbers[i].members - 1));
        }
        return true;
    }

    // The checks that need the whole text: lines that must be there, and numbers that depend on
    // lines which may come later.
    bool CheckWhole() {
        if (sizeLine_ == 0) return Fail(0, "no SIZE line");
        if (colorLimitLine_ == 0) return Fail(0, "no COLOR LIMIT line");
        if (starsLine_ == 0) return Fail(0, "no STARS line");
        // BuildColorList makes as many colours as the limit says, so a limit of 2 or more gives
        // Finish two different collect colours to pick.
        if (stage_.target == Target::COLLECT && stage_.colorLimit < 2)
            return Fail(colorLimitLine_, "a COLLECT stage needs a COLOR LIMIT of at least 2");
        if (stage_.target == Target::INGREDIENT && collectItemsLine_ != 0) {
            if (collectItems_.size() > stage_.ingrTarget.size())
                return Fail(collectItemsLine_, "COLLECT ITEMS holds more than two ingredient kinds");
            for (const std::string& kind : collectItems_)
                if (!InRange(collectItemsLine_, "COLLECT ITEMS ingredient", *ToInt(kind), 0,
                             kIngredientsCount - 1))
                    return false;
        }
        // Matches the length of the list BuildColorList will make, which holds the first colour
        // even when the limit is 0. With COLOR LIMIT 4 a preset may use index 0 to 3, and index 4
        // is refused.
        const int colours = std::max(stage_.colorLimit, 1);
        for (std::size_t i = 0; i < stage_._preSetTypeList.size(); ++i) {
            const PreSetType& preset = stage_._preSetTypeList[i];
            if (preset.color >= colours)
                return Fail(
                    presetLines_[i],
                    fmt::format("cell {} of board row {}: colour index {}, but COLOR LIMIT {} gives 0 to {}",
                                preset.col, preset.row, preset.color, stage_.colorLimit, colours - 1));
        }
        // Waits until the end because FALL, LEAF and TELEPORT lines may stand before the SIZE
        // line.
        for (const NamedCell& named : namedCells_)
            if (named.col < 0 || named.col >= stage_.maxCols || named.row < 0 || named.row >= stage_.maxRows)
                return Fail(named.line,
                            fmt::format("{} column {}, row {} is off the {} x {} board", named.keyword,
                                        named.col, named.row, stage_.maxCols, stage_.maxRows));
        return true;
    }

    // The values drawn or counted from the checked text.
    void Finish() {
        // Must run first, since the collect colours below are taken from the list it builds, which
        // holds at least one entry.
        BuildColorList();
        if (collectItemsLine_ != 0) {
            // The two collect colours are the last two drawn.
            const std::vector<int>& colours = stage_.color_list;
            stage_.target_color_1 = colours.back();
            // For the list {2, 4, 0}, the first target colour is 0 and the second 4. With a single
            // colour the second target keeps the value it had.
            if (colours.size() >= 2) stage_.target_color_2 = colours[colours.size() - 2];
            if (stage_.target == Target::INGREDIENT)
                for (std::size_t i = 0; i < collectItems_.size(); ++i) {
                    result_.notes.push_back(fmt::format("i:{},blocksNumbers[i]{}", i, collectItems_[i]));
                    stage_.ingrTarget[i] = static_cast<Ingredients>(*ToInt(collectItems_[i]));
                }
        }
        // Counted from the finished cells, so it takes in squares that kept their ordinary value
        // as well as those the text described.
        stage_.targetBlocks_max = BlockGoalOf(stage_.target, stage_.levelSquaresFile);
    }

    // The companion's colour first, then colorLimit - 1 more drawn from the colours left.
    void BuildColorList() {
        int first = skillColor_;
        if (first < 0 || first >= kPieceColours) {
            result_.notes.push_back(
                fmt::format("(ERROR) skill_color out of range => {} , colour 0 used", first));
            first = 0;
        }
        std::vector<int> candidates = {0, 1, 2, 3, 4, 5};
        stage_.color_list = {first};
        // Taking the first colour out keeps the list free of repeats. With skill colour 2 and
        // COLOR LIMIT 3, the candidates are {0, 1, 3, 4, 5}; drawing index 3 gives 4, then index 0
        // gives 0, so the list becomes {2, 4, 0}.
        std::erase(candidates, first);
        for (int i = 1; i < stage_.colorLimit; ++i) {
            const int at = random_.Range(0, static_cast<int>(candidates.size()));
            stage_.color_list.push_back(candidates[static_cast<std::size_t>(at)]);
            candidates.erase(candidates.begin() + at);
        }
    }
};

}  // namespace

// A new parser is made for each call, so nothing carries over between texts. The random stream is
// drawn from only after the checks have passed, so a refused text leaves it where it was.
StageTextResult ParseStageText(const std::string_view text, const int skillColor, fe::RandomStream& random) {
    return StageTextParser(skillColor, random).Run(text);
}

std::string StageTextErrorLine(const StageTextError& error) {
    if (error.line > 0)
        return fmt::format("(ERROR) Stage text refused, line {}: {}", error.line, error.reason);
    return fmt::format("(ERROR) Stage text refused: {}", error.reason);
}

}  // namespace game
