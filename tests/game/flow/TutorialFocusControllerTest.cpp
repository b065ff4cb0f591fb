// The focus spotlight: its dark panels cover the screen around the hole wherever the hole is, the hole
// shrinks to its end size before the hint shows and the hole takes touches, the default hint bounces
// below the hole, and an ending stops everything where it stands.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TutorialScene.h"
#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

using testing::TutorialScene;

// Panels are numbered row by row from the top left: 0, 3 and 6 form the left column, and 4 is the
// hole itself.
fe::Vector2 SizeOf(const TutorialFocusController& focus, const int panel) {
    return focus.RectImg[static_cast<std::size_t>(panel)]->sizeDelta();
}

TEST(TutorialFocus, ThePanelsCoverTheScreenAroundTheHoleWithNoNegativeSide) {
    // Positions count from the middle of the screen with y upwards, so the left edge is at -W / 2
    // and the second case, 200 wide, just touches it.
    const float W = static_cast<float>(fe::Screen::width()), H = static_cast<float>(fe::Screen::height());
    const struct {
        const char* name;
        fe::Vector2 at, size;
    } cases[] = {
        {"centred", {0, 0}, {200, 200}},
        {"at the left edge", {-W / 2 + 100, 300}, {200, 200}},
        {"larger than the screen", {0, 0}, {W + 200, H + 200}},
    };
    // One scene serves all the cases, so each GuideScale also has to lay the panels out anew over
    // the previous showing.
    TutorialScene            scene;
    TutorialFocusController& focus = *scene.focus;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MaskControl mask(focus, ShapeType::Square);
        mask.Pos = {c.at.x, c.at.y, 0};
        mask.Size = c.size;
        // The mask already has its end size, so the layout should not change while the 0.1 s run
        // out.
        focus.GuideScale(mask, c.size, true, {0, 0}, std::nullopt, 0.1f);
        scene.harness.RunFor(0.2);
        float covered = 0;
        for (int panel = 0; panel < 9; ++panel) {
            const fe::Vector2 size = SizeOf(focus, panel);
            EXPECT_GE(size.x, 0) << panel;
            EXPECT_GE(size.y, 0) << panel;
            if (panel != 4) covered += size.x * size.y;
        }
        const float holeInside = std::min(c.size.x, W) * std::min(c.size.y, H);
        // For a hole that fits, panels and hole must add up to W * H, so a gap or an overlap alone
        // upsets the sum. For the oversized hole, holeInside is already W * H, which leaves the
        // panels no area at all.
        EXPECT_NEAR(covered + holeInside, c.size.x > W ? holeInside : W * H, 1);
        if (c.at.x == 0 && c.size.x < W) {
            // The top-left panel, as numbers: from the screen's corner to the hole's.
            EXPECT_EQ(SizeOf(focus, 0), (fe::Vector2{W / 2 - 100, H / 2 - 100}));
            // With W = 1000, say, the panel is 400 wide and spans x from -500 to -100, so its
            // centre is -100 - 400 / 2 = -300.
            EXPECT_EQ(focus.RectImg[0]->anchoredPosition(),
                      (fe::Vector2{-100 - (W / 2 - 100) / 2, 100 + (H / 2 - 100) / 2}));
        }
        // Holds for the hole at the edge and the oversized one. The latter reaches 100 past the
        // edge, so an unclamped left column would be -100 wide.
        if (c.at.x - c.size.x / 2 <= -W / 2) {
            for (const int panel : {0, 3, 6}) EXPECT_EQ(SizeOf(focus, panel).x, 0) << panel;
        }
    }
}

TEST(TutorialFocus, TheHoleShrinksThenTheDefaultHintBouncesBelowItAndTheHoleTakesTouches) {
    TutorialScene            scene;
    TutorialFocusController& focus = *scene.focus;
    MaskControl              mask(focus, ShapeType::Square);
    mask.Size = {400, 400};
    focus.GuideScale(mask, {200, 200}, true, {0, 0}, std::nullopt, 1.3f);
    scene.harness.RunFor(0.6);
    // Only 0.6 s of the 1.3 s have passed; the strict bounds ask for a size on the way without
    // fixing the easing.
    const float midway = focus.RectImg[4]->sizeDelta().x;
    EXPECT_GT(midway, 200);
    EXPECT_LT(midway, 400);
    EXPECT_TRUE(focus.CenterImage->raycastTarget) << "nothing under the hole takes touches yet";
    EXPECT_FALSE(focus.HintImg->gameObject().activeSelf());

    // 0.6 + 0.75 = 1.35 s, just past the end of the shrink.
    scene.harness.RunFor(0.75);
    EXPECT_EQ(focus.RectImg[4]->sizeDelta(), (fe::Vector2{200, 200}));
    EXPECT_FALSE(focus.CenterImage->raycastTarget);
    ASSERT_TRUE(focus.HintImg->gameObject().activeSelf());
    // 150 below the hole's lower edge, travelling up by 65 % of that offset every 0.75 s.
    float lowest = 0, highest = -1e9f;
    for (int frame = 0; frame < 120; ++frame) {
        scene.harness.Step();
        const float y = focus.HintimgRect->anchoredPosition().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        EXPECT_NEAR(focus.HintimgRect->anchoredPosition().x, 0, 1e-3);
    }
    // The hole's lower edge is at -100, so the hint starts at -100 - 150 = -250 and peaks at -250
    // + 162.5 = -87.5. The tolerance of 6 allows for extremes that fall between two frames.
    EXPECT_NEAR(lowest, -250, 6);
    EXPECT_NEAR(highest, -250 + 0.65f * 250, 6);
}

TEST(TutorialFocus, AnEndingStopsTheHoleWhereItIsAndTheNextShowingStartsAfresh) {
    TutorialScene            scene;
    TutorialFocusController& focus = *scene.focus;
    MaskControl              mask(focus, ShapeType::Square);
    mask.Size = {400, 400};
    focus.GuideScale(mask, {200, 200}, true, {0, 0}, std::nullopt, 1.3f);
    scene.harness.RunFor(0.6);
    focus.GuideEnding();
    const fe::Vector2 stopped = focus.RectImg[4]->sizeDelta();
    // In all 2.1 s pass, more than the 1.3 s of the showing, so a shrink still running would have
    // reached 200 by now.
    scene.harness.RunFor(1.5);
    EXPECT_EQ(focus.RectImg[4]->sizeDelta(), stopped);
    EXPECT_FALSE(focus.TutorialRoot->activeSelf());
    EXPECT_FALSE(focus.HintImg->gameObject().activeSelf());
    EXPECT_FALSE(focus.MaskArrow->activeSelf());

    mask.Size = {700, 700};
    focus.GuideScale(mask, {300, 300}, true, {0, 0}, std::nullopt, 1.3f);
    // No frame runs between the call and this check: GuideScale itself must set the start size,
    // not the first update after it.
    EXPECT_EQ(focus.RectImg[4]->sizeDelta(), (fe::Vector2{700, 700}));
    EXPECT_TRUE(focus.TutorialRoot->activeSelf());
    scene.harness.RunFor(1.4);
    EXPECT_EQ(focus.RectImg[4]->sizeDelta(), (fe::Vector2{300, 300}));
}

}  // namespace
}  // namespace game
