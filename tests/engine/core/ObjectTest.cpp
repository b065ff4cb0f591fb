// Objects and behaviours: hook order, deferred destroy and Refs, templates, lookups and sibling order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/headless/Harness.h"

namespace fe {
namespace {

// Runs objects and behaviours through whole frames on a headless Harness. A test makes its Harness
// first, as that sets up the active scene, then creates objects there and calls Step or RunFor to
// let hooks and deferred destroys happen. The hook-order tests read what Recorder wrote to
// g_calls. That list is shared by the whole file and outlives a Harness, so a test that reads it
// must clear it first. The rest check Refs, lookups, sibling order and messages directly on the
// objects.
std::vector<std::string> g_calls;

class Recorder : public Behaviour {
  public:
    // Read when a hook runs, not when the component is added, so a new label shows only in later
    // entries.
    std::string label = "r";
    void        Awake() override { g_calls.push_back(label + ".Awake"); }
    void        OnEnable() override { g_calls.push_back(label + ".OnEnable"); }
    void        Start() override { g_calls.push_back(label + ".Start"); }
    void        Update() override { g_calls.push_back(label + ".Update"); }
    void        OnDisable() override { g_calls.push_back(label + ".OnDisable"); }
    void        OnDestroy() override { g_calls.push_back(label + ".OnDestroy"); }
};

// Awake looks for a sibling component added after it: only works if Awake waits for the whole object.
class NeedsSibling : public Behaviour {
  public:
    bool sawSibling = false;
    void Awake() override { sawSibling = GetComponent<Recorder>() != nullptr; }
};

Scene& Active() {
    return SceneManager::GetActiveScene();
}

TEST(ObjectLife, HooksRunInOrderAndOnlyWhileActive) {
    Harness h;
    g_calls.clear();
    GameObject& go = Active().CreateObject("x");
    go.AddComponent<Recorder>();
    // The first frame brings Start and then Update, after Awake and OnEnable.
    h.Step(1);
    // Switching off logs OnDisable at once or not at all later: the frame that follows adds no
    // Update.
    go.SetActive(false);
    h.Step(1);
    // Only OnEnable comes again; Awake and Start are once in a lifetime, so the expected list
    // holds each of them once.
    go.SetActive(true);
    // Destroy is deferred: the object still gets the Update of the next frame, and OnDisable and
    // OnDestroy come after it.
    Destroy(go);
    h.Step(1);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.OnDisable",
                                        "r.OnEnable", "r.Update", "r.OnDisable", "r.OnDestroy"}));
}

TEST(ObjectLife, AwakeWaitsForActivationAndForTheWholeTemplate) {
    Harness h;
    g_calls.clear();
    const Template t{"Piece", [](GameObject& go) {
                         // Added before the Recorder it looks for, so sawSibling can be true only
                         // if Awake is held back until the whole builder has run.
                         go.AddComponent<NeedsSibling>();
                         go.AddComponent<Recorder>().label = "piece";
                     }};
    GameObject&    made = Instantiate(t, {1, 2, 0});
    EXPECT_EQ(made.name, "Piece(Clone)");
    // No frame has been stepped yet, so Awake must have run inside Instantiate.
    EXPECT_TRUE(made.GetComponent<NeedsSibling>()->sawSibling);
    EXPECT_EQ(made.transform().position(), Vector3(1, 2, 0));

    GameObject& sleeping = Active().CreateObject("sleeping");
    sleeping.SetActive(false);
    // The label is set after AddComponent. Had Awake run while the object was inactive, it would
    // have logged "r.Awake", and the count of "late.Awake" would stay 0 after activation.
    sleeping.AddComponent<Recorder>().label = "late";
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "late.Awake"), 0);
    sleeping.SetActive(true);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "late.Awake"), 1);
}

TEST(ObjectLife, RefReadsEmptyOnceTheFrameOfItsDestroyEnds) {
    Harness         h;
    GameObject&     go = Active().CreateObject("doomed");
    Recorder&       r = go.AddComponent<Recorder>();
    Ref<GameObject> ref(go);
    Ref<Recorder>   rref(r);
    // A Ref to the derived type converts to one of its base, and must go empty together with the
    // Ref it came from.
    Ref<Behaviour>  base = rref;

    // A behaviour destroys it during Update; the Ref stays valid for the rest of that frame.
    struct Killer : Behaviour {
        Ref<GameObject> target;
        bool            aliveAfterDestroy = false;
        void            Update() override {
            // Lets Update run on in later frames, when the target is gone and its Ref reads empty.
            if (!target) return;
            Destroy(*target);
            // Taken inside the same Update as the Destroy, since after the frame the Ref can no
            // longer show that the object was still there.
            aliveAfterDestroy = static_cast<bool>(target);
        }
    };
    Killer& k = Active().CreateObject("killer").AddComponent<Killer>();
    k.target = ref;
    h.Step(1);
    EXPECT_TRUE(k.aliveAfterDestroy);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(rref);
    EXPECT_FALSE(base);
    EXPECT_EQ(Active().Find("doomed"), nullptr);
}

TEST(ObjectLife, DelayedDestroyTheEarliestWinsAndTwiceIsHarmless) {
    Harness         h;
    GameObject&     go = Active().CreateObject("later");
    Ref<GameObject> ref(go);
    // Of 1.0, 0.5 and 2.0 seconds the 0.5 must hold. The object is alive at 0.45 and gone at about
    // 0.55, so neither the first call nor the last one decides.
    Destroy(go, 1.0f);
    Destroy(go, 0.5f);
    Destroy(go, 2.0f);
    h.RunFor(0.45);
    EXPECT_TRUE(ref);
    h.RunFor(0.1);
    EXPECT_FALSE(ref);
}

