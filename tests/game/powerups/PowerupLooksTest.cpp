// The special pieces' small looks: the idle figure of each kind with its colour and animation, one
// group at a time, the arguments it refuses; the merge effect at a piece's square; the straight
// flight of a small effect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Resources.h"
#include "powerups/IdleFigure.h"
#include "powerups/StarStraightEffect.h"
#include "support/BoardFixture.h"

namespace game {
namespace {

using testing::Board;
using testing::CellGrid;

// The Chinese words mean "invalid argument". The tests look for this text inside the log lines, so
// it has to match the logged message character for character.
constexpr const char* kBadArgument = "SpecialItemAnimation.EnableSpecialItemAnimation() 不合法的參數";

// The square keeps its figure under another static type, hence the cast. The result is
// dereferenced unchecked, so the square must already have its figure.
SpecialItemAnimation& FigureOf(const Square& square) {
    return *dynamic_cast<SpecialItemAnimation*>(square._SpecialItemAnimation.get());
}

// The names of the groups shown.
std::vector<std::string> ShownGroups(const SpecialItemAnimation& figure) {
    // Groups are listed in the fixed order below, whatever order they were shown in. Comparing the
    // whole list with a single name therefore also proves that the other four are hidden.
    std::vector<std::string> out;
    for (const fe::Ref<fe::GameObject>* group :
         {&figure.bomb_objs, &figure.package_objs, &figure.stripped_horizontal_objs,
          &figure.stripped_verticle_objs, &figure.marmalade_objs})
        if ((*group)->activeSelf()) out.push_back((*group)->name);
    return out;
}

// The colour children shown in a group.
std::vector<int> ShownColours(const fe::GameObject& group) {
    // A child's index is taken as its colour, so the order of the children under a group matters:
    // child 3 must be the look of colour 3.
    std::vector<int> out;
    for (int c = 0; c < group.transform().childCount(); ++c)
        if (group.transform().GetChild(c)->gameObject().activeSelf()) out.push_back(c);
    return out;
}

// One figure goes through all five kinds without being hidden in between, so each step also checks
// that the previous group was switched off.
TEST(SpecialItemAnimation, EachKindShowsItsGroupInItsColourAndPlaysItsAnimation) {
    Board                 board(CellGrid(3, 3));
    SpecialItemAnimation& figure = FigureOf(board.At(1, 1));
    struct Case {
        ItemsTypes  kind;
        int         color;
        const char* group;
        const char* state;
    };
    // In this order on one square: each look replaces the one before.
    const Case cases[] = {
        {ItemsTypes::VERTICAL_STRIPPED, 3, "stripped_verticle_objs", "Stripped_Vertical"},
        {ItemsTypes::HORIZONTAL_STRIPPED, 0, "stripped_horizontal_objs", "Stripped_Horizontal"},
        {ItemsTypes::MARMALADE, 5, "marmalade_objs", "Marmalade"},
        {ItemsTypes::PACKAGE, 2, "package_objs", "Bomb_Package"},
        {ItemsTypes::BOMB, 12345, "bomb_objs", "Bomb_Package"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        figure.EnableSpecialItemAnimation(c.color, c.kind);
        // The animation starts on the frame after the call, so the state name can be read only
        // after a step.
        board.harness.Step(1);
        EXPECT_EQ(ShownGroups(figure), std::vector<std::string>{c.group});
        // The colour bomb is left out because 12345 is no child's index; its group is checked by
        // name alone.
        if (c.kind != ItemsTypes::BOMB) {
            // With the bomb excluded above, the last arm can only be the vertical stripe.
            const fe::Ref<fe::GameObject>& group = c.kind == ItemsTypes::MARMALADE ? figure.marmalade_objs
                                                   : c.kind == ItemsTypes::PACKAGE ? figure.package_objs
                                                   : c.kind == ItemsTypes::HORIZONTAL_STRIPPED
                                                       ? figure.stripped_horizontal_objs
                                                       : figure.stripped_verticle_objs;
            EXPECT_EQ(ShownColours(*group), std::vector<int>{c.color});
        }
        // Package and colour bomb share the state Bomb_Package, so only the group check above
        // tells these two apart.
        EXPECT_EQ(figure.animator->currentStateName(), c.state);
    }
    EXPECT_FALSE(fe::Log::Contains(kBadArgument));  // a colour bomb takes any colour

    figure.DisableSpecialItemAnimation();
    EXPECT_TRUE(ShownGroups(figure).empty());
}

TEST(SpecialItemAnimation, AColourOutsideTheSixKeepsTheChildrenAndAnotherKindShowsNothing) {
    Board                 board(CellGrid(3, 3));
    SpecialItemAnimation& figure = FigureOf(board.At(0, 0));
    figure.EnableSpecialItemAnimation(3, ItemsTypes::VERTICAL_STRIPPED);
    board.harness.Step(1);
    figure.animator->StopPlayback();
    // Valid colours are 0 to 5, so 6 is the first one refused. The kind is still valid: its group
    // stays shown, with child 3 from the earlier call.
    figure.EnableSpecialItemAnimation(6, ItemsTypes::VERTICAL_STRIPPED);
    board.harness.Step(1);
    EXPECT_EQ(ShownGroups(figure), std::vector<std::string>{"stripped_verticle_objs"});
    EXPECT_EQ(ShownColours(*figure.stripped_verticle_objs), std::vector<int>{3});
    EXPECT_EQ(figure.animator->currentStateName(), "Stripped_Vertical");
    EXPECT_EQ(fe::Log::CountContaining(kBadArgument), 1u);

    // Colour 2 is valid here, so the refusal comes from the kind alone. Unlike a bad colour, it
    // also hides the group that was showing.
    figure.EnableSpecialItemAnimation(2, ItemsTypes::ROBOT);
    EXPECT_TRUE(ShownGroups(figure).empty());
    // The count runs over the whole test: one refusal for the colour, one for the kind.
    EXPECT_EQ(fe::Log::CountContaining(kBadArgument), 2u);
}

// Hiding again is free once the figure rests, but a look hidden before its animation started still
// starts it on the next frame: the next hide puts it back.
TEST(SpecialItemAnimation, AHideAfterALookThatStartedLateStillPutsTheAnimationBack) {
    Board                 board(CellGrid(3, 3));
    SpecialItemAnimation& figure = FigureOf(board.At(1, 1));
    figure.EnableSpecialItemAnimation(1, ItemsTypes::MARMALADE);
    // Called in the same frame as the look, before its animation has started, so there is nothing
    // to put back yet.
    figure.DisableSpecialItemAnimation();
    board.harness.Step(1);
    EXPECT_EQ(figure.animator->currentStateName(), "Marmalade");
    figure.DisableSpecialItemAnimation();
    // Read without a step in between: the hide itself returns the animator to Idle, not the next
    // frame.
    EXPECT_EQ(figure.animator->currentStateName(), "Idle");
    board.harness.Step(1);
    figure.DisableSpecialItemAnimation();
    EXPECT_EQ(figure.animator->currentStateName(), "Idle");
    EXPECT_TRUE(ShownGroups(figure).empty());
}

TEST(SpecialMergeEffect, StandsAtThePiecesSquareForItsTime) {
    Board                        board(CellGrid(3, 3));
    Item&                        piece = board.MakePiece(board.At(2, 1));
    std::vector<fe::GameObject*> made;
    // The template's callback notes each object made from it, which gives the test both the count
    // and the object itself.
    const fe::Template particle{"merge_particle", [&made](fe::GameObject& go) { made.push_back(&go); }};
    board.level.ShowSpecialMergeEffect(piece, particle, 0.5f);
    ASSERT_EQ(made.size(), 1u);
    fe::GameObject*               effect = made[0];
    // The Ref turns false once the object is destroyed; the raw pointer must not be used after
    // that.
    const fe::Ref<fe::GameObject> ref(*effect);
    EXPECT_NEAR(effect->transform().position().x, board.Centre(2, 1).x, 1e-5);
    EXPECT_NEAR(effect->transform().position().y, board.Centre(2, 1).y, 1e-5);
    // The effect was given 0.5 s: it is still there at 0.45 s and gone by 0.55 s.
    board.harness.RunFor(0.45);
    EXPECT_TRUE(ref);
    board.harness.RunFor(0.1);
    EXPECT_FALSE(ref);
}

TEST(StarStraightEffect, FliesStraightToItsTargetAndGoesOnArrival) {
    Board           board(CellGrid(1, 1));
    fe::GameObject& target = Board::Scene().CreateObject("target");
    target.transform().SetPosition({10, 0, 0});
    fe::GameObject&     star = Board::Scene().CreateObject("star");
    StarStraightEffect& effect = star.AddComponent<StarStraightEffect>();
    // The star's own position is never set; the flight starts from this point.
    effect.origin_v3 = {0, 2, 0};
    effect.target_square = target.transform();
    // Speed is a share of the way per second, not a distance: at 1 the flight takes one second
    // however far the target is.
    effect.speed = 1;
    const fe::Ref<fe::GameObject> ref(star);

    board.harness.RunFor(0.5);
    // Halfway from {0, 2} to {10, 0} is {5, 1}. One frame of 1/60 s moves the star about 0.17 in x
    // and 0.03 in y, which the tolerances cover.
    EXPECT_NEAR(star.transform().position().x, 5, 0.2);
    EXPECT_NEAR(star.transform().position().y, 1, 0.05);
    target.transform().SetPosition({10, 4, 0});  // a moving target is followed
    board.harness.RunFor(0.53);
    // At 1.03 s the star has arrived but still exists, so its final position can be read; 0.1 s
    // later it is gone.
    ASSERT_TRUE(ref);
    EXPECT_NEAR(star.transform().position().x, 10, 1e-4);
    // A target read only at the start would have brought the star to y = 0.
    EXPECT_NEAR(star.transform().position().y, 4, 1e-4);
    board.harness.RunFor(0.1);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace game
