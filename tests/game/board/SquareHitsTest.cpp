// Hits on squares: what every obstacle kind does under a match on it and beside it, with the goal it
// counts; layers breaking one by one, the two phases of a waiting hit, chains that flood and vanish
// as a wave, ice that frees its piece, trucks on their roads, whole-square hits, and grass.
#include <gtest/gtest.h>

#include <cmath>

#include "board/GrassSquare.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/physics/Rigidbody2D.h"
#include "foundation/debug/DebugSettings.h"
#include "support/BoardFixture.h"

namespace game {
namespace {

using testing::Board;
using testing::Cell;
using testing::StageText;

// Mode numbers for the stage text. The mode decides what the goal counts, so a test that expects
// TargetBlocks to fall must open its board in the mode that fits the obstacle.
constexpr int kBlocksMode = 3;
constexpr int kSolidMode = 4;

// A match that clears the pieces of these squares: their logical and visible phases, then the
// visible phases of the neighbours they left tagged, as the cleared pieces' finish delivers them.
void Match(std::initializer_list<Square*> squares) {
    // The arguments mean no waiting for a show, and hit the neighbours too. The squares all change
    // logically before the second loop starts on the visible side.
    for (Square* s : squares) s->DestroyBlock(false, true);
    for (Square* s : squares) s->checkMatchSquareAndDestroyMatchBlocks();
}

// None puts no piece on the square and skips the piece check. Cleared and Stays both put one there
// and differ in whether the square must still hold it after the match.
enum class Piece { None = 0, Cleared = 1, Stays = 2 };

// One hit on a square of every kind: a match of its own piece ("on") or of the piece below it
// ("beside"). The goal is the one of the kind's stage (BLOCKS for blocks, SOLID for excrement).
TEST(SquareHits, EveryKindAnswersAMatchOnItAndBesideIt) {
    struct Case {
        // The first two numbers of the cell. Among the bases used here, 1 is a plain square, 2 a
        // block of one layer and 5 a block of two.
        int                      base, obstacle;
        bool                     beside;
        SquareTypes              after;
        std::vector<std::string> layers;
        Piece                    piece;
        int                      goal;  // change of TargetBlocks
    };
    // Read {2, 0, false} as a match on a one-layer block: the piece goes, the layer breaks and the
    // goal drops by one. With beside set, the same block keeps its layer and piece, since such
    // blocks do not answer a match next to them. Base 5 loses one of two layers, so its goal does
    // not move yet.
    const Case cases[] = {
        {1, 0, false, SquareTypes::EMPTY, {}, Piece::Cleared, 0},
        {2, 0, false, SquareTypes::EMPTY, {}, Piece::Cleared, -1},
        {2, 0, true, SquareTypes::BLOCK, {"block_1"}, Piece::Stays, 0},
        {5, 0, false, SquareTypes::BLOCK, {"block_1"}, Piece::Cleared, 0},
        {1, 3, false, SquareTypes::EMPTY, {}, Piece::Stays, 0},  // the wire goes, the piece stays
        {1, 3, true, SquareTypes::WIREBLOCK, {"wire"}, Piece::Stays, 0},
        {1, 15, false, SquareTypes::EMPTY, {}, Piece::Stays, 0},
        {1, 15, true, SquareTypes::EMPTY, {}, Piece::Stays, 0},
        {1, 4, true, SquareTypes::EMPTY, {}, Piece::None, 0},
        {1, 6, true, SquareTypes::UNDESTROYABLE, {"undestroyable"}, Piece::None, 0},
        {1, 6, false, SquareTypes::UNDESTROYABLE, {"undestroyable"}, Piece::None, 0},
        {1, 7, true, SquareTypes::EMPTY, {}, Piece::None, 0},
        {1, 9, true, SquareTypes::EMPTY, {}, Piece::None, -1},
        {1, 11, true, SquareTypes::EXCREMENTBLOCK, {"excrement_1"}, Piece::None, 0},
        {1, 12, true, SquareTypes::DOUBLEEXCREMENTBLOCK, {"-excrement_1", "excrement_2"}, Piece::None, 0},
        {1, 13, true, SquareTypes::GRAVITYBLOCK, {"gravity_block"}, Piece::None, 0},
        {1, 14, true, SquareTypes::TIMEBLOCK, {"time_block"}, Piece::None, 0},
        {1, 18, true, SquareTypes::TRUCK_TARGET_BLOCK, {}, Piece::None, 0},
        {1, 19, false, SquareTypes::EMPTY, {}, Piece::Stays, 0},
        {1, 19, true, SquareTypes::EMPTY, {}, Piece::Stays, 0},
        {1, 20, true, SquareTypes::ICE_BLOCK, {"ice_1"}, Piece::Stays, 0},
        {1, 21, false, SquareTypes::ICE_DOUBLEBLOCK, {"-ice_1", "ice_2"}, Piece::Stays, 0},
        {1, 22, true, SquareTypes::EMPTY, {}, Piece::None, 0},
        {1, 23, true, SquareTypes::BLUE_CHAIN_BLOCK, {"chain_blue_1"}, Piece::None, 0},
        {1,
         24,
         true,
         SquareTypes::BLUE_DOUBLE_CHAIN_BLOCK,
         {"-chain_blue_1", "chain_blue_2"},
         Piece::None,
         0},
        {1, 25, true, SquareTypes::EMPTY, {}, Piece::None, 0},
        {1, 26, true, SquareTypes::RED_CHAIN_BLOCK, {"chain_red_1"}, Piece::None, 0},
        {1, 27, true, SquareTypes::RED_DOUBLE_CHAIN_BLOCK, {"-chain_red_1", "chain_red_2"}, Piece::None, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.base) + "," + std::to_string(c.obstacle) +
                     (c.beside ? " beside" : " on"));
        Board      board;
        // Obstacles 9, 11 and 12 are excrement of one, two and three layers. They need the solid
        // mode, or the -1 expected for 9 would not be counted.
        const bool excrement = c.obstacle == 9 || c.obstacle == 11 || c.obstacle == 12;
        ASSERT_TRUE(board.Open(StageText(5, 6, {{{2, 2}, Cell(c.base, c.obstacle)}},
                                         {.mode = excrement ? kSolidMode : kBlocksMode})));
        Square& s = board.At(2, 2);
        Square& below = board.At(2, 3);
        if (c.piece != Piece::None) board.MakePiece(s);
        board.MakePiece(below);
        board.harness.Step();
        // Taken after the stage is open, because the starting goal differs from case to case and
        // only the change is compared.
        const int goalBefore = board.level.TargetBlocks();

        Match({c.beside ? &below : &s});
        // A one-layer chain (22 and 25) turns EMPTY at once but drops its layer objects a little
        // later, so checking the layers without this wait would still find them.
        board.harness.RunFor(0.5);

        EXPECT_EQ(s.type, c.after);
        std::vector<std::string> layers = Board::Layers(s);
        for (std::string& name : layers)  // the three looks of the undestroyable block are one
            if (name.starts_with("undestroyable")) name = "undestroyable";
        EXPECT_EQ(layers, c.layers);
        if (c.piece != Piece::None) {
            EXPECT_EQ(static_cast<bool>(s.item), c.piece == Piece::Stays);
        }
        EXPECT_EQ(board.level.TargetBlocks() - goalBefore, c.goal);
        // Whatever the kind did, its visible phase must be over. A square left tagged as matched
        // would still be waiting for a show.
        EXPECT_EQ(s.squareTagCondition, SquareTagCondition::SQUARE);
    }
}

TEST(SquareHits, DoubleBlockLosesOneLayerPerMatchAndCountsWhenItIsGone) {
    Board board;
    ASSERT_TRUE(board.Open(StageText(5, 6, {{{1, 1}, Cell(5)}}, {.mode = kBlocksMode})));
    Square&   s = board.At(1, 1);
    // Two layers count as one block, so the goal starts at 1 and moves only when the second layer
    // goes.
    const int goal = board.level.TargetBlocks();
    ASSERT_EQ(goal, 1);
    // These references are kept because the square drops a broken layer from its list. A reference
    // tests false once its object is destroyed, which lets the test tell a layer that is still
    // playing its break from one that is gone.
    const fe::Ref<fe::GameObject> top = s.block[1], lower = s.block[0];

    board.MakePiece(s);
    Match({&s});
    board.harness.Step();
    EXPECT_EQ(s.type, SquareTypes::BLOCK);
    EXPECT_FALSE(top);  // the top layer is gone at once
    EXPECT_TRUE(lower->activeSelf());
    EXPECT_EQ(board.level.TargetBlocks(), 1);

    // A square gives up one layer per pass. Without this call the second match would leave the
    // last layer standing.
    s.SetDestroyable();
    board.MakePiece(s);
    Match({&s});
    EXPECT_EQ(s.type, SquareTypes::EMPTY);
    EXPECT_EQ(board.level.TargetBlocks(), 0);
    EXPECT_TRUE(s.block.empty());
    ASSERT_TRUE(lower);  // it plays its break, drawn above the board, and leaves 3 s later
    EXPECT_TRUE(lower->GetComponent<fe::Animator>()->enabled());
    EXPECT_EQ(lower->GetComponent<fe::SpriteRenderer>()->sortingOrder, 10);
    // The two waits bracket the delay: at 2.9 s the layer must still exist, at 3.1 s it must not.
    board.harness.RunFor(2.9);
    EXPECT_TRUE(lower);
    board.harness.RunFor(0.2);
    EXPECT_FALSE(lower);
}

TEST(SquareHits, OneLayerPerPassHoweverManyMatchesReachTheSquare) {
    Board board;
    ASSERT_TRUE(board.Open(StageText(5, 6, {{{2, 2}, Cell(1, 12)}}, {.mode = kSolidMode})));
    Square& target = board.At(2, 2);
    // The left, right and lower neighbours each get a piece, so three separate matches can reach
    // the same target.
    for (Square* side : {&board.At(1, 2), &board.At(3, 2), &board.At(2, 3)}) board.MakePiece(*side);
    Match({&board.At(1, 2)});
    // No SetDestroyable comes between the two matches, so the second finds the target already hit
    // in this pass: three layers become two, not one.
    Match({&board.At(3, 2)});
    EXPECT_EQ(target.type, SquareTypes::DOUBLEEXCREMENTBLOCK);
    EXPECT_EQ(target.block.size(), 2u);

    // The whole board is made ready again, as it is between passes, and the next match can take a
    // further layer.
    for (const fe::Ref<Square>& s : board.level.squaresArray) s->SetDestroyable();
    Match({&board.At(2, 3)});
    EXPECT_EQ(target.type, SquareTypes::EXCREMENTBLOCK);
    // The last layer still stands, so nothing has been counted yet.
    EXPECT_EQ(board.level.TargetBlocks(), 1);
}

TEST(SquareHits, LastIceLayerGivesThePieceItsColourBack) {
    // Sound is switched on because the test ends by counting what the mixer played.
    Board board({.sound = true});
    ASSERT_TRUE(board.Open(StageText(5, 6, {{{2, 2}, Cell(1, 20)}})));
    Square& iced = board.At(2, 2);
    Item&   piece = board.MakePiece(iced);
    board.harness.Step();
    // Must be read before the freeze below, which moves COLOR to 100 or more so that the piece
    // matches no ordinary colour.
    const int colour = piece.COLOR;
    board.level.SetSquares_can_NOT_match_with_other();
    ASSERT_GE(piece.COLOR, 100);

    // A hit on the ice's own square takes a layer and spares the piece. Cell(1, 20) has two
    // layers, so two hits are needed, with the square made ready in between.
    iced.DestroyBlock(false, true);
    EXPECT_EQ(iced.type, SquareTypes::ICE_BLOCK);
    EXPECT_GE(piece.COLOR, 100);  // still frozen under the last layer
    iced.SetDestroyable();
    iced.DestroyBlock(false, true);
    EXPECT_EQ(iced.type, SquareTypes::EMPTY);
    EXPECT_EQ(piece.COLOR, colour);
    EXPECT_FALSE(iced.can_NOT_match_with_other);
    EXPECT_EQ(iced.item.get(), &piece);
    const fe::AudioMixer& mixer = fe::AudioMixer::Current();
    // Two layers broke, and each of the two sounds is heard once.
    EXPECT_EQ(mixer.CountPlayed("destroy_ice_block_02"), 1);
    EXPECT_EQ(mixer.CountPlayed("destroy_ice_block_01"), 1);
}

TEST(SquareHits, OneLayerChainFloodsItsColourAndVanishesAsAWave) {
    Board board;
    ASSERT_TRUE(
        board.Open(StageText(5, 6, {{{1, 2}, Cell(1, 22)}, {{2, 2}, Cell(1, 24)}, {{3, 2}, Cell(1, 25)}})));
    Square& one = board.At(1, 2);
    Square& triple = board.At(2, 2);
    Square& red = board.At(3, 2);
    // The match is made under the one-layer blue chain only. The triple chain is not touched by it
    // and can only be reached through its blue neighbour.
    board.MakePiece(board.At(1, 3));
    Match({&board.At(1, 3)});
    EXPECT_EQ(one.type, SquareTypes::EMPTY);
    EXPECT_EQ(triple.type, SquareTypes::EMPTY);  // all three layers at once
    // Red stands right beside the triple chain but has another colour, so the flood stops there.
    EXPECT_EQ(red.type, SquareTypes::RED_CHAIN_BLOCK);
    EXPECT_EQ(one.block.size(), 1u);  // the layers leave later
    EXPECT_EQ(triple.block.size(), 3u);

    // The wave starts at the chain that was hit: after 0.12 s its layer is gone while the next
    // square still has its three. After 0.22 s in all that one is empty too.
    board.harness.RunFor(0.12);
    EXPECT_TRUE(one.block.empty());
    EXPECT_EQ(triple.block.size(), 3u);
    board.harness.RunFor(0.1);
    EXPECT_TRUE(triple.block.empty());
    EXPECT_EQ(red.block.size(), 1u);
    for (const Square* s : {&one, &triple}) EXPECT_EQ(s->squareTagCondition, SquareTagCondition::SQUARE);
}

TEST(SquareHits, LayeredChainVisiblePhaseWithoutItsLayersLogsAndOnlyRetags) {
    Board board;
    ASSERT_TRUE(board.Open(StageText(5, 6, {{{2, 2}, Cell(1, 23)}})));
    Square& s = board.At(2, 2);
    // The top layer is removed by hand, both the object and its list entry. The type still says
    // two layers while the list holds one, so the two phases no longer agree.
    fe::Destroy(*s.block.back());
    s.block.pop_back();
    // A waiting hit runs the logical phase alone, which lowers the type without looking at the
    // missing layer.
    s.DestroyBlock(true, false);
    EXPECT_EQ(s.type, SquareTypes::BLUE_CHAIN_BLOCK);
    s.DestroyMatchBlock(ItemsTypes::NONE, {0, 0}, ParticleType::CRASH_EFFECT);
    EXPECT_TRUE(fe::Log::Contains("(ERROR) (2,2) : DestroyChianBlock刪除行為時脈不統一，請檢查!"));
    // The visible phase must not break the remaining layer to make up for the mismatch, since the
    // type still stands for one. It does reset the tag, so the square does not stay waiting.
    EXPECT_EQ(s.block.size(), 1u);
    EXPECT_EQ(s.squareTagCondition, SquareTagCondition::SQUARE);
}

TEST(SquareHits, WaitingHitChangesTheSquareNowAndShowsItWhenTheShowArrives) {
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip);
        Board board;
        ASSERT_TRUE(board.Open(StageText(5, 6, {{{2, 2}, Cell(2)}}, {.mode = kBlocksMode})));
        // With animations skipped nothing would ever arrive to finish the hit, so the same call
        // has to complete both phases.
        board.level.skip_all_puzzle_animation = skip;
        Square& s = board.At(2, 2);
        Item&   piece = board.MakePiece(s);
        // The first argument makes the hit wait for its show; the second leaves the neighbours
        // alone.
        s.DestroyBlock(true, false);
        EXPECT_EQ(s.type, SquareTypes::EMPTY);
        EXPECT_FALSE(s.item);
        if (skip) {  // no show waits: both phases at once
            EXPECT_EQ(s.squareTagCondition, SquareTagCondition::SQUARE);
            EXPECT_EQ(board.level.TargetBlocks(), 0);
            continue;
        }
        EXPECT_EQ(s.squareTagCondition, SquareTagCondition::MATCH_SQUARE);
        // The piece moves from item to matched_item. The square is free for the logic at once,
        // while the visible phase can still find the piece it has to clear.
        EXPECT_EQ(s.matched_item.get(), &piece);
        EXPECT_EQ(piece.itemTag, ItemTagCondition::MATCH_ITEM);
        EXPECT_EQ(s.block.size(), 1u);
        EXPECT_EQ(board.level.TargetBlocks(), 1);  // block goals count in the visible phase

