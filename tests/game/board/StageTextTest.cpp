// The stage text parser: stage 1 whole, the format's quirks, the checks that refuse a text, and
// that no text, however broken, gets past the checks into an unsound record.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>

#include "board/StageText.h"
#include "support/StageTexts.h"

namespace game {
namespace {

using testing::ReadFixture;

// The fixture is read once, on first use, and shared by all tests. Callers get a const reference,
// so an edit has to be made on a copy, as Replace does by taking its text by value.
const std::string& Stage1() {
    static const std::string text = ReadFixture("stage1.txt");
    return text;
}

// Only the first occurrence is changed. If the wanted piece is not in the text, the test fails and
// the text comes back unedited, so a changed fixture can't quietly turn an edited case into a
// plain one.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Stage 1's first cell (row 0, column 0), on line 10 of its text.
constexpr const char* kFirstCell = "1,0,0,1,1,0,0,0";

// Each call makes its own random stream from the seed, so the colours drawn don't depend on which
// parses ran before.
StageTextResult Parse(const std::string& text, int skillColor = 0, std::uint64_t seed = 7) {
    fe::RandomStream random(seed);
    return ParseStageText(text, skillColor, random);
}

// A stage of cols x rows copies of one cell after a fixed head (the rows start on line 9).
std::string Board(const std::string& mode, int cols, int rows, const std::string& cell,
                  const std::string& tail = "") {
    // The first line is whatever the caller passes, which lets a test put another keyword there
    // and give MODE later. All lines end in a bare "\n", unlike those of the stage 1 fixture.
    std::string text =
        mode + "\nSIZE " + std::to_string(cols) + "/" + std::to_string(rows) +
        "\nADTYPE 0\nLIMIT 0/20\nCOLOR LIMIT 6\nSTARS 100/200/300\nCOLLECT ITEMS 0/0\nCOLLECT COUNT 0/0\n";
    for (int r = 0; r < rows; ++r) {
        // The space goes before every cell but the first, so a row has no leading or trailing
        // blank.
        for (int c = 0; c < cols; ++c) text += (c ? " " : "") + cell;
        text += "\n";
    }
    return text + tail;
}

TEST(StageTextParse, StageOneGivesItsWholeRecord) {
    const StageTextResult result = Parse(Stage1(), 3);
    // The test must stop here on a refusal, because the record is dereferenced next.
    ASSERT_TRUE(result.ok()) << StageTextErrorLine(result.error);
    const StageText& s = *result.stage;
    EXPECT_EQ(s.target, Target::SCORE);
    EXPECT_EQ(s.maxCols, 5);
    EXPECT_EQ(s.maxRows, 6);
    EXPECT_TRUE(s.hasAdType);
    EXPECT_EQ(s.advertisementTypes, AdvertisementTypes::Plus5);
    EXPECT_EQ(s.limitType, LIMIT::MOVES);
    EXPECT_EQ(s.limit, 4);
    EXPECT_EQ(s.colorLimit, 6);
    EXPECT_EQ(std::vector<int>({s.star1, s.star2, s.star3}), std::vector<int>({50, 100, 120}));
    // The counts are read as they stand although the goal of this stage is the score.
    EXPECT_EQ(s.ingrCountTarget, (std::array<int, 2>{26, 12}));
    EXPECT_EQ(s.ingrTarget, (std::array<Ingredients, 2>{Ingredients::None, Ingredients::None}));
    EXPECT_EQ(s.targetBlocks_max, 0);
    EXPECT_TRUE(result.notes.empty());

    ASSERT_EQ(s.levelSquaresFile.size(), 30u);
    for (const SquareBlocks& cell : s.levelSquaresFile) EXPECT_EQ(cell.block, SquareTypes::EMPTY);
    // Cells are stored row by row, so index = row * 5 + column. Index 0 is in the top row, where
    // the fourth number is 1; index 5 is the first cell of row 1, where it is 0.
    EXPECT_EQ(s.levelSquaresFile[0].source, CreateSource::EMPTY);
    EXPECT_EQ(s.levelSquaresFile[5].source, CreateSource::NONE);

    // Every square holds a preset plain piece, in text order; the top row is the generators.
    ASSERT_EQ(s._preSetTypeList.size(), 30u);
    // The arguments are row, column, colour and kind. Entry 29 is row 5, column 4, as 5 * 5 + 4 =
    // 29.
    EXPECT_EQ(s._preSetTypeList[0], PreSetTypeInit(0, 0, 1, 0));
    EXPECT_EQ(s._preSetTypeList[1], PreSetTypeInit(0, 1, 4, 0));
    EXPECT_EQ(s._preSetTypeList[29], PreSetTypeInit(5, 4, 1, 0));
    ASSERT_EQ(s._preSetCanGenItem.size(), 5u);
    // In these lists x holds the row and y the column, the reverse of the order used in the text.
    for (int c = 0; c < 5; ++c) EXPECT_EQ(s._preSetCanGenItem[c], fe::Vector2(0, static_cast<float>(c)));
    EXPECT_TRUE(s._preSetTeleportList.empty());
    EXPECT_TRUE(s._preSetFallToList.empty());
    EXPECT_TRUE(s._preSetLeaf.empty());

    // All six colours, the companion's first; the collect colours are the last two drawn.
    ASSERT_EQ(s.color_list.size(), 6u);
    EXPECT_EQ(s.color_list[0], 3);
    // Only the first colour is fixed; the rest are drawn, so they are compared as a set.
    EXPECT_EQ(std::set<int>(s.color_list.begin(), s.color_list.end()), (std::set<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(s.target_color_1, s.color_list[5]);
    EXPECT_EQ(s.target_color_2, s.color_list[4]);
}

TEST(StageTextParse, CrLfAndLfTextsGiveTheSameRecord) {
    std::string lf = Stage1();
    // Removing every "\r" leaves the same lines with bare "\n" endings.
    std::erase(lf, '\r');
    const StageTextResult fromCrLf = Parse(Stage1());
    const StageTextResult fromLf = Parse(lf);
    // Both results are checked before either is dereferenced.
    ASSERT_TRUE(fromCrLf.ok() && fromLf.ok());
    EXPECT_EQ(*fromCrLf.stage, *fromLf.stage);
    // Blank lines are dropped in both forms.
    const StageTextResult blanks = Parse(Replace(Stage1(), "STARS", "\r\n\r\n\nSTARS"));
    ASSERT_TRUE(blanks.ok());
    EXPECT_EQ(*blanks.stage, *fromCrLf.stage);
}

TEST(StageTextParse, WhiteSpaceLinesAfterTheBoardAreBlankLines) {
    // An update's text may end in a line of spaces or tabs; it reads as the text without it.
    const StageTextResult plain = Parse(Stage1());
    // The tails mix spaces, tabs and both line endings, and one of them ends without a line break.
    for (const char* tail : {"   \r\n", "\t\r\n", " \t \n\n  ", "\r\n \r\n"}) {
        SCOPED_TRACE(::testing::PrintToString(tail));
        const StageTextResult padded = Parse(Stage1() + tail);
        ASSERT_TRUE(padded.ok()) << StageTextErrorLine(padded.error);
        EXPECT_EQ(*padded.stage, *plain.stage);
        // A blank line read as a board row would be the seventh of a six-row stage, or at least
        // leave a note about its cell.
        EXPECT_TRUE(padded.notes.empty());
    }
    // Up to the size limit a text is read.
    const StageTextResult full = Parse(Stage1() + std::string(kMaxStageTextBytes - Stage1().size(), '\n'));
    // The padding brings the text to exactly kMaxStageTextBytes, so the limit itself is allowed;
    // one byte more is refused in the table of refusals further down.
    EXPECT_TRUE(full.ok()) << StageTextErrorLine(full.error);
}

TEST(StageTextParse, ACellMayBeOneLinkOfEachKind) {
    // An exit that ends a path, and a teleport's exit that starts the next teleport, are one entry each.
    const StageTextResult result = Parse(Stage1() +
                                         "FALL 0 5 \r\nLEAF 0 5 \r\nTELEPORT 0,0,5,1,0\r\n"
                                         "TELEPORT 0,1,0,4,5\r\n");
    ASSERT_TRUE(result.ok()) << StageTextErrorLine(result.error);
    // FALL and LEAF both name column 0, row 5. Repeats are looked for within one list, so each
    // list takes its entry.
    EXPECT_EQ(result.stage->_preSetFallToList.size(), 1u);
    EXPECT_EQ(result.stage->_preSetLeaf.size(), 1u);
    // Column 1, row 0 ends the first teleport and starts the second. Starts and ends are checked
    // apart, so only a second start or a second end at the same cell would be refused.
    EXPECT_EQ(result.stage->_preSetTeleportList.size(), 2u);
}

TEST(StageTextParse, FallAndLeafLinesReadColumnRowPairs) {
    struct Case {
        std::string              line;
        std::vector<fe::Vector2> exits;  // x = row, y = column
    };
    const Case cases[] = {
        {"FALL 0 8 1 8 \r\n", {{8, 0}, {8, 1}}},  // the built-in texts' trailing space and "\r"
        {"FALL 0 8 1\r\n", {{8, 0}}},             // a piece without a partner is ignored
        {"FALL   2  3\r\n", {{3, 2}}},            // empty pieces are dropped
        {"FALL \r\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The board is 9 x 9 so that row 8 exists, and the cells have colour 10 so that no piece
        // is preset.
        const StageTextResult result = Parse(Board("MODE 2", 9, 9, "1,0,0,0,10,0,0,0", c.line));
        ASSERT_TRUE(result.ok()) << StageTextErrorLine(result.error);
        // The text gives column then row and the list holds row then column: "FALL   2  3" becomes
        // {3, 2}.
        EXPECT_EQ(result.stage->_preSetFallToList, c.exits);
        EXPECT_TRUE(result.stage->_preSetLeaf.empty());
    }
    // LEAF lines have the same form as FALL lines but fill a list of their own.
    const StageTextResult leaf = Parse(Board("MODE 0", 9, 9, "1,0,0,0,10,0,0,0", "LEAF 4 8 5 8 \r\n"));
    ASSERT_TRUE(leaf.ok());
    EXPECT_EQ(leaf.stage->_preSetLeaf, (std::vector<fe::Vector2>{{8, 4}, {8, 5}}));
}

TEST(StageTextParse, TeleportLinksColumnRowToColumnRow) {
    const StageTextResult result = Parse(Board("MODE 0", 9, 9, "1,0,0,0,10,0,0,0", "TELEPORT 0,0,8,5,0\r\n"));
    ASSERT_TRUE(result.ok()) << StageTextErrorLine(result.error);
    // After the leading 0 the text reads from column 0, row 8 to column 5, row 0. The record puts
    // the row first in each pair, hence 8, 0 and then 0, 5.
    EXPECT_EQ(result.stage->_preSetTeleportList, (std::vector{PreSetTeleInit(0, 8, 0, 0, 5)}));

    // A space in place of a comma is the known slip: logged, no teleport, the text still stands.
    const StageTextResult slip = Parse(Board("MODE 0", 9, 9, "1,0,0,0,10,0,0,0", "TELEPORT 0,0,8 5,0\r\n"));
    // This slip is tolerated with a note, while a line with four proper numbers, such as "TELEPORT
    // 0,0,5,1", is refused.
    ASSERT_TRUE(slip.ok()) << StageTextErrorLine(slip.error);
    EXPECT_TRUE(slip.stage->_preSetTeleportList.empty());
    EXPECT_EQ(slip.notes, std::vector<std::string>{"(ERROR) Teleport"});
}

TEST(StageTextParse, CellNumbersFillTheRecordInTextOrder) {
    // grass is the seventh number, the condition the eighth.
    const StageTextResult result = Parse(Replace(Stage1(), kFirstCell, "2,19,3,12,4,3,1,2"));
    ASSERT_TRUE(result.ok()) << StageTextErrorLine(result.error);
    const SquareBlocks& cell = result.stage->levelSquaresFile[0];
    // The text gives base 2, obstacle 19, direction 3, source 12, colour 4, kind 3, grass 1 and
    // condition 2. Neighbouring numbers differ, so two fields read in swapped order would show.
    EXPECT_EQ(cell.block, SquareTypes::BLOCK);
    EXPECT_EQ(cell.obstacle, SquareTypes::ICE_BLOCK);
    EXPECT_EQ(cell.direction, Direction::RIGHT);
    EXPECT_EQ(cell.source, CreateSource::PACKAGE_TWICE);
    EXPECT_EQ(cell.color, 4);
    EXPECT_EQ(cell.itemsTypes, ItemsTypes::PACKAGE);
    EXPECT_EQ(cell.grass, Grass::GRASS);
    EXPECT_EQ(cell.itemsCondition, ItemCondition::HASOLD);
    // The preset piece takes only the place, the colour and the kind from the cell: row 0, column
    // 0, colour 4, kind 3.
    EXPECT_EQ(result.stage->_preSetTypeList[0], PreSetTypeInit(0, 0, 4, 3));
}

TEST(StageTextParse, OnlyACellWithAColourPresetsAPiece) {
    const StageTextResult preset = Parse(Board("MODE 0", 5, 6, "1,0,0,1,4,0,0,0"));
    ASSERT_TRUE(preset.ok());
    EXPECT_EQ(preset.stage->_preSetTypeList.size(), 30u);
    // Entry 7 on a board five wide is row 1, column 2.
    EXPECT_EQ(preset.stage->_preSetTypeList[7], PreSetTypeInit(1, 2, 4, 0));
    // The fourth number is 1 in every cell here, so all 30 are listed: a generator doesn't have to
    // be in the top row.
    EXPECT_EQ(preset.stage->_preSetCanGenItem.size(), 30u);

    const StageTextResult kindOnly = Parse(Board("MODE 0", 5, 6, "1,0,0,0,10,3,0,0"));
    ASSERT_TRUE(kindOnly.ok());
    // Colour 10 presets nothing even when a kind is given. The kind still stays in the cell's own
    // record.
    EXPECT_TRUE(kindOnly.stage->_preSetTypeList.empty());
    EXPECT_TRUE(kindOnly.stage->_preSetCanGenItem.empty());
    EXPECT_EQ(kindOnly.stage->levelSquaresFile[0].itemsTypes, ItemsTypes::PACKAGE);
}

TEST(StageTextParse, BlockGoalCountsEachCellOnceByTheStagesGoal) {
    struct Case {
        const char* mode;
        const char* cell;
        int         perCell;  // 1: every one of the 30 cells counts
    };
    // MODE 3 counts by the base, here 2 and 5; MODE 4 counts by the obstacle, here 9, 11 and 12
    // but not 19; MODE 5 counts squares and has the exceptions noted beside its cases.
    const Case cases[] = {
        {"MODE 3", "5,0,0,0,10,0,0,0", 1},   // a two-layer block counts once
        {"MODE 3", "2,19,0,0,10,0,0,0", 1},  // a block under ice
        {"MODE 3", "1,0,0,0,10,0,0,0", 0},  {"MODE 4", "1,9,0,0,10,0,0,0", 1},
        {"MODE 4", "1,11,0,0,10,0,0,0", 1}, {"MODE 4", "1,12,0,0,10,0,0,0", 1},
        {"MODE 4", "1,19,0,0,10,0,0,0", 0}, {"MODE 5", "1,0,0,0,10,0,0,0", 1},
        {"MODE 5", "0,0,0,0,10,0,0,0", 0},  // a hole never counts
        {"MODE 5", "1,6,0,0,10,0,0,0", 0},  // nor an undestroyable square
        {"MODE 5", "1,0,0,0,10,0,1,0", 0},  // nor one that starts with grass
        {"MODE 0", "5,0,0,0,10,0,0,0", 0},  // other goals count nothing
        {"MODE 1", "1,9,0,0,10,0,0,0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.cell);
        const StageTextResult result = Parse(Board(c.mode, 5, 6, c.cell));
        ASSERT_TRUE(result.ok()) << StageTextErrorLine(result.error);
        // Since all 30 cells are alike, the count is 30 or 0. A two-layer block counted once per
        // layer would give 60 and fail.
        EXPECT_EQ(result.stage->targetBlocks_max, 30 * c.perCell);
    }
}

TEST(StageTextParse, GoalLinesMayComeInAnyOrder) {
    // MODE after the rows still decides the block goal; COLLECT ITEMS before COLOR LIMIT still
    // takes the last two colours of the stage's list.
    std::string text = Board("SUGGEST FRIEND 1", 5, 6, "5,0,0,0,10,0,0,0", "MODE 3\n");
    // The standard COLLECT ITEMS line is taken out first, so that the one put in ahead of COLOR
    // LIMIT is the only one. The cells have colour 10, so the lower limit of 3 refuses none of
    // them.
    text = Replace(text, "COLLECT ITEMS 0/0\n", "");
    text = Replace(text, "COLOR LIMIT 6\n", "COLLECT ITEMS 1/2\nCOLOR LIMIT 3\n");
    const StageTextResult result = Parse(text, 2);
    ASSERT_TRUE(result.ok()) << StageTextErrorLine(result.error);
    EXPECT_EQ(result.stage->target, Target::BLOCKS);
    // The base 5 cells were read before MODE 3 was known, and all 30 still count.
    EXPECT_EQ(result.stage->targetBlocks_max, 30);
    ASSERT_EQ(result.stage->color_list.size(), 3u);
    // With three colours the last two are at index 2 and index 1, in that order.
    EXPECT_EQ(result.stage->target_color_1, result.stage->color_list[2]);
    EXPECT_EQ(result.stage->target_color_2, result.stage->color_list[1]);
}

TEST(StageTextParse, AdTypeLineIsOptional) {
    // The line goes together with its "\r\n", so no blank line stays behind.
    const StageTextResult without = Parse(Replace(Stage1(), "ADTYPE 0\r\n", ""));
    ASSERT_TRUE(without.ok());
    EXPECT_FALSE(without.stage->hasAdType);
    // Lenth is what the field holds when the text names no type; hasAdType tells the two
    // situations apart.
    EXPECT_EQ(without.stage->advertisementTypes, AdvertisementTypes::Lenth);

    const StageTextResult friendSkill = Parse(Replace(Stage1(), "ADTYPE 0", "ADTYPE 2"));
    ASSERT_TRUE(friendSkill.ok());
    EXPECT_EQ(friendSkill.stage->advertisementTypes, AdvertisementTypes::FriendSkill);
}

TEST(StageTextParse, ColourListHoldsTheCompanionsColourAndDistinctDraws) {
    struct Case {
        int colorLimit;
        int skillColor;
        int size;
    };
    // A limit of 0 still gives a list of one, because the companion's colour is always put in. The
    // size is therefore the larger of the limit and 1.
    const Case cases[] = {{0, 4, 1}, {1, 4, 1}, {2, 0, 2}, {4, 5, 4}, {6, 2, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE("COLOR LIMIT " + std::to_string(c.colorLimit));
        // Cells of colour 10 keep the small limits valid. Stage 1's own cells would be refused, as
        // their colours go up to 5.
        const std::string     text = Replace(Board("MODE 0", 5, 6, "1,0,0,0,10,0,0,0"), "COLOR LIMIT 6",
                                             "COLOR LIMIT " + std::to_string(c.colorLimit));
        const StageTextResult result = Parse(text, c.skillColor);
        ASSERT_TRUE(result.ok()) << StageTextErrorLine(result.error);
        const std::vector<int>& colours = result.stage->color_list;
        ASSERT_EQ(static_cast<int>(colours.size()), c.size);
        EXPECT_EQ(colours[0], c.skillColor);
        // A set drops repeats, so equal sizes mean that no colour was drawn twice.
        EXPECT_EQ(std::set<int>(colours.begin(), colours.end()).size(), colours.size());
        // The limit sets how many colours there are, not which ones: with COLOR LIMIT 2 the second
        // colour may still be 5. A cell's colour number is an index into this list.
        for (const int colour : colours) EXPECT_TRUE(colour >= 0 && colour <= 5) << colour;
        // In a list of one, the last colour is the companion's own.
        EXPECT_EQ(result.stage->target_color_1, colours.back());
    }
    // Same seed, same draws.
    EXPECT_EQ(Parse(Stage1(), 1, 99).stage->color_list, Parse(Stage1(), 1, 99).stage->color_list);
}

TEST(StageTextParse, SkillColourOutOfRangeFallsBackToColourZero) {
    const StageTextResult result = Parse(Stage1(), 9);
    // The companion's colour comes from the caller and not from the text, so a bad value is noted
    // and replaced instead of refusing the stage.
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.stage->color_list[0], 0);
    EXPECT_EQ(result.notes,
              std::vector<std::string>{"(ERROR) skill_color out of range => 9 , colour 0 used"});
}

TEST(StageTextParse, IngredientStageReadsItsKindsAndLogsThem) {
    const std::string text =
        Replace(Replace(Stage1(), "MODE 0", "MODE 2"), "COLLECT ITEMS 0/0", "COLLECT ITEMS 1/2");
    const StageTextResult result = Parse(text);
    ASSERT_TRUE(result.ok()) << StageTextErrorLine(result.error);
    // With MODE 2 the numbers of COLLECT ITEMS are ingredient kinds, kept in the order of the
    // text.
    EXPECT_EQ(result.stage->ingrTarget, (std::array{Ingredients::Ingredient1, Ingredients::Ingredient2}));
    EXPECT_EQ(result.notes, (std::vector<std::string>{"i:0,blocksNumbers[i]1", "i:1,blocksNumbers[i]2"}));
    // Elsewhere the same numbers are not ingredient kinds.
    const StageTextResult score = Parse(Replace(Stage1(), "COLLECT ITEMS 0/0", "COLLECT ITEMS 7/8/9"));
    // With MODE 0 neither the values 7 to 9 nor the third number matter. With MODE 2 both a kind
    // above 2 and a third kind are refused.
    ASSERT_TRUE(score.ok()) << StageTextErrorLine(score.error);
    EXPECT_EQ(score.stage->ingrTarget, (std::array{Ingredients::None, Ingredients::None}));
}

TEST(StageTextParse, CellOfOtherThanEightNumbersIsLoggedAndItsRowStillCounts) {
    const StageTextResult result = Parse(Replace(Stage1(), kFirstCell, "1,0,0,1,1,0,0"));
    // Seven numbers instead of eight lead to two notes and not to a refusal, unlike a cell of
    // eight numbers with one out of range.
    ASSERT_TRUE(result.ok()) << StageTextErrorLine(result.error);
    EXPECT_EQ(result.notes,
              (std::vector<std::string>{"Map rule ERROR!", "( Row : 0 ) :: stl=1,0,0,1,1,0,0"}));
    // The cell that couldn't be read is stored as a default record with an EMPTY base, so the
    // board has no gap.
    SquareBlocks ordinary;
    ordinary.block = SquareTypes::EMPTY;
    EXPECT_EQ(result.stage->levelSquaresFile[0], ordinary);
    // One of the 30 cells lost its preset. The next entry is still for column 1, which shows that
    // the broken cell kept its column.
    EXPECT_EQ(result.stage->_preSetTypeList.size(), 29u);
    EXPECT_EQ(result.stage->_preSetTypeList[0], PreSetTypeInit(0, 1, 4, 0));  // the row read on

    // A row of nothing but spaces counts too: the rows after it move down one.
    const std::string spaced =
        Replace(Replace(Stage1(), "SIZE 5/6", "SIZE 5/7"), kFirstCell, "   \r\n1,0,0,1,1,0,0,0");
    // SIZE is raised to seven rows to make room for the row of spaces; with six, the last real row
    // would be one too many.
    const StageTextResult moved = Parse(spaced);
    ASSERT_TRUE(moved.ok()) << StageTextErrorLine(moved.error);
    EXPECT_EQ(moved.stage->levelSquaresFile[0], ordinary);
    // Stage 1's first cell, colour 1, now stands in row 1 instead of row 0.
    EXPECT_EQ(moved.stage->_preSetTypeList[0], PreSetTypeInit(1, 0, 1, 0));
}

TEST(StageTextParse, RefusesATextThatFailsACheckNamingTheLine) {
    using Edit = std::function<std::string(const std::string&)>;
    // The helpers capture their pointers by value because the returned edit outlives the call that
    // made it. A reference to the parameter would dangle by the time the loop runs the edit.
    const auto cell = [](const char* to) {
        return Edit([to](const std::string& t) { return Replace(t, kFirstCell, to); });
    };
    const auto line = [](const char* from, const char* to) {
        return Edit([from, to](const std::string& t) { return Replace(t, from, to); });
    };
    const auto append = [](const char* tail) {
        return Edit([tail](const std::string& t) { return t + tail; });
    };
    // The line is counted from 1 in the edited text; 0 means that the refusal belongs to the text
    // as a whole. The reason needs to be only a part of the message.
    struct Case {
        const char* name;
        Edit        edit;
        int         line;
        const char* reason;
    };
    const Case cases[] = {
        // Cells: every number within its enumeration, and a base the board builder can build.
        {"three-layer block base", cell("16,0,0,1,1,0,0,0"), 10,
         "cell 0 of board row 0: base 16 cannot be built"},
        {"wire as base", cell("3,0,0,1,1,0,0,0"), 10, "base 3 cannot be built"},
        {"obstacle", cell("1,28,0,1,1,0,0,0"), 10, "obstacle 28 is not one of 0 to 27"},
        {"direction", cell("1,0,5,1,1,0,0,0"), 10, "direction 5 is not one of 0 to 4"},
        {"source", cell("1,0,0,43,1,0,0,0"), 10, "source 43 is not one of 0 to 42"},
        {"colour", cell("1,0,0,1,7,0,0,0"), 10, "colour 7 is neither 0 to 5 nor 10"},
        {"kind", cell("1,0,0,1,1,17,0,0"), 10, "kind 17 is not one of 0 to 16"},
        {"grass", cell("1,0,0,1,1,0,-1,0"), 10, "grass -1 is not one of 0 to 14"},
        {"condition", cell("1,0,0,1,1,0,0,4"), 10, "condition 4 is not one of 0 to 3"},
        {"not a number", cell("1,0,0,1,x,0,0,0"), 10, "cell 0 of board row 0: 'x' is not a whole number"},
        {"too large a number", cell("1,0,0,1,99999999999,0,0,0"), 10, "'99999999999' is not a whole number"},
        {"colour past COLOR LIMIT", line("COLOR LIMIT 6", "COLOR LIMIT 3"), 10,
         "cell 1 of board row 0: colour index 4, but COLOR LIMIT 3 gives 0 to 2"},
        // The board: within 9 x 9, rows and cells within SIZE, SIZE first.
        {"too wide", line("SIZE 5/6", "SIZE 10/6"), 2, "SIZE 10/6 is outside the 9 x 9"},
        {"no width", line("SIZE 5/6", "SIZE 0/6"), 2, "SIZE 0/6 is outside"},
        {"one size number", line("SIZE 5/6", "SIZE 5"), 2, "SIZE needs 2 numbers"},
        {"cells past SIZE", line("SIZE 5/6", "SIZE 4/6"), 10,
         "board row 0 has 5 cells, more than the 4 columns"},
        {"rows past SIZE", line("SIZE 5/6", "SIZE 5/5"), 15,
         "more board rows than the 5 the SIZE line gives"},
        {"row before SIZE", line("SIZE 5/6\r\n", ""), 9, "board row before the SIZE line"},
        {"SIZE after rows", append("SIZE 5/6\r\n"), 16, "SIZE comes after board rows"},
        // Keyword values within their enumeration or range.
        {"goal", line("MODE 0", "MODE 7"), 1, "MODE 7 is not one of 0 to 6"},
        {"empty goal", line("MODE 0", "MODE"), 1, "MODE needs 1 number"},
        {"support bonus", line("ADTYPE 0", "ADTYPE 4"), 3, "ADTYPE 4 is not one of 0 to 3"},
        {"limit kind", line("LIMIT 0/4", "LIMIT 2/4"), 5, "LIMIT kind 2 is not one of 0 to 1"},
        {"no moves", line("LIMIT 0/4", "LIMIT 0/0"), 5, "LIMIT 0 must be at least 1"},
        {"limit without number", line("LIMIT 0/4", "LIMIT 0"), 5, "LIMIT needs 2 numbers"},
        {"colours", line("COLOR LIMIT 6", "COLOR LIMIT 7"), 6, "COLOR LIMIT 7 is not one of 0 to 6"},
        {"no third star", line("STARS 50/100/120", "STARS 50/100/0"), 7, "STARS needs a third score above 0"},
        {"two stars", line("STARS 50/100/120", "STARS 50/100"), 7, "STARS needs 3 numbers"},
        {"negative star", line("STARS 50/100/120", "STARS -5/100/120"), 7, "STARS score -5 is negative"},
        {"three counts", line("COLLECT COUNT 26/12", "COLLECT COUNT 26/12/3"), 9,
         "COLLECT COUNT needs one or two"},
        {"collect stage of one colour",
         [](const std::string& t) {
             // Two edits are needed, as a limit of 1 is allowed for other goals. Cells of stage 1
             // also go past this limit, yet the expected refusal is the one on the COLOR LIMIT
             // line.
             return Replace(Replace(t, "MODE 0", "MODE 1"), "COLOR LIMIT 6", "COLOR LIMIT 1");
         },
         6, "a COLLECT stage needs a COLOR LIMIT of at least 2"},
        {"three ingredient kinds", line("COLLECT ITEMS 0/0", "COLLECT ITEMS 1/2/1\r\nMODE 2"), 8,
         "COLLECT ITEMS holds more than two ingredient kinds"},
        {"ingredient kind", line("COLLECT ITEMS 0/0", "COLLECT ITEMS 3/0\r\nMODE 2"), 8,
         "COLLECT ITEMS ingredient 3 is not one of 0 to 2"},
        // Links on the board.
        {"teleport off the board", append("TELEPORT 0,0,5,5,0\r\n"), 16,
         "TELEPORT to column 5, row 0 is off the 5 x 6 board"},
        {"teleport from off the board", append("TELEPORT 0,0,-1,1,1\r\n"), 16,
         "TELEPORT from column 0, row -1 is off"},
        {"teleport of four numbers", append("TELEPORT 0,0,5,1\r\n"), 16, "TELEPORT needs five numbers"},
        {"exit off the board", append("FALL 0 5 0 6 \r\n"), 16,
         "FALL column 0, row 6 is off the 5 x 6 board"},
        {"path end off the board", append("LEAF -1 2 \r\n"), 16, "LEAF column -1, row 2 is off"},
        {"exit not a number", append("FALL a 2\r\n"), 16, "FALL: 'a 2' is not a column and a row"},
        // Each cell at most once in each list of links.
        {"exit named twice", append("FALL 0 5 1 5 0 5 \r\n"), 16, "FALL column 0, row 5 is named twice"},
        {"exit named again on a later line", append("FALL 0 5 \r\nFALL 0 5 \r\n"), 17,
         "FALL column 0, row 5 is named twice"},
        {"path end named twice", append("LEAF 2 5 2 5 \r\n"), 16, "LEAF column 2, row 5 is named twice"},
        {"second teleport from a cell", append("TELEPORT 0,0,5,1,0\r\nTELEPORT 0,0,5,2,0\r\n"), 17,
         "a second TELEPORT from column 0, row 5"},
        {"second teleport into a cell", append("TELEPORT 0,0,5,1,0\r\nTELEPORT 0,2,5,1,0\r\n"), 17,
         "a second TELEPORT into column 1, row 0"},
        {"a text over 64 KiB",
         [](const std::string& t) { return t + std::string(kMaxStageTextBytes + 1 - t.size(), '\n'); }, 0,
         "the text holds 65537 bytes, more than the 65536"},
        // Lines a stage cannot do without.
        {"empty text", [](const std::string&) { return std::string(); }, 0, "no SIZE line"},
        {"no board", [](const std::string&) { return std::string("MODE 0\nCOLOR LIMIT 6\nSTARS 1/2/3\n"); },
         0, "no SIZE line"},
        {"no colours", line("COLOR LIMIT 6\r\n", ""), 0, "no COLOR LIMIT line"},
        {"no stars", line("STARS 50/100/120\r\n", ""), 0, "no STARS line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every edit starts again from the unchanged stage 1 text, so the cases don't build on
        // each other.
        const StageTextResult result = Parse(c.edit(Stage1()));
        ASSERT_FALSE(result.ok());
        // Checking the line as well as the reason makes sure that the intended check refused the
        // text and not an earlier one.
        EXPECT_EQ(result.error.line, c.line);
        EXPECT_NE(result.error.reason.find(c.reason), std::string::npos) << result.error.reason;
    }
}

TEST(StageTextParse, ErrorLineNamesLineAndReason) {
    EXPECT_EQ(StageTextErrorLine({12, "cell 2 of board row 2: base 16 cannot be built"}),
              "(ERROR) Stage text refused, line 12: cell 2 of board row 2: base 16 cannot be built");
    EXPECT_EQ(StageTextErrorLine({0, "no SIZE line"}), "(ERROR) Stage text refused: no SIZE line");
}

// Whatever the text, the parser returns, and a record it accepts is sound for every later reader:
// sizes within the board, presets and links on it, colour indexes within the colour list.
TEST(StageTextParse, MangledTextsNeverYieldAnUnsoundRecord) {
    // The fixed seed repeats the same texts on every run with the same standard library, so a
    // failing round can be run again.
    std::mt19937                    rng(20240601);
    // Digits, separators, signs, line ends and a few letters found in the keywords: edits made of
    // these reach the parser's number, splitting and keyword checks more often than random bytes
    // would.
    const std::string               alphabet = "0123456789,/ \r\n-+xSTFL";
    // A handful of edits keeps many texts close to valid; with far more, hardly one would be
    // accepted and the checks on the record would seldom run.
    std::uniform_int_distribution<> edits(1, 4);
    int                             accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = Stage1();
        for (int e = edits(rng); e > 0; --e) {
            // The range is worked out anew for each edit because erasing and inserting change the
            // length. At most four characters can go, so the text never becomes empty and size() -
            // 1 can't wrap around.
            const std::size_t at = std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(rng);
            switch (rng() % 3) {
                case 0:
                    text[at] = alphabet[rng() % alphabet.size()];
                    break;
                case 1:
                    text.erase(at, 1);
                    break;
                default:
                    text.insert(at, 1, alphabet[rng() % alphabet.size()]);
                    break;
            }
        }
        // The companion's colour stays within 0 to 5, so every note or refusal here is due to the
        // text.
        const StageTextResult result = Parse(text, static_cast<int>(rng() % 6), rng());
        if (!result.ok()) {
            EXPECT_FALSE(result.error.reason.empty());
            EXPECT_GE(result.error.line, 0);
            continue;
        }
        ++accepted;
        const StageText& s = *result.stage;
        ASSERT_TRUE(s.maxCols >= 1 && s.maxCols <= kMaxBoardSide && s.maxRows >= 1 &&
                    s.maxRows <= kMaxBoardSide);
        // The list must have an entry for each place on the board even when the mangled text has
        // short or missing rows, because readers find a cell by row * columns + column.
        ASSERT_EQ(s.levelSquaresFile.size(), static_cast<std::size_t>(s.maxCols * s.maxRows));
        // The list has one colour even when the limit is 0, hence the lower bound of 1.
        ASSERT_EQ(s.color_list.size(), static_cast<std::size_t>(std::max(s.colorLimit, 1)));
        const auto onBoard = [&](int col, int row) {
            return col >= 0 && col < s.maxCols && row >= 0 && row < s.maxRows;
        };
        for (const PreSetType& p : s._preSetTypeList) {
            ASSERT_TRUE(onBoard(p.col, p.row));
            // A preset's colour is an index into color_list, so one equal to the size would
            // already read past the end.
            ASSERT_LT(p.color, static_cast<int>(s.color_list.size()));
        }
        for (const PreSetTeleport& t : s._preSetTeleportList)
            ASSERT_TRUE(onBoard(t.from_col, t.from_row) && onBoard(t.to_col, t.to_row));
        // These three lists keep the row in x and the column in y, so the two are swapped on the
        // way into onBoard.
        for (const auto* list : {&s._preSetFallToList, &s._preSetLeaf, &s._preSetCanGenItem})
            for (const fe::Vector2& v : *list)
                ASSERT_TRUE(onBoard(static_cast<int>(v.y), static_cast<int>(v.x)));
        // An accepted record keeps the rules that STARS and LIMIT lines are refused for breaking:
        // a third score above 0 and a limit of at least 1.
        ASSERT_GT(s.star3, 0);
        ASSERT_GE(s.limit, 1);
    }
    EXPECT_GT(accepted, 0);  // the mangling leaves some texts whole enough to pass
}

}  // namespace
}  // namespace game
