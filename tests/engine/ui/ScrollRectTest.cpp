// Scroll list: dragging moves the content within its bounds, the viewport clips touches, inertia and springs.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ScrollRect.h"

namespace fe::uitest {
namespace {

// A 400 x 400 viewport in the screen's centre (x 340..740, y 760..1160) holding a 400 x 1200 list of
// twelve 100-high rows, pivoted at its top, which starts aligned with the viewport's top.
class ScrollTest : public UiTest {
  protected:
    ScrollRect*    scroll = nullptr;
    RectTransform* content = nullptr;

    void SetUp() override {
        UiTest::SetUp();
        Image& view = MakeImage(root(), "List", {0, 0}, {400, 400});
        view.gameObject().AddComponent<RectMask2D>();
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        content = &ui::MakeRect(view.transform(), "Content", {0, 0}, {0, 1200});
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        for (int i = 0; i < 12; ++i) {
            Button& row = MakeButton(content->transform(), "Row" + std::to_string(i), {0, -50.0f - 100 * i},
                                     {400, 100});
            row.GetComponent<RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
        }
        scroll->content = Ref<RectTransform>(content);
        scroll->horizontal = false;
        scroll->movementType = ScrollRect::MovementType::Clamped;
        scroll->inertia = false;
    }

    float y() const { return content->anchoredPosition().y; }
};

TEST_F(ScrollTest, ADragMovesTheContentWithTheFingerAndWithinItsBounds) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);
    h.Drag({540, 800}, {560, 1100});  // up by 300; sideways movement is ignored
    EXPECT_NEAR(y(), 300, 1e-3);
    EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-4);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 300.0f / 800, 1e-4);

    h.Drag({540, 800}, {540, 1300}, 10);  // past the end of the list
    EXPECT_NEAR(y(), 800, 1e-3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
    h.Drag({540, 1150}, {540, 770}, 10);
    h.Drag({540, 1150}, {540, 770}, 10);
    h.Drag({540, 1150}, {540, 770}, 10);
    EXPECT_NEAR(y(), 0, 1e-3);
}

TEST_F(ScrollTest, DraggingTheListFromARowScrollsItWithoutClickingTheRow) {
    h.Drag({540, 1110}, {540, 1310});
    EXPECT_NEAR(y(), 200, 1e-3);
    EXPECT_TRUE(clicks.empty());
    // A short wobble under the drag threshold is still a tap.
    h.Press({540, 1110});
    h.Step();
    h.MoveTo({540, 1115});
    h.Step();
    h.Release({540, 1115});
    h.Step();
    EXPECT_EQ(clicks, std::vector<std::string>{"Row2"});
}

TEST_F(ScrollTest, RowsOutsideTheViewportTakeNoTouches) {
    // Row 5 lies just below the viewport, where the screen shows what is behind the list.
    h.Tap({540, 710});
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject());
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(y(), 800, 1e-3);
    h.Tap({540, 810});
    EXPECT_EQ(clicks, std::vector<std::string>{"Row11"});
}

TEST_F(ScrollTest, AnElasticListStretchesPastTheEndAndSpringsBack) {
    scroll->movementType = ScrollRect::MovementType::Elastic;
    h.Press({540, 1100});
    h.Step();
    h.MoveTo({540, 700});  // pulls the top 400 down
    h.Step();
    h.MoveTo({540, 600});
    h.Step();
    const float stretched = y();
    EXPECT_LT(stretched, 0);
    EXPECT_GT(stretched, -400);  // it gives less than the finger moved
    h.Release({540, 600});
    h.RunFor(1.0);
    EXPECT_NEAR(y(), 0, 1e-3);
}

TEST_F(ScrollTest, InertiaCarriesAFlickOnAndStopsAtTheEnd) {
    scroll->inertia = true;
    h.Drag({540, 800}, {540, 1000}, 4);
    const float released = y();
    h.Step(10);
    EXPECT_GT(y(), released);
    h.RunFor(3.0);
    EXPECT_LE(y(), 800 + 1e-3);
    EXPECT_NEAR(scroll->velocity().y, 0, 1e-4);
}

TEST_F(ScrollTest, TheWheelScrollsTheListUnderThePointer) {
    h.MoveTo({540, 960});
    Input::InjectScroll(-2);
    h.Step();
    EXPECT_NEAR(y(), 2 * scroll->scrollSensitivity, 1e-3);
}

}  // namespace
}  // namespace fe::uitest
