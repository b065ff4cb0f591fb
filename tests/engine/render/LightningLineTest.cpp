// The lightning line between two anchors: drawn anew each frame while both live, its ends on the
// anchors, one quad a bend; a headless run keeps the anchors and draws nothing, and a line whose
// anchor went draws nothing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/headless/Harness.h"
#include "engine/render/Camera.h"
#include "engine/render/LightningLine.h"
#include "engine/render/SceneDraw.h"

namespace fe {
namespace {

struct DrawingBackend final : Backend {
    double NextFrameDelta(int) override { return 1.0 / 60; }
    bool   headless() const override { return false; }
};

struct Bolt {
    GameObject&    a;
    GameObject&    b;
    LightningLine& line;
};

Bolt MakeBolt() {
    Scene&      scene = SceneManager::GetActiveScene();
    GameObject& camera = scene.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().localPosition = {0, 0, -10};
    camera.AddComponent<Camera>().orthographicSize = 9.6f;
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b");
    a.transform().localPosition = {-2, 1, 0};
    b.transform().localPosition = {3, -1, 0};
    LightningLine& line = scene.CreateObject("bolt").AddComponent<LightningLine>();
    line.SetAnchors(a, b);
    return {a, b, line};
}

std::size_t Quads(Scene& scene) {
    Screen::SetSize(1080, 1920);
    return BuildDrawList(scene, Viewport::Fit(108, 192)).commands.size();
}

TEST(LightningLine, ADrawingRunBendsTheLineAnewEachFrameBetweenItsAnchors) {
    Harness    h({}, std::make_unique<DrawingBackend>());
    const Bolt bolt = MakeBolt();
    h.Step(1);
    const std::vector<Vector3> first = bolt.line.points();
    ASSERT_EQ(first.size(), static_cast<std::size_t>(bolt.line.segments + 1));
    EXPECT_EQ(first.front(), (Vector3{-2, 1, 0}));
    EXPECT_EQ(first.back(), (Vector3{3, -1, 0}));
    EXPECT_EQ(Quads(SceneManager::GetActiveScene()), first.size() - 1);

    // The anchors move and the bolt follows them, with other bends.
    bolt.b.transform().localPosition = {4, 2, 0};
    h.Step(1);
    const std::vector<Vector3> second = bolt.line.points();
    EXPECT_EQ(second.back(), (Vector3{4, 2, 0}));
    EXPECT_NE(first[1], second[1]);

    Destroy(bolt.a);  // gone at the end of this frame
    h.Step(2);
    EXPECT_TRUE(bolt.line.points().empty());
    EXPECT_EQ(Quads(SceneManager::GetActiveScene()), 0u);
}

TEST(LightningLine, AHeadlessRunKeepsTheAnchorsAndDrawsNothing) {
    Harness    h;
    const Bolt bolt = MakeBolt();
    h.Step(2);
    EXPECT_EQ(bolt.line.startAnchor.get(), &bolt.a);
    EXPECT_EQ(bolt.line.endAnchor.get(), &bolt.b);
    EXPECT_TRUE(bolt.line.points().empty());
    EXPECT_EQ(Quads(SceneManager::GetActiveScene()), 0u);
}

}  // namespace
}  // namespace fe
