// ferrumo-stagegen: the committed catalogue is what the table gives, a row always gives the same bytes,
// and a row that asks for something impossible is refused with its line, column or stage named.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "StageGen.h"
#include "StageTable.h"

namespace stagegen {
namespace {

const std::filesystem::path kSource = FERRUMO_SOURCE_DIR;
const std::string           kTable = (kSource / "tools" / "stagegen" / "stages.csv").string();
const std::string           kAssets = (kSource / "assets" / "stages").string();

// The fields of the rows below follow this order, and the error for a short row counts these 22
// names.
const std::string kHeader =
    "stage,area,goal,size,adtype,friend,moves,colors,stars,items,count,shape,gravity,teleports,leaf,walls,"
    "obstacles,density,blocks,grass,ingredients,seed\n";
// Ends in a newline so that two copies joined make two rows, which is how the repeated stage is
// tested.
const std::string kSolidRow =
    "40,japan,SOLID,9x9,0,3,20,5,auto,0/0,0/0,corners:1,down,0,0,0,9:11,20,-,-,-,7\n";

// Binary mode keeps line endings as they are, which a byte for byte comparison needs. A file that
// cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A table that fails to read marks the test as failed and gives a default recipe, since front() on
// an empty vector is undefined.
StageRecipe OneRow(const std::string& row) {
    const TableResult table = ReadStageTable(kHeader + row);
    EXPECT_EQ(table.error, "");
    return table.rows.empty() ? StageRecipe{} : table.rows.front();
}

// The table and the stage texts have to change together: an edit to one without the other is meant
// to fail here, with the tool's messages shown.
TEST(StageGen, TheCommittedCatalogueIsWhatTheTableGives) {
    std::ostringstream out, err;
    EXPECT_EQ(RunStageGen({"--table", kTable, "--out", kAssets, "--check"}, out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
}

TEST(StageGen, WritesOnlyTheStagesNamedByteForByte) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "stagegen_out";
    // Texts left by an earlier run would show up in the listing below and break the comparison of
    // names.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ostringstream out, err;
    ASSERT_EQ(RunStageGen({"--table", kTable, "--out", dir.string(), "91", "placeholder"}, out, err), 0)
        << err.str();
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        written.push_back(entry.path().filename());
    // directory_iterator promises no order, so the names are sorted before they are compared.
    std::ranges::sort(written);
    EXPECT_EQ(written, (std::vector<std::string>{"placeholder.txt", "stage91.txt"}));
    for (const std::string& name : written)
        EXPECT_EQ(ReadFile(dir / name), ReadFile(kSource / "assets" / "stages" / name));
}

// The same recipe is laid out twice to show that no state carries over from one call to the next;
// then the seed alone moves, from 7 to 8.
TEST(StageGen, ARowAlwaysGivesTheSameBoardAndAnotherSeedAnother) {
    StageRecipe     recipe = OneRow(kSolidRow);
    const Generated first = Generate(recipe);
    ASSERT_EQ(first.error, "");
    EXPECT_EQ(Generate(recipe).text, first.text);
    recipe.seed += 1;
    const Generated other = Generate(recipe);
    // A refused layout has an empty text, which would differ from the first board without showing
    // that the seed matters.
    ASSERT_EQ(other.error, "");
    EXPECT_NE(other.text, first.text);
}

// The figures depend on the rows for stages 3 and 5 in the real table, so a change to those rows
// may have to be repeated here.
TEST(StageGen, ReportGivesOneLinePerStage) {
    std::ostringstream out, err;
    ASSERT_EQ(RunStageGen({"--table", kTable, "--report", "3", "5"}, out, err), 0) << err.str();
    EXPECT_EQ(
        out.str(),
        "{\"stage\":3,\"goal\":\"BLOCKS\",\"units\":5,\"moves\":10,\"colors\":6,\"stars\":[500,800,1200],"
        "\"starsEstimated\":false,\"open\":30,\"teleports\":0,\"generators\":5}\n"
        "{\"stage\":5,\"goal\":\"BLOCKS\",\"units\":7,\"moves\":31,\"colors\":5,\"stars\":[2503,4000,5500],"
        "\"starsEstimated\":false,\"open\":77,\"teleports\":0,\"generators\":13}\n");
}

// The board rows of a stage text, each a list of its cells' eight numbers as written.
std::vector<std::vector<std::string>> BoardRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream                    in(text);
    for (std::string line; std::getline(in, line);) {
        // Board rows start with a digit, and lines such as MODE or SIZE are skipped. The cast
        // matters because isdigit is undefined for a negative char.
        if (line.empty() || !std::isdigit(static_cast<unsigned char>(line.front()))) continue;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream       cells(line);
        std::vector<std::string> row;
        // Blanks separate cells and commas separate the numbers inside one, so each read takes a
        // whole cell.
        for (std::string cell; cells >> cell;) row.push_back(cell);
        rows.push_back(row);
    }
    return rows;
}

// A pocket is the bottom cell of the N-th column from each side, with a hole above it; it holds an
// ingredient source under the row's lock, the first kind on the left and the second on the right.
TEST(StageGen, PocketsSitAtTheBottomOfTheColumnTheShapeNames) {
    const struct {
        std::string shape;
        int         left;  // the left pocket's column; the right one mirrors it
    } cases[] = {{"pockets", 0}, {"pockets:2", 1}, {"pockets:3", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        const Generated g = Generate(OneRow("150,taiwan,INGREDIENT,9x8,0,8,20,5,auto,1/2,3/3," + c.shape +
                                            ",down,0,0,0,-,0,-,-,pocket:3,7\n"));
        ASSERT_EQ(g.error, "");
        const std::vector<std::vector<std::string>> rows = BoardRows(g.text);
        ASSERT_EQ(rows.size(), 8u);
        // The loop below indexes rows and columns without bounds checks, so a wrong width has to
        // end the test here.
        for (const auto& row : rows) ASSERT_EQ(row.size(), 9u);
        // Columns run from 0 to 8, so pockets:2, with its left pocket in column 1, has the right
        // one in column 7.
        const int right = 8 - c.left;
        for (int col = 0; col < 9; ++col) {
            SCOPED_TRACE(col);
            const bool pocket = col == c.left || col == right;
            EXPECT_EQ(rows[6][static_cast<std::size_t>(col)].substr(0, 2), pocket ? "0," : "1,");
            // The first eight characters are four one-digit numbers with their commas. In a pocket
            // the second is the 3 of pocket:3, and the fourth tells the two sources apart, 5 on
            // the left and 8 on the right.
            const std::string bottom = rows[7][static_cast<std::size_t>(col)];
            if (col == c.left)
                EXPECT_EQ(bottom.substr(0, 8), "1,3,0,5,");
            else if (col == right)
                EXPECT_EQ(bottom.substr(0, 8), "1,3,0,8,");
            else
                EXPECT_EQ(bottom.substr(0, 8), "1,0,0,0,");
        }
    }
}

TEST(StageGen, FaultyRowsAreRefusedByLineAndColumn) {
    const struct {
        std::string row;
        std::string error;
    } cases[] = {
        {"1,japan,SCORE,5x6,0,1,4,6,auto,0/0,0/0,full,down,0,0,0,-,0,-,-,-,1\n",
         "line 2, column stage: stage 1 is the game's own text and is never laid out"},
        {"95,japan,SOLID,9x9,0,3,20,5,auto,0/0,0/0,full,down,0,0,0,9,20,-,-,-,7\n",
         "line 2, column area: stage 95 is not in the area japan"},
        {"40,japan,SOLID,10x9,0,3,20,5,auto,0/0,0/0,full,down,0,0,0,9,20,-,-,-,7\n",
         "line 2, column size: '10x9' is not COLSxROWS of 1 to 9"},
        {"40,japan,SOLID,9x9,0,3,20,5,auto,0/0,0/0,full,down,0,0,0,19,20,-,-,-,7\n",
         "line 2, column obstacles: a SOLID stage needs excrement (9, 11, 12)"},
        {"40,japan,SOLID,9x9,0,3,20,5,auto,0/0,0/0,full,down,0,0,0,6,20,-,-,-,7\n",
         "line 2, column obstacles: '6' is not an obstacle the generator lays out (3, 9, 11, 12, 15, 19 to "
         "27; "
         "undestroyable cells go in walls)"},
        {"40,japan,COLLECT,9x9,0,3,20,2,auto,1/2,10/10,full,down,0,0,0,-,0,-,-,-,7\n",
         "line 2, column colors: a COLLECT stage needs 3 colours or more"},
        {"40,japan,GRASS,9x9,0,3,20,5,900/800/1000,0/0,0/0,full,down,0,0,0,-,0,-,2,-,7\n",
         "line 2, column stars: '900/800/1000' must rise from star 1 to star 3, star 3 above 0"},
        {"40,japan,BLOCKS,9x9,0,3,20,5,auto,0/0,0/0,full,sideways,0,0,0,-,0,40/0,-,-,7\n",
         "line 2, column gravity: 'sideways' is not a known name"},
        {kSolidRow + kSolidRow, "line 3: stage 40 has a row already"},
        {"40,japan,SOLID,9x9,0,3,20,5\n", "line 2: 8 fields, the header names 22"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(ReadStageTable(kHeader + c.row).error, c.error);
    }
    // The expected text is 40 characters long; what follows it in the message is left open.
    EXPECT_EQ(ReadStageTable("stage,goal\n").error.substr(0, 40), "line 1: the header must name the columns");
}

// OneRow expects these rows to read without error, so the refusal comes from Generate. Even an
// unknown shape name gets that far. Where layouts are drawn by chance, the message gives the
// number of draws and the reason the last one failed.
TEST(StageGen, BoardsThatCannotBeLaidOutNameTheStage) {
    const struct {
        std::string row;
        std::string error;
    } cases[] = {
        {"40,japan,SOLID,9x9,0,3,20,5,auto,0/0,0/0,ring:2,down,0,0,0,9,20,-,-,-,7\n",
         "stage 40 (table line 2): 'ring' is not a shape (full, corners, topcorners, bottomcorners, notch, "
         "bottomnotch, frame, pillars, band, twin, cross, hourglass, pockets, cut)"},
        // A full board falling down has nine paths: eight teleports chain them all, a ninth would close
        // a circle.
        {"40,japan,SOLID,9x9,0,3,20,5,auto,0/0,0/0,full,down,9,0,0,9,20,-,-,-,7\n",
         "stage 40 (table line 2): no sound layout in 400 draws; the last: only 8 of the 9 teleports fit: "
         "the "
         "board has too few separate fall paths"},
        // Pockets need one-cell paths that are their own exits; a full board has none.
        {"150,taiwan,INGREDIENT,9x9,0,8,20,5,auto,1/2,3/3,full,down,0,0,0,-,0,-,-,pocket:21,7\n",
         "stage 150 (table line 2): no sound layout in 400 draws; the last: 0 pockets (one-cell paths) for 2 "
         "ingredient kinds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const Generated g = Generate(OneRow(c.row));
        // A refusal must not hand back a partly laid out board along with its error.
        EXPECT_EQ(g.text, "");
        EXPECT_EQ(g.error, c.error);
    }
}

}  // namespace
}  // namespace stagegen
