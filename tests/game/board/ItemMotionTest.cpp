// A piece in motion and on show: idle breathing on fixed steps, the blink of a special, the
// reveal through its own generator's mask, the merge flight, and its neighbours.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "support/BoardFixture.h"

namespace game {
namespace {

using testing::Board;
using testing::CellGrid;
namespace data = GameSceneData;

TEST(ItemMotion, IdleBreathingSwingsOnFixedStepsOnce) {
    Board board(CellGrid());
    Item& piece = board.MakePiece(board.At(0, 0));
    Item& twin = board.MakePiece(board.At(1, 0));
    board.harness.Step();
    ASSERT_FLOAT_EQ(piece.xScale, 0.6f);
    // The same speed for both; asked twice, the piece still breathes like its twin.
    fe::Random::Seed(7);
    twin.StartIdleAnim();
    fe::Random::Seed(7);
    piece.StartIdleAnim();
    piece.StartIdleAnim();

    fe::Time::SetTimeScale(0);  // no fixed steps, no breathing
    board.harness.Step(30);
    EXPECT_FLOAT_EQ(piece.xScale, 0.6f);
    fe::Time::SetTimeScale(1);

    // At most 0.07 per second: the low point 0.05 down is at least 0.71 s away.
    board.harness.RunFor(0.68);
    EXPECT_GT(piece.xScale, 0.55f);
    EXPECT_LT(piece.xScale, 0.6f);
    EXPECT_FLOAT_EQ(piece.xScale, twin.xScale);
    EXPECT_NEAR(piece.xScale + piece.yScale, 1.2f, 1e-4);
    EXPECT_EQ(piece.transform().localScale, (fe::Vector3{piece.xScale, piece.yScale, 1}));

    float low = 1, high = 0;
    bool  turned = false;
    board.harness.RunUntil(
        [&] {
            low = std::min(low, piece.xScale);
            high = std::max(high, piece.xScale);
            turned = turned || piece.xScale <= 0.55f;
            return turned && piece.xScale >= 0.6f;
        },
        60 * 6);
    EXPECT_TRUE(turned);
    EXPECT_GE(piece.xScale, 0.6f);
    EXPECT_GT(low, 0.55f - 0.0015f);
    EXPECT_LT(high, 0.6f + 0.0015f);
}

TEST(ItemMotion, SpecialBlinksClosedOpenTwiceAndStopsWhenItsColourChanges) {
    Board board(CellGrid());
    Item& stripe = board.MakePiece(board.At(0, 0));
    Item& plain = board.MakePiece(board.At(1, 0));
    board.harness.Step();
    stripe.SetColor(3);
    stripe.nextType = ItemsTypes::VERTICAL_STRIPPED;
    stripe.ChangeType(false, false);

    const std::string closed = data::StripedSpriteName(3, false, true),
                      open = data::StripedSpriteName(3, false, false);
    stripe.BlinkAnimation();
    // Looked at halfway between the 0.1 s steps.
    std::vector<std::string> seen;
    board.harness.RunFor(0.05);
    for (int i = 0; i < 5; ++i) {
        seen.push_back(Board::SpriteOf(stripe));
        board.harness.RunFor(0.1);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{closed, open, closed, open, open}));

    stripe.BlinkAnimation();
    stripe.COLOR = 4;  // recoloured mid-blink
    board.harness.RunFor(0.3);
    EXPECT_EQ(Board::SpriteOf(stripe), closed);

