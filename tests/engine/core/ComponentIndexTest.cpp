// Searches by type through the scene's component index: scene order (by object, then by place on the
// object) whatever the order of attaching, base types across several concrete types, and only what a
// player could see — no destroyed components, no inactive objects; moved objects are found in their
// new scene, after its own. The main camera is the first tagged object's first camera, when it is on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"
#include "engine/render/Camera.h"

namespace fe {
namespace {

Scene& Active() {
    return SceneManager::GetActiveScene();
}

struct Piece : Behaviour {
    std::string label;
};
struct Bomb   final : Piece {};
struct Stripe final : Piece {};

template <class T>
std::vector<std::string> Labels(const Scene& scene) {
    std::vector<std::string> out;
    for (const T* p : scene.FindObjectsOfType<T>()) out.push_back(p->label);
    return out;
}

template <class T>
T& Add(GameObject& go, const char* label) {
    T& t = go.AddComponent<T>();
    t.label = label;
    return t;
}

TEST(ComponentIndex, SearchesByTypeGoInSceneOrderAndSeeOnlyLiveComponents) {
    Harness     h;
    GameObject& a = Active().CreateObject("a");
    GameObject& b = Active().CreateObject("b");
    GameObject& c = Active().CreateObject("c");
    Add<Bomb>(b, "b bomb");
    Add<Stripe>(a, "a stripe");  // attached later, but its object is older
    Add<Bomb>(a, "a bomb");
    Stripe& late = Add<Stripe>(c, "c stripe");
    Add<Piece>(c, "c piece");

    EXPECT_EQ(Labels<Bomb>(Active()), (std::vector<std::string>{"a bomb", "b bomb"}));
    EXPECT_EQ(Labels<Piece>(Active()),
              (std::vector<std::string>{"a stripe", "a bomb", "b bomb", "c stripe", "c piece"}));
    EXPECT_EQ(Active().FindObjectOfType<Stripe>()->label, "a stripe");

    b.SetActive(false);
    Destroy(late);
    h.Step();
    EXPECT_EQ(Labels<Piece>(Active()), (std::vector<std::string>{"a stripe", "a bomb", "c piece"}));
    DestroyImmediate(a);
    EXPECT_EQ(Labels<Piece>(Active()), (std::vector<std::string>{"c piece"}));
    EXPECT_EQ(Active().FindObjectOfType<Bomb>(), nullptr);  // b's is inactive
    b.SetActive(true);
    EXPECT_EQ(Active().FindObjectOfType<Bomb>()->label, "b bomb");
}

// What an index knows of a searched type is kept between searches: a concrete type first seen after
// a search, and one whose only component left before any search judged it, are still taken in.
TEST(ComponentIndex, TypesSeenAfterASearchAreStillFound) {
    struct Ring  final : Piece {};
    struct Spark final : Piece {};
    Harness      h;
    GameObject&  a = Active().CreateObject("a");
    Add<Bomb>(a, "bomb");
    GameObject& gone = Active().CreateObject("gone");
    Add<Spark>(gone, "gone spark");
    DestroyImmediate(gone);  // the sparks' bucket is empty when first searched
    EXPECT_EQ(Labels<Piece>(Active()), (std::vector<std::string>{"bomb"}));
    EXPECT_EQ(Labels<Piece>(Active()), (std::vector<std::string>{"bomb"}));
    Add<Spark>(a, "spark");
    EXPECT_EQ(Labels<Piece>(Active()), (std::vector<std::string>{"bomb", "spark"}));
    Add<Ring>(a, "ring");
    EXPECT_EQ(Labels<Piece>(Active()), (std::vector<std::string>{"bomb", "spark", "ring"}));
    EXPECT_EQ(Labels<Ring>(Active()), (std::vector<std::string>{"ring"}));
}

TEST(ComponentIndex, AMovedObjectIsFoundInItsNewSceneAfterThatScenesOwn) {
    Harness     h;
    Scene       elsewhere("elsewhere");
    GameObject& moving = Active().CreateObject("moving");
    GameObject& child = Active().CreateObject("child", &moving.transform());
    Add<Bomb>(child, "moved bomb");
    Add<Bomb>(elsewhere.CreateObject("own"), "own bomb");
    Add<Bomb>(Active().CreateObject("stays"), "stays");
    Active().MoveRootTo(moving, elsewhere);
    EXPECT_EQ(Labels<Bomb>(elsewhere), (std::vector<std::string>{"own bomb", "moved bomb"}));
    EXPECT_EQ(Labels<Bomb>(Active()), (std::vector<std::string>{"stays"}));
}

TEST(ComponentIndex, TheMainCameraIsTheFirstTaggedObjectsFirstCameraWhenOn) {
    Harness     h;
    GameObject& untagged = Active().CreateObject("untagged");
    untagged.AddComponent<Camera>();
    GameObject& first = Active().CreateObject("first");
    GameObject& second = Active().CreateObject("second");
    first.tag = second.tag = "MainCamera";
    Camera& off = first.AddComponent<Camera>();
    first.AddComponent<Camera>();  // a second camera on the same object never counts
    Camera& on = second.AddComponent<Camera>();
    off.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &on);
    off.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &off);
    first.SetActive(false);
    second.GetComponent<Camera>()->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace fe
