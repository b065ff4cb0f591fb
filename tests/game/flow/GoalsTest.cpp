// Goals, score and stars: what the board's clearing counts toward each goal, one set of block kinds
// from the stage text to the end check, stars by the thresholds, the score bar with a third star of no
// score, and what the end check decides on a settled board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowStages.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/ProgressBarScript.h"
#include "flow/StageGoals.h"
#include "foundation/GameSession.h"
#include "foundation/debug/DebugKeeper.h"
#include "foundation/debug/DebugSettings.h"

namespace game {
namespace {

using testing::Board;
using testing::FlowStage;
using testing::PlayingStage;

// A stage in play on the standard board, its goal and limit as given.
std::string StandardStage(const int mode, const std::string& limit = "0/5",
                          const std::string& collect = "3/4") {
    return testing::Text({.mode = mode, .limit = limit, .collect = collect, .rows = testing::StandardRows()});
}

TEST(Goals, ACollectOrIngredientGoalCountsItsColourOrItsKind) {
    const struct {
        int        mode;
        int        colour;  // 1 and 2: the stage's first and second collect colour
        ItemsTypes kind;
        int        answer;
        int        first, second;
    } cases[] = {
        {1, 1, ItemsTypes::NONE, 1, 2, 4},
        {1, 1, ItemsTypes::VERTICAL_STRIPPED, 1, 2, 4},  // the kind does not matter
        {1, 2, ItemsTypes::NONE, 2, 3, 3},
        {1, 0, ItemsTypes::NONE, 0, 3, 4},
        {2, 0, ItemsTypes::INGREDIENT_01, 1, 2, 4},
        {2, 0, ItemsTypes::INGREDIENT_02, 2, 3, 3},
        {2, 1, ItemsTypes::NONE, 0, 3, 4},
        {0, 1, ItemsTypes::NONE, 0, 3, 4},
        {3, 0, ItemsTypes::INGREDIENT_01, 0, 3, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.colour));
        Board         board(PlayingStage(StandardStage(c.mode)));
        LevelManager& level = board.level;
        DebugSettings::Current().target_count = true;
        const int colour = c.colour == 1   ? static_cast<int>(level.target_color_1)
                           : c.colour == 2 ? static_cast<int>(level.target_color_2)
                                           : 100;
        EXPECT_EQ(level.CheckDestroyItemForTarget(colour, c.kind), c.answer);
        EXPECT_EQ(level.TargetItems_1(), c.first);
        EXPECT_EQ(level.TargetItems_2(), c.second);
        EXPECT_EQ(level.targetItems_1_For_UI, c.first);
        EXPECT_EQ(fe::Log::Contains("color_val : " + std::to_string(colour)), c.mode == 1);
        // A goal met takes no more: it stays at 0.
        for (int i = 0; i < 5; ++i) level.CheckDestroyItemForTarget(colour, c.kind);
        EXPECT_GE(level.TargetItems_1(), 0);
        EXPECT_GE(level.TargetItems_2(), 0);
        EXPECT_GE(level.targetItems_2_For_UI, 0);
    }
}

TEST(Goals, ABlockOrExcrementCountsWhenItsLastLayerGoes) {
    using S = SquareTypes;
    const struct {
        int  mode;
        S    type;
        bool whole;
        int  counted;
    } cases[] = {
        {3, S::BLOCK, false, 1},
        {3, S::DOUBLEBLOCK, false, 0},
        {3, S::DOUBLEBLOCK, true, 1},
        {3, S::TRIPLEBLOCK, false, 0},
        {3, S::TRIPLEBLOCK, true, 1},
        {3, S::EXCREMENTBLOCK, false, 0},
        {4, S::EXCREMENTBLOCK, false, 1},
        {4, S::DOUBLEEXCREMENTBLOCK, false, 0},
        {4, S::TRIPLEEXCREMENTBLOCK, true, 1},
        {4, S::BLOCK, false, 0},
        {0, S::BLOCK, false, 0},
        {5, S::BLOCK, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + SquareTypesName(c.type) + (c.whole ? " whole" : ""));
        Board         board(PlayingStage(StandardStage(c.mode)));
        LevelManager& level = board.level;
        level.TargetBlocks(5);
        DebugSettings::Current().target_count = true;
        level.CheckDestroySquareForTarget(board.At(1, 1), c.type, c.whole);
        EXPECT_EQ(level.TargetBlocks(), 5 - c.counted);
        const std::vector<DebugLogInfo>& kept =
            GameSession::Current().debugKeeper->Records(DebugType::TARGET_COUNT);
        if (c.mode == 3 || c.mode == 4) {
            ASSERT_FALSE(kept.empty());
            EXPECT_EQ(kept[0].memo,
                      c.whole ? "Calc by DestroyTotalBlock() "
                              : "Calc by DestroyBlock() CheckDestroySquareForTarget,determine type => " +
                                    SquareTypesName(c.type));
            EXPECT_EQ(kept[0].col, 1);
            EXPECT_EQ(kept.size(), c.mode == 4 && c.counted ? 2u : 1u);
        }
    }
}

// The parser refuses a base of three layers today; a stored stage could carry one, so the stage text's
// count, the preparation's, the hits' and the end check's recount take the same kinds.
TEST(Goals, OneSetOfBlockKindsFromTheStageTextToTheRecount) {
    Board         board(PlayingStage(StandardStage(3)));
    LevelManager& level = board.level;
    for (const int i : {0, 6, 7})
        level.levelSquaresFile[static_cast<std::size_t>(i)].block = SquareTypes::TRIPLEBLOCK;
    level.levelSquaresFile[8].block = SquareTypes::BLOCK;
    level.levelSquaresFile[9].block = SquareTypes::DOUBLEBLOCK;
    EXPECT_EQ(BlockGoalOf(Target::BLOCKS, level.levelSquaresFile), 5);
    level.PrepareGoals();
    EXPECT_EQ(level.TargetBlocks(), 5);
    EXPECT_EQ(level.targetBlocks_max, 5);
    for (int i = 0; i < 10; ++i)
        level.squaresArray[static_cast<std::size_t>(i)]->type =
            level.levelSquaresFile[static_cast<std::size_t>(i)].block;
    level.CheckWinLose();
    EXPECT_FALSE(fe::Log::Contains("關卡目標數量計算錯誤"));
    EXPECT_EQ(level.TargetBlocks(), 5);
    level.CheckDestroySquareForTarget(*level.squaresArray[0], SquareTypes::TRIPLEBLOCK, true);
    EXPECT_EQ(level.TargetBlocks(), 4);

    // A goal above the board's count is corrected down, logged; one at 0 is never raised again.
    level.TargetBlocks(7);
    level.squaresArray[0]->type = SquareTypes::EMPTY;
    level.CheckWinLose();
    EXPECT_TRUE(
        fe::Log::Contains("(嚴重錯誤) 關卡目標數量計算錯誤 => TargetBlocks : 7 , blocks_counter : 4"));
    EXPECT_EQ(level.TargetBlocks(), 4);
    EXPECT_EQ(level.targetBlocks_For_UI, 4);
    level.TargetBlocks(0);
    level.CheckWinLose();
    EXPECT_EQ(level.TargetBlocks(), 0);
}

TEST(Goals, StarsFollowTheScoreAndOnlyRise) {
    Board         board(PlayingStage(StandardStage(0)));
    LevelManager& level = board.level;
    ASSERT_EQ(level.star1, 30);
    const struct { int add, stars; } steps[] = {{29, 0}, {1, 1}, {29, 1}, {1, 2}, {30, 3}, {1000, 3}};
    const fe::GameObject* lit[] = {level.star1Anim.get(), level.star2Anim.get(), level.star3Anim.get()};
    for (const auto& s : steps) {
        level.PopupScore(s.add, {0, 0, 0}, 0);
        EXPECT_EQ(level.stars, s.stars);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(lit[i]->activeSelf(), i < s.stars) << i;
    }
    EXPECT_EQ(fe::AudioMixer::Current().CountPlayed("getStarIngr"), 3);  // once as each star lights
    EXPECT_EQ(GameSession::Current().score, 1090);
    EXPECT_FLOAT_EQ(ProgressBarScript::Instance()->displayFraction(), 1.0f);
    level.Score(0);
    level.PopupScore(45, {0, 0, 0}, 0);
    EXPECT_EQ(level.stars, 3);
    EXPECT_FLOAT_EQ(ProgressBarScript::Instance()->displayFraction(), 0.5f);
}

// A clear's floating score goes under the live, active "CanvasScore" of the scene: a canvas switched off,
// renamed or destroyed since the last clear is not used again, and without one the score still counts.
TEST(Goals, FloatingScoresGoUnderTheLiveScoreCanvas) {
    Board         board(PlayingStage(StandardStage(0)));
    LevelManager& level = board.level;
    level.showPopupScores = true;
    level.popupScore = {"popup", [](fe::GameObject& go) { go.AddComponent<fe::TextMesh>(); }};
    fe::GameObject* first = fe::GameObject::Find("CanvasScore");
    if (!first) first = &Board::Scene().CreateObject("CanvasScore");
    const int firstHeld = first->transform().childCount();
    level.PopupScore(10, {}, 0);
    EXPECT_EQ(first->transform().childCount(), firstHeld + 1);

    first->SetActive(false);
    fe::GameObject& second = Board::Scene().CreateObject("CanvasScore");
    level.PopupScore(10, {}, 0);
    EXPECT_EQ(second.transform().childCount(), 1);
    first->SetActive(true);
    first->name = "Elsewhere";
    level.PopupScore(10, {}, 0);
    EXPECT_EQ(second.transform().childCount(), 2);

    fe::DestroyImmediate(second);
    const int score = GameSession::Current().score;
    level.PopupScore(10, {}, 0);
    EXPECT_EQ(first->transform().childCount(), firstHeld + 1);
    EXPECT_EQ(GameSession::Current().score, score + 10);

    first->name = "CanvasScore";
    level.PopupScore(10, {}, 0);
    EXPECT_EQ(first->transform().childCount(), firstHeld + 2);
    first->name = "Elsewhere";
    level.PopupScore(10, {}, 0);
    EXPECT_EQ(first->transform().childCount(), firstHeld + 2);
}

// A stored stage could ask no score of its third star: the bar shows full and its marks stay put.
TEST(Goals, AThirdStarOfNoScoreDividesNothing) {
    Board              board(PlayingStage(StandardStage(0)));
    LevelManager&      level = board.level;
    ProgressBarScript& bar = *ProgressBarScript::Instance();
    const fe::Vector3  first = bar.stars[0]->transform().localPosition;
    for (const int star3 : {0, -5}) {
        SCOPED_TRACE(star3);
        level.star3 = star3;
        bar.InitBar();
        EXPECT_EQ(bar.stars[0]->transform().localPosition.x, first.x);
        EXPECT_FALSE(bar.stars[0]->transform().GetChild(0)->gameObject().activeSelf());
        level.PopupScore(10, {0, 0, 0}, 0);
        EXPECT_FLOAT_EQ(bar.displayFraction(), 1.0f);
    }
    // With scores the first two marks sit at their shares of the bar: 30 and 60 of 90.
    level.star3 = 90;
    bar.InitBar();
    const float w = bar.GetComponent<fe::RectTransform>()->rect().width;
    EXPECT_NEAR(bar.stars[0]->transform().localPosition.x, w * 33 / 100 - w / 2, 1e-3);
    EXPECT_NEAR(bar.stars[1]->transform().localPosition.x, w * 66 / 100 - w / 2, 1e-3);
}

TEST(Goals, TheEndCheckWinsLosesOrLetsPlayGoOn) {
    using G = GameState;
    const struct {
        const char* name;
        int         mode;
        int         limit;
        const char* hold;
        int         score;
        int         goal;  // the collect goals or the block goal left
        G           after;
    } cases[] = {
        {"score stage, star reached, moves left", 0, 3, "", 50, 0, G::Playing},
        {"score stage at its end", 0, 0, "", 30, 0, G::PreWinAnimations},
        {"score stage at its end short", 0, 0, "", 29, 0, G::PreFailed},
        {"collect met early", 1, 3, "", 30, 0, G::PreWinAnimations},
        {"collect met, score short", 1, 3, "", 20, 0, G::Playing},
        {"collect open at the end", 1, 0, "", 90, 1, G::PreFailed},
        {"blocks met early", 3, 2, "", 30, 0, G::PreWinAnimations},
        {"blocks open at the end", 3, 0, "", 90, 2, G::PreFailed},
        {"time stop pending at 0", 0, 0, "frz_01", 90, 0, G::Playing},
        {"time stop pending at 0, goal met", 1, 0, "frz_02", 90, 0, G::PreWinAnimations},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Board         board(PlayingStage(StandardStage(c.mode, "0/5", "0/0")));
        LevelManager& level = board.level;
        if (c.mode == 3) {  // the recount finds these blocks on the board
            for (int i = 0; i < c.goal; ++i) board.At(i, 0).type = SquareTypes::BLOCK;
            level.TargetBlocks(c.goal);
        }
        level.TargetItems_1(c.goal);
        level.Limit(c.limit);
        level.freeze_the_Limit = c.hold;
        LevelManager::Score(c.score);
        level.CheckWinLose();
        EXPECT_EQ(level.GameStatus, c.after);
        if (c.after == G::PreFailed) {
            EXPECT_EQ(level.Limit(), 0);
        }
    }
}

TEST(Goals, TheLastFiveMovesFromStageThreeStartTheTensionMusicOnce) {
    for (const int stage : {2, 3}) {
        SCOPED_TRACE(stage);
        Board         board(PlayingStage(StandardStage(0)));
        LevelManager& level = board.level;
        level.currentLevel = stage;
        level.Limit(6);
        level.CheckWinLose();
        EXPECT_FALSE(level.has_tension);
        level.Limit(5);
        level.CheckWinLose();
        level.CheckWinLose();
        EXPECT_EQ(level.has_tension, stage >= 3);
        board.harness.RunFor(2.2);
        EXPECT_EQ(fe::Log::CountContaining("bgm_game_tension"), stage >= 3 ? 1u : 0u);
        EXPECT_EQ(fe::AudioMixer::Current().CountPlayed("convert_to_tension_bgm_sound_effect"),
                  stage >= 3 ? 1 : 0);
    }
}

}  // namespace
}  // namespace game
