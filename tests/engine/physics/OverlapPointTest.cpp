// Point queries: which collider a touch finds among overlapping, switched-off and hidden ones.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace fe {
namespace {

std::string NameAt(Vector2 p, int mask = Physics2D::kAllLayers) {
    Collider2D* c = Physics2D::OverlapPoint(p, mask);
    return c ? c->gameObject().name : "none";
}

// A board corner: two square touch areas, a piece above one of them (nearer the viewer), a marker
// of the same depth made after the square, and colliders that must not be hit.
struct Board {
    Harness h;
    Scene&  scene = SceneManager::GetActiveScene();

    BoxCollider2D& Box(const char* name, Vector3 at, Vector2 size = {1, 1}) {
        GameObject& go = scene.CreateObject(name);
        go.transform().localPosition = at;
        auto& box = go.AddComponent<BoxCollider2D>();
        box.size = size;
        return box;
    }

    Board() {
        Box("square 0", {0, 0, 0});
        Box("square 1", {1, 0, 0});
        Box("piece", {1, 0, -0.2f}, {0.6f, 0.6f}).isTrigger = true;
        Box("marker", {0, 0, 0}, {0.5f, 0.5f});
        Box("switched off", {0, 0, -1}).SetEnabled(false);
        GameObject& hidden = Box("hidden", {0, 0, -1}).gameObject();
        hidden.SetActive(false);
        GameObject& parent = scene.CreateObject("hidden parent");
        parent.SetActive(false);
        GameObject& child = Box("hidden child", {0, 0, -1}).gameObject();
        child.transform().SetParent(&parent.transform());
        Box("off body", {0, 0, -1}).gameObject().AddComponent<Rigidbody2D>().simulated = false;
        GameObject& ui = Box("ui", {5, 5, -1}).gameObject();
        ui.layer = 5;
    }
};

TEST(OverlapPoint, PicksTheTopColliderSkippingSwitchedOffHiddenAndUnsimulatedOnes) {
    Board b;
    struct Case {
        Vector2     point;
        const char* expected;
    } const cases[] = {
        {{0.4f, 0.4f}, "square 0"},  // outside the small marker
        {{0.1f, 0.1f}, "marker"},    // same depth as square 0, made later
        {{1.2f, 0}, "piece"},        // nearer the viewer than square 1
        {{0.5f, 0}, "square 1"},     // on a shared edge: both hold it, same depth, the later one
        {{1.3f, 0.3f}, "piece"},     // a corner counts
        {{1.4f, 0}, "square 1"},    {{2.6f, 0}, "none"}, {{5, 5}, "ui"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(NameAt(c.point), c.expected);
    }

    const std::vector<Collider2D*> all = Physics2D::OverlapPointAll({1.0f, 0});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->gameObject().name, "piece");
    EXPECT_EQ(all[1]->gameObject().name, "square 1");
}

TEST(OverlapPoint, LayerMaskAndTriggerSwitchFilterTheQuery) {
    Board b;
    EXPECT_EQ(NameAt({5, 5}, ~(1 << 5)), "none");
    EXPECT_EQ(NameAt({5, 5}, 1 << 5), "ui");
    EXPECT_EQ(NameAt({1.2f, 0}, 1 << 5), "none");
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(NameAt({1.2f, 0}), "square 1");
    Physics2D::SetQueriesHitTriggers(true);
    GameObject::Find("piece")->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(NameAt({1.2f, 0}), "square 1");
}

TEST(OverlapPoint, ShapesFollowOffsetScaleRotationAndParents) {
    Harness     h;
    Scene&      scene = SceneManager::GetActiveScene();
    GameObject& field = scene.CreateObject("field");
    field.transform().localPosition = {10, 0, 0};
    field.transform().localScale = {2, 2, 1};
    GameObject& cell = scene.CreateObject("cell", &field.transform());
    cell.transform().localPosition = {1, 0, 0};  // world (12, 0), box 2 x 2 with its offset to (13, 0)
    auto& box = cell.AddComponent<BoxCollider2D>();
    box.offset = {0.5f, 0};

    GameObject& bar = scene.CreateObject("bar");
    bar.transform().localPosition = {0, 10, 0};
    bar.transform().localEulerAngles.z = 90;  // a 4 x 0.5 bar stood upright
    bar.AddComponent<BoxCollider2D>().size = {4, 0.5f};

    GameObject& ball = scene.CreateObject("ball");
    ball.transform().localPosition = {0, -10, 0};
    ball.transform().localScale = {3, 1, 1};
    ball.AddComponent<CircleCollider2D>().radius = 0.5f;  // the larger scale: radius 1.5

    struct Case {
        Vector2     point;
        const char* expected;
    } const cases[] = {
        {{13.9f, 0.9f}, "cell"}, {{11.9f, 0}, "none"},  {{0, 11.9f}, "bar"},     {{0.4f, 10}, "none"},
        {{1.4f, -10}, "ball"},   {{0, -11.4f}, "ball"}, {{1.1f, -8.9f}, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        EXPECT_EQ(NameAt(c.point), c.expected);
    }
}

// A query between steps answers from the shapes the last step made only while nothing they were made
// from has changed since: each change here, made after a step and before the query, must be seen.
TEST(OverlapPoint, AQueryAfterAStepSeesEveryChangeMadeSince) {
    struct Case {
        const char*                                                         name;
        std::function<void(Transform& top, Transform& mid, BoxCollider2D&)> apply;
    };
    const Case cases[] = {
        {"the collider moves",
         [](Transform&, Transform&, BoxCollider2D& b) { b.transform().localPosition.x = 3; }},
        {"its grandparent moves",
         [](Transform& top, Transform&, BoxCollider2D&) { top.localPosition.x = 3; }},
        {"its parent mirrors it",
         [](Transform&, Transform& mid, BoxCollider2D&) {
             mid.localScale = {-1, 1, 1};
         }},
        {"its parent turns",
         [](Transform&, Transform& mid, BoxCollider2D&) { mid.localEulerAngles.z = 180; }},
        {"it moves to a parent elsewhere with the same numbers",
         [](Transform&, Transform&, BoxCollider2D& b) {
             Transform& near = SceneManager::GetActiveScene().CreateObject("near").transform();
             near.localPosition = {3, 0, 0};
             b.transform().SetParent(&near, false);
         }},
        {"its offset",
         [](Transform&, Transform&, BoxCollider2D& b) {
             b.offset = {6, 0};
         }},
        {"its size",
         [](Transform&, Transform&, BoxCollider2D& b) {
             b.size = {13, 1};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness     h;
        Scene&      scene = SceneManager::GetActiveScene();
        GameObject& top = scene.CreateObject("top");
        top.transform().localPosition = {-3, 0, 0};
        GameObject& mid = scene.CreateObject("mid", &top.transform());
        GameObject& leaf = scene.CreateObject("leaf", &mid.transform());
        leaf.transform().localPosition = {-3, 0, 0};  // at x = -6, 0.5 wide either side
        auto& box = leaf.AddComponent<BoxCollider2D>();
        h.Step(2);
        ASSERT_EQ(NameAt({0, 0}), "none");
        ASSERT_EQ(NameAt({-6, 0}), "leaf");
        c.apply(top.transform(), mid.transform(), box);
        EXPECT_EQ(NameAt({0, 0}), "leaf");
    }
}

}  // namespace
}  // namespace fe