TEST(ObjectLife, DestroyingAParentTakesItsChildren) {
    Harness         h;
    GameObject&     parent = Active().CreateObject("parent");
    GameObject&     child = Active().CreateObject("child", &parent.transform());
    Ref<GameObject> childRef(child);
    Destroy(parent);
    h.Step(1);
    // Only the parent was destroyed by name; the empty Ref and the zero count show that the child
    // went in the same frame.
    EXPECT_FALSE(childRef);
    EXPECT_EQ(Active().objectCount(), 0u);
}

TEST(ObjectLookup, FindByPathTagTypeAndChildIndex) {
    Harness     h;
    GameObject& level = Active().CreateObject("Level");
    GameObject& field = Active().CreateObject("GameField", &level.transform());
    GameObject& hidden = Active().CreateObject("Hidden", &level.transform());
    hidden.SetActive(false);
    field.tag = "Field";
    field.AddComponent<Recorder>();

    EXPECT_EQ(GameObject::Find("Level/GameField"), &field);
    // A bare name finds an object below the root too, without its path.
    EXPECT_EQ(GameObject::Find("GameField"), &field);
    EXPECT_EQ(GameObject::Find("Level/Hidden"), nullptr);              // inactive: not found by Find
    EXPECT_EQ(level.transform().Find("Hidden"), &hidden.transform());  // but found as a child
    EXPECT_EQ(GameObject::FindWithTag("Field"), &field);
    EXPECT_EQ(Active().FindObjectOfType<Recorder>(), field.GetComponent<Recorder>());
    // Inactive children count in the index: Hidden is child 1 after GameField. An index past the
    // end gives null.
    EXPECT_EQ(level.transform().GetChild(1), &hidden.transform());
    EXPECT_EQ(level.transform().GetChild(2), nullptr);
    EXPECT_EQ(level.GetComponentInChildren<Recorder>(), field.GetComponent<Recorder>());
}

TEST(ObjectLookup, SiblingOrderAndReparenting) {
    Harness     h;
    GameObject& root = Active().CreateObject("root");
    root.transform().localPosition = {10, 0, 0};
    root.transform().localScale = {2, 2, 1};
    std::vector<GameObject*> kids;
    for (const char* n : {"a", "b", "c"}) kids.push_back(&Active().CreateObject(n, &root.transform()));
    // From a, b, c this gives c, a, b; moving a to index 5, clamped to 2, then gives c, b, a.
    kids[2]->transform().SetAsFirstSibling();
    kids[0]->transform().SetSiblingIndex(5);  // clamps to last
    std::string order;
    for (Transform* t : root.transform().children()) order += t->gameObject().name;
    EXPECT_EQ(order, "cba");
    EXPECT_EQ(kids[1]->transform().GetSiblingIndex(), 1);

    kids[1]->transform().localPosition = {1, 1, 0};
    // The parent's scale applies before its position: 10 + 2 * 1 = 12 and 0 + 2 * 1 = 2.
    EXPECT_EQ(kids[1]->transform().position(), Vector3(12, 2, 0));
    // With true the world placement is kept, so the local scale takes over the lost parent's
    // factor and goes from 1, 1, 1 to 2, 2, 1.
    kids[1]->transform().SetParent(nullptr, true);
    EXPECT_EQ(kids[1]->transform().position(), Vector3(12, 2, 0));
    EXPECT_EQ(kids[1]->transform().localScale, Vector3(2, 2, 1));
    // A parent cannot be moved under its own child.
    root.transform().SetParent(&kids[0]->transform());
    EXPECT_EQ(root.transform().parent(), nullptr);
}

TEST(ObjectMessages, SendMessageReachesBoundHandlersWithTheirInt) {
    Harness            h;
    GameObject&        go = Active().CreateObject("board");
    Recorder&          r = go.AddComponent<Recorder>();
    std::optional<int> got;
    // Stores -1 for a message without a value, so that case differs from a handler that never ran,
    // which leaves got empty.
    r.BindEvent("EndAnimGamField", [&](std::optional<int> v) { got = v ? *v : -1; });
    EXPECT_TRUE(go.SendMessage("EndAnimGamField", 3));
    EXPECT_EQ(got, 3);
    // The result tells whether a handler was bound to that name.
    EXPECT_FALSE(go.SendMessage("Nobody"));
}

TEST(ObjectMessages, AHandlerThatDestroysItsObjectAtOnceEndsTheMessage) {
    Harness     h;
    GameObject& go = Active().CreateObject("short-lived");
    Recorder&   a = go.AddComponent<Recorder>();
    Recorder&   b = go.AddComponent<Recorder>();
    int         calls = 0;
    // The count goes up before the destroy, and lives outside the object so that it can be read
    // afterwards.
    a.BindEvent("Go", [&](std::optional<int>) {
        ++calls;
        DestroyImmediate(go);
    });
    b.BindEvent("Go", [&](std::optional<int>) { ++calls; });
    go.SendMessage("Go");
    // Handlers run in component order here, so a is first. A count of 2 would mean that b was
    // called after its object had gone.
    EXPECT_EQ(calls, 1);
}

TEST(ObjectIds, InstanceNumbersStayFarFromColourCodes) {
    Harness     h;
    GameObject& a = Active().CreateObject("a");
    GameObject& b = Active().CreateObject("b");
    // Takes the absolute value, so the rule holds for negative numbers as well: nothing between
    // -9999 and 9999 is handed out.
    EXPECT_GE(std::abs(a.GetInstanceID()), 10000);
    EXPECT_NE(a.GetInstanceID(), b.GetInstanceID());
}

}  // namespace
}  // namespace fe