        // Stands in for the show reaching the square. It delivers what was held back: the layer,
        // the goal and the tag.
        s.DestroyMatchBlock(ItemsTypes::VERTICAL_STRIPPED, {0, 0}, ParticleType::CRASH_EFFECT);
        EXPECT_EQ(board.level.TargetBlocks(), 0);
        EXPECT_TRUE(s.block.empty());
        EXPECT_FALSE(s.matched_item);
        EXPECT_EQ(s.squareTagCondition, SquareTagCondition::SQUARE);
    }
}

TEST(SquareHits, PackageFlingsTheLastLayerAndMarmaladeHidesIt) {
    struct Case {
        ItemsTypes  from;
        fe::Vector2 push;
    };
    // A push of {0, 0} asks for a random one, while {5, 500} must be applied exactly as given.
    for (const Case c : {Case{ItemsTypes::PACKAGE, {0, 0}}, Case{ItemsTypes::PACKAGE, {5, 500}},
                         Case{ItemsTypes::MARMALADE, {0, 0}}}) {
        SCOPED_TRACE(static_cast<int>(c.from));
        Board board;
        ASSERT_TRUE(board.Open(StageText(5, 6, {{{2, 2}, Cell(1, 4)}})));
        Square&                       s = board.At(2, 2);
        // Held here because the hit takes the layer out of the square's list, and its components
        // are examined afterwards.
        const fe::Ref<fe::GameObject> layer = s.block.back();
        s.DestroyBlock(true, false);
        s.DestroyMatchBlock(c.from, c.push, ParticleType::CRASH_EFFECT);
        auto* body = layer->GetComponent<fe::Rigidbody2D>();
        auto* spr = layer->GetComponent<fe::SpriteRenderer>();
        // Marmalade adds no physics body; it only switches the sprite off.
        if (c.from == ItemsTypes::MARMALADE) {
            EXPECT_EQ(body, nullptr);
            EXPECT_FALSE(spr->enabled());
            continue;
        }
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->gravityScale, 7);
        EXPECT_EQ(spr->sortingOrder, 7);
        const fe::Vector2 force = body->pendingForce();
        if (c.push.x != 0) {
            EXPECT_EQ(force.x, c.push.x);
            EXPECT_EQ(force.y, c.push.y);
        } else {  // a random push, never close to straight up
            // The steepest push allowed is 120 sideways with 1000 upwards, about 7 degrees off the
            // vertical. The sign of x is free, so the layer may fly to either side.
            EXPECT_GE(std::abs(force.x), 120);
            EXPECT_LE(std::abs(force.x), 220);
            EXPECT_GE(force.y, 750);
            EXPECT_LE(force.y, 1000);
        }
        // The break animation stays off for a flung layer, unlike a layer broken by a plain match.
        EXPECT_FALSE(layer->GetComponent<fe::Animator>()->enabled());
    }
}

