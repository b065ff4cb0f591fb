// Canvas: what the frame's UI passes keep between frames follows every change that moves, hides or
// reorders the UI, and leaves the world objects around it out.
#include <functional>

#include "UiFixture.h"

namespace fe::uitest {
namespace {

// The touch in the middle of the screen, where every button of these cases sits.
constexpr Vector2 kMiddle{540, 960};

struct Edit {
    const char*                            name;
    std::function<void(Transform& canvas)> apply;
    const char*                            topAfter;  // the button clicked afterwards; null: none
};

// Two buttons on top of each other, "Top" later and so above "Under", and a hidden panel.
class CanvasEdits : public UiTest, public ::testing::WithParamInterface<Edit> {};

TEST_P(CanvasEdits, TheNextTouchSeesTheChange) {
    MakeButton(root(), "Under", {0, 0});
    MakeButton(root(), "Top", {0, 0});
    RectTransform& hidden = ui::MakeRect(root(), "Hidden", {0, 0}, {400, 400});
    hidden.gameObject().SetActive(false);
    // A touch first, so that whatever the UI keeps between frames is built before the edit.
    h.Tap(kMiddle);
    GetParam().apply(root());
    h.Tap(kMiddle);
    std::vector<std::string> expected{"Top"};
    if (GetParam().topAfter) expected.emplace_back(GetParam().topAfter);
    EXPECT_EQ(clicks, expected);
}

Transform& Child(Transform& canvas, const char* name) {
    return *canvas.Find(name);
}

INSTANTIATE_TEST_SUITE_P(
    Ui, CanvasEdits,
    ::testing::Values(
        Edit{"Hidden", [](Transform& c) { Child(c, "Top").gameObject().SetActive(false); }, "Under"},
        Edit{"MovedUnderAHiddenPanel",
             [](Transform& c) { Child(c, "Top").SetParent(&Child(c, "Hidden"), false); }, "Under"},
        Edit{"Reordered", [](Transform& c) { Child(c, "Top").SetAsFirstSibling(); }, "Under"},
        Edit{"ImageSwitchedOff",
             [](Transform& c) { Child(c, "Top").gameObject().GetComponent<Image>()->SetEnabled(false); },
             "Under"},
        Edit{"Destroyed",
             [](Transform& c) { c.gameObject().scene().DestroyImmediate(Child(c, "Top").gameObject()); },
             "Under"},
        Edit{"MovedAway",
             [](Transform& c) {
                 Child(c, "Top").GetComponent<RectTransform>()->SetAnchoredPosition({0, 500});
             },
             "Under"},
        Edit{"CoveredByANewImage",
             [](Transform& c) {
                 ui::MakeRect(c, "Cover", {0, 0}, {200, 100}).gameObject().AddComponent<Image>();
             },
             nullptr}),
    [](const ::testing::TestParamInfo<Edit>& info) { return std::string(info.param.name); });

TEST_F(UiTest, ACanvasUnderAWorldObjectHidesAndShowsWithIt) {
    GameObject& world = scene().CreateObject("World");
    Canvas&     popup = ui::MakeCanvas(scene(), "Popup", 10, &world.transform());
    MakeButton(popup.transform(), "PopupButton", {0, 0});
    MakeButton(root(), "Base", {0, 0});
    h.Tap(kMiddle);
    world.SetActive(false);
    h.Tap(kMiddle);
    world.SetActive(true);
    h.Tap(kMiddle);
    EXPECT_EQ(clicks, (std::vector<std::string>{"PopupButton", "Base", "PopupButton"}));
}

// The layout between frames: a scaler setting and a parent's size reach the transforms by the next
// frame, and a tweened child keeps its place against the anchors it had when it was moved.
TEST_F(UiTest, TheFrameLayoutFollowsTheScalerAndAParentsNewSize) {
    RectTransform& panel = ui::MakeRect(root(), "Panel", {0, 0}, {400, 400});
    RectTransform& corner = ui::MakeRect(panel.transform(), "Corner", {0, 0}, {50, 50});
    corner.SetAnchors({1, 1}, {1, 1});
    h.Step(2);
    EXPECT_NEAR(corner.transform().position().x, 540 + 200, 0.01);

    canvas->GetComponent<CanvasScaler>()->referenceResolution = {540, 960};  // everything twice as big
    h.Step();
    EXPECT_NEAR(corner.transform().position().x, 540 + 400, 0.01);

    corner.transform().localPosition.x -= 10;  // a tween, one frame before the parent grows
    h.Step();
    panel.SetSizeDelta({600, 400});
    h.Step();
    EXPECT_NEAR(corner.anchoredPosition().x, -10, 1e-4);
    EXPECT_NEAR(corner.transform().position().x, 540 + 2 * (300 - 10), 0.01);
}

// What the canvas scale of the frame's layout follows: each setting of the scaler and the screen. A
// rectangle anchored to the canvas's top-right corner stays on the screen's corner at any scale, which
// holds only while the canvas's size is worked out again with its scale.
struct ScaleEdit {
    const char*                               name;
    std::function<void(CanvasScaler& scaler)> apply;
    float                                     scale;
};

class CanvasScaleEdits : public UiTest, public ::testing::WithParamInterface<ScaleEdit> {};

TEST_P(CanvasScaleEdits, TheNextFrameLaysOutWithTheNewScale) {
    RectTransform& corner = ui::MakeRect(root(), "Corner", {0, 0}, {50, 50});
    corner.SetAnchors({1, 1}, {1, 1});
    h.Step(2);
    ASSERT_NEAR(corner.transform().position().x, 1080, 0.01);
    GetParam().apply(*canvas->GetComponent<CanvasScaler>());
    h.Step();
    const Vector3 at = corner.transform().position();
    EXPECT_NEAR(at.x, static_cast<float>(Screen::width()), 0.01);
    EXPECT_NEAR(at.y, static_cast<float>(Screen::height()), 0.01);
    EXPECT_NEAR(canvas->transform().localScale.x, GetParam().scale, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Ui, CanvasScaleEdits,
    ::testing::Values(ScaleEdit{"ReferenceResolution",
                                [](CanvasScaler& s) {
                                    s.referenceResolution = {540, 960};
                                },
                                2},
                      ScaleEdit{"MatchTheHeight",
                                [](CanvasScaler& s) {
                                    s.referenceResolution = {1080, 960};
                                    s.matchWidthOrHeight = 1;
                                },
                                2},
                      ScaleEdit{"ExpandMode",
                                [](CanvasScaler& s) {
                                    s.referenceResolution = {540, 480};
                                    s.screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
                                },
                                2},
                      ScaleEdit{"ConstantPixelSize",
                                [](CanvasScaler& s) {
                                    s.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
                                    s.scaleFactor = 3;
                                },
                                3},
                      ScaleEdit{"ScalerSwitchedOff",
                                [](CanvasScaler& s) {
                                    s.referenceResolution = {540, 960};
                                    s.SetEnabled(false);
                                },
                                1},
                      ScaleEdit{"ScreenResized", [](CanvasScaler&) { Screen::SetSize(2160, 3840); }, 2},
                      ScaleEdit{"ScreenResizedAndScaleKept",
                                [](CanvasScaler& s) {
                                    Screen::SetSize(2160, 3840);
                                    s.referenceResolution = {2160, 3840};
                                },
                                1},
                      ScaleEdit{"SortingOnly",
                                [](CanvasScaler& s) { s.GetComponent<Canvas>()->sortingOrder = 7; }, 1}),
    [](const ::testing::TestParamInfo<ScaleEdit>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fe::uitest
