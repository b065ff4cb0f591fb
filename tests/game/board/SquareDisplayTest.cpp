// A cell's display switches: the dimming mask and focus frame, the timed hint arrows, the
// ingredient exit arrow, and the special-piece idle figure standing in for the piece.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "support/BoardFixture.h"

namespace game {
namespace {

using testing::Board;
using testing::CellGrid;

bool ArrowShown(const Square& s, Direction d) {
    return s.hint_arrows->transform().GetChild(static_cast<int>(d))->gameObject().activeSelf();
}

TEST(SquareDisplay, MaskIsNeverShownOnAHoleAndAlwaysHides) {
    Board   board(CellGrid());
    Square& hole = board.At(1, 1);
    hole.type = SquareTypes::NONE;
    hole.SetSquareMask(true);
    EXPECT_FALSE(hole.square_mask->activeSelf());

    Square& plain = board.At(2, 1);
    plain.SetSquareMask(true);
    plain.SetSquareFocus(true);
    EXPECT_TRUE(plain.square_mask->activeSelf());
    EXPECT_TRUE(plain.square_focus->activeSelf());
    plain.type = SquareTypes::NONE;  // became a hole meanwhile: hiding still works
    plain.SetSquareMask(false);
    plain.SetSquareFocus(false);
    EXPECT_FALSE(plain.square_mask->activeSelf());
    EXPECT_FALSE(plain.square_focus->activeSelf());
}

TEST(SquareDisplay, HintArrowsShowForTheirOwnScaledTime) {
    Board   board(CellGrid());
    Square& s = board.At(3, 3);
    s.HintArrow(Direction::LEFT, 1.5f);
    s.HintArrow(Direction::UP, 0.5f);
    s.HintArrow(Direction::NONE, 1.0f);  // no arrow for no gravity
    EXPECT_TRUE(ArrowShown(s, Direction::LEFT));
    EXPECT_TRUE(ArrowShown(s, Direction::UP));
    EXPECT_FALSE(ArrowShown(s, Direction::DOWN));

    fe::Time::SetTimeScale(0);  // scaled time stands still, and so do the arrows
    board.harness.Step(60);
    EXPECT_TRUE(ArrowShown(s, Direction::UP));
    fe::Time::SetTimeScale(1);

    board.harness.RunFor(0.6);
    EXPECT_FALSE(ArrowShown(s, Direction::UP));
    EXPECT_TRUE(ArrowShown(s, Direction::LEFT));
    board.harness.RunFor(0.85);
    EXPECT_TRUE(ArrowShown(s, Direction::LEFT));
    board.harness.RunFor(0.1);
    EXPECT_FALSE(ArrowShown(s, Direction::LEFT));
}

TEST(SquareDisplay, IngredientExitArrowPointsAlongGravity) {
    Board board(CellGrid());
    struct Case {
        Direction   gravity;
        fe::Vector3 position;
        float       turn;
    };
    const Case cases[] = {{Direction::DOWN, {0, -0.17f, 0}, 0},
                          {Direction::UP, {0, 0.17f, 0}, 180},
                          {Direction::LEFT, {-0.17f, 0, 0}, 270},
                          {Direction::RIGHT, {0.17f, 0, 0}, 90},
                          {Direction::NONE, {0, 0, 0}, 0}};
    int        col = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.gravity));
        Square& s = board.At(col++, 0);
        s.gravityDir = c.gravity;
        const int before = s.transform().childCount();
        s.setFallTo();
        EXPECT_TRUE(s.can_let_ingredient_fall_out);
        ASSERT_EQ(s.transform().childCount(), before + 1);
        const fe::Transform* arrow = s.transform().GetChild(before);
        EXPECT_NEAR(arrow->localPosition.x, c.position.x, 1e-6);
        EXPECT_NEAR(arrow->localPosition.y, c.position.y, 1e-6);
        EXPECT_FLOAT_EQ(arrow->localEulerAngles.z, c.turn);
        s.setFallTo();  // an exit named again keeps its one arrow
        EXPECT_EQ(s.transform().childCount(), before + 1);
    }
    board.At(0, 1).setLeaf();
    EXPECT_TRUE(board.At(0, 1).final_leaf);
}

// Records what the square asks of the idle figure.
class FakeFigure : public fe::Behaviour, public ISpecialItemFigure {
  public:
    void EnableSpecialItemAnimation(int color, ItemsTypes type) override {
        shown = true;
        shownColor = color;
        shownType = type;
    }
    void DisableSpecialItemAnimation() override { shown = false; }

    bool       shown = false;
    int        shownColor = -1;
    ItemsTypes shownType = ItemsTypes::NONE;
};

TEST(SquareDisplay, IdleFigureStandsInForThePieceAndGivesItBack) {
    Board       board(CellGrid());
    Square&     s = board.At(2, 2);
    FakeFigure& figure = s.gameObject().AddComponent<FakeFigure>();
    s._SpecialItemAnimation = fe::Ref<fe::Behaviour>(figure);
    Item& piece = board.MakePiece(s);
    board.harness.Step();
    piece.currentType = piece.debugType = ItemsTypes::PACKAGE;

    s.EnableSpecialItemAnimation();
    EXPECT_TRUE(figure.shown);
    EXPECT_EQ(figure.shownColor, piece.COLOR);
    EXPECT_EQ(figure.shownType, ItemsTypes::PACKAGE);
    EXPECT_FALSE(piece.sprRenderer()->enabled());
    s.DisableSpecialItemAnimation();
    EXPECT_FALSE(figure.shown);
    EXPECT_TRUE(piece.sprRenderer()->enabled());

    // A picked piece keeps its figure off and its sprite to the chooser.
    s.choosing = true;
    s.EnableSpecialItemAnimation();
    EXPECT_FALSE(figure.shown);
    EXPECT_TRUE(piece.sprRenderer()->enabled());
    s.choosing = false;

    // Only the piece the figure hid is shown again: a generated piece still above the board
    // stays hidden when the player touches the board.
    piece.sprRenderer()->SetEnabled(false);
    s.DisableSpecialItemAnimation();
    EXPECT_FALSE(piece.sprRenderer()->enabled());

    // With no piece there is nothing to stand in for.
    board.At(3, 3).EnableSpecialItemAnimation();
}

}  // namespace
}  // namespace game
