// Sprites on screen: sorting by layer, order and depth; flips and rotation; camera conversions; letterbox.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/SortingLayer.h"
#include "engine/tween/Tweens.h"

namespace fe::rendertest {
namespace {

constexpr Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};

struct OverlapCase {
    const char* what;
    const char* layerA;
    int         orderA;
    float       zA;
    const char* layerB;
    int         orderB;
    float       zB;
    bool        aOnTop;
};

class SpritesOverlap : public RenderTest, public ::testing::WithParamInterface<OverlapCase> {};

// A (red) spans world x -3..1 and B (blue) x -1..3; the middle shows whichever sorts on top.
TEST_P(SpritesOverlap, SortByLayerThenOrderThenDepthThenSceneOrder) {
    const OverlapCase c = GetParam();
    SCOPED_TRACE(c.what);
    SortingLayer::SetLayers({"Back", "Front"});
    SpriteRenderer& a = AddSprite("A", "white", {-1, 0, c.zA}, 4, kRed);
    SpriteRenderer& b = AddSprite("B", "white", {1, 0, c.zB}, 4, kBlue);
    a.sortingLayerName = c.layerA, a.sortingOrder = c.orderA;
    b.sortingLayerName = c.layerB, b.sortingOrder = c.orderB;

    const Bitmap frame = Draw();
    EXPECT_TRUE(Near(At(frame, {-2, 0}), kRed)) << Describe(At(frame, {-2, 0}));
    EXPECT_TRUE(Near(At(frame, {2, 0}), kBlue)) << Describe(At(frame, {2, 0}));
    EXPECT_TRUE(Near(At(frame, {0, 0}), c.aOnTop ? kRed : kBlue)) << Describe(At(frame, {0, 0}));
    EXPECT_TRUE(Near(At(frame, {0, 4}), kBackground)) << Describe(At(frame, {0, 4}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpritesOverlap,
    ::testing::Values(
        OverlapCase{"all equal: the later object draws on top", "Default", 0, 0, "Default", 0, 0, false},
        OverlapCase{"higher order in the same layer", "Default", 1, 0, "Default", 0, 0, true},
        OverlapCase{"a later layer beats any order", "Front", 0, 0, "Back", 50, 0, true},
        OverlapCase{"the nearer of equal order", "Back", 2, -1, "Back", 2, 3, true},
        OverlapCase{"order beats depth", "Back", 0, -5, "Back", 1, 5, false},
        OverlapCase{"an unknown layer draws as Default, under Back", "Nowhere", 9, 0, "Back", 0, 0, false}));

TEST_F(RenderTest, UnknownSortingLayerIsLoggedOnce) {
    Log::ClearCapture();
    AddSprite("A", "white", {0, 0, 0}, 1).sortingLayerName = "Nowhere";
    Draw();
    Draw();
    EXPECT_EQ(Log::CountContaining("Unknown sorting layer \"Nowhere\""), 1u);
}

struct PoseCase {
    const char* what;
    bool        flipX;
    float       rotation;
    Vector2     probe;  // a world point a quarter of the sprite away from its centre
    Color       expected;
};

class SpritePose : public RenderTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(SpritePose, FlipsAndRotationMoveThePixels) {
    const PoseCase c = GetParam();
    SCOPED_TRACE(c.what);
    SpriteRenderer& s = AddSprite("S", "halves", {0, 0, 0}, 4);
    s.flipX = c.flipX;
    s.transform().localEulerAngles = {0, 0, c.rotation};
    const Bitmap frame = Draw();
    EXPECT_TRUE(Near(At(frame, c.probe), c.expected)) << Describe(At(frame, c.probe));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpritePose,
    ::testing::Values(PoseCase{"as painted, left", false, 0, {-1, 0}, kRed},
                      PoseCase{"as painted, right", false, 0, {1, 0}, kGreen},
                      PoseCase{"flipped, left", true, 0, {-1, 0}, kGreen},
                      PoseCase{"turned a quarter left: red at the bottom", false, 90, {0, -1}, kRed},
                      PoseCase{"turned a quarter left: green on top", false, 90, {0, 1}, kGreen}));

TEST_F(RenderTest, HiddenRenderersAndObjectsDrawNothing) {
    SpriteRenderer& off = AddSprite("Off", "white", {-2, 0, 0}, 2, kRed);
    SpriteRenderer& gone = AddSprite("Gone", "white", {2, 0, 0}, 2, kRed);
    // Under the hidden object, where the disabled one stands: its whole subtree is hidden.
    SpriteRenderer& under = AddSprite("Under", "white", {0, 0, 0}, 2, kRed);
    under.transform().SetParent(&gone.transform(), false);
    under.transform().localPosition = {-4, 0, 0};
    off.SetEnabled(false);
    gone.gameObject().SetActive(false);
    const Bitmap frame = Draw();
    EXPECT_TRUE(Near(At(frame, {-2, 0}), kBackground));
    EXPECT_TRUE(Near(At(frame, {2, 0}), kBackground));
}

TEST_F(RenderTest, TintMultipliesAndAlphaBlendsOverTheBackground) {
    AddSprite("Half", "white", {0, 0, 0}, 2, Color(1, 1, 1, 0.5f));
    const Bitmap frame = Draw();
    EXPECT_TRUE(Near(At(frame, {0, 0}), Color::Lerp(kBackground, Color::white(), 0.5f), 16))
        << Describe(At(frame, {0, 0}));
}

// Tweens and animation clips drive a sprite through its colour and frame interfaces.
TEST_F(RenderTest, AColourTweenAndAFrameKeyChangeWhatIsDrawn) {
    SpriteRenderer& s = AddSprite("S", "white", {0, 0, 0}, 4, kBlue);
    s.frames = {Sprite::Named("white"), Sprite::Named("halves")};
    DOColor(s, kRed, 0.5f);
    h.RunFor(0.6);
    EXPECT_TRUE(Near(At(Draw(), {0, 0}), kRed)) << Describe(At(Draw(), {0, 0}));
    s.color = Color::white();
    static_cast<ISpriteFrameTarget&>(s).SetFrame(1);
    EXPECT_TRUE(Near(At(Draw(), {1, 0}), kGreen));
    static_cast<ISpriteFrameTarget&>(s).SetFrame(7);
    EXPECT_EQ(s.sprite.name, "halves");
}

TEST_F(RenderTest, CameraConvertsBetweenScreenAndWorld) {
    camera->transform().localPosition = {1, 2, -10};
    struct Case {
        Vector3 world, screen;
    };
    const Case cases[] = {
        {{1, 2, 0}, {540, 960, 10}},
        {{1 - 5.4f, 2 - 9.6f, 0}, {0, 0, 10}},
        {{1 + 5.4f, 2 + 9.6f, 5}, {1080, 1920, 15}},
        {{2, 1, 0}, {640, 860, 10}},
    };
    for (const Case& c : cases) {
        const Vector3 s = camera->WorldToScreenPoint(c.world);
        const Vector3 w = camera->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
        EXPECT_NEAR(s.z, c.screen.z, 1e-3f);
        EXPECT_NEAR(w.x, c.world.x, 1e-4f);
        EXPECT_NEAR(w.y, c.world.y, 1e-4f);
        EXPECT_NEAR(w.z, c.world.z, 1e-4f);
    }
    EXPECT_EQ(Camera::main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderTest, WiderOutputIsLetterboxedWithTheScreenCentred) {
    AddSprite("Fill", "white", {0, 0, 0}, 30, kGreen);  // covers the whole view
    const Bitmap frame = RenderToPixels(scene(), 216, 192);
    EXPECT_TRUE(Near(frame.At(10, 96), Color::black()));
    EXPECT_TRUE(Near(frame.At(205, 96), Color::black()));
    EXPECT_TRUE(Near(frame.At(60, 96), kGreen));
    EXPECT_TRUE(Near(frame.At(150, 96), kGreen));
}

TEST_F(RenderTest, ScreenshotRefusesABadSize) {
    Log::ClearCapture();
    EXPECT_TRUE(RenderToPixels(scene(), 0, 100).empty());
    EXPECT_TRUE(Log::Contains("Could not draw the screen"));
}

}  // namespace
}  // namespace fe::rendertest
