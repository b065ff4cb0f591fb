// Board construction: the chequer, every base and obstacle kind with its layers and looks,
// generator figures and their rhythm, grass and roads, the outline, and the board's fly-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "board/CreateSourceAnimation.h"
#include "board/GameFieldAnim.h"
#include "board/GrassSquare.h"
#include "engine/anim/Animation.h"
#include "engine/core/Time.h"
#include "support/BoardFixture.h"

namespace game {
namespace {

using testing::Board;
using testing::Cell;
using testing::StageText;

// Reads the renderer on the square itself, not those of its layers. It is dereferenced unchecked,
// so a hole must carry one too; there it is merely disabled.
const fe::SpriteRenderer& Chequer(const Square& s) {
    return *s.GetComponent<fe::SpriteRenderer>();
}

// The 5-wide board has cell_0 in its corner and cell_1 on both neighbours; on the 6-wide board the
// two sprites change places.
TEST(BoardConstruction, ChequerStartsLightOnEvenWidthsOnly) {
    {
        Board board;
        ASSERT_TRUE(board.Open(StageText(5, 6, {})));
        EXPECT_EQ(Chequer(board.At(0, 0)).sprite.name, "cell_0");
        EXPECT_EQ(Chequer(board.At(1, 0)).sprite.name, "cell_1");
        EXPECT_EQ(Chequer(board.At(0, 1)).sprite.name, "cell_1");
        // The object name puts the row first, while At takes the column first: At(3, 2) is named
        // "(2,3)Square".
        EXPECT_EQ(board.At(3, 2).gameObject().name, "(2,3)Square");
        EXPECT_EQ(board.At(3, 2).transform().localPosition.x, board.level.SquareLocalPosition(3, 2).x);
    }
    Board board;
    ASSERT_TRUE(board.Open(StageText(6, 7, {})));
    EXPECT_EQ(Chequer(board.At(0, 0)).sprite.name, "cell_1");
    EXPECT_EQ(Chequer(board.At(1, 0)).sprite.name, "cell_0");
}

// Every base and obstacle kind on one square: its kind, its layers (bottom first, "-" hidden), the
// drawing order of its top layer, and where a truck or target figure is held.
TEST(BoardConstruction, EveryBaseAndObstacleKindBuildsItsLayers) {
    struct Case {
        int                      base, obstacle;
        SquareTypes              type;
        std::vector<std::string> layers;
        int                      topOrder;  // -1 without layers
        std::string              figure;    // the truck or target, held beside the layers
    };
    // Where an obstacle stands on a base, the square's type is the obstacle's: base 2 with
    // obstacle 19 is ICE_BLOCK, though block_1 stays visible under ice_1. Kinds with several
    // stages build all their layers at once and show the last, so 21 gives two hidden ice layers
    // below ice_3.
    const Case cases[] = {
        {0, 19, SquareTypes::NONE, {}, -1, ""},  // a hole takes no obstacle
        {1, 0, SquareTypes::EMPTY, {}, -1, ""},
        {2, 0, SquareTypes::BLOCK, {"block_1"}, 6, ""},
        {5, 0, SquareTypes::DOUBLEBLOCK, {"-block_1", "block_2"}, 7, ""},
        {2, 19, SquareTypes::ICE_BLOCK, {"block_1", "ice_1"}, 5, ""},
        {1, 3, SquareTypes::WIREBLOCK, {"wire"}, 5, ""},
        {1, 15, SquareTypes::LITEWIREBLOCK, {"lite_wire"}, 5, ""},
        {1, 4, SquareTypes::SOLIDBLOCK, {"solid"}, 5, ""},
        {1, 7, SquareTypes::THRIVING, {"thriving"}, 5, ""},
        {1, 13, SquareTypes::GRAVITYBLOCK, {"gravity_block"}, 5, ""},
        {1, 14, SquareTypes::TIMEBLOCK, {"time_block"}, 5, ""},
        {1, 9, SquareTypes::EXCREMENTBLOCK, {"excrement_1"}, 5, ""},
        {1, 11, SquareTypes::DOUBLEEXCREMENTBLOCK, {"-excrement_1", "excrement_2"}, 5, ""},
        {1, 12, SquareTypes::TRIPLEEXCREMENTBLOCK, {"-excrement_1", "-excrement_2", "excrement_3"}, 5, ""},
        {1, 17, SquareTypes::TRUCKBLOCK, {}, -1, "truck"},
        {1, 18, SquareTypes::TRUCK_TARGET_BLOCK, {}, -1, "truck_target"},
        {1, 19, SquareTypes::ICE_BLOCK, {"ice_1"}, 5, ""},
        {1, 20, SquareTypes::ICE_DOUBLEBLOCK, {"-ice_1", "ice_2"}, 5, ""},
        {1, 21, SquareTypes::ICE_TRIPLEBLOCK, {"-ice_1", "-ice_2", "ice_3"}, 5, ""},
        {1, 22, SquareTypes::BLUE_CHAIN_BLOCK, {"chain_blue_1"}, 5, ""},
        {1, 23, SquareTypes::BLUE_DOUBLE_CHAIN_BLOCK, {"-chain_blue_1", "chain_blue_2"}, 5, ""},
        {1,
         24,
         SquareTypes::BLUE_TRIPLE_CHAIN_BLOCK,
         {"-chain_blue_1", "-chain_blue_2", "chain_blue_3"},
         5,
         ""},
        {1, 25, SquareTypes::RED_CHAIN_BLOCK, {"chain_red_1"}, 5, ""},
        {1, 26, SquareTypes::RED_DOUBLE_CHAIN_BLOCK, {"-chain_red_1", "chain_red_2"}, 5, ""},
        {1, 27, SquareTypes::RED_TRIPLE_CHAIN_BLOCK, {"-chain_red_1", "-chain_red_2", "chain_red_3"}, 5, ""},
        {1, 8, SquareTypes::EMPTY, {}, -1, ""},  // reserved kinds build nothing
        {1, 16, SquareTypes::EMPTY, {}, -1, ""},
    };
    // A fresh board for each row keeps the cases independent; (2, 2) is the one cell that differs
    // from the default stage.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.base) + "," + std::to_string(c.obstacle));
        Board board;
        ASSERT_TRUE(board.Open(StageText(5, 6, {{{2, 2}, Cell(c.base, c.obstacle)}})));
        const Square& s = board.At(2, 2);
        EXPECT_EQ(s.type, c.type);
        EXPECT_EQ(Board::Layers(s), c.layers);
        // The emptiness test keeps back() off an empty list: if layers are missing, the comparison
        // above reports it and the loop goes on to the next case.
        if (c.topOrder >= 0 && !s.block.empty()) {
            EXPECT_EQ(s.block.back()->GetComponent<fe::SpriteRenderer>()->sortingOrder, c.topOrder);
        }
        // A truck or target hangs on truck_Obj and not in the block list, which is why rows 17 and
        // 18 expect no layers and no drawing order.
        EXPECT_EQ(s.truck_Obj ? Board::SpriteOf(*s.truck_Obj) : "", c.figure);
        EXPECT_EQ(Chequer(s).enabled(), c.base != 0);
    }

