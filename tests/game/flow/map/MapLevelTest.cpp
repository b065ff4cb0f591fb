// The stage icons: their numbers in digit sprites, their stars and locks from the store, the link line to
// the previous icon, the stage choice they raise and the debug completion.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MapFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace game::testing {
namespace {

// The digits an icon shows, units first, read from its renderers.
std::vector<std::string> ShownDigits(const MapLevel& icon) {
    // Digits are collected from every active holder, so a second holder left on by mistake would
    // add its digits and fail the comparison.
    std::vector<std::string> shown;
    for (const fe::Ref<fe::GameObject>* holder :
         {&icon.one_num_spr, &icon.ten_num_spr, &icon.hundred_num_spr, &icon.thousand_num_spr}) {
        if (!(*holder)->activeSelf()) continue;
        for (fe::Transform* digit : (*holder)->transform().children())
            shown.push_back(digit->gameObject().GetComponent<fe::SpriteRenderer>()->sprite.name);
    }
    return shown;
}

TEST(StageIcons, EachShowsItsNumberInTheHolderOfItsLength) {
    MapScene map([](DataStorageManager& store) { GiveStars(store, 1, 160); });
    const struct {
        int                      stage;
        std::vector<std::string> digits;  // units first
    } cases[] = {
        {7, {"map_num_7"}},
        {90, {"map_num_0", "map_num_9"}},
        {160, {"map_num_0", "map_num_6", "map_num_1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        EXPECT_EQ(ShownDigits(map.Icon(c.stage)), c.digits);
    }
    // Holders are indexed from 0 by number length: 1000 has four digits and so takes index 3. A
    // negative number yields no digits at all.
    EXPECT_EQ(MapLevel::DigitHolderFor(1000), 3);
    EXPECT_TRUE(MapLevel::DigitsOf(-4).empty());
}

TEST(StageIcons, StarsAndLocksComeFromTheStore) {
    MapScene   map([](DataStorageManager& store) {
        store.SetStageStarsCount(1, 3);
        store.SetStageStarsCount(2, 1);
        store.SetStageStarsCount(4, 2);  // stage 3 has none: a gap
    });
    const auto starsShown = [&](int stage) {
        const MapLevel& icon = map.Icon(stage);
        return int(icon.Star1->gameObject().activeSelf()) + int(icon.Star2->gameObject().activeSelf()) +
               int(icon.Star3->gameObject().activeSelf());
    };
    EXPECT_EQ(starsShown(1), 3);
    EXPECT_EQ(starsShown(2), 1);
    EXPECT_EQ(starsShown(3), 0);
    EXPECT_EQ(starsShown(4), 2);
    // A lock depends on the stage before, not on the stage's own stars. Stage 3 has none but is
    // open because stage 2 has one; stage 4 has two but is locked because stage 3 has none.
    EXPECT_FALSE(map.Icon(3).IsLocked);
    EXPECT_TRUE(map.Icon(4).IsLocked);  // the stage before it has no star
    EXPECT_TRUE(map.Icon(4).lock->activeSelf());
    EXPECT_FALSE(map.Icon(2).lock->activeSelf());
}

TEST(StageIcons, StageOneIsAlwaysOpenAndAStageOpensWithTheStarsOfTheOneBefore) {
    MapScene map;
    EXPECT_FALSE(LevelsMap::IsLevelLocked(1));
    // Numbers below the first stage count as open too, although there is no icon for them.
    EXPECT_FALSE(LevelsMap::IsLevelLocked(0));
    EXPECT_TRUE(LevelsMap::IsLevelLocked(2));
    // The same map answers differently right after the store changes, so the lock question is
    // answered from the current stars and needs no rebuilt scene.
    map.store.SetStageStarsCount(1, 1);
    EXPECT_FALSE(LevelsMap::IsLevelLocked(2));
    EXPECT_TRUE(LevelsMap::IsLevelLocked(3));
}

TEST(StageIcons, AStageIsChosenOnlyWhenOpenAndSomeoneListens) {
    MapScene         map;
    std::vector<int> chosen;
    // Drops the handlers subscribed so far, so the first choice meets an empty event and later
    // ones reach only this test's handler.
    LevelsMap::LevelSelected().Clear();
    LevelsMap::OnLevelSelected(1);  // nobody listens
    LevelsMap::LevelSelected().Subscribe(
        fe::Owner::None(), [&](const fe::Ref<LevelsMap>& sender, const LevelReachedEventArgs& args) {
            EXPECT_EQ(sender.get(), map.hub->LevelsMap.get());
            chosen.push_back(args.Number);
        });
    LevelsMap::OnLevelSelected(2);  // locked
    LevelsMap::OnLevelSelected(1);
    // Just one entry is left: the choice made before subscribing is not delivered later, and the
    // locked stage 2 raises nothing.
    EXPECT_EQ(chosen, std::vector<int>{1});
}

TEST(StageIcons, TheDebugCompletionKeepsTheBestAndRefusesLockedStagesAndBadCounts) {
    MapScene map([](DataStorageManager& store) { store.SetStageStarsCount(1, 2); });
    // One star is fewer than the stored two, so the store keeps two; the three that follow are
    // more and replace them, and the icon shows its third star without a reload.
    LevelsMap::CompleteLevel(1, 1);
    EXPECT_EQ(map.store.GetStageStarsCount(1), 2);
    LevelsMap::CompleteLevel(1, 3);
    EXPECT_EQ(map.store.GetStageStarsCount(1), 3);
    EXPECT_TRUE(map.Icon(1).Star3->gameObject().activeSelf());

    // Stage 3 is locked because stage 2 has no star. Stage 2 itself is open, so the next call is
    // refused for its count of 4 alone.
    LevelsMap::CompleteLevel(3, 2);
    EXPECT_TRUE(fe::Log::Contains("Can't complete locked level 3."));
    LevelsMap::CompleteLevel(2, 4);
    EXPECT_TRUE(fe::Log::Contains("Can't complete level 2. Invalid stars count 4."));
    EXPECT_EQ(map.store.GetStageStarsCount(2), 0);
    EXPECT_EQ(map.store.GetStageStarsCount(3), 0);
}

// The line lies halfway between an icon and the one before, turned along the way between them and as
// long as that way.
TEST(StageIcons, TheLinkLineJoinsAnIconToThePreviousOne) {
    MapScene map([](DataStorageManager& store) { GiveStars(store, 1, 10); });
    for (const int stage : {2, 5, 8}) {
        SCOPED_TRACE(stage);
        const MapLevel&   icon = map.Icon(stage);
        const fe::Vector3 here = icon.transform().position();
        const fe::Vector3 before = map.Icon(stage - 1).transform().position();
        ASSERT_EQ(icon.stage_before.get(), &map.Icon(stage - 1).gameObject());
        const fe::Transform* line = icon.transform().Find("line(Clone)");
        ASSERT_NE(line, nullptr);
        const fe::Vector3 middle = (here + before) * 0.5f;
        EXPECT_NEAR(line->position().x, middle.x, 1e-4f);
        EXPECT_NEAR(line->position().y, middle.y, 1e-4f);
        // The line's own axis (its local y) points along the way between the icons.
        const float       angle = line->rotationZ() * fe::kDeg2Rad;
        // Turning the local y axis (0, 1) by the angle gives (-sin, cos); at 90 degrees that is
        // (-1, 0).
        const fe::Vector2 axis{-std::sin(angle), std::cos(angle)};
        const fe::Vector2 way = (here - before).xy() / fe::Vector3::Distance(here, before);
        // For two unit vectors the dot product is 1 or -1 when they are parallel. The absolute
        // value accepts a line turned either way round, since both look the same.
        EXPECT_NEAR(std::fabs(axis.x * way.x + axis.y * way.y), 1, 1e-4f);
        // The scale is 0.6 per unit of distance, so icons 2 units apart need a line scaled to 1.2.
        EXPECT_NEAR(line->localScale.y, fe::Vector3::Distance(here, before) * 0.6f, 1e-4f);
    }
    // Stage 1 has no icon before it, so no line is made for it.
    EXPECT_EQ(map.Icon(1).transform().Find("line(Clone)"), nullptr);
}

TEST(StageIcons, ThePointerScalesAnIconWhileOverItAndPressingIt) {
    MapScene          map;
    MapLevel&         icon = map.Icon(1);
    // The resting scale is the base for both factors, so the press scale replaces the hover scale
    // and does not multiply it.
    const fe::Vector3 rest = icon._originalScale;
    map.harness.MoveTo(map.ScreenOf(icon.transform().position()));
    map.harness.Step();
    EXPECT_NEAR(icon.transform().localScale.x, rest.x * MapLevel::OVER_SCALE, 1e-5f);
    map.harness.Press(map.ScreenOf(icon.transform().position()));
    map.harness.Step();
    EXPECT_NEAR(icon.transform().localScale.x, rest.x * MapLevel::CLICK_SCALE, 1e-5f);
    // Released near the screen's corner, away from the icon, so neither factor applies and the
    // exact resting scale must return.
    map.harness.Release({10, 10});
    map.harness.Step();
    EXPECT_EQ(icon.transform().localScale, rest);
}

TEST(StageIcons, TheAppearAnimationHidesTheMarksUntilItEndsAndATapCutsItShort) {
    // Three cleared stages make stage 4 the next open one.
    MapScene  map([](DataStorageManager& store) { GiveStars(store, 1, 3); });
    MapLevel& icon = map.Icon(4);
    icon.PlayStageIconAnimation();
    // Two frames in, the animation is still running: the number and the icon's own sprite must be
    // hidden meanwhile.
    map.harness.Step(2);
    EXPECT_FALSE(icon.numbers->activeSelf());
    EXPECT_FALSE(icon.GetComponent<fe::SpriteRenderer>()->enabled());
    // Long enough for the animation to end by itself, which brings the marks back and switches the
    // animation object off.
    map.RunFor(1.1);
    EXPECT_TRUE(icon.numbers->activeSelf());
    EXPECT_TRUE(icon.stars->activeSelf());
    EXPECT_TRUE(icon.GetComponent<fe::SpriteRenderer>()->enabled());
    EXPECT_FALSE(icon.stage_icon_animation->activeSelf());

    icon.PlayStageIconAnimation();
    map.harness.Step(2);
    // No frame runs between this call and the checks, so the tap itself has to stop the animation
    // and restore the number and sprite at once.
    icon.OnMouseUpAsButton();
    EXPECT_FALSE(icon.stage_icon_animation->activeSelf());
    EXPECT_TRUE(icon.numbers->activeSelf());
    EXPECT_TRUE(icon.GetComponent<fe::SpriteRenderer>()->enabled());
}

}  // namespace
}  // namespace game::testing
