// The stage controller's board data: its values when made, the square lookup, and how a stage text
// is committed whole or, when refused, changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"
#include "engine/ui/Image.h"
#include "flow/ProgressBarScript.h"
#include "support/StageTexts.h"

namespace game {
namespace {

using testing::ReadFixture;

// Feeds stage texts and square lookups to a LevelManager in a harness scene and compares its
// public fields with expected values. The plain tests create only a harness and a controller,
// while the stage text tests use StageScene, which also wires up the companion, the three result
// pictures and the score bar. Accepted texts are judged by the fields, page and bar they set,
// refused ones by a snapshot taken before and after. The active scene is shared through this
// helper, so a harness has to exist before anything is created.
fe::Scene& Active() {
    return fe::SceneManager::GetActiveScene();
}

// The score bar: its fill is its own image.
ProgressBarScript& MakeBar() {
    fe::GameObject& bar = Active().CreateObject("ProgressBar");
    bar.AddComponent<fe::Image>();
    // The image is added first so that it is already on the object when the bar script joins it.
    return bar.AddComponent<ProgressBarScript>();
}

// A controller with the scene pieces the parser talks to: the chosen companion, the support
// offer's three result pictures and the score bar.
struct StageScene {
    // Members are initialised in the order they are declared, and those below create objects in
    // the active scene, so the harness must stay first. It is also destroyed last.
    fe::Harness         harness;
    LevelManager&       level = Active().CreateObject("Level").AddComponent<LevelManager>();
    FriendSkillCounter& counter =
        Active().CreateObject("FriendSkillCounter").AddComponent<FriendSkillCounter>();
    SupportBonus&      support = Active().CreateObject("SupportBonus").AddComponent<SupportBonus>();
    ProgressBarScript& bar = MakeBar();
    fe::GameObject&    plus5 = Active().CreateObject("plus5");
    fe::GameObject&    king = Active().CreateObject("kingbuta");
    fe::GameObject&    skill = Active().CreateObject("friend_skill");

    StageScene() {
        counter.choosing_friendInfo = std::make_shared<FriendInfo>();
        // This colour must come out as the first entry of the colour list, which the tests check.
        counter.choosing_friendInfo->skill_color = 2;
        level._FriendSkillCounter = fe::Ref<FriendSkillCounter>(counter);
        support.result_page_plus5 = fe::Ref<fe::GameObject>(plus5);
        support.result_page_kingbuta = fe::Ref<fe::GameObject>(king);
        support.result_page_friend_skill = fe::Ref<fe::GameObject>(skill);
        level.supportBonus = fe::Ref<SupportBonus>(support);
        // Drops whatever the setup logged, so that tests can compare the whole capture and not
        // just search it.
        fe::Log::ClearCapture();
    }
};

TEST(LevelManagerData, FreshControllerHoldsItsStartValues) {
    fe::Harness         harness;
    const LevelManager& level = Active().CreateObject("Level").AddComponent<LevelManager>();
    EXPECT_EQ(level.maxCols, 9);
    EXPECT_EQ(level.maxRows, 9);
    // The list of file cells is sized for 9 by 9 from the start, whereas squaresArray stays empty
    // until squares are built.
    EXPECT_EQ(level.levelSquaresFile.size(), 81u);
    EXPECT_TRUE(level.squaresArray.empty());
    EXPECT_FLOAT_EQ(level.squareWidth, 1.2f);
    EXPECT_FLOAT_EQ(level.squareHeight, 1.2f);
    EXPECT_EQ(level.limit, 30);
    EXPECT_EQ(level.LimitMax, 30);
    EXPECT_EQ(level.currentLevel, 1);
    EXPECT_EQ(level.GameStatus, GameState::Map);
    EXPECT_EQ(level.advertisementTypes, AdvertisementTypes::Plus5);
    EXPECT_FALSE(level.levelLoaded);
    const int scores[] = {level.scoreForItem,    level.scoreForMarmalade, level.scoreForStripped,
                          level.scoreForPackage, level.scoreForBomb,      level.scoreForThrivingBlock};
    EXPECT_EQ(std::vector<int>(std::begin(scores), std::end(scores)),
              (std::vector<int>{10, 80, 100, 120, 200, 100}));
}

TEST(LevelManagerData, TheControllersStoreSeesWhatAnyOtherStoreWrote) {
    fe::Harness        harness;
    LevelManager&      level = Active().CreateObject("Level").AddComponent<LevelManager>();
    DataStorageManager other;
    other.SetPoint(42);
    // The controller was made before the other store wrote 42, so its own store cannot be serving
    // a value kept from its creation.
    EXPECT_EQ(level._DataStorageManager.GetPoint(), 42);
}

TEST(LevelManagerData, GetSquareClampsWhenSafeAndGivesNullOffTheBoardOtherwise) {
    fe::Harness   harness;
    LevelManager& level = Active().CreateObject("Level").AddComponent<LevelManager>();
    // Clamping cannot help while there are no squares: even the safe lookup has to return null.
    EXPECT_EQ(level.GetSquare(0, 0, true), nullptr);  // nothing built yet
    level.squaresArray.resize(81);
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 9; ++col) {
            Square& square = Active().CreateObject("square").AddComponent<Square>();
            square.col = col;
            square.row = row;
            // Squares are stored row by row, so column 4 of row 5 is at index 4 + 5 * 9 = 49. The
            // lookup depends on this layout.
            level.squaresArray[col + row * 9] = fe::Ref<Square>(square);
        }

