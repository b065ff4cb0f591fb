// Input: how the events of one frame fold into its pointer state.
#include <gtest/gtest.h>

#include "engine/headless/Harness.h"
#include "engine/input/Input.h"

namespace fe {
namespace {

// Pointer events injected between frames are folded into Input's state by the next Step. A press
// keeps the position at the press point for its own frame, and the moves or release that came with
// it show one frame later, so a tap that fits in one batch still gives a Down frame and then an Up
// frame. Moves with no press in their batch are not held back, and the last one wins.
TEST(InputPointer, APressAndMovesInOneFrameAreSeenAtThePressFirst) {
    struct Case {
        const char* name;
        bool        release;  // the release came in the same batch too
    };
    for (const Case c : {Case{"press and moves", false}, Case{"press, moves and release", true}}) {
        SCOPED_TRACE(c.name);
        Harness h;
        Input::InjectPointerDown({100, 200});
        Input::InjectPointerMove({150, 200});
        Input::InjectPointerMove({300, 210});
        if (c.release) Input::InjectPointerUp({300, 210});
        h.Step();
        EXPECT_TRUE(Input::GetMouseButtonDown());
        EXPECT_EQ(Input::mousePosition(), (Vector2{100, 200}));
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
        // Nothing new is injected before this step, so what it shows was carried over from the
        // first batch.
        h.Step();
        EXPECT_FALSE(Input::GetMouseButtonDown());
        EXPECT_EQ(Input::mousePosition(), (Vector2{300, 210}));
        EXPECT_EQ(Input::GetMouseButtonUp(), c.release);
        EXPECT_EQ(Input::GetMouseButton(), !c.release);
        EXPECT_EQ(Input::GetTouch(0).phase, c.release ? TouchPhase::Ended : TouchPhase::Moved);
    }
}

TEST(InputPointer, MovesWithoutAPressInTheirFrameAreSeenAtOnce) {
    Harness h;
    Input::InjectPointerDown({10, 10});
    h.Step();
    Input::InjectPointerMove({40, 10});
    Input::InjectPointerMove({80, 10});
    h.Step();
    EXPECT_EQ(Input::mousePosition(), (Vector2{80, 10}));
    EXPECT_TRUE(Input::GetMouseButton());
}

}  // namespace
}  // namespace fe