TEST(SquareHits, ThrivingBlockPaysItsScoreWhenHit) {
    Board board;
    ASSERT_TRUE(board.Open(StageText(5, 6, {{{2, 2}, Cell(1, 7)}})));
    // The score belongs to the session, so the test compares the difference and not the total.
    const int before = GameSession::Current().score;
    board.At(2, 2).DestroyBlock(false, false);
    EXPECT_EQ(GameSession::Current().score - before, 100);
    EXPECT_TRUE(board.level.thrivingBlockDestroyed);
    EXPECT_EQ(board.At(2, 2).type, SquareTypes::EMPTY);
}

// A road of two squares, the truck on the first, ending on the truck's target.
struct TruckRoad : Board {
    // gtest's ASSERT macros return from the function and cannot be used in a constructor, so a
    // stage that fails to open is reported with EXPECT and the constructor runs on.
    TruckRoad() {
        EXPECT_TRUE(Open(StageText(5, 6,
                                   {{{1, 2}, Cell(1, 17, 0, 0, 10, 0, 5)},
                                    {{2, 2}, Cell(1, 0, 0, 0, 10, 0, 5)},
                                    {{3, 2}, Cell(1, 18)}},
                                   {.mode = 6})));
        // The goal is set by hand to one, for the single truck that has to arrive.
        level.TargetBlocks(1);
        level.truckBlockDestroyed = true;  // the board has settled
    }
    // Gives the figure only if this square both refers to it and is its parent. The type of a
    // square can change before the figure moves, so the tests check the two separately.
    fe::GameObject* FigureOn(const Square& s) const {
        return s.truck_Obj && s.truck_Obj->transform().parent() == &s.transform() ? s.truck_Obj.get()
                                                                                  : nullptr;
    }
    // Does what a settled board does between moves: the squares can be hit again and the truck may
    // drive one step further. A test that leaves this out will see the truck stay.
    void Settle() {
        for (const fe::Ref<Square>& s : level.squaresArray) s->SetDestroyable();
        level.truckBlockDestroyed = true;
    }
};

