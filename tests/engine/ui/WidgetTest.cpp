// Toggle and slider: what a tap or a drag does to their values and who hears of it.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace fe::uitest {
namespace {

// Taps toggles and drags along a slider through the harness, then compares their values, their
// graphics and a log of listener calls. MakeToggle builds a toggle that writes its changes to the
// caller's list, and both toggle tests use it. SliderTest adds a fill whose width in pixels shows
// the value. The logs also prove what did not happen, since a call that changes nothing must leave
// no entry.
Toggle& MakeToggle(Transform& parent, const char* name, Vector2 at, std::vector<std::string>& heard) {
    RectTransform& rect = ui::MakeRect(parent, name, at, {120, 120});
    rect.gameObject().AddComponent<Image>();
    Toggle& toggle = rect.gameObject().AddComponent<Toggle>();
    Image&  check = rect.gameObject().scene().CreateObject("Check", &rect.transform()).AddComponent<Image>();
    check.raycastTarget = false;
    toggle.graphic = Ref<Graphic>(&check);
    // The listener keeps a reference to the list and the bare name pointer, so both must outlive
    // the toggle's last change. The callers pass string literals.
    toggle.onValueChanged.AddListener(Owner::None(), [&heard, name](bool on) {
        heard.push_back(std::string(name) + (on ? " on" : " off"));
    });
    return toggle;
}

TEST_F(UiTest, ATapFlipsAToggleAndShowsItsCheckMark) {
    std::vector<std::string> heard;
    Toggle&                  sound = MakeToggle(root(), "Sound", {0, 0}, heard);
    Graphic&                 check = *sound.graphic;
    ui::TapObject(h, "Canvas/Sound");
    // A new toggle starts on, so the first tap switches it off. The check mark is hidden by its
    // alpha, not by disabling it.
    EXPECT_FALSE(sound.isOn());
    EXPECT_EQ(check.drawColor().a, 0);
    ui::TapObject(h, "Canvas/Sound");
    EXPECT_TRUE(sound.isOn());
    EXPECT_EQ(check.drawColor().a, 1);
    // This switches the toggle off without telling anyone, so the SetIsOn(false) after it finds
    // the value already there. Neither adds to the log.
    sound.SetIsOnWithoutNotify(false);
    sound.SetIsOn(false);  // no change, no call
    EXPECT_EQ(heard, (std::vector<std::string>{"Sound off", "Sound on"}));
}

TEST_F(UiTest, AToggleGroupKeepsExactlyOneOn) {
    std::vector<std::string> heard;
    ToggleGroup&             group = root().gameObject().AddComponent<ToggleGroup>();
    Toggle&                  a = MakeToggle(root(), "A", {-200, 0}, heard);
    Toggle&                  b = MakeToggle(root(), "B", {0, 0}, heard);
    Toggle&                  c = MakeToggle(root(), "C", {200, 0}, heard);
    for (Toggle* t : {&a, &b, &c}) t->SetGroup(&group);
    // Joining the group may already switch toggles off and log it, so the list is cleared to leave
    // only what the taps cause.
    heard.clear();
    ASSERT_EQ(group.ActiveToggles().size(), 1u);  // all start on; the group leaves one

    ui::TapObject(h, "Canvas/A");
    EXPECT_EQ(group.ActiveToggles(), std::vector<Toggle*>{&a});
    ui::TapObject(h, "Canvas/A");  // the one that is on cannot be switched off
    EXPECT_TRUE(a.isOn());
    group.allowSwitchOff = true;
    ui::TapObject(h, "Canvas/A");
    EXPECT_FALSE(group.AnyTogglesOn());
    // C was the one left on after joining. Its "off" comes before A's "on", and the tap that could
    // not switch A off has left no entry.
    EXPECT_EQ(heard, (std::vector<std::string>{"C off", "A on", "A off"}));
}

class SliderTest : public UiTest {
  protected:
    Slider*            slider = nullptr;
    RectTransform*     fill = nullptr;
    std::vector<float> values;

    // A 1000-wide slider centred on the screen: its fill area spans x 40 .. 1040.
    void SetUp() override {
        UiTest::SetUp();
        Image& back = MakeImage(root(), "Slider", {0, 0}, {1000, 80});
        slider = &back.gameObject().AddComponent<Slider>();
        RectTransform& area = ui::MakeRect(back.transform(), "Fill Area");
        // The area covers the whole slider, so a full fill is 1000 pixels wide and each unit of
        // the range 0 to 10 is worth 100.
        ui::Stretch(area);
        fill = &ui::MakeRect(area.transform(), "Fill", {0, 0}, {0, 0});
        fill->gameObject().AddComponent<Image>().raycastTarget = false;
        slider->fillRect = Ref<RectTransform>(fill);
        slider->SetMaxValue(10);
        slider->SetWholeNumbers(true);
        // Added after the range is set up, so the log holds only what the test itself causes.
        slider->onValueChanged.AddListener(Owner::None(), [this](float v) { values.push_back(v); });
    }
};

TEST_F(SliderTest, PressingAndDraggingSetTheValueAlongTheSlider) {
    h.Press({40 + 310, 960});  // 31 %
    h.Step();
    EXPECT_EQ(slider->value(), 3);
    // 310 of 1000 pixels gives 3.1, which rounds to 3. The fill shows the rounded value, 300
    // pixels, and not the finger's place.
    EXPECT_NEAR(fill->screenRect().width, 300, 0.01);
    // A slider follows the finger at once: no drag threshold.
    h.MoveTo({40 + 316, 960});
    // 316 pixels gives 3.16, which is still 3, so this move is not reported and the log goes
    // straight from 3 to 10.
    h.Step();
    h.MoveTo({2000, 960});  // beyond the end
    h.Step();
    h.Release({2000, 960});
    h.Step();
    EXPECT_EQ(slider->value(), 10);
    EXPECT_EQ(values, (std::vector<float>{3, 10}));
}

TEST_F(SliderTest, SetValueKeepsWithinTheRange) {
    slider->SetValue(42);
    slider->SetValue(std::nanf(""));
    slider->SetValue(-3);
    slider->SetValue(6.6f);
    // 42 is cut to 10 and 6.6 rounds to 7. NaN and -3 together add the single 0, so only one of
    // those two calls changed the value.
    EXPECT_EQ(values, (std::vector<float>{10, 0, 7}));
    slider->SetInteractable(false);
    // At 960 of 1000 pixels this press would set 10 on a slider that takes input.
    h.Press({1000, 960});
    h.Step();
    EXPECT_EQ(slider->value(), 7);
}

}  // namespace
}  // namespace fe::uitest
