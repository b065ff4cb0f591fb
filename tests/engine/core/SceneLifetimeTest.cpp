// Scene lifetimes under edits made while the scene is being walked: kept objects destroyed later, a
// load asked for inside a frame, objects made by OnDestroy during an unload, immediate destroys and
// root moves during a pass, and a subtree whose hooks edit it while it goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"

namespace fe {
namespace {

Scene& Active() {
    return SceneManager::GetActiveScene();
}

struct Counter : Behaviour {
    std::string               label;
    std::vector<std::string>* log = nullptr;
    int                       updates = 0;
    void                      Update() override {
        ++updates;
        if (log) log->push_back(label);
    }
};

TEST(SceneLifetime, AKeptObjectDestroyedLaterIsDroppedFromTheSurvivors) {
    Harness h;
    SceneManager::Register("one", [](Scene& s) { s.CreateObject("in one"); });
    SceneManager::Register("two", [](Scene& s) { s.CreateObject("in two"); });
    GameObject& gone = Active().CreateObject("kept, then destroyed");
    GameObject& stays = Active().CreateObject("kept");
    SceneManager::DontDestroyOnLoad(gone);
    SceneManager::DontDestroyOnLoad(stays);
    const Ref<GameObject> staysRef(stays);
    DestroyImmediate(gone);  // its memory goes now; the survivor list must not read it

    SceneManager::LoadSceneNow("one");
    SceneManager::LoadSceneNow("two");
    ASSERT_TRUE(staysRef);
    EXPECT_EQ(&staysRef->scene(), &Active());
    EXPECT_EQ(Active().objectCount(), 2u);
}

struct LoadsNow : Behaviour {
    void Update() override { SceneManager::LoadSceneNow("elsewhere"); }
};

TEST(SceneLifetime, LoadSceneNowInsideAFrameIsRefused) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Harness h;
    SceneManager::Register("elsewhere", [](Scene& s) { s.CreateObject("elsewhere"); });
    Scene& running = Active();
    running.CreateObject("loader").AddComponent<LoadsNow>();
    // Debug builds stop at the assert; release builds log, refuse and finish the frame.
    EXPECT_DEBUG_DEATH(h.Step(1), "LoadSceneNow inside a frame");
#ifdef NDEBUG
    EXPECT_EQ(&Active(), &running);
    EXPECT_TRUE(Log::Contains("ERROR LoadSceneNow inside a frame refused (use LoadScene): elsewhere"));
#endif
}

// Its OnDestroy makes objects: the first generation (made by an object the unload reaches through the
// roots) makes one more each as it goes, while the unload is walking its list of every object.
struct LeavesLitter : Behaviour {
    std::vector<Ref<GameObject>>* litter = nullptr;
    int                           generation = 0;
    void                          OnDestroy() override {
        Scene&    s = gameObject().scene();
        const int count = generation == 0 ? 40 : generation == 1 ? 1 : 0;
        for (int i = 0; i < count; ++i) {
                                     GameObject& made = s.CreateObject("litter");
                                     litter->emplace_back(made);
                                     LeavesLitter& more = made.AddComponent<LeavesLitter>();
                                     more.litter = litter;
                                     more.generation = generation + 1;
        }
    }
};

TEST(SceneLifetime, ObjectsMadeByOnDestroyDuringAnUnloadGoToo) {
    Harness                      h;
    std::vector<Ref<GameObject>> litter;
    SceneManager::Register("one", [&litter](Scene& s) {
        s.CreateObject("messy").AddComponent<LeavesLitter>().litter = &litter;
        s.CreateObject("other");
    });
    SceneManager::Register("two", [](Scene& s) { s.CreateObject("in two"); });
    SceneManager::LoadSceneNow("one");
    SceneManager::LoadSceneNow("two");
    ASSERT_EQ(litter.size(), 80u);
    for (const Ref<GameObject>& made : litter) EXPECT_FALSE(made);
    EXPECT_EQ(Active().objectCount(), 1u);
}

// Destroys an object at once from its Update: a behaviour before it, itself, or one after it.
struct DestroysAtOnce : Counter {
    GameObject* victim = nullptr;
    void        Update() override {
        Counter::Update();
        if (victim) DestroyImmediate(*std::exchange(victim, nullptr));
        ++updates;  // reads this behaviour after the destroy: it must still be there until the pass ends
    }
};

TEST(SceneLifetime, DestroyImmediateInsideUpdateKeepsThePassInStep) {
    struct Case {
        const char*              name;
        int                      victim;  // index of the object destroyed by the second one
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"an earlier one", 0, {"a", "b", "c", "d", "b", "c", "d"}},
        {"itself", 1, {"a", "b", "c", "d", "a", "c", "d"}},
        {"a later one", 2, {"a", "b", "d", "a", "b", "d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness                  h;
        std::vector<std::string> log;
        std::vector<Counter*>    all;
        for (const char* label : {"a", "b", "c", "d"}) {
            Counter& counter = std::string(label) == "b"
                                   ? Active().CreateObject(label).AddComponent<DestroysAtOnce>()
                                   : Active().CreateObject(label).AddComponent<Counter>();
            counter.label = label;
            counter.log = &log;
            all.push_back(&counter);
        }
        h.Step(1);  // Start
        log.clear();
        static_cast<DestroysAtOnce*>(all[1])->victim = &all[static_cast<std::size_t>(c.victim)]->gameObject();
        h.Step(2);
        EXPECT_EQ(log, c.expected);
    }
}

struct MovesRoot : Counter {
    GameObject* root = nullptr;
    Scene*      target = nullptr;
    void        Update() override {
        Counter::Update();
        if (root) Active().MoveRootTo(*std::exchange(root, nullptr), *target);
    }
};

TEST(SceneLifetime, MovingARootOutDuringUpdateSkipsNoOtherBehaviour) {
    Harness                  h;
    Scene                    elsewhere("elsewhere");
    std::vector<std::string> log;
    Counter&                 a = Active().CreateObject("a").AddComponent<Counter>();
    MovesRoot&               b = Active().CreateObject("b").AddComponent<MovesRoot>();
    Counter&                 c = Active().CreateObject("c").AddComponent<Counter>();
    Counter&                 d = Active().CreateObject("d").AddComponent<Counter>();
    const auto               name = [&log](Counter& counter, const char* label) {
        counter.label = label;
        counter.log = &log;
    };
    name(a, "a");
    name(b, "b");
    name(c, "c");
    name(d, "d");
    h.Step(1);
    log.clear();
    b.root = &a.gameObject();
    b.target = &elsewhere;
    h.Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d", "b", "c", "d"}));
    EXPECT_EQ(&a.gameObject().scene(), &elsewhere);
    EXPECT_EQ(Active().objectCount(), 3u);
    EXPECT_EQ(elsewhere.objectCount(), 1u);
}

// While its subtree goes, OnDestroy takes a child out to safety and tries to parent a new object
// under itself.
struct EditsItsSubtree : Behaviour {
    Ref<GameObject>* made = nullptr;
    void             OnDestroy() override {
        Transform& t = transform();
        if (Transform* runaway = t.Find("runaway")) runaway->SetParent(nullptr);
        *made = Ref<GameObject>(gameObject().scene().CreateObject("late child", &t));
    }
};

TEST(SceneLifetime, ASubtreeThatChangesWhileItIsDestroyedLeavesNothingBehind) {
    Harness         h;
    GameObject&     parent = Active().CreateObject("parent");
    Ref<GameObject> late;
    parent.AddComponent<EditsItsSubtree>().made = &late;
    std::vector<Ref<GameObject>> children;
    for (const char* name : {"first", "runaway", "last"})
        children.emplace_back(Active().CreateObject(name, &parent.transform()));
    const Ref<GameObject> grandchild(Active().CreateObject("grandchild", &children[2]->transform()));
    DestroyImmediate(parent);
    // The rescued child lives on as a root; nothing joins an object that is going, so the late one
    // stays a root too; the rest of the subtree is gone.
    EXPECT_FALSE(children[0]);
    ASSERT_TRUE(children[1]);
    EXPECT_EQ(children[1]->transform().parent(), nullptr);
    EXPECT_FALSE(children[2]);
    EXPECT_FALSE(grandchild);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->transform().parent(), nullptr);
    EXPECT_EQ(Active().objectCount(), 2u);
    EXPECT_EQ(Active().roots().size(), 2u);
}

struct ActiveProbe : Behaviour {
    std::vector<std::string> log;
    void                     OnEnable() override { log.push_back(gameObject().name + " on"); }
    void                     OnDisable() override { log.push_back(gameObject().name + " off"); }
};

TEST(SceneLifetime, ActiveInHierarchyFollowsSetActiveAndReparenting) {
    Harness     h;
    GameObject& shelf = Active().CreateObject("shelf");
    GameObject& box = Active().CreateObject("box", &shelf.transform());
    GameObject& toy = Active().CreateObject("toy", &box.transform());
    GameObject& off = Active().CreateObject("off");
    off.SetActive(false);
    const ActiveProbe& probe = toy.AddComponent<ActiveProbe>();

    shelf.SetActive(false);
    EXPECT_FALSE(toy.activeInHierarchy());
    box.transform().SetParent(&off.transform());  // from one hidden branch to another: no hooks
    shelf.SetActive(true);
    EXPECT_FALSE(toy.activeInHierarchy());
    box.transform().SetParent(nullptr);
    EXPECT_TRUE(toy.activeInHierarchy());
    toy.SetActive(false);
    box.SetActive(false);
    toy.SetActive(true);  // its parent still hides it
    EXPECT_FALSE(toy.activeInHierarchy());
    box.SetActive(true);
    EXPECT_TRUE(toy.activeInHierarchy());
    EXPECT_EQ(probe.log, (std::vector<std::string>{"toy on", "toy off", "toy on", "toy off", "toy on"}));
}

}  // namespace
}  // namespace fe