TEST(SquareHits, TruckMovesOneRoadSquarePerSettleAndEndsOnItsTarget) {
    TruckRoad             road;
    Square&               start = road.At(1, 2);
    Square&               middle = road.At(2, 2);
    Square&               target = road.At(3, 2);
    Item&                 runOver = road.MakePiece(middle);
    // The bare pointer is kept for identity. The same object must travel along the road, not a new
    // one made on each square.
    fe::GameObject* const truck = start.truck_Obj.get();

    // One hit moves the truck one square: the start becomes EMPTY and gives up its figure, and the
    // piece on the next square is run over.
    start.DestroyBlock(false, false);
    EXPECT_EQ(start.type, SquareTypes::EMPTY);
    EXPECT_EQ(middle.type, SquareTypes::TRUCKBLOCK);
    EXPECT_EQ(road.FigureOn(middle), truck);
    EXPECT_FALSE(start.truck_Obj);
    EXPECT_FALSE(middle.item);
    EXPECT_TRUE(runOver.destroying);

    middle.DestroyBlock(false, false);  // hit again before the board settled: it stays
    EXPECT_EQ(middle.type, SquareTypes::TRUCKBLOCK);
    // The board is settled first, so that only the game state can be what holds the truck back.
    road.Settle();
    road.level.GameStatus = GameState::PreWinAnimations;  // nor does it move in the closing show
    middle.DestroyBlock(false, false);
    EXPECT_EQ(middle.type, SquareTypes::TRUCKBLOCK);
    road.level.GameStatus = GameState::Playing;
    road.Settle();

    middle.DestroyBlock(false, false);
    EXPECT_EQ(middle.type, SquareTypes::EMPTY);
    EXPECT_EQ(target.type, SquareTypes::TRUCKBLOCK);
    EXPECT_EQ(road.FigureOn(target), truck);
    // Arriving on the target is what counts, so the goal goes from 1 to 0 here and did not move on
    // the square before.
    EXPECT_EQ(road.level.TargetBlocks(), 0);
    road.Settle();
    target.DestroyBlock(false, false);  // the road ends here
    EXPECT_EQ(target.type, SquareTypes::TRUCKBLOCK);
}