    Board board;
    // Obstacle 6 stands outside the table because its look may be any of three sprites, so no
    // single layer name can be expected. It also draws at order 2, below the 5 of the other
    // obstacles placed on base 1.
    ASSERT_TRUE(board.Open(StageText(5, 6, {{{1, 1}, Cell(1, 6)}})));
    const Square& fixed = board.At(1, 1);
    ASSERT_EQ(fixed.block.size(), 1u);
    const std::string look = Board::SpriteOf(*fixed.block[0]);
    EXPECT_TRUE(look == "undestroyable_0" || look == "undestroyable_1" || look == "undestroyable_2") << look;
    EXPECT_EQ(fixed.block[0]->GetComponent<fe::SpriteRenderer>()->sortingOrder, 2);
}

// WIREBLOCK is the counter-example: it leaves the piece where it is, while the other four kinds
// take it away.
TEST(BoardConstruction, ObstaclesThatFillTheirSquareRemoveItsPiece) {
    Board board;
    ASSERT_TRUE(board.Open(StageText(5, 6, {})));
    const SquareTypes kinds[] = {SquareTypes::THRIVING, SquareTypes::GRAVITYBLOCK, SquareTypes::TIMEBLOCK,
                                 SquareTypes::TRUCKBLOCK, SquareTypes::WIREBLOCK};
    int               col = 0;
    for (const SquareTypes kind : kinds) {
        // The five kinds use up columns 0 to 4 of the 5-wide board, so a sixth entry would need a
        // wider stage.
        Square& s = board.At(col++, 3);
        // The piece must exist before the obstacle is built; on a square that was empty anyway,
        // the check for a removed piece would prove nothing.
        board.MakePiece(s);
        board.level.CreateObstacles(s.col, s.row, s, kind);
        EXPECT_EQ(static_cast<bool>(s.item), kind == SquareTypes::WIREBLOCK) << static_cast<int>(kind);
    }
}

// Source 1 lets its square generate without a figure, and the square's source then reads NONE
// instead of 1. A source that has a figure keeps its number, even where quantity and interval are
// both 0.
TEST(BoardConstruction, GeneratorsGetTheirFigureAndRhythm) {
    struct Case {
        int  source;
        bool figure;
        int  quantity, interval;
    };
    // Columns are source, figure, quantity, interval: source 12 gives quantity 5 at interval 2,
    // and source 34 gives 2 at interval 4.
    const Case cases[] = {{1, false, 0, 0}, {2, true, 0, 0},  {11, true, 10, 0}, {12, true, 5, 2},
                          {17, true, 3, 3}, {34, true, 2, 4}, {35, true, 0, 0},  {39, true, 10, 0},
                          {42, true, 2, 4}, {10, true, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        Board board;
        ASSERT_TRUE(board.Open(StageText(5, 6, {{{1, 0}, Cell(1, 0, 0, c.source)}})));
        const Square& s = board.At(1, 0);
        EXPECT_TRUE(s.can_gen_item);
        EXPECT_EQ(static_cast<bool>(s.source_animation), c.figure);
        EXPECT_EQ(s.source, c.figure ? static_cast<CreateSource>(c.source) : CreateSource::NONE);
        EXPECT_EQ(s.gen_special_items_quantity, c.quantity);
        EXPECT_EQ(s.gen_special_items_Interval, c.interval);
        // Without a figure source_animation is empty, so its content must not be read for source
        // 1.
        if (c.figure) {
            EXPECT_EQ(s.source_animation->content_spr->sprite.name, "source_" + std::to_string(c.source));
            EXPECT_NEAR(s.source_animation->transform().localPosition.y, 0.2f, 1e-6f);
        }
    }
}

TEST(BoardConstruction, GeneratorFigureShowsOnePartPerState) {
    Board board;
    ASSERT_TRUE(board.Open(StageText(5, 6, {{{0, 0}, Cell(1, 0, 0, 12)}})));
    CreateSourceAnimation& figure = *board.At(0, 0).source_animation;
    // Uncreatable belongs to index 1 of mechines. The switch takes effect within the call, so the
    // three parts are checked before any frame has run.
    figure.SetMechineActive(CreateMechineCondition::Uncreatable);
    EXPECT_FALSE(figure.mechines[0]->activeSelf());
    EXPECT_TRUE(figure.mechines[1]->activeSelf());
    EXPECT_FALSE(figure.mechines[2]->activeSelf());
    // The content's height is read after two frames, unlike the parts. It then rests
    // kUncreatableDrop below offset_y, with the difference scaled by the figure's height.
    board.harness.Step(2);
    EXPECT_NEAR(figure.content_spr->transform().localPosition.y,
                figure.height * (figure.offset_y - CreateSourceAnimation::kUncreatableDrop), 1e-5f);
}

TEST(BoardConstruction, GrassStagesStartCoveredCellsCountedAndCountNewGrassOnce) {
    Board board;
    // The last Cell value is the cover: 1 builds GRASS, shown and counted from the start, while 2
    // builds FALLGRASS, hidden and not yet counted. On 5 x 6 = 30 squares that leaves 29 to cover.
    ASSERT_TRUE(board.Open(StageText(
        5, 6, {{{0, 0}, Cell(1, 0, 0, 0, 10, 0, 1)}, {{1, 0}, Cell(1, 0, 0, 0, 10, 0, 2)}}, {.mode = 5})));
    EXPECT_EQ(board.level.TargetBlocks(), 29);  // every square but the one that starts covered
    GrassSquare& covered = *board.At(0, 0).grassSquare;
    EXPECT_EQ(covered._grass, Grass::GRASS);
    // has_calculate marks a square as already taken off the goal. That is why DestroyedGrass on
    // this one leaves the count at 29.
    EXPECT_TRUE(covered.has_calculate);
    EXPECT_TRUE(covered.spr->enabled());
    covered.DestroyedGrass();
    EXPECT_EQ(board.level.TargetBlocks(), 29);

    GrassSquare& second = *board.At(1, 0).grassSquare;
    EXPECT_EQ(second._grass, Grass::FALLGRASS);  // every stage keeps the cell's cover value
    EXPECT_FALSE(second.spr->enabled());
    // Picks the sprite from the cover value, here 2 for grass_2. It does not touch the goal, as
    // the count of 28 further down shows.
    second.switchTextureByGrassType();
    EXPECT_EQ(second.spr->sprite.name, "grass_2");
    GrassSquare& bare = *board.At(2, 0).grassSquare;
    // The first call turns the bare square to grass and takes the goal from 29 to 28; the second
    // finds it already counted and changes nothing.
    bare.DestroyedGrass();
    bare.DestroyedGrass();
    EXPECT_EQ(board.level.TargetBlocks(), 28);
    EXPECT_EQ(bare._grass, Grass::GRASS);
    EXPECT_TRUE(bare.spr->enabled());
}

// Cover value 5 becomes ROAD_L2R in both modes; the mode decides whether the road's renderer is
// on, not what the cell holds.
TEST(BoardConstruction, RoadsShowOnlyOnTruckStages) {
    for (const int mode : {6, 0}) {
        SCOPED_TRACE(mode);
        Board board;
        ASSERT_TRUE(board.Open(StageText(5, 6, {{{1, 1}, Cell(1, 0, 0, 0, 10, 0, 5)}}, {.mode = mode})));
        const GrassSquare& road = *board.At(1, 1).grassSquare;
        EXPECT_EQ(road._grass, Grass::ROAD_L2R);
        EXPECT_EQ(road.spr->enabled(), mode == 6);
        if (mode == 6) {
            EXPECT_EQ(road.spr->sprite.name, "road_5");
        }
    }
}

// Writes each outline child as sprite@angle(x,y), the offsets in thousandths of a unit: an edge
// piece at x = -0.425 with no turn reads "outline_1@0(-425,0)". Pieces laid twice appear twice,
// since duplicates are kept.
std::vector<std::string> OutlineOf(const Square& s) {
    std::vector<std::string> out;
    for (const fe::Transform* child : s.transform().children()) {
        // A square can have other children, such as its layers, so pieces are told apart by object
        // name.
        if (child->gameObject().name != "outline") continue;
        // The offsets are rounded before the cast, so a float product a hair under 425 still
        // prints 425.
        const fe::Vector3 p = child->localPosition;
        out.push_back(Board::SpriteOf(child->gameObject()) + "@" +
                      std::to_string(static_cast<int>(child->localEulerAngles.z)) + "(" +
                      std::to_string(static_cast<int>(std::lround(p.x * 1000))) + "," +
                      std::to_string(static_cast<int>(std::lround(p.y * 1000))) + ")");
    }
    // Sorting makes the comparison independent of the order in which the pieces were created. It
    // is text order, so an angle of 270 comes before 90.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(BoardConstruction, OutlineRunsAroundEdgesAndHoles) {
    // A 5 x 5 board with three holes in an L at its inner top-left, so (2, 2) has an outer corner.
    Board board;
    ASSERT_TRUE(board.Open(StageText(5, 5, {{{1, 1}, Cell(0)}, {{2, 1}, Cell(0)}, {{1, 2}, Cell(0)}})));
    // Corners are visited twice and take the corner piece both times.
    EXPECT_EQ(OutlineOf(board.At(0, 0)),
              (std::vector<std::string>{"outline_3@180(-15,15)", "outline_3@180(-15,15)"}));
    EXPECT_EQ(OutlineOf(board.At(4, 4)),
              (std::vector<std::string>{"outline_3@0(15,-15)", "outline_3@0(15,-15)"}));
    // A straight piece sits 0.425 from the square's centre towards the open side. Its angle names
    // that side: 0 left, 90 bottom, 180 right, 270 top.
    EXPECT_EQ(OutlineOf(board.At(0, 3)), (std::vector<std::string>{"outline_1@0(-425,0)"}));
    EXPECT_EQ(OutlineOf(board.At(2, 4)), (std::vector<std::string>{"outline_1@90(0,-425)"}));
    EXPECT_EQ(OutlineOf(board.At(4, 2)), (std::vector<std::string>{"outline_1@180(425,0)"}));
    EXPECT_EQ(OutlineOf(board.At(2, 0)), (std::vector<std::string>{"outline_1@270(0,425)"}));
    // The holes at (1, 1), (2, 1) and (1, 2) open this square's upper left, giving the same piece
    // as the board's own corner but once instead of twice.
    EXPECT_EQ(OutlineOf(board.At(2, 2)), (std::vector<std::string>{"outline_3@180(-15,15)"}));
    // All eight neighbours of (3, 3) are squares, so nothing is open beside it.
    EXPECT_TRUE(OutlineOf(board.At(3, 3)).empty());
    // The hole at (1, 1): squares left and up of it, so an inner corner; (2, 1) has squares only up
    // and right and down: corners right-down and right-up.
    EXPECT_EQ(OutlineOf(board.At(1, 1)), (std::vector<std::string>{"outline_2@0(0,0)"}));
    EXPECT_EQ(OutlineOf(board.At(2, 1)),
              (std::vector<std::string>{"outline_2@180(0,0)", "outline_2@270(0,0)"}));
    // This hole has squares left, right and below: left-down gives 90 and right-down gives 180,
    // the same 180 that (2, 1) gets for its right-down pair.
    EXPECT_EQ(OutlineOf(board.At(1, 2)),
              (std::vector<std::string>{"outline_2@180(0,0)", "outline_2@90(0,0)"}));
}

TEST(BoardConstruction, AnInnerSquareAmongHolesTakesAllFourOuterCorners) {
    // (2, 2) stands alone in a ring of eight holes: each diagonal and both sides beside it are open.
    std::map<std::pair<int, int>, std::string> holes;
    // Fills columns and rows 1 to 3 with holes and leaves out the middle, which makes the ring of
    // eight.
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 3; ++r)
            if (c != 2 || r != 2) holes[{c, r}] = Cell(0);
    Board board;
    ASSERT_TRUE(board.Open(StageText(5, 5, holes)));
    // The offset shows which corner each angle serves: 0 lower right, 90 upper right, 180 upper
    // left, 270 lower left.
    EXPECT_EQ(OutlineOf(board.At(2, 2)),
              (std::vector<std::string>{"outline_3@0(15,-15)", "outline_3@180(-15,15)",
                                        "outline_3@270(-15,-15)", "outline_3@90(15,15)"}));
}

TEST(BoardConstruction, HoleBetweenSquaresOnOneAxisGetsStraightEdges) {
    Board board;
    // (1, 1) has squares above and below, holes left and right.
    ASSERT_TRUE(board.Open(StageText(3, 3, {{{0, 1}, Cell(0)}, {{1, 1}, Cell(0)}, {{2, 1}, Cell(0)}})));
    // Edges laid inside a hole sit 0.395 from its centre, not the 0.425 used on a square, and both
    // carry angle 90, so here the angle does not tell top from bottom.
    EXPECT_EQ(OutlineOf(board.At(1, 1)),
              (std::vector<std::string>{"outline_1@90(0,-395)", "outline_1@90(0,395)"}));
}

TEST(BoardConstruction, BoardFliesInFromTheRightAndHandsOverToPlay) {
    struct Case {
        int   mode;
        float raise;
    };
    // The mode changes the height alone: mode 0 rests 1.3 above the size-based position and mode 2
    // rests 1.6 above it.
    for (const Case c : {Case{0, 1.3f}, Case{2, 1.6f}}) {
        SCOPED_TRACE(c.mode);
        Board board;
        ASSERT_TRUE(board.Open(StageText(9, 9, {}, {.mode = c.mode})));
        fe::Transform& field = board.level.GameField->transform();
        // For the 9 x 9 board, 9 / 2.75 is about 3.273, so the field rests at x = -3.273 and, in
        // mode 0, at y = 4.573. It starts 15 further right, near x = 11.727.
        const float    restX = -9 / 2.75f, restY = 9 / 2.75f + c.raise;
        EXPECT_NEAR(field.localPosition.x, restX + 15, 1e-4f);
        EXPECT_NEAR(field.localPosition.y, restY, 1e-4f);
        // originV3 already holds the resting place while the field itself is still off to the
        // right.
        const fe::Vector3 origin = board.level.gameFieldAnim->originV3;
        EXPECT_NEAR(origin.x, restX, 1e-4f);
        EXPECT_NEAR(origin.y, restY, 1e-4f);
        fe::Animation& animation = *board.level.GameField->GetComponent<fe::Animation>();
        EXPECT_EQ(animation.playingClipName(), "appear");
        EXPECT_NE(board.level.GameStatus, GameState::Playing);

        // The field comes from the right, so an x below restX means it has gone past its place and
        // has still to return. Play must not have begun yet.
        board.harness.RunFor(0.75);
        EXPECT_LT(field.localPosition.x, restX);  // it overshoots a little
        EXPECT_NE(board.level.GameStatus, GameState::Playing);
        // This brings the total to 1.05 seconds, by which time the clip has ended, the field is
        // exactly at rest and the status has changed to Playing.
        board.harness.RunFor(0.3);
        EXPECT_NEAR(field.localPosition.x, restX, 1e-4f);
        EXPECT_NEAR(field.localPosition.y, restY, 1e-4f);
        EXPECT_FALSE(animation.isPlaying());
        EXPECT_EQ(board.level.GameStatus, GameState::Playing);
    }
}

TEST(BoardConstruction, SpecialGravityIsAnySquareNotFallingDown) {
    Board board;
    ASSERT_TRUE(board.Open(StageText(5, 6, {})));
    EXPECT_FALSE(board.level.HasSpecialGravity());
    Board other;
    // The third Cell value sets the direction. One square with a 4, in the last corner of the
    // board, is enough to change the answer.
    ASSERT_TRUE(other.Open(StageText(5, 6, {{{4, 5}, Cell(1, 0, 4)}})));
    EXPECT_TRUE(other.level.HasSpecialGravity());
}

// The goal a stage text counts is what the builder builds: an excrement written on a hole is
// neither built nor counted, and a base nobody builds is refused.
TEST(BoardConstruction, BlockGoalCountsOnlyWhatIsBuilt) {
    Board board;
    // Obstacle 9 lies on a hole and is dropped; 11 and 12 are built, the latter over a block. The
    // goal counts squares and not layers, so a double and a triple make 2, not 5.
    ASSERT_TRUE(board.Open(
        StageText(5, 6, {{{0, 0}, Cell(0, 9)}, {{1, 0}, Cell(1, 11)}, {{2, 0}, Cell(2, 12)}}, {.mode = 4})));
    // The squares are counted by type, independently of the goal, so the two numbers can disagree
    // if parser and builder drift apart.
    int built = 0;
    for (const fe::Ref<Square>& s : board.level.squaresArray)
        if (s->type == SquareTypes::EXCREMENTBLOCK || s->type == SquareTypes::DOUBLEEXCREMENTBLOCK ||
            s->type == SquareTypes::TRIPLEEXCREMENTBLOCK)
            ++built;
    EXPECT_EQ(built, 2);
    EXPECT_EQ(board.level.TargetBlocks(), 2);
    EXPECT_EQ(board.At(0, 0).type, SquareTypes::NONE);

    Board refused;
    // One cell with base 16 is enough for Open to fail for the whole stage.
    EXPECT_FALSE(refused.Open(StageText(5, 6, {{{0, 0}, Cell(16)}}, {.mode = 3})));
}

TEST(BoardConstruction, RefusedStageBuildsNothing) {
    Board board;
    // The text stops after its mode and size lines, with no cells following. The refusal must come
    // before building starts, since the field is expected to have no children at all.
    EXPECT_FALSE(board.Open("MODE 0\nSIZE 5/6\n"));
    EXPECT_TRUE(fe::Log::Contains("(ERROR) Stage text refused"));
    EXPECT_EQ(board.level.GameField->transform().childCount(), 0);
}

}  // namespace
}  // namespace game
