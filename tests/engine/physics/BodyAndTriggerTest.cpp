// Bodies on fixed steps (gravity scale, impulse, force, body types) and trigger-enter contacts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/headless/Harness.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace fe {
namespace {

constexpr int   kFramesFor50Steps = 60;  // 60 frames a second, a fixed step of 0.02 s
constexpr float kStep = Time::kFixedStep;

// Where semi-implicit Euler puts a body after n steps from rest at 0 with velocity v0 and acceleration a.
float After(int n, float v0, float a) {
    return n * kStep * v0 + a * kStep * kStep * n * (n + 1) / 2.0f;
}

Rigidbody2D& Body(const char* name, Vector3 at = {}) {
    GameObject& go = SceneManager::GetActiveScene().CreateObject(name);
    go.transform().localPosition = at;
    return go.AddComponent<Rigidbody2D>();
}

TEST(Rigidbody, GravityScaleAndAnImpulseIntegrateOverFixedSteps) {
    Harness      h;
    Rigidbody2D& body = Body("flung", {0, 0, 3});
    body.gravityScale = 7;
    body.AddForce({2, 10}, ForceMode2D::Impulse);
    EXPECT_FLOAT_EQ(body.velocity.y, 10);  // at once
    h.Step(kFramesFor50Steps);
    const float a = -9.81f * 7;
    EXPECT_NEAR(body.velocity.y, 10 + a * kStep * 50, 1e-3f);
    EXPECT_NEAR(body.velocity.x, 2, 1e-6f);
    const Vector3 p = body.transform().position();
    EXPECT_NEAR(p.y, After(50, 10, a), 1e-3f);
    EXPECT_NEAR(p.x, After(50, 2, 0), 1e-4f);
    EXPECT_FLOAT_EQ(p.z, 3);  // depth is kept
}

TEST(Rigidbody, AForceActsForOneStepScaledByMassAndBodyTypesDecideWhatMoves) {
    Harness      h;
    Rigidbody2D& pushed = Body("pushed");
    pushed.gravityScale = 0;
    pushed.mass = 2;
    pushed.AddForce({100, 1000});
    Rigidbody2D& still = Body("static");
    still.bodyType = RigidbodyType2D::Static;
    still.AddForce({0, 1000}, ForceMode2D::Impulse);
    Rigidbody2D& carried = Body("kinematic");
    carried.bodyType = RigidbodyType2D::Kinematic;
    carried.velocity = {1, 0};
    Rigidbody2D& parked = Body("not simulated");
    parked.simulated = false;
    parked.velocity = {5, 5};

    h.Step(kFramesFor50Steps);
    EXPECT_NEAR(pushed.velocity.x, 100 / 2.0f * kStep, 1e-4f);  // one step's worth, then gone
    EXPECT_NEAR(pushed.velocity.y, 1000 / 2.0f * kStep, 1e-3f);
    EXPECT_EQ(pushed.pendingForce(), (Vector2{0, 0}));
    EXPECT_EQ(still.transform().position(), (Vector3{0, 0, 0}));
    EXPECT_NEAR(carried.transform().position().x, 1.0f, 1e-4f);  // no gravity on a kinematic body
    EXPECT_FLOAT_EQ(carried.transform().position().y, 0);
    EXPECT_EQ(parked.transform().position(), (Vector3{0, 0, 0}));
}

// Counts the trigger contacts its object is told of, by the other object's name.
struct Toucher : Behaviour {
    std::vector<std::string> met;
    void OnTriggerEnter2D(Collider2D& other) override { met.push_back(other.gameObject().name); }
};

struct Drop {
    Harness      h;
    Scene&       scene = SceneManager::GetActiveScene();
    GameObject&  mask = scene.CreateObject("ItemMask");
    GameObject&  piece = scene.CreateObject("piece");
    Toucher&     maskEars = mask.AddComponent<Toucher>();
    Toucher&     pieceEars = piece.AddComponent<Toucher>();
    Rigidbody2D* body = nullptr;