TEST(SquareHits, ForcedVisiblePhaseMovesAWaitingTrucksFigure) {
    TruckRoad road;
    Square&   start = road.At(1, 2);
    // The waiting hit moves the truck in the logic only: the next square already has the type
    // while the figure still stands on the start.
    start.DestroyBlock(true, false);
    EXPECT_EQ(road.At(2, 2).type, SquareTypes::TRUCKBLOCK);
    EXPECT_TRUE(road.FigureOn(start));  // the show has not reached it yet
    // Runs the visible phase without a show. The figure then catches up with the type.
    start.DestroyTotalMatchBlockAnyWay(start.transform().position());
    EXPECT_TRUE(road.FigureOn(road.At(2, 2)));
    EXPECT_EQ(start.type, SquareTypes::EMPTY);
}

TEST(SquareHits, WholeSquareHitKeepsHolesTrucksAndTargetsItDidNotChange) {
    TruckRoad road;
    // The truck's square and its target each take both phases of a whole-square hit, and neither
    // the types nor the figure may change.
    for (Square* s : {&road.At(1, 2), &road.At(3, 2)}) {
        s->DestroyTotalBlock();
        s->DestroyTotalMatchBlock(s->transform().position());
    }
    EXPECT_EQ(road.At(1, 2).type, SquareTypes::TRUCKBLOCK);
    EXPECT_TRUE(road.FigureOn(road.At(1, 2)));
    EXPECT_EQ(road.At(3, 2).type, SquareTypes::TRUCK_TARGET_BLOCK);

    Board board;
    // A hole, an undestroyable block and a double block get the same treatment below. Only the
    // double block may change.
    ASSERT_TRUE(board.Open(StageText(5, 6, {{{0, 0}, Cell(0)}, {{1, 0}, Cell(1, 6)}, {{2, 0}, Cell(5)}},
                                     {.mode = kBlocksMode})));
    for (int col = 0; col < 3; ++col) {
        Square& s = board.At(col, 0);
        s.DestroyTotalBlock();
        s.DestroyTotalMatchBlock({0, 0, 0});
    }
    EXPECT_EQ(board.At(0, 0).type, SquareTypes::NONE);
    EXPECT_EQ(board.At(1, 0).type, SquareTypes::UNDESTROYABLE);
    EXPECT_EQ(board.At(1, 0).block.size(), 1u);
    EXPECT_EQ(board.At(2, 0).type, SquareTypes::EMPTY);  // both layers at once, counted once
    EXPECT_TRUE(board.At(2, 0).block.empty());
    // The double block gave a goal of 1, and losing both layers in one hit takes off 1, not 2.
    EXPECT_EQ(board.level.TargetBlocks(), 0);
}