    // Each coordinate is clamped by itself: column -3 becomes 0 and row 12 becomes 8.
    const Square* clamped = level.GetSquare(-3, 12, true);
    ASSERT_NE(clamped, nullptr);
    EXPECT_EQ(clamped->col, 0);
    EXPECT_EQ(clamped->row, 8);
    EXPECT_EQ(level.GetSquare(4, 5, false)->col, 4);
    struct Place {
        int col, row;
    };
    // One place beyond each edge, then one off in both directions. Column 9 of row 0 would give
    // index 9, a valid entry that belongs to column 0 of row 1, so checking the index alone would
    // return the wrong square.
    for (const Place p : {Place{-1, 0}, Place{0, -1}, Place{9, 0}, Place{0, 9}, Place{-3, 12}}) {
        SCOPED_TRACE(std::to_string(p.col) + "," + std::to_string(p.row));
        EXPECT_EQ(level.GetSquare(p.col, p.row, false), nullptr);
    }
}

TEST(LevelManagerStageText, StageOneIsCommittedWithItsPageAndBar) {
    StageScene    s;
    LevelManager& level = s.level;
    // The bar starts away from zero so that the 0 expected after parsing proves a reset.
    s.bar.UpdateDisplay(0.7f);
    level.ProcessGameDataFromString(ReadFixture("stage1.txt"));

    EXPECT_TRUE(level.levelLoaded);
    EXPECT_EQ(level.target, Target::SCORE);
    EXPECT_EQ(level.maxCols, 5);
    EXPECT_EQ(level.maxRows, 6);
    // 5 columns by 6 rows give 30 squares; the cell list and the preset list have the same size,
    // while _preSetCanGenItem has 5 entries, as many as there are columns.
    EXPECT_EQ(level.squaresArray.size(), 30u);
    EXPECT_EQ(level.levelSquaresFile.size(), 30u);
    EXPECT_EQ(level.limitType, LIMIT::MOVES);
    EXPECT_EQ(level.limit, 4);
    EXPECT_EQ(static_cast<int>(level.limit_encr), 4);
    EXPECT_EQ(level.LimitMax, 4);
    EXPECT_EQ(level.colorLimit, 6);
    ASSERT_EQ(level.color_list.size(), 6u);
    EXPECT_EQ(level.color_list[0], 2);  // the chosen companion's colour
    // The two target colours are taken from the end of the list, last entry first. They are
    // compared with the list and not with fixed numbers; only the first entry has a known value.
    EXPECT_EQ(static_cast<int>(level.target_color_1), level.color_list[5]);
    EXPECT_EQ(static_cast<int>(level.target_color_2), level.color_list[4]);
    EXPECT_EQ(level.star1, 50);
    EXPECT_EQ(level.star2, 100);
    EXPECT_EQ(level.star3, 120);
    EXPECT_EQ(static_cast<int>(level.targetItems_1), 26);
    EXPECT_EQ(static_cast<int>(level.targetItems_2), 12);
    EXPECT_EQ(level.targetItems_1_max, 26);
    EXPECT_EQ(level.targetItems_2_max, 12);
    EXPECT_EQ(level.ingrCountTarget, (std::array<int, 2>{26, 12}));
    EXPECT_EQ(level._preSetTypeList.size(), 30u);
    EXPECT_EQ(level.preSetTypeQuantity, 30);
    EXPECT_EQ(level._preSetCanGenItem.size(), 5u);
    EXPECT_EQ(level.targetBlocks_max, 0);

    EXPECT_EQ(level.advertisementTypes, AdvertisementTypes::Plus5);
    EXPECT_TRUE(s.plus5.activeSelf());
    EXPECT_FALSE(s.king.activeSelf());
    EXPECT_FALSE(s.skill.activeSelf());
    EXPECT_FLOAT_EQ(s.bar.displayFraction(), 0.0f);
    EXPECT_EQ(fe::Log::CountContaining("(ERROR)"), 0u);

    // Parsed again at preparation, before the first fill: the presets are not counted twice.
    level.ProcessGameDataFromString(ReadFixture("stage1.txt"));
    // A parser that appended without clearing would end with 60 presets here.
    EXPECT_EQ(level._preSetTypeList.size(), 30u);
    EXPECT_EQ(level.preSetTypeQuantity, 30);
}

TEST(LevelManagerStageText, RefusedTextChangesNothingAndLogsOneLine) {
    StageScene    s;
    LevelManager& level = s.level;
    level.ProcessGameDataFromString(ReadFixture("stage1.txt"));
    ASSERT_TRUE(level.levelLoaded);
    // Set by hand to values the test can recognise, like the page and bar below, so that a refused
    // text that reset them would be noticed.
    level.bomb_color_random_list = {4, 1};
    s.plus5.SetActive(false);
    s.king.SetActive(true);
    s.bar.UpdateDisplay(0.5f);
    fe::Log::ClearCapture();

    const auto snapshot = [&level] {
        // The tuple holds copies, so the later parse cannot alter the values kept in before.
        // levelLoaded is left out because a refusal does change it, from true to false.
        return std::tuple(level.maxCols, level.maxRows, level.levelSquaresFile, level.squaresArray.size(),
                          level.color_list, level.star3, level.limit, level.LimitMax,
                          level.advertisementTypes, level._preSetTypeList, level.preSetTypeQuantity,
                          level._preSetCanGenItem, level.bomb_color_random_list, level.targetBlocks_max);
    };
    const auto  before = snapshot();
    std::string broken = ReadFixture("stage_triple_block_base.txt");
    // These edits throw if the searched text is absent from the fixture, so a changed fixture
    // fails loudly instead of testing an unedited text.
    broken.replace(broken.find("ADTYPE 0"), 8, "ADTYPE 1");  // would show the bomb page if applied
    // Were the text applied, star3 would become 20 and the snapshot would differ.
    broken.replace(broken.find("STARS 50/100/120"), 16, "STARS 5/10/20");
    broken.replace(broken.find("1,0,0,1,1,0,0,0"), 15, "1,0,0,1,1,0,0");  // noticed, but moot once refused
    level.ProcessGameDataFromString(broken);

    EXPECT_FALSE(level.levelLoaded);
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(s.plus5.activeSelf());
    EXPECT_TRUE(s.king.activeSelf());
    EXPECT_FLOAT_EQ(s.bar.displayFraction(), 0.5f);
    // Exactly one line: the row cut to seven values is not reported as well, because the refusal
    // replaces the parser's other messages.
    ASSERT_EQ(fe::Log::Captured().size(), 1u);
    EXPECT_EQ(fe::Log::Captured()[0],
              "(ERROR) Stage text refused, line 12: cell 2 of board row 2: base 16 cannot be built "
              "(0 hole, 1 square, 2 block, 5 double block)");
    EXPECT_EQ(level.stageTextRefusal, fe::Log::Captured()[0]);
    level.ProcessGameDataFromString(ReadFixture("stage1.txt"));
    EXPECT_EQ(level.stageTextRefusal, "");
}

TEST(LevelManagerStageText, AcceptedTextLogsTheParsersOwnLines) {
    StageScene  s;
    std::string text = ReadFixture("stage1.txt");
    // Cuts the rule from eight values to seven. Unlike a base that cannot be built, this does not
    // refuse the text.
    text.replace(text.find("1,0,0,1,1,0,0,0"), 15, "1,0,0,1,1,0,0");
    s.level.ProcessGameDataFromString(text);
    ASSERT_TRUE(s.level.levelLoaded);
    // The whole capture is compared, so both the order of the two lines and the absence of any
    // other are checked.
    EXPECT_EQ(fe::Log::Captured(),
              (std::vector<std::string>{"Map rule ERROR!", "( Row : 0 ) :: stl=1,0,0,1,1,0,0"}));
}

TEST(LevelManagerStageText, TextWithoutAdTypeLeavesThePageAlone) {
    StageScene    s;
    LevelManager& level = s.level;
    s.king.SetActive(true);
    std::string text = ReadFixture("stage1.txt");
    // The ten characters are the eight of the entry plus its line ending, so no blank line is left
    // behind.
    text.erase(text.find("ADTYPE 0\r\n"), 10);
    level.ProcessGameDataFromString(text);
    ASSERT_TRUE(level.levelLoaded);
    // A fresh controller holds Plus5, so Lenth shows that the parse did write the field even
    // though the text names no page.
    EXPECT_EQ(level.advertisementTypes, AdvertisementTypes::Lenth);
    EXPECT_TRUE(s.king.activeSelf());
}

TEST(LevelManagerStageText, NoChosenCompanionStartsTheColoursAtZero) {
    StageScene s;
    // Undoes part of the StageScene setup, which would otherwise make the first colour 2.
    s.level._FriendSkillCounter.reset();
    s.level.ProcessGameDataFromString(ReadFixture("stage1.txt"));
    ASSERT_TRUE(s.level.levelLoaded);
    EXPECT_EQ(s.level.color_list[0], 0);
    // The missing companion is logged as an error, yet the stage is still loaded with colour 0
    // first.
    EXPECT_TRUE(fe::Log::Contains("(ERROR) no chosen companion for the colour list, colour 0 used"));
}

}  // namespace
}  // namespace game
