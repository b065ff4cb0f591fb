// A headless app with one touch-taking canvas on a 1080 x 1920 screen, and small builders for UI tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/headless/Harness.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiTesting.h"

namespace fe::uitest {

// Gives each test its own harness and a canvas in the active scene, and offers builders whose
// buttons log their clicks. The harness is a member, so it exists before SetUp asks for the scene.
// A derived fixture must call UiTest::SetUp first, because canvas is null until then and root()
// dereferences it. Recorder logs pointer events by object name, and ExpectRect compares screen
// rectangles.
class UiTest : public ::testing::Test {
  protected:
    Harness h;
    Canvas* canvas = nullptr;

    void SetUp() override {
        Screen::SetSize(1080, 1920);
        canvas = &ui::MakeCanvas(scene(), "Canvas");
    }
    // The screen size is static and outlives the test, so a test that changes it would otherwise
    // pass its size on to the next one.
    void TearDown() override { Screen::SetSize(1080, 1920); }

    static Scene& scene() { return SceneManager::GetActiveScene(); }
    Transform&    root() { return canvas->transform(); }

    Image& MakeImage(Transform& parent, std::string name, Vector2 position, Vector2 size) {
        RectTransform& rect = ui::MakeRect(parent, std::move(name), position, size);
        return rect.gameObject().AddComponent<Image>();
    }
    // A button with its image; its clicks are counted in clicks[name].
    Button& MakeButton(Transform& parent, std::string name, Vector2 position, Vector2 size = {200, 100}) {
        // The name is copied here, not moved, because the listener below still needs it.
        Image&  image = MakeImage(parent, name, position, size);
        Button& button = image.gameObject().AddComponent<Button>();
        button.onClick.AddListener(Owner::None(), [this, name] { clicks.push_back(name); });
        return button;
    }

    // One entry per click, in order and shared by the buttons MakeButton builds, so a test can
    // check order as well as number.
    std::vector<std::string> clicks;
};

// Writes what it hears as "enter A", "down A" and so on.
struct Recorder : Behaviour,
                  IPointerEnterHandler,
                  IPointerExitHandler,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler {
    // Not owned, and to be set before the first event, since Note writes through it unchecked.
    // Several recorders may share one list, which then shows the order of events between objects.
    std::vector<std::string>* heard = nullptr;

    void Note(const char* what) { heard->push_back(std::string(what) + " " + gameObject().name); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
};

// The tolerance of a hundredth of a pixel leaves room for expected values rounded to three
// decimals, such as 1573.333.
inline void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

}  // namespace fe::uitest
