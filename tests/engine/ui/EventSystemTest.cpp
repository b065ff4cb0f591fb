// Pointer events: taps and clicks, what blocks them, hover enter and exit, and the pointer-over-UI query.
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace fe::uitest {
namespace {

// Drives a headless screen with pointer presses, moves and releases, and compares what the
// interface heard with an expected list, order included. Tests place buttons and images as offsets
// from the screen's middle, (540, 960), with y upwards, so (0, -800) lies at (540, 160). They then
// step frames in which the event system reacts. Button clicks gather by name in clicks, while
// Recorder components add the events they hear to a vector local to the test, which has to outlive
// them.
TEST_F(UiTest, ATapOnAButtonClicksItOnce) {
    MakeButton(root(), "Play", {0, -300});
    EXPECT_TRUE(ui::TapObject(h, "Canvas/Play"));
    // Further frames after the tap must not repeat the click.
    h.Step(3);
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

TEST_F(UiTest, AClickNeedsThePressAndTheReleaseOnTheSameButton) {
    Button& a = MakeButton(root(), "A", {0, 0});
    MakeButton(root(), "B", {0, 400});
    const Vector2 onA = ui::ScreenCenterOf(a.gameObject());
    // The step after each press lets it be handled in a frame of its own, before the pointer moves
    // on. Both halves fail to click: pressed on A and released on B, then pressed on B and
    // released on nothing.
    h.Press(onA);
    h.Step();
    h.Release(onA + Vector2(0, 400));  // released on B
    h.Step();
    h.Press(onA + Vector2(0, 400));
    h.Step();
    h.MoveTo(onA + Vector2(0, 1000));  // released outside any button
    h.Release(onA + Vector2(0, 1000));
    h.Step(2);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiTest, ATapOnAButtonsLabelClicksTheButton) {
    Button& button = MakeButton(root(), "Play", {0, 0});
    // The label is an image above the button and takes the hit itself; the click has to climb from
    // it to the parent that handles clicks.
    MakeImage(button.transform(), "Label", {0, 0}, {100, 50});
    ui::TapObject(h, "Canvas/Play/Label");
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

// The ways a button stops taking clicks, each with the same tap on its place.
struct Off {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture anything and get the
    // button as their argument.
    void (*apply)(Button&);
};

class ButtonOff : public UiTest, public ::testing::WithParamInterface<Off> {};

TEST_P(ButtonOff, GetsNoClick) {
    Button&       button = MakeButton(root(), "Play", {0, 0});
    // Read before the change is applied, since a button that is hidden or scaled to nothing may no
    // longer give a usable centre.
    const Vector2 centre = ui::ScreenCenterOf(button.gameObject());
    GetParam().apply(button);
    h.Tap(centre);
    h.Step();
    EXPECT_TRUE(clicks.empty());
    button.onClick.Invoke();  // the listeners themselves still work
    // Exactly one: the tap added nothing, and the direct Invoke passes by the checks that stopped
    // it.
    EXPECT_EQ(clicks.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonOff,
    ::testing::Values(Off{"NotInteractable", [](Button& b) { b.SetInteractable(false); }},
                      Off{"Hidden", [](Button& b) { b.gameObject().SetActive(false); }},
                      Off{"ParentHidden",
                          [](Button& b) { b.transform().parent()->gameObject().SetActive(false); }},
                      Off{"ComponentDisabled", [](Button& b) { b.SetEnabled(false); }},
                      Off{"ScaledToNothing",
                          [](Button& b) {
                              // With no width or height left, the rectangle has no area for a
                              // touch to fall in, though the object is still active.
                              b.transform().localScale = {0, 0, 1};
                          }},
                      Off{"RaycasterOff",
                          [](Button& b) { b.GetComponentInParent<GraphicRaycaster>()->SetEnabled(false); }}),
    [](const ::testing::TestParamInfo<Off>& info) { return std::string(info.param.name); });

TEST_F(UiTest, ANonInteractableButtonStillBlocksTheTouch) {
    Button& button = MakeButton(root(), "Play", {0, 0});
    button.SetInteractable(false);
    h.Press(ui::ScreenCenterOf(button.gameObject()));
    h.Step();
    EXPECT_TRUE(EventSystem::current().IsPointerOverGameObject());
    // The button's colours were left at their defaults, so a fresh ColorBlock gives the expected
    // alpha. One step is enough for the image to show it.
    EXPECT_EQ(button.GetComponent<Image>()->drawColor().a, ColorBlock{}.disabledColor.a);
}

TEST_F(UiTest, TheTopGraphicTakesTheTouchAndHidesTheOneBelow) {
    MakeButton(root(), "Play", {0, 0});
    Image& cover = MakeImage(root(), "Cover", {0, 0}, {1080, 600});  // a later sibling draws on top

    // TapObject aims at the button but reports false when something else takes the touch, and logs
    // the name of what is in the way.
    EXPECT_FALSE(ui::TapObject(h, "Canvas/Play"));
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(Log::Contains("Cover is"));

    // The cover stays in place and on top; just its part in hit testing ends, so the same tap now
    // reaches the button.
    cover.raycastTarget = false;  // a picture that lets touches through
    EXPECT_TRUE(ui::TapObject(h, "Canvas/Play"));
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(UiTest, CanvasesStackBySortingOrderThenByHierarchy) {
    MakeButton(root(), "Base", {0, 0});
    canvas->sortingOrder = 5;
    // Made before the popup canvas, but below it by order.
    Canvas& low = ui::MakeCanvas(scene(), "Low", 1);
    MakeButton(low.transform(), "LowButton", {0, 0});
    Canvas& popup = ui::MakeCanvas(scene(), "Popup", 10);
    MakeButton(popup.transform(), "PopupButton", {0, 0});
    // A display-only canvas (no raycaster) on top of everything takes no touches.
    Canvas& scores = ui::MakeCanvas(scene(), "Scores", 50);
    scores.GetComponent<GraphicRaycaster>()->SetEnabled(false);
    MakeImage(scores.transform(), "Score", {0, 0}, {300, 300});

    // The list runs from the back to the front: orders 1, 5, 10 and 50. Score is in it although
    // its raycaster is off, since that switch stops touches, not drawing.
    const auto order = Canvas::GraphicsInDrawOrder(scene());
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0].graphic->gameObject().name, "LowButton");
    EXPECT_EQ(order[1].graphic->gameObject().name, "Base");
    EXPECT_EQ(order[2].graphic->gameObject().name, "PopupButton");
    EXPECT_EQ(order[3].graphic->gameObject().name, "Score");

    // Each tap lands on the same point, and one change in between decides who is on top. Popup
    // (10) wins first; with it hidden, Base (5) beats LowButton (1); with the root canvas at 0,
    // LowButton wins.
    h.Tap({540, 960});
    popup.gameObject().SetActive(false);
    h.Tap({540, 960});
    canvas->sortingOrder = 0;
    h.Tap({540, 960});
    EXPECT_EQ(clicks, (std::vector<std::string>{"PopupButton", "Base", "LowButton"}));
}

TEST_F(UiTest, ANestedCanvasWithItsOwnOrderDrawsAboveLaterSiblings) {
    RectTransform& panel = ui::MakeRect(root(), "Panel", {0, 0}, {400, 400});
    Canvas&        raised = panel.gameObject().AddComponent<Canvas>();
    raised.overrideSorting = true;
    raised.sortingOrder = 3;
    // The panel keeps this raycaster through both taps, so overrideSorting alone makes the
    // difference between them.
    panel.gameObject().AddComponent<GraphicRaycaster>();
    MakeButton(panel.transform(), "Raised", {0, 0});
    MakeButton(root(), "Later", {0, 0});

    h.Tap({540, 960});
    raised.overrideSorting = false;  // now it draws in its parent's order, below its later sibling
    h.Tap({540, 960});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Raised", "Later"}));
}

TEST_F(UiTest, EnterAndExitFollowThePointerAcrossTheHierarchy) {
    std::vector<std::string> heard;
    RectTransform&           row = ui::MakeRect(root(), "Row", {0, 0}, {800, 200});
    row.gameObject().AddComponent<Recorder>().heard = &heard;
    // The cells are centred on x = 540 - 200 = 340 and 540 + 200 = 740. Being 300 wide, they cover
    // 190 to 490 and 590 to 890 and don't touch, and both lie within the row's 140 to 940.
    for (const auto& [name, x] : {std::pair{"A", -200.0f}, std::pair{"B", 200.0f}}) {
        Image& cell = MakeImage(row.transform(), name, {x, 0}, {300, 200});
        cell.gameObject().AddComponent<Recorder>().heard = &heard;
    }

    h.MoveTo({340, 960});  // over A
    h.Step();
    h.MoveTo({740, 960});  // over B: the row is still under the pointer and hears nothing
    h.Step();
    h.MoveTo({540, 1500});  // off the row
    h.Step();
    // The child hears enter and exit before its parent. Going from A to B, the events stop below
    // the row they share, so the row hears one enter and one exit in all.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"enter A", "enter Row", "exit A", "enter B", "exit B", "exit Row"}));
    EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject());
}

// A pointer that rests while the interface changes under it: each change is heard on the next frame.
struct UnderStillPointer {
    // Becomes the last part of the test's name, so it has to be unique and free of spaces.
    const char* name;
    void (*leave)(Image&);  // takes the image away from under the pointer
};

class StillPointer : public UiTest, public ::testing::WithParamInterface<UnderStillPointer> {};

TEST_P(StillPointer, HearsTheImageLeaveAndComeBack) {
    std::vector<std::string> heard;
    RectTransform&           row = ui::MakeRect(root(), "Row", {0, 0}, {800, 200});
    Image&                   image = MakeImage(row.transform(), "A", {0, 0}, {300, 200});
    image.gameObject().AddComponent<Recorder>().heard = &heard;
    // The pointer is placed once and never moved again, so each later event has to come from the
    // interface changing beneath it.
    h.MoveTo(ui::ScreenCenterOf(image.gameObject()));
    h.Step(2);
    GetParam().leave(image);
    h.Step(2);
    EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject());
    // Undoes all the possible changes at once, whichever of them the case made; the others are set
    // to the values they already have. A new case that changes something else needs its own reset
    // here.
    image.raycastTarget = true;
    image.transform().localPosition = {0, 0, 0};
    row.transform().localPosition = {0, 0, 0};
    image.transform().localScale = {1, 1, 1};
    image.rectTransform()->SetPivot({0.5f, 0.5f});
    h.Step(2);
    EXPECT_TRUE(EventSystem::current().IsPointerOverGameObject());
    // One exit and one more enter: resting for two frames in either state must not repeat an
    // event.
    EXPECT_EQ(heard, (std::vector<std::string>{"enter A", "exit A", "enter A"}));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StillPointer,
    ::testing::Values(UnderStillPointer{"NoLongerATarget", [](Image& i) { i.raycastTarget = false; }},
                      UnderStillPointer{"MovedAway",
                                        [](Image& i) {
                                            // The image is 200 high, so 600 up puts its lower edge
                                            // 500 above the pointer.
                                            i.transform().localPosition = {0, 600, 0};
                                        }},
                      UnderStillPointer{"ParentMovedAway",
                                        [](Image& i) {
                                            // The image's own local position stays the same here;
                                            // the change has to be noticed through its parent.
                                            i.transform().parent()->localPosition = {0, 600, 0};
                                        }},
                      UnderStillPointer{"ScaledToNothing",
                                        [](Image& i) {
                                            i.transform().localScale = {0, 0, 1};
                                        }},
                      UnderStillPointer{"PivotMoved",
                                        [](Image& i) {
                                            // The rectangle shifts about its pivot point: at pivot
                                            // x = 2 and a width of 300 it spans from 600 to 300
                                            // left of that point, clear of the pointer.
                                            i.rectTransform()->SetPivot({2, 0.5f});
                                        }}),
    [](const ::testing::TestParamInfo<UnderStillPointer>& info) { return std::string(info.param.name); });

TEST_F(UiTest, PressAndReleaseGoToTheObjectThatWasPressed) {
    std::vector<std::string> heard;
    Image&                   a = MakeImage(root(), "A", {-300, 0}, {200, 200});
    a.gameObject().AddComponent<Recorder>().heard = &heard;
    Image& b = MakeImage(root(), "B", {300, 0}, {200, 200});
    b.gameObject().AddComponent<Recorder>().heard = &heard;

    h.Press(ui::ScreenCenterOf(a.gameObject()));
    h.Step();
    h.MoveTo(ui::ScreenCenterOf(b.gameObject()));
    h.Step();
    h.Release(ui::ScreenCenterOf(b.gameObject()));
    h.Step();
    h.Tap(ui::ScreenCenterOf(b.gameObject()));
    // The release over B is heard by A as up, because A took the press, and neither gets a click
    // from it. The tap that follows starts and ends on B, so it clicks, with no second enter since
    // the pointer was already there.
    EXPECT_EQ(heard, (std::vector<std::string>{"down A", "enter A", "exit A", "enter B", "up A", "down B",
                                               "up B", "click B"}));
}

TEST_F(UiTest, TheBoardCanAskWhetherATouchIsOnTheInterface) {
    MakeButton(root(), "Play", {0, -800});
    // The middle of the screen is empty, as the button sits 800 below it; the second press, at y =
    // 960 - 800 = 160, is on the button.
    h.Press({540, 960});
    h.Step();
    EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject());
    h.Release({540, 960});
    h.Step();
    h.Press({540, 160});
    h.Step();
    EXPECT_TRUE(EventSystem::current().IsPointerOverGameObject());
}

TEST_F(UiTest, TappingAMissingOrHiddenObjectTapsNothingAndSaysSo) {
    Button& button = MakeButton(root(), "Play", {0, 0});
    button.gameObject().SetActive(false);
    // A hidden object and a path that leads nowhere both give false, with no tap sent.
    EXPECT_FALSE(ui::TapObject(h, "Canvas/Play"));
    EXPECT_FALSE(ui::TapObject(h, "Canvas/Nothing"));
    EXPECT_TRUE(Log::Contains("TapObject: no active object at Canvas/Nothing"));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiTest, AClickThatHidesItsPanelLeavesTheEventSystemSound) {
    RectTransform& panel = ui::MakeRect(root(), "Popup", {0, 0}, {600, 600});
    Button&        close = MakeButton(panel.transform(), "Close", {0, 0});
    Button&        behind = MakeButton(root(), "Behind", {0, 0});
    // Made last, Behind would cover the popup; as first sibling it lies below and gets touches
    // once the popup is gone.
    behind.transform().SetAsFirstSibling();
    close.onClick.AddListener(Owner::None(), [&panel] { panel.gameObject().SetActive(false); });
    // The button is destroyed during the test, so it is followed through a Ref, which turns empty
    // then, instead of through the plain reference close.
    Ref<GameObject> closeRef(close.gameObject());
    // This listener runs after the one that hid the panel, within the same click, so the call has
    // to go on through its list although the button is no longer active.
    close.onClick.AddListener(Owner::None(), [&closeRef] { Destroy(*closeRef); });

    ui::TapObject(h, "Canvas/Popup/Close");
    h.Step();
    EXPECT_FALSE(closeRef);
    // Close lay on this same spot. That Behind gets the tap shows that nothing of the destroyed
    // button still takes touches.
    ui::TapObject(h, "Canvas/Behind");
    EXPECT_EQ(clicks, (std::vector<std::string>{"Close", "Behind"}));
}

}  // namespace
}  // namespace fe::uitest