TEST(SquareHits, BlockUnderAnObstacleLeavesAnEmptySquareAndIsNotCounted) {
    // The obstacle's last layer leaves the square EMPTY: the block's layer object stays until the next
    // hit breaks it, and no hit counts it. The stage text counted it, so the goal stays above what the
    // board can give until the end check of the settled board recounts the blocks the board holds.
    Board board;
    ASSERT_TRUE(board.Open(StageText(
        5, 6, {{{1, 1}, Cell(2, 19)}, {{3, 1}, Cell(5, 9)}, {{1, 4}, Cell(2, 22)}}, {.mode = kBlocksMode})));
    // One for each of the three cells with a block as base. The double block under the excrement
    // counts once.
    ASSERT_EQ(board.level.TargetBlocks(), 3);
    Square& iced = board.At(1, 1);
    board.MakePiece(iced);
    // The first match takes only the ice. The square then reads EMPTY although the layer of its
    // block is still in the list.
    Match({&iced});
    EXPECT_EQ(iced.type, SquareTypes::EMPTY);
    EXPECT_EQ(Board::Layers(iced), (std::vector<std::string>{"block_1"}));
    EXPECT_TRUE(iced.item);
    iced.SetDestroyable();
    Match({&iced});
    EXPECT_EQ(iced.type, SquareTypes::EMPTY);
    EXPECT_TRUE(iced.block.empty());  // broken by the second hit
    EXPECT_EQ(board.level.TargetBlocks(), 3);

    Square& excrement = board.At(3, 1);  // a whole-square hit takes the block with it, uncounted
    excrement.DestroyTotalBlock();
    excrement.DestroyTotalMatchBlock({0, 0, 0});
    EXPECT_EQ(excrement.type, SquareTypes::EMPTY);
    EXPECT_TRUE(excrement.block.empty());
    EXPECT_EQ(board.level.TargetBlocks(), 3);

    // The piece lies directly under the chain at {1, 4}, so matching it sets off the chain.
    board.MakePiece(board.At(1, 5));  // so does a chain's flood
    Match({&board.At(1, 5)});
    // The chain's layers leave with a short delay, and the block's layer goes with them.
    board.harness.RunFor(0.2);
    EXPECT_TRUE(board.At(1, 4).block.empty());
    EXPECT_EQ(board.level.TargetBlocks(), 3);

    // The end check finds no block on the board while the goal still says 3. It logs the
    // difference and takes over the counted value, 0.
    board.level.CheckWinLose();
    EXPECT_TRUE(
        fe::Log::Contains("(嚴重錯誤) 關卡目標數量計算錯誤 => TargetBlocks : 3 , blocks_counter : 0"));
    EXPECT_EQ(board.level.TargetBlocks(), 0);
}

