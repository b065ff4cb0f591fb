// ferrumo-stagetune's reading of bot runs, its stars, its easings and the table it writes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StageTable.h"
#include "StageTune.h"

namespace stagegen {
namespace {

// Checks the tuner on made-up runs instead of real play. OutcomeOf turns a bot's JSON line into an
// outcome, while Scores and Wins fill a Measure directly, so star setting and the keep-or-drop
// choice are tested apart from the JSON. Recipes are read from short tables by Rows, then changed
// by WithStarsFromRuns or Eased, or by hand before RewriteTable. What RewriteTable and WinRatesCsv
// write is read back to show that the two directions agree.
const std::string kHeader =
    "stage,area,goal,size,adtype,friend,moves,colors,stars,items,count,shape,gravity,teleports,leaf,walls,"
    "obstacles,density,blocks,grass,ingredients,seed\n";

// The table must bring its own header. A read error marks the test as failed but the rows are
// still returned, so callers check the size or use at().
std::vector<StageRecipe> Rows(const std::string& table) {
    const TableResult read = ReadStageTable(table);
    EXPECT_EQ(read.error, "");
    return read.rows;
}

// The 60 left on SCORE does not count against goalMet, but the 2 left on the second COLLECT does,
// although the first COLLECT is at 0: one unmet goal of that kind is enough.
TEST(StageTune, ARunIsWonWhenTheGameEndsInAWinAndItsGoalIsMetWhenNothingButTheScoreRemains) {
    struct Case {
        const char* line;
        bool        won, goalMet;
    };
    const Case cases[] = {
        {R"({"state":"Win","score":900,"goals":[{"goal":"SCORE","remaining":0}]})", true, true},
        {R"({"state":"PreFailed","score":40,"goals":[{"goal":"SCORE","remaining":60}]})", false, true},
        {R"({"state":"PreFailed","score":40,"goals":[{"goal":"COLLECT","remaining":0,"color":1},)"
         R"({"goal":"COLLECT","remaining":2,"color":3}]})",
         false, false},
        {R"({"state":"PreFailed","score":40,"goals":[{"goal":"BLOCKS","remaining":0}],"passLimits":2})",
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<RunOutcome> o = OutcomeOf(c.line);
        ASSERT_TRUE(o);
        EXPECT_EQ(o->won, c.won);
        EXPECT_EQ(o->goalMet, c.goalMet);
    }
    EXPECT_EQ(OutcomeOf(cases[3].line)->passLimits, 2);
    // A win's bonus is no score the bot's moves made: stars are set from the last move's score.
    const auto bonus = OutcomeOf(R"({"state":"Win","score":5000,"moves":[{"score":800},{"score":1200}],)"
                                 R"("goals":[{"goal":"BLOCKS","remaining":0}]})");
    EXPECT_EQ(bonus->score, 5000);
    // This is the score of the last entry in moves, not the sum of the two, which would be 2000.
    EXPECT_EQ(bonus->playScore, 1200);
    // A summary and a line that is not JSON both give no outcome, so neither can be taken for a
    // lost run.
    EXPECT_FALSE(OutcomeOf(R"({"summary":true,"runs":50})"));
    EXPECT_FALSE(OutcomeOf("not json"));
}

// The score is three times the playScore, so stars worked out from the wrong field would come out
// too high. Missed runs carry 99999 for the same reason: counting them would push the stars up.
Measure Scores(const std::vector<int>& metGoal, const int missed) {
    Measure m;
    for (const int score : metGoal)
        m.runs.push_back({.won = false, .goalMet = true, .score = score * 3, .playScore = score});
    for (int i = 0; i < missed; ++i) m.runs.push_back({.score = 99999});
    return m;
}

TEST(StageTune, StarOneSitsAtTheMedianOfTheRunsThatMetTheGoalUnlessTooFewWouldReachIt) {
    std::vector<int> scores;
    for (int i = 1; i <= 50; ++i) scores.push_back(i * 100);
    const auto all = StarsFromRuns(Scores(scores, 0));
    ASSERT_TRUE(all);
    // Of 50 scores the 25th is 2500 and the 26th 2600; the lower of the two middle ones is taken.
    EXPECT_EQ((*all)[0], 2500);  // the median of 100 ... 5000
    // 4500 is the 45th of the 50 scores, with the five best, 4600 to 5000, above it.
    EXPECT_EQ((*all)[2], 4500);  // what the best tenth reach
    EXPECT_TRUE((*all)[0] <= (*all)[1] && (*all)[1] <= (*all)[2]);

    // 25 of 50 met the goal: star 1 drops to the score the best 20 of them reach.
    const auto some = StarsFromRuns(Scores(std::vector<int>(scores.begin(), scores.begin() + 25), 25));
    ASSERT_TRUE(some);
    // The 25 scores are 100 to 2500, and the best 20 of them start at 600. Their median, 1300,
    // would be reached by only 13 of the 50 runs.
    EXPECT_EQ((*some)[0], 600);
    // Fewer than 20 that met the goal leave no stars to set: the row must be eased.
    EXPECT_FALSE(StarsFromRuns(Scores(std::vector<int>(scores.begin(), scores.begin() + 19), 31)));
}

// The first wins runs are won and the rest lost; runs is the full length, so Wins(15, 40) has 25
// losses.
Measure Wins(const int wins, const int runs) {
    Measure m;
    for (int i = 0; i < runs; ++i) m.runs.push_back({.won = i < wins});
    return m;
}

TEST(StageTune, NewStarsAreKeptOnlyWhileTheStageStillReachesTheBar) {
    const std::vector<StageRecipe> rows = Rows(
        kHeader + "5,japan,BLOCKS,9x9,1,1,31,5,2503/4000/5500,0/0,0/0,pillars,down,0,0,0,-,0,32/3,-,-,1\n" +
        "40,japan,COLLECT,9x9,0,3,36,4,900/1200/1500,1/2,20/20,full,down,0,0,0,3,10,-,-,-,7\n");
    ASSERT_EQ(rows.size(), 2u);
    std::vector<int> scores;
    for (int i = 1; i <= 50; ++i) scores.push_back(i * 100);
    const Measure runs = Scores(scores, 0);
    EXPECT_FALSE(WithStarsFromRuns(rows[0], runs));  // a telling row's stars are fixed
    // Two runs that met the goal are too few to set stars from, so no changed row comes back.
    EXPECT_FALSE(WithStarsFromRuns(rows[1], Scores({100, 200}, 48)));

    const std::optional<StageRecipe> restarred = WithStarsFromRuns(rows[1], runs);
    ASSERT_TRUE(restarred);
    EXPECT_EQ(restarred->stars, StarsFromRuns(runs));
    EXPECT_EQ(restarred->moves, rows[1].moves);

    // 15 of 50 is the bar; a short measure proves nothing and keeps the old row.
    EXPECT_EQ(KeptStars(rows[1], *restarred, Wins(15, 50)).stars, restarred->stars);
    EXPECT_EQ(KeptStars(rows[1], *restarred, Wins(14, 50)).stars, rows[1].stars);
    // 15 of 40 is a better rate than 15 of 50, 37.5 percent against 30, and is still refused
    // because the measure is short.
    EXPECT_EQ(KeptStars(rows[1], *restarred, Wins(15, 40)).stars, rows[1].stars);
}

TEST(StageTune, EasingsKeepThePinnedRowsNumbersAndEndOnAnotherBoard) {
    const std::vector<StageRecipe> rows = Rows(
        kHeader + "5,japan,BLOCKS,9x9,1,1,31,5,2503/4000/5500,0/0,0/0,pillars,down,0,0,0,-,0,32/3,-,-,1\n" +
        "40,japan,COLLECT,9x9,0,3,36,4,auto,1/2,20/20,full,down,0,0,0,3,10,-,-,-,7\n");
    ASSERT_EQ(rows.size(), 2u);
    StageRecipe pinned = rows[0];
    for (int step = 0; step < 12; ++step) {
        // Each step starts from the row the last one gave, so the easings add up over the twelve
        // steps and the fixed numbers must survive them together.
        const std::optional<StageRecipe> eased = Eased(pinned, step);
        ASSERT_TRUE(eased);
        EXPECT_EQ(eased->moves, 31);
        EXPECT_EQ(eased->colors, 5);
        EXPECT_EQ(eased->stars, pinned.stars);
        EXPECT_LE(eased->blockPercent, pinned.blockPercent);
        pinned = *eased;
    }
    EXPECT_NE(pinned.seed, rows[0].seed);
    EXPECT_GT(pinned.reach, 0);  // the blocks are brought up to where the bot plays

    const StageRecipe free = rows[1];
    // Step 0 adds moves: 36 rises to 37 and stops. Asked again at 37 it cuts the goal instead,
    // from 20 to 17 of each item.
    const StageRecipe moves = *Eased(free, 0);
    EXPECT_EQ(moves.moves, 37);  // never past the catalogue's longest limit
    EXPECT_EQ(Eased(moves, 0)->count,
              (std::array<int, 2>{17, 17}));  // no moves left to add: the goal shrinks
    // These steps start from the untouched row, so each shows one easing alone: colours from 4 to
    // 3, then density from 10 to 8.
    EXPECT_EQ(Eased(free, 3)->colors, 3);
    EXPECT_EQ(Eased(free, 4)->density, 8);
}

TEST(StageTune, TheTableIsWrittenBackWithOnlyTheTunedColumnsOfTheTunedRowsChanged) {
    const std::string table =
        "# a comment\n" + kHeader +
        "40,japan,COLLECT,9x9,0,3,20,4,auto,1/2,20/20,full,down,0,0,0,3,10,-,-,-,7\n"
        "41,japan,BLOCKS,9x9,0,3,20,4,auto,0/0,0/0,corners:1,down,0,0,0,-,0,30/10,-,-,8\n";
    std::vector<StageRecipe> rows = Rows(table);
    ASSERT_EQ(rows.size(), 2u);
    rows[1].moves = 24;
    rows[1].stars = std::array<int, 3>{1000, 1500, 2000};
    // The blocks column holds two numbers and this is the first, so 30/10 is written back as
    // 12/10.
    rows[1].blockPercent = 12;
    rows[1].seed = 99;
    rows[1].shape = "corners:1+cut:6";
    // Stage 41 alone is handed over; the comment line and the row for stage 40 must come through
    // character for character.
    const std::string written = RewriteTable(table, {rows[1]});
    EXPECT_EQ(
        written,
        "# a comment\n" + kHeader +
            "40,japan,COLLECT,9x9,0,3,20,4,auto,1/2,20/20,full,down,0,0,0,3,10,-,-,-,7\n"
            "41,japan,BLOCKS,9x9,0,3,24,4,1000/1500/2000,0/0,0/0,corners:1+cut:6,down,0,0,0,-,0,12/10,-,-,"
            "99\n");
    EXPECT_EQ(Rows(written).size(), 2u);

    // With the last column the reach is written too.
    const std::string withReach =
        "stage,area,goal,size,adtype,friend,moves,colors,stars,items,count,shape,gravity,"
        "teleports,leaf,walls,obstacles,density,blocks,grass,ingredients,seed,reach\n"
        "41,japan,BLOCKS,9x9,0,3,20,4,auto,0/0,0/0,full,down,0,0,0,-,0,30/10,-,-,8,-\n";
    // The tables above have no reach column and still read, so it is optional; here its dash gives
    // way to 4.
    StageRecipe reached = Rows(withReach).at(0);
    reached.reach = 4;
    EXPECT_EQ(Rows(RewriteTable(withReach, {reached})).at(0).reach, 4);
}

// The map sorts stages as numbers, so 2 comes before 10. Two wins in three runs round to 0.67, and
// reading back gives runs and then wins, not the rate.
TEST(StageTune, TheRateFileReadsBackAsWritten) {
    std::map<int, Measure> measures;
    measures[2].runs = {{.won = true}, {.won = false}, {.won = true}};
    measures[10].runs = {{.won = false}};
    const std::string csv = WinRatesCsv(measures);
    EXPECT_EQ(csv, "stage,runs,wins,winRate\n2,3,2,0.67\n10,1,0,0.00\n");
    const auto read = ReadWinRates(csv);
    EXPECT_EQ(read.size(), 2u);
    EXPECT_EQ(read.at(2), (std::array<int, 2>{3, 2}));
}

}  // namespace
}  // namespace stagegen