    Drop() {
        mask.transform().localPosition = {0, 0, 0};
        auto& area = mask.AddComponent<BoxCollider2D>();
        area.size = {1, 1};
        area.isTrigger = true;
        piece.transform().localPosition = {0, 3, 0};
        piece.AddComponent<CircleCollider2D>().radius = 0.3f;
    }
};

TEST(TriggerEnter, AFallingBodyEntersATriggerOnceAndBothSidesHearOfIt) {
    Drop d;
    d.body = &d.piece.AddComponent<Rigidbody2D>();
    d.h.Step(10);
    EXPECT_TRUE(d.maskEars.met.empty());
    // From y 3 it reaches the mask's top (0.5 + 0.3) within a second and falls on through it.
    d.h.RunFor(1.0);
    EXPECT_EQ(d.maskEars.met, (std::vector<std::string>{"piece"}));
    EXPECT_EQ(d.pieceEars.met, (std::vector<std::string>{"ItemMask"}));
    d.h.RunFor(1.0);
    EXPECT_LT(d.piece.transform().position().y, -1);
    EXPECT_EQ(d.maskEars.met.size(), 1u);
    EXPECT_EQ(PhysicsWorld2D::Current().contactCount(), 0u);
}

TEST(TriggerEnter, StayingInsideIsOneContactSwitchingOffAndOnIsANewOne) {
    Drop d;  // no body: the piece moves by its Transform, as a falling piece does
    d.piece.transform().localPosition = {0, 0.2f, 0};
    d.h.Step(30);
    EXPECT_EQ(d.pieceEars.met.size(), 1u);
    EXPECT_EQ(PhysicsWorld2D::Current().contactCount(), 1u);

    auto* area = d.piece.GetComponent<CircleCollider2D>();
    area->SetEnabled(false);
    d.h.Step(3);
    EXPECT_EQ(PhysicsWorld2D::Current().contactCount(), 0u);
    area->SetEnabled(true);
    d.h.Step(3);
    EXPECT_EQ(d.pieceEars.met.size(), 2u);

    d.pieceEars.SetEnabled(false);  // a switched-off behaviour hears nothing; the mask still does
    d.piece.SetActive(false);
    d.h.Step(3);
    d.piece.SetActive(true);
    d.h.Step(3);
    EXPECT_EQ(d.pieceEars.met.size(), 2u);
    EXPECT_EQ(d.maskEars.met.size(), 3u);
}

// A collider destroyed in contact leaves the world at once; a new one in its place makes a new contact,
// and one switched off and on again between two steps keeps the contact it had.
TEST(TriggerEnter, ADestroyedColliderLeavesAndOneToggledBetweenStepsKeepsItsContact) {
    Drop d;
    d.piece.transform().localPosition = {0, 0.2f, 0};
    d.h.Step(3);
    ASSERT_EQ(PhysicsWorld2D::Current().contactCount(), 1u);
    Destroy(d.piece);
    d.h.Step(3);
    EXPECT_EQ(PhysicsWorld2D::Current().contactCount(), 0u);

    GameObject& next = d.scene.CreateObject("next");
    next.AddComponent<CircleCollider2D>().radius = 0.3f;
    d.h.Step(3);
    EXPECT_EQ(d.maskEars.met, (std::vector<std::string>{"piece", "next"}));
    auto* area = next.GetComponent<CircleCollider2D>();
    area->SetEnabled(false);
    area->SetEnabled(true);
    d.h.Step(3);
    EXPECT_EQ(d.maskEars.met.size(), 2u);
    EXPECT_EQ(PhysicsWorld2D::Current().contactCount(), 1u);
}

TEST(TriggerEnter, AColliderMovedToAnotherSceneLeavesAndMeetsAgainWhenItComesBack) {
    Drop  d;
    Scene elsewhere("elsewhere");
    d.piece.transform().localPosition = {0, 0.2f, 0};
    d.h.Step(3);
    ASSERT_EQ(PhysicsWorld2D::Current().contactCount(), 1u);
    d.scene.MoveRootTo(d.piece, elsewhere);
    d.h.Step(3);
    EXPECT_EQ(PhysicsWorld2D::Current().contactCount(), 0u);
    elsewhere.MoveRootTo(d.piece, d.scene);
    d.h.Step(3);
    EXPECT_EQ(d.maskEars.met, (std::vector<std::string>{"piece", "piece"}));
}

TEST(TriggerEnter, TwoSolidCollidersOrCollidersThatOnlyTouchNeverMeet) {
    Harness h;
    Scene&  scene = SceneManager::GetActiveScene();
    auto    make = [&](const char* name, float x, bool trigger) -> Toucher& {
        GameObject& go = scene.CreateObject(name);
        go.transform().localPosition = {x, 0, 0};
        go.AddComponent<BoxCollider2D>().isTrigger = trigger;
        return go.AddComponent<Toucher>();
    };
    Toucher& a = make("a", 0, false);
    Toucher& b = make("b", 0.5f, false);  // overlaps a, but neither is a trigger
    Toucher& c = make("c", 1.5f, true);   // touches b's edge only
    h.Step(5);
    EXPECT_TRUE(a.met.empty());
    EXPECT_TRUE(b.met.empty());
    EXPECT_TRUE(c.met.empty());
    c.transform().localPosition.x = 1.4f;
    h.Step(5);
    EXPECT_EQ(b.met, (std::vector<std::string>{"c"}));
    EXPECT_EQ(c.met, (std::vector<std::string>{"b"}));
}

// A step only tests again the pairs of colliders that changed; every kind of change must count.
TEST(TriggerEnter, AnyChangeOfAColliderAtRestIsSeen) {
    Harness h;
    Scene&  scene = SceneManager::GetActiveScene();
    auto    make = [&](const char* name, Vector3 at, bool trigger) -> BoxCollider2D& {
        GameObject& go = scene.CreateObject(name);
        go.transform().localPosition = at;
        go.AddComponent<Toucher>();
        auto& box = go.AddComponent<BoxCollider2D>();
        box.isTrigger = trigger;
        return box;
    };
    const auto     met = [](BoxCollider2D& c) { return c.GetComponent<Toucher>()->met; };
    BoxCollider2D& mask = make("mask", {0, 0, 0}, true);
    BoxCollider2D& solid = make("solid", {5, 0, 0}, false);
    BoxCollider2D& child = make("child", {0, 0, 0}, false);
    GameObject&    holder = scene.CreateObject("holder");
    holder.transform().localPosition = {0, 5, 0};
    child.transform().SetParent(&holder.transform(), false);
    BoxCollider2D& small = make("small", {0, -0.9f, 0}, false);
    small.size = {0.2f, 0.2f};
    BoxCollider2D& twin = make("twin", {5, 5, 0}, false);
    BoxCollider2D& twinPartner = make("twin partner", {5, 5, 0}, false);
    h.Step(5);
    EXPECT_TRUE(met(mask).empty());

    struct Change {
        const char*           name;
        std::function<void()> apply;
        BoxCollider2D*        side;
        const char*           heard;  // what the changed side hears after the change
    } const changes[] = {
        {"a solid moves in", [&] { solid.transform().localPosition.x = 0.5f; }, &solid, "mask"},
        {"its parent moves", [&] { holder.transform().localPosition.y = 0.5f; }, &child, "mask"},
        {"it grows",
         [&] {
             small.size = {1, 1};
         },
         &small, "mask"},
        {"it becomes a trigger", [&] { twin.isTrigger = true; }, &twin, "twin partner"},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.apply();
        h.Step(3);
        EXPECT_EQ(met(*c.side), std::vector<std::string>{c.heard});
    }
    EXPECT_EQ(met(twinPartner), std::vector<std::string>{"twin"});
    EXPECT_EQ(PhysicsWorld2D::Current().contactCount(), 4u);
}

// Triggers that pass one another along x between two steps (a few, or the whole row turning around)
// still meet every solid they land on: the order the sweep keeps from the last step is put right.
TEST(TriggerEnter, TriggersThatTradePlacesAlongXMeetWhatTheyLandOn) {
    struct Case {
        const char* name;
        int (*landsAt)(int i, int n);  // the slot trigger i moves to
    } const cases[] = {
        {"two neighbours trade places", [](int i, int) { return i == 3   ? 4
                                                                : i == 4 ? 3
                                                                         : i; }},
        {"the row turns around", [](int i, int n) { return n - 1 - i; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness                 h;
        Scene&                  scene = SceneManager::GetActiveScene();
        constexpr int           kCount = 12;
        std::vector<Toucher*>   ears;
        std::vector<Transform*> triggers;
        for (int i = 0; i < kCount; ++i) {
            GameObject& solid = scene.CreateObject("solid " + std::to_string(i));
            solid.transform().localPosition = {3.0f * i, 10, 0};
            solid.AddComponent<BoxCollider2D>();
            GameObject& trigger = scene.CreateObject("trigger " + std::to_string(i));
            trigger.transform().localPosition = {3.0f * i, 0, 0};
            trigger.AddComponent<BoxCollider2D>().isTrigger = true;
            ears.push_back(&trigger.AddComponent<Toucher>());
            triggers.push_back(&trigger.transform());
        }
        h.Step(3);
        for (int i = 0; i < kCount; ++i) {
            // Level with the solids, each a little to the side of its slot, so the order changes too.
            triggers[static_cast<std::size_t>(i)]->localPosition = {3.0f * c.landsAt(i, kCount) + 0.04f * i,
                                                                    10, 0};
        }
        h.Step(3);
        for (int i = 0; i < kCount; ++i)
            EXPECT_EQ(ears[static_cast<std::size_t>(i)]->met,
                      std::vector<std::string>{"solid " + std::to_string(c.landsAt(i, kCount))})
                << "trigger " << i;
    }
}

// Steps in which colliders come and go (switched off, made, destroyed) while others cross each other
// along x: every trigger still meets the solid it lands on, and only that one.
TEST(TriggerEnter, CollidersComingAndGoingWhileOthersTradePlacesMeetWhatTheyLandOn) {
    Harness                  h;
    Scene&                   scene = SceneManager::GetActiveScene();
    constexpr int            kCount = 12;
    const auto               slot = [](int i) { return Vector3{3.0f * static_cast<float>(i), 10, 0}; };
    std::vector<Toucher*>    ears;
    std::vector<GameObject*> triggers;
    const auto               addTrigger = [&](const std::string& name, Vector3 at) {
        GameObject& trigger = scene.CreateObject(name);
        trigger.transform().localPosition = at;
        trigger.AddComponent<BoxCollider2D>().isTrigger = true;
        ears.push_back(&trigger.AddComponent<Toucher>());
        triggers.push_back(&trigger);
    };
    for (int i = 0; i < kCount; ++i) {
        GameObject& solid = scene.CreateObject("solid " + std::to_string(i));
        solid.transform().localPosition = slot(i);
        solid.AddComponent<BoxCollider2D>();
        addTrigger("trigger " + std::to_string(i), {3.0f * static_cast<float>(i), 0, 0});
    }
    h.Step(3);
    const auto met = [&](int i) { return ears[static_cast<std::size_t>(i)]->met; };
    const auto solid = [](int i) { return std::vector<std::string>{"solid " + std::to_string(i)}; };

    // The even triggers leave, three new ones come to odd slots, the odd ones land on the mirrored even
    // slots.
    for (int i = 0; i < kCount; i += 2) triggers[static_cast<std::size_t>(i)]->SetActive(false);
    for (int k = 0; k < 3; ++k) addTrigger("new " + std::to_string(k), slot(2 * k + 1));
    for (int i = 1; i < kCount; i += 2)
        triggers[static_cast<std::size_t>(i)]->transform().localPosition = slot(kCount - 1 - i);
    h.Step(3);
    for (int i = 1; i < kCount; i += 2) EXPECT_EQ(met(i), solid(kCount - 1 - i)) << "trigger " << i;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(met(kCount + k), solid(2 * k + 1)) << "new " << k;

    // The new ones go, the even ones come back onto the odd slots.
    for (int k = 0; k < 3; ++k) Destroy(*triggers[static_cast<std::size_t>(kCount + k)]);
    h.Step(1);
    for (int i = 0; i < kCount; i += 2) {
        triggers[static_cast<std::size_t>(i)]->transform().localPosition = slot(i + 1);
        triggers[static_cast<std::size_t>(i)]->SetActive(true);
    }
    h.Step(3);
    for (int i = 0; i < kCount; i += 2) EXPECT_EQ(met(i), solid(i + 1)) << "trigger " << i;
    for (int i = 1; i < kCount; i += 2) EXPECT_EQ(met(i), solid(kCount - 1 - i)) << "trigger " << i;
}

// A collider at rest keeps its shape from step to step; each of these is a change it must still see.
TEST(TriggerEnter, ChangesFarUpTheChainOrInTheCollidersOwnNumbersAreSeen) {
    struct Case {
        const char*                                                      name;
        std::function<void(Transform& top, Transform& mid, Collider2D&)> apply;
    };
    const Case cases[] = {
        {"the grandparent moves", [](Transform& top, Transform&, Collider2D&) { top.localPosition.x = 0; }},
        {"the grandparent grows",
         [](Transform& top, Transform&, Collider2D&) {
             top.localScale = {-8, 1, 1};
         }},
        {"the parent turns it round",
         [](Transform&, Transform& mid, Collider2D&) { mid.localEulerAngles.z = 180; }},
        {"it moves to a parent elsewhere with the same numbers",
         [](Transform&, Transform&, Collider2D& c) {
             Transform& near = SceneManager::GetActiveScene().CreateObject("near").transform();
             near.localPosition = {-2, 0, 0};
             c.transform().SetParent(&near, false);
         }},
        {"its offset brings it in",
         [](Transform&, Transform&, Collider2D& c) {
             c.offset = {-4, 0};
         }},
        {"its radius reaches",
         [](Transform&, Transform&, Collider2D& c) { static_cast<CircleCollider2D&>(c).radius = 4.5f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness     h;
        Scene&      scene = SceneManager::GetActiveScene();
        GameObject& mask = scene.CreateObject("mask");
        mask.AddComponent<BoxCollider2D>().isTrigger = true;
        GameObject& top = scene.CreateObject("top");
        top.transform().localPosition = {4, 0, 0};
        GameObject& mid = scene.CreateObject("mid", &top.transform());
        mid.transform().localPosition = {-2, 0, 0};
        GameObject& leaf = scene.CreateObject("leaf", &mid.transform());
        leaf.transform().localPosition = {2.5f, 0, 0};  // 4.5 from the mask: no contact yet
        auto&    circle = leaf.AddComponent<CircleCollider2D>();
        Toucher& ears = leaf.AddComponent<Toucher>();
        circle.radius = 0.3f;
        h.Step(5);
        ASSERT_TRUE(ears.met.empty());
        c.apply(top.transform(), mid.transform(), circle);
        h.Step(3);
        EXPECT_EQ(ears.met, std::vector<std::string>{"mask"});
    }
}

TEST(TriggerEnter, AColliderMovedUnderABodyNoLongerMeetsThatBodysColliders) {
    Harness     h;
    Scene&      scene = SceneManager::GetActiveScene();
    GameObject& carrier = scene.CreateObject("carrier");
    carrier.AddComponent<BoxCollider2D>().isTrigger = true;
    Rigidbody2D& body = carrier.AddComponent<Rigidbody2D>();
    body.bodyType = RigidbodyType2D::Static;
    GameObject& rider = scene.CreateObject("rider");
    rider.AddComponent<BoxCollider2D>();
    Toucher& riderEars = rider.AddComponent<Toucher>();
    h.Step(3);
    EXPECT_EQ(PhysicsWorld2D::Current().contactCount(), 1u);

    rider.transform().SetParent(&carrier.transform());  // one body now: the pair never meets
    h.Step(3);
    EXPECT_EQ(PhysicsWorld2D::Current().contactCount(), 0u);
    EXPECT_EQ(PhysicsWorld2D::Current().BodyOf(*rider.GetComponent<BoxCollider2D>()), &body);

    rider.transform().SetParent(nullptr);
    h.Step(3);
    EXPECT_EQ(riderEars.met, (std::vector<std::string>{"carrier", "carrier"}));

    body.simulated = false;  // its colliders leave the world with it
    h.Step(3);
    EXPECT_EQ(PhysicsWorld2D::Current().contactCount(), 0u);
    EXPECT_FALSE(carrier.GetComponent<BoxCollider2D>()->IsSimulated());
}

// A collider whose placement is as it was keeps the body it moved with, until a body comes or goes or a
// parent up its chain changes: each such change must be seen. The leaf and the trigger are both under
// "top"; the pair meets only while they move with different bodies (or none).
TEST(TriggerEnter, TheBodyAColliderMovesWithIsFoundAgainWhenBodiesOrItsChainChange) {
    struct Case {
        const char*                                                              name;
        bool                                                                     bodyOnTop;
        std::function<void(GameObject& top, GameObject& mid, Rigidbody2D* body)> apply;
        std::size_t                                                              contacts;  // after
    };
    const auto addBody = [](GameObject& go) {
        go.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Static;
    };
    const Case cases[] = {
        {"a body comes to the top", false, [&](GameObject& top, GameObject&, Rigidbody2D*) { addBody(top); },
         0},
        {"a nearer body comes to the middle", true,
         [&](GameObject&, GameObject& mid, Rigidbody2D*) { addBody(mid); }, 1},
        {"the top's body is destroyed", true,
         [](GameObject&, GameObject&, Rigidbody2D* body) { Destroy(*body); }, 1},
        {"the middle leaves the top", true,
         [](GameObject&, GameObject& mid, Rigidbody2D*) { mid.transform().SetParent(nullptr); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness     h;
        Scene&      scene = SceneManager::GetActiveScene();
        GameObject& top = scene.CreateObject("top");
        GameObject& mask = scene.CreateObject("mask", &top.transform());
        mask.AddComponent<BoxCollider2D>().isTrigger = true;
        GameObject& mid = scene.CreateObject("mid", &top.transform());
        GameObject& leaf = scene.CreateObject("leaf", &mid.transform());
        leaf.AddComponent<BoxCollider2D>();
        Rigidbody2D* body = nullptr;
        if (c.bodyOnTop) {
            addBody(top);
            body = top.GetComponent<Rigidbody2D>();
        }
        h.Step(3);
        ASSERT_EQ(PhysicsWorld2D::Current().contactCount(), c.bodyOnTop ? 0u : 1u);
        c.apply(top, mid, body);
        h.Step(3);
        EXPECT_EQ(PhysicsWorld2D::Current().contactCount(), c.contacts);
    }
}

TEST(TriggerEnter, AColliderSwitchedOnInASceneThatIsNotActiveWaitsUntilItsObjectComesIn) {
    Drop  d;
    Scene elsewhere("elsewhere");
    d.h.Step(3);  // the world has looked at the active scene before the collider comes
    GameObject& stray = elsewhere.CreateObject("stray");
    stray.AddComponent<CircleCollider2D>().radius = 0.3f;
    d.h.Step(3);
    EXPECT_EQ(PhysicsWorld2D::Current().contactCount(), 0u);
    elsewhere.MoveRootTo(stray, d.scene);
    d.h.Step(3);
    EXPECT_EQ(d.maskEars.met, std::vector<std::string>{"stray"});
}

}  // namespace
}  // namespace fe