    const std::string plainLook = Board::SpriteOf(plain);
    plain.BlinkAnimation();
    board.harness.RunFor(0.2);
    EXPECT_EQ(Board::SpriteOf(plain), plainLook);
}

TEST(ItemMotion, GeneratedPieceShowsItselfOnlyAtItsOwnGeneratorsMask) {
    Board   board(CellGrid());
    Square& generator = board.At(0, 0);
    Square& other = board.At(2, 0);
    for (Square* s : {&generator, &other})
        fe::InstantiateLocal(data::ItemMaskTemplate(Direction::DOWN), s->transform());

    // Two pieces made by the first generator: one falls in through it, one past the other one.
    Item& own = board.MakePiece(board.At(0, 1));
    Item& stray = board.MakePiece(board.At(2, 1));
    for (auto [piece, above] : {std::pair{&own, &generator}, std::pair{&stray, &other}}) {
        piece->born_from_row = generator.row;
        piece->born_from_col = generator.col;
        piece->sprRenderer()->SetEnabled(false);
        piece->transform().SetPosition(above->transform().position() + fe::Vector3{0, 2.5f, -0.2f});
    }
    board.harness.Step(2);
    EXPECT_FALSE(own.sprRenderer()->enabled());

    for (int step = 0; step < 40; ++step) {
        for (Item* piece : {&own, &stray})
            piece->transform().SetPosition(piece->transform().position() - fe::Vector3{0, 0.1f, 0});
        board.harness.Step(2);
        const float above = own.transform().position().y - generator.transform().position().y;
        if (above > 1.0f) {
            EXPECT_FALSE(own.sprRenderer()->enabled()) << above;
        }
    }
    EXPECT_TRUE(own.sprRenderer()->enabled());
    EXPECT_FALSE(stray.sprRenderer()->enabled());
}

TEST(ItemMotion, MergeFlightEndsOnItsTargetCountsAndClearsAround) {
    Board board(CellGrid());
    Item& piece = board.MakePiece(board.At(2, 2));
    board.harness.Step();
    LevelManager& level = board.level;
    level.target = Target::COLLECT;
    level.target_color_1 = piece.COLOR;
    level.targetItems_1 = 5;
    // Pending visible phases around the piece's cell: its own, one a neighbour may clear, one it may
    // not, and a one-layer chain waiting for its wave.
    const auto pending = [](Square& s, bool beside) {
        s.squareTagCondition = SquareTagCondition::MATCH_SQUARE;
        s.match_beside_can_destroy_me = beside;
    };
    pending(board.At(2, 2), false);
    pending(board.At(1, 2), true);
    pending(board.At(3, 2), false);
    board.At(2, 1).match_type = SquareTypes::BLUE_CHAIN_BLOCK;

    const fe::Ref<Item> alive(piece);
    piece.merge_Target_Square = board.At(3, 2);
    piece.merge_ani_start = true;
    board.harness.RunFor(0.1);
    EXPECT_EQ(int(level.targetItems_1), 5);
    EXPECT_LT(piece.transform().position().x, board.At(3, 2).transform().position().x);

    board.harness.RunFor(0.15);  // 5 per second: done after 0.2 s
    EXPECT_EQ(int(level.targetItems_1), 4);
    EXPECT_EQ(board.At(2, 2).squareTagCondition, SquareTagCondition::SQUARE);
    EXPECT_EQ(board.At(1, 2).squareTagCondition, SquareTagCondition::SQUARE);
    EXPECT_EQ(board.At(3, 2).squareTagCondition, SquareTagCondition::MATCH_SQUARE);
    EXPECT_TRUE(board.At(2, 1).match_destroying);  // its wave has started
    EXPECT_NEAR(piece.transform().position().x, board.At(3, 2).transform().position().x, 1e-5);
    EXPECT_NEAR(piece.transform().position().y, board.At(3, 2).transform().position().y, 1e-5);
    EXPECT_EQ(piece.transform().localScale, fe::Vector3::zero());
    board.harness.RunFor(0.15);
    EXPECT_FALSE(alive);
    EXPECT_EQ(int(level.targetItems_1), 4);
}

// A piece at rest costs no frame work, so whatever its frame reads must bring the frame back: each
// change below is made to a piece that has rested for a while, and must show in the frames after.
TEST(ItemMotion, APieceAtRestTakesUpEachChangeItsFrameReads) {
    struct Case {
        const char*                name;
        std::function<void(Item&)> before;  // made before the rest
        std::function<void(Item&)> change;
        std::function<bool(Item&)> shows;
    };
    const auto repaired = [](Item&) { return fe::Log::Contains("(1,1):被DebugType修正"); };
    const Case cases[] = {
        {"its colour is mirrored", nullptr, [](Item& p) { p.COLOR = 4; },
         [](Item& p) { return p.COLORView == 4; }},
        {"a shake moves it", [](Item& p) { p.originV3 = p.transform().position(); },
         [](Item& p) { p.shake = true; }, [](Item& p) { return !(p.transform().position() == p.originV3); }},
        {"a spin turns its sprite", nullptr, [](Item& p) { p.rotate_myself = true; },
         [](Item& p) { return p.sprRenderer()->transform().localEulerAngles.z != 0; }},
        {"a kind changed without its record is put back", nullptr,
         [](Item& p) { p.currentType = ItemsTypes::PACKAGE; }, repaired},
        {"a record changed without the kind is taken up", nullptr,
         [](Item& p) { p.debugType = ItemsTypes::PACKAGE; }, repaired},
        {"the end of a pair lets the put-back run",
         [](Item& p) {
             p.special_merge = true;
             p.currentType = ItemsTypes::PACKAGE;
         },
         [](Item& p) { p.special_merge = false; }, repaired},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board board(CellGrid());
        Item& piece = board.MakePiece(board.At(1, 1));
        board.harness.Step();
        piece.SetColor(2);
        fe::Log::ClearCapture();
        if (c.before) c.before(piece);
        board.harness.RunFor(0.5);
        ASSERT_FALSE(c.shows(piece));
        c.change(piece);
        board.harness.Step(2);
        EXPECT_TRUE(c.shows(piece));
    }
}

TEST(ItemMotion, NeighbourPiecesAndClampedOffsets) {
    Board board(CellGrid());
    Item& corner = board.MakePiece(board.At(0, 0));
    Item& right = board.MakePiece(board.At(1, 0));
    Item& below = board.MakePiece(board.At(1, 1));
    EXPECT_EQ(corner.GetLeftItem(), nullptr);
    EXPECT_EQ(corner.GetTopItem(), nullptr);
    EXPECT_EQ(right.GetLeftItem(), &corner);
    EXPECT_EQ(below.GetTopItem(), &right);
    EXPECT_EQ(below.GetLeftItem(), nullptr);  // an empty cell

    // An offset is kept between the neighbours' centres, and moved 0.3 towards the viewer.
    const Square&     centre = board.At(4, 4);
    const fe::Vector3 c = centre.transform().position();
    const fe::Vector3 far = corner.GetDeltaPositionFromSquare(centre, {5, -5, 0});
    EXPECT_FLOAT_EQ(far.x, board.At(3, 4).transform().position().x);
    EXPECT_FLOAT_EQ(far.y, board.At(4, 3).transform().position().y);
    EXPECT_FLOAT_EQ(far.z, c.z - 0.3f);
    const fe::Vector3 near = corner.GetDeltaPositionFromSquare(centre, {0.2f, 0.1f, 0});
    EXPECT_FLOAT_EQ(near.x, c.x - 0.2f);
    EXPECT_FLOAT_EQ(near.y, c.y - 0.1f);
}

}  // namespace
}  // namespace game