TEST(SquareHits, TheOlderHitReachesPastProtectionAndLeavesTheVisiblePhaseWaiting) {
    Board board;
    ASSERT_TRUE(
        board.Open(StageText(5, 6, {{{1, 1}, Cell(1, 3)}, {{1, 2}, Cell(1, 9)}}, {.mode = kSolidMode})));
    Square& wired = board.At(1, 1);
    Item&   underWire = board.MakePiece(wired);
    // The arguments ask for the piece to go and for the neighbours to be hit. The wire overrides
    // the first but not the second.
    wired.DestroyBlock_OLD_Des(true, true);
    EXPECT_EQ(wired.item.get(), &underWire);  // protected: the piece stays
    EXPECT_EQ(wired.type, SquareTypes::EMPTY);
    EXPECT_EQ(wired.squareTagCondition, SquareTagCondition::MATCH_SQUARE);
    EXPECT_EQ(Board::Layers(wired), (std::vector<std::string>{"wire"}));  // no visible phase
    Square& beside = board.At(1, 2);  // the wire did not keep the neighbour hit from it
    EXPECT_EQ(beside.type, SquareTypes::EMPTY);
    EXPECT_EQ(beside.squareTagCondition, SquareTagCondition::MATCH_SQUARE);

    Square& plain = board.At(3, 3);
    Item&   kept = board.MakePiece(plain);
    plain.DestroyBlock_OLD_Des(false, true);
    EXPECT_EQ(plain.item.get(), &kept);  // without destroyItem a plain piece stays
    Square& withRobot = board.At(3, 1);
    Item&   robot = board.MakePiece(withRobot, ItemsTypes::ROBOT);
    // Neither the piece nor the neighbours are asked for here, which shows that the robot's
    // removal does not depend on the arguments.
    withRobot.DestroyBlock_OLD_Des(false, false);
    EXPECT_TRUE(robot.destroying);  // a robot goes all the same
}

