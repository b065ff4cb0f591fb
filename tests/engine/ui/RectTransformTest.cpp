// Rect layout: anchors, pivot and the canvas scaler on several screens, and writes from outside the layout.
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace fe::uitest {
namespace {

// Lays out rectangles from anchors, pivot, offsets and canvas scale and compares them in screen
// pixels, with y growing upwards from the bottom edge. The parameterised suite puts one layout on
// several screens and scaler modes. The tests after it change the screen, write the Transform
// directly, move single edges, reparent and convert points. Many checks read a RectTransform
// straight after a change without stepping a frame, so its getters must bring the layout up to
// date themselves.
struct LayoutCase {
    const char*                   name;
    int                           screenW, screenH;
    CanvasScaler::ScreenMatchMode mode;
    float                         match;
    float                         scale;
    Rect                          topBar;  // screen rectangles
    Rect                          child;
};

class RectLayout : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

// A bar 200 high hung 60 below the top edge across the whole width; a 200 x 100 child at (100, 50) from the
// lower-left corner of a centred 600 x 400 panel.
TEST_P(RectLayout, FollowsAnchorsPivotAndScalerOnTheScreen) {
    const LayoutCase& c = GetParam();
    // The canvas already exists at its reference size, so the layout must follow a later change of
    // the screen and of the scaler's settings.
    Screen::SetSize(c.screenW, c.screenH);
    CanvasScaler& scaler = *canvas->GetComponent<CanvasScaler>();
    scaler.screenMatchMode = c.mode;
    scaler.matchWidthOrHeight = c.match;

    RectTransform& bar = ui::MakeRect(root(), "Top", {0, -60}, {0, 200});
    // Changing the anchors keeps the offset and size numbers but gives them a new meaning. Across
    // the stretched width the size 0 now means as wide as the parent, while the height stays a
    // plain 200.
    bar.SetAnchors({0, 1}, {1, 1});
    bar.SetPivot({0.5f, 1});
    RectTransform& panel = ui::MakeRect(root(), "Panel", {0, 0}, {600, 400});
    RectTransform& child = ui::MakeRect(panel.transform(), "Child", {100, 50}, {200, 100});
    // With anchor and pivot both in the corner, the offset runs from corner to corner. On the
    // reference screen the panel's corner is at (540 - 300, 960 - 200) = (240, 760), which puts
    // the child at (340, 810).
    child.SetAnchors({0, 0}, {0, 0});
    child.SetPivot({0, 0});

    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4);
    ExpectRect(bar.screenRect(), c.topBar);
    ExpectRect(child.screenRect(), c.child);
    // Under a canvas, world space is screen pixels: the child's pivot is its lower-left corner.
    EXPECT_NEAR(child.transform().position().x, c.child.x, 0.01);
    EXPECT_NEAR(child.transform().position().y, c.child.y, 0.01);
}

using Mode = CanvasScaler::ScreenMatchMode;
INSTANTIATE_TEST_SUITE_P(
    Screens, RectLayout,
    ::testing::Values(
        LayoutCase{"Reference",
                   1080,
                   1920,
                   Mode::MatchWidthOrHeight,
                   0,
                   1,
                   {0, 1660, 1080, 200},
                   {340, 810, 200, 100}},
        LayoutCase{
            "HalfSize", 540, 960, Mode::MatchWidthOrHeight, 0, 0.5f, {0, 830, 540, 100}, {170, 405, 100, 50}},
        LayoutCase{"WideByWidth",
                   1440,
                   1920,
                   Mode::MatchWidthOrHeight,
                   0,
                   4.0f / 3,
                   {0, 1573.333f, 1440, 266.667f},
                   {453.333f, 760, 266.667f, 133.333f}},
        LayoutCase{"WideByHeight",
                   1440,
                   1920,
                   Mode::MatchWidthOrHeight,
                   1,
                   1,
                   {0, 1660, 1440, 200},
                   {520, 810, 200, 100}},
        LayoutCase{
            "TabletExpand", 1200, 1920, Mode::Expand, 0, 1, {0, 1660, 1200, 200}, {400, 810, 200, 100}},
        LayoutCase{"TabletShrink",
                   1200,
                   1920,
                   Mode::Shrink,
                   0,
                   1200.0f / 1080,
                   {0, 1631.111f, 1200, 222.222f},
                   {377.778f, 793.333f, 222.222f, 111.111f}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST_F(UiTest, AScreenChangeMovesEveryRectangleByTheNextFrame) {
    RectTransform& bar = ui::MakeRect(root(), "Top", {0, -60}, {200, 200});
    bar.SetAnchors({0.5f, 1}, {0.5f, 1});
    EXPECT_NEAR(bar.transform().position().y, 1920 - 60, 0.01);

    Screen::SetSize(540, 960);
    // The step is needed because the checks below read only the Transform: the frame itself must
    // have written the new layout into it.
    h.Step();
    // Read straight from the Transform, as game code does, without asking the RectTransform first.
    EXPECT_NEAR(bar.transform().position().x, 270, 0.01);
    // The canvas scale is now 540 / 1080 = 0.5, so the offset of 60 units is 30 pixels.
    EXPECT_NEAR(bar.transform().position().y, 960 - 30, 0.01);
    EXPECT_NEAR(bar.transform().lossyScale().x, 0.5f, 1e-6);
}

TEST_F(UiTest, ALocalPositionWrittenFromOutsideBecomesTheAnchoredPosition) {
    RectTransform& bar = ui::MakeRect(root(), "Top", {0, -60}, {200, 200});
    bar.SetAnchors({0.5f, 1}, {0.5f, 1});
    // No RectTransform method is called here, so the layout has to notice the write by itself and
    // adopt it, -60 - 100 = -160, rather than overwrite it with the old offset.
    bar.transform().localPosition.y -= 100;  // what a tween of the local position does
    EXPECT_NEAR(bar.anchoredPosition().y, -160, 1e-4);

    // The adopted offset stays measured from the top edge when the screen grows taller.
    Screen::SetSize(1080, 2340);
    EXPECT_NEAR(bar.screenRect().y + bar.screenRect().height / 2, 2340 - 160, 0.01);
}

TEST_F(UiTest, OffsetsMoveOneEdgeAndSizeFollowsTheParent) {
    RectTransform& panel = ui::MakeRect(root(), "TopPanel");
    ui::Stretch(panel);
    // Only the top edge moves: the right offset is passed back as it was, and the lower edge stays
    // at 0, which leaves a height of 1920 - 25 = 1895.
    panel.SetOffsetMax({panel.offsetMax().x, -25});
    ExpectRect(panel.screenRect(), {0, 0, 1080, 1895});
    EXPECT_NEAR(panel.offsetMax().y, -25, 1e-4);
    EXPECT_NEAR(panel.offsetMin().y, 0, 1e-4);

    RectTransform& half = ui::MakeRect(panel.transform(), "Half");
    half.SetAnchors({0, 0}, {0.5f, 1});
    half.SetSizeDelta({0, 0});
    // The anchors span the panel's full height, so the size delta must make up the difference, 300
    // - 1895 = -1595. The result therefore depends on the anchors set above, and changing them
    // later would change the height.
    half.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 300);
    EXPECT_NEAR(half.rect().width, 540, 1e-3);
    EXPECT_NEAR(half.rect().height, 300, 1e-3);
}

TEST_F(UiTest, ReparentingKeepsTheRectangleOnScreen) {
    RectTransform& panel = ui::MakeRect(root(), "Panel", {-200, 300}, {600, 400});
    panel.transform().localScale = {0.5f, 0.5f, 1};
    RectTransform& child = ui::MakeRect(panel.transform(), "Child", {100, -50}, {200, 100});
    const Rect     before = child.screenRect();

    // Passing true keeps the place on screen, so the offset is worked out anew for the new parent.
    // The panel's scale of 0.5 had halved the child's offset to (50, -25), and this now adds to
    // the panel's own (-200, 300).
    child.transform().SetParent(&root(), true);
    ExpectRect(child.screenRect(), before);
    EXPECT_NEAR(child.anchoredPosition().x, -200 + 50, 1e-3);
    EXPECT_NEAR(child.anchoredPosition().y, 300 - 25, 1e-3);
}

TEST_F(UiTest, ScreenAndLocalPointsConvertThroughScaleAndRotation) {
    RectTransform& panel = ui::MakeRect(root(), "Panel", {0, 0}, {400, 200});
    panel.transform().localEulerAngles.z = 90;
    panel.transform().localScale = {2, 2, 1};
    // The scale makes 400 x 200 into 800 x 400 and the quarter turn swaps the sides, so the box
    // reaches 200 to each side of the centre and 400 up and down.
    ExpectRect(panel.screenRect(), {540 - 200, 960 - 400, 400, 800});
    // The panel's x axis now points up the screen, so 100 pixels above the centre is 100 / 2 = 50
    // along local x.
    const Vector2 local = panel.ScreenToLocal({540, 960 + 100});
    EXPECT_NEAR(local.x, 50, 1e-3);
    EXPECT_NEAR(local.y, 0, 1e-3);
    const Vector2 back = panel.LocalToScreen(local);
    EXPECT_NEAR(back.y, 1060, 1e-3);
    // Both points would give the opposite answer if the rotation were ignored: the box would then
    // reach 400 sideways and only 200 up.
    EXPECT_TRUE(panel.ContainsScreenPoint({540 + 150, 960 + 350}));
    EXPECT_FALSE(panel.ContainsScreenPoint({540 + 250, 960}));
}

}  // namespace
}  // namespace fe::uitest