TEST(SquareHits, VisibleHitTurnsMarkedSquaresToGrassUnlessAnObstacleStood) {
    Board board;
    ASSERT_TRUE(board.Open(StageText(5, 6, {{{2, 2}, Cell(1, 4)}, {{0, 0}, Cell(0)}}, {.mode = 5})));
    const int goal = board.level.TargetBlocks();
    Square&   plain = board.At(3, 3);
    // The mark is what the visible phase acts on: with no obstacle in the way the square turns to
    // grass and the goal drops by one.
    plain.grass_destroyable = true;
    plain.DestroyMatchBlock(ItemsTypes::NONE, {0, 0}, ParticleType::NONE);
    EXPECT_EQ(plain.grassSquare->_grass, Grass::GRASS);
    EXPECT_EQ(board.level.TargetBlocks(), goal - 1);

    Square& solid = board.At(2, 2);
    solid.grass_destroyable = true;
    // The logical phase takes the mark away while the obstacle is still there, so the visible
    // phase that follows has nothing to turn into grass.
    solid.DestroyBlock(false, false);
    EXPECT_FALSE(solid.grass_destroyable);
    EXPECT_EQ(solid.grassSquare->_grass, Grass::NONE);

    Square& hole = board.At(0, 0);
    hole.grass_destroyable = true;
    hole.DestroyMatchBlock(ItemsTypes::NONE, {0, 0}, ParticleType::NONE);
    EXPECT_FALSE(hole.grass_destroyable);
    // Only the plain square has counted. The solid square and the hole lost their marks without
    // changing the goal.
    EXPECT_EQ(board.level.TargetBlocks(), goal - 1);
}

TEST(SquareHits, DebugSwitchesWriteTheHitLines) {
    Board board;
    ASSERT_TRUE(board.Open(StageText(5, 6, {{{2, 2}, Cell(1, 9)}})));
    // The switches sit in the current settings, not in this board, so they are turned off again as
    // soon as the hit is done.
    DebugSettings::Current().immediately_DestroyBlock = true;
    DebugSettings::Current().immediately_DestroyMatchBlock = true;
    board.MakePiece(board.At(2, 3));
    board.At(2, 3).DestroyBlock(false, true);
    DebugSettings::Current().TurnOffSwitches();
    // The log writes row before column: the square reached as At(2, 3) appears as (3,2).
    EXPECT_TRUE(
        fe::Log::Contains("(3,2) : DestroyBlock() => waitfordestroy : False , destroyRoundBlock : True , "
                          "block.Count : 0"));
    EXPECT_TRUE(fe::Log::Contains("(3,2) : DestroyBlock() => I destroy_beside => (2,2)"));
    // The test calls only DestroyBlock. This line shows that, without waiting, the neighbour's
    // visible phase runs within that same hit.
    EXPECT_TRUE(
        fe::Log::Contains("(2,2) : DestroyMatchBlock() => destroy_from_itemType : NONE , v2 : (0.0, 0.0) , "
                          "ParticleType : CRASH_EFFECT"));
}

}  // namespace
}  // namespace game
