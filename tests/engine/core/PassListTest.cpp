// The scene's pass lists: a pass calls the behaviours that have its hook, in creation order, and the
// lists follow enabling, activation, reparenting and scene moves made before or during a pass.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"

namespace fe {
namespace {

using Log = std::vector<std::string>;

Scene& Active() {
    return SceneManager::GetActiveScene();
}

// Logs its label on each Update, and can then run one action in the middle of the pass. The using
// lines make the sleep calls public for the tests. The log must be set before the first frame, as
// Start and Update write through it unchecked.
struct Logger : Behaviour {
    using Behaviour::SleepUpdate;
    using Behaviour::WakeUpdate;
    std::string           label;
    Log*                  log = nullptr;
    std::function<void()> onUpdate;  // run once, on the next Update
    void                  Start() override { log->push_back(label + " start"); }
    void                  Update() override {
        log->push_back(label);
        // The member is emptied before the action is called, so it runs once and may even set a
        // new one. The label is logged first, so the entry stands ahead of whatever the action
        // changes.
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
};

// Has no Update, so its Start must be brought about by the fixed pass.
struct FixedOnly : Behaviour {
    Log* log = nullptr;
    void Start() override { log->push_back("fixed start"); }
    void FixedUpdate() override { log->push_back("fixed"); }
};

// OnEnable is not a pass hook, so overriding it puts the behaviour in no pass list.
struct NoHooks : Behaviour {
    void OnEnable() override {}
};
// Overrides nothing itself; its Update must be found through the base. The tests add this type
// rather than Logger, so the inherited hook is also run.
struct ViaBase : Logger {};
struct LateOnly : Behaviour {
    void LateUpdate() override {}
};

// Checked at compile time: the mask holds only pass hooks. FixedOnly also overrides Start, yet its
// mask is kFixedUpdate alone.
static_assert(Behaviour::HooksOf<NoHooks>() == 0);
static_assert(Behaviour::HooksOf<ViaBase>() == Behaviour::kUpdate);
static_assert(Behaviour::HooksOf<FixedOnly>() == Behaviour::kFixedUpdate);
static_assert(Behaviour::HooksOf<LateOnly>() == Behaviour::kLateUpdate);

// Four loggers a..d on their own roots, started, the log cleared.
struct Four {
    // The loggers keep a pointer to this member, so a Four must stay in place while the scene runs
    // them.
    Log                  log;
    std::vector<Logger*> all;
    explicit Four(Harness& h) {
        for (const char* label : {"a", "b", "c", "d"}) {
            Logger& l = Active().CreateObject(label).AddComponent<ViaBase>();
            l.label = label;
            l.log = &log;
            all.push_back(&l);
        }
        // Uses up the "start" entries and the first Update, so a test sees only the frames it
        // steps itself.
        h.Step();
        log.clear();
    }
    Logger& operator[](std::size_t i) { return *all[i]; }
};

TEST(PassLists, ChangesDuringAPassTakeEffectWhereTheWalkHasNotYetBeen) {
    struct Case {
        const char*                             name;
        std::function<void(Four&, GameObject&)> setUp;   // before the frame; the second one is a spare root
        std::function<void(Four&, GameObject&)> inPass;  // done by b's Update
        Log                                     expected;
    };
    // The walk goes a, b, c, d and the change comes from b. So a is already behind it and must
    // wait for the next frame, while c and d lie ahead and must follow the change in this one.
    const Case cases[] = {
        {"a later one switched on runs this pass",
         [](Four& f, GameObject&) { f[2].SetEnabled(false); },
         [](Four& f, GameObject&) { f[2].SetEnabled(true); },
         {"a", "b", "c", "d"}},
        {"an earlier one switched on waits",
         [](Four& f, GameObject&) { f[0].SetEnabled(false); },
         [](Four& f, GameObject&) { f[0].SetEnabled(true); },
         {"b", "c", "d"}},
        {"a later one switched off is skipped",
         nullptr,
         [](Four& f, GameObject&) { f[3].SetEnabled(false); },
         {"a", "b", "c"}},
        {"off and on again keeps its place",
         nullptr,
         [](Four& f, GameObject&) {
             // Leaving and rejoining within the pass must neither drop c nor put it after d.
             f[2].gameObject().SetActive(false);
             f[2].gameObject().SetActive(true);
         },
         {"a", "b", "c", "d"}},
        {"a later one moved under an inactive parent is skipped",
         [](Four&, GameObject& spare) { spare.SetActive(false); },
         [](Four& f, GameObject& spare) { f[2].transform().SetParent(&spare.transform()); },
         {"a", "b", "d"}},
        {"a sleeping one is skipped",
         [](Four& f, GameObject&) { f[2].SleepUpdate(); },
         nullptr,
         {"a", "b", "d"}},
        {"a later one woken runs this pass",
         [](Four& f, GameObject&) { f[2].SleepUpdate(); },
         [](Four& f, GameObject&) { f[2].WakeUpdate(); },
         {"a", "b", "c", "d"}},
        {"an earlier one woken waits",
         [](Four& f, GameObject&) { f[0].SleepUpdate(); },
         [](Four& f, GameObject&) { f[0].WakeUpdate(); },
         {"b", "c", "d"}},
        {"a later one put to sleep is skipped",
         nullptr,
         [](Four& f, GameObject&) { f[3].SleepUpdate(); },
         {"a", "b", "c"}},
        {"sleep outlasts switching off and on",
         [](Four& f, GameObject&) { f[2].SleepUpdate(); },
         [](Four& f, GameObject&) {
             // Sleep is kept apart from the enabled state, so enabling alone does not bring c
             // back.
             f[2].SetEnabled(false);
             f[2].SetEnabled(true);
         },
         {"a", "b", "d"}},
        {"one woken while off runs once on",
         [](Four& f, GameObject&) {
             f[2].SleepUpdate();
             f[2].SetEnabled(false);
         },
         [](Four& f, GameObject&) {
             // Waking has to be remembered while c is disabled; it runs only once it is both awake
             // and enabled.
             f[2].WakeUpdate();
             f[2].SetEnabled(true);
         },
         {"a", "b", "c", "d"}},
        {"a later one whose parent wakes runs this pass",
         [](Four& f, GameObject& spare) {
             // d ends up off through its parent, not by its own switch. The spare was created
             // after d, but d still runs at its own place.
             f[3].transform().SetParent(&spare.transform());
             spare.SetActive(false);
         },
         [](Four&, GameObject& spare) { spare.SetActive(true); },
         {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh Harness for each case, so no sleeping or disabled logger carries over to the
        // next.
        Harness     h;
        Four        f(h);
        GameObject& spare = Active().CreateObject("spare");
        if (c.setUp) c.setUp(f, spare);
        // Only stored here; it runs inside the Step below, right after b has logged itself.
        if (c.inPass) f[1].onUpdate = [&] { c.inPass(f, spare); };
        h.Step();
        EXPECT_EQ(f.log, c.expected);
    }
}

TEST(PassLists, SwitchingOffAndOnKeepsTheCreationOrder) {
    Harness h;
    Four    f(h);
    f[0].SetEnabled(false);
    f[2].gameObject().SetActive(false);
    h.Step();
    // Switched on in the reverse of creation order, so a list that merely appended them would give
    // b, d, c, a.
    f[2].gameObject().SetActive(true);
    f[0].SetEnabled(true);
    f.log.clear();
    h.Step();
    EXPECT_EQ(f.log, (Log{"a", "b", "c", "d"}));
}

// Many asleep at once close the list's holes; woken in any order they run in creation order again.
TEST(PassLists, SleepingAndWakingKeepsTheCreationOrder) {
    Harness              h;
    Log                  log;
    std::vector<Logger*> all;
    Log                  expected;
    for (int i = 0; i < 40; ++i) {
        Logger& l = Active().CreateObject("l").AddComponent<ViaBase>();
        l.label = std::to_string(i);
        l.log = &log;
        all.push_back(&l);
        expected.push_back(l.label);
    }
    h.Step();
    // Puts the 20 even ones to sleep, which leaves the 20 odd ones to run.
    for (std::size_t i = 0; i < all.size(); i += 2) all[i]->SleepUpdate();
    log.clear();
    h.Step();
    EXPECT_EQ(log.size(), 20u);
    // Wakes from 39 down to 0, the odd ones included though they never slept. Each label must
    // still come exactly once, so waking one that is awake may not list it twice.
    for (std::size_t i = all.size(); i-- > 0;) all[i]->WakeUpdate();
    log.clear();
    h.Step();
    EXPECT_EQ(log, expected);
}

TEST(PassLists, ABehaviourWithOnlyAFixedHookStartsBeforeItAndOnlyWhileOn) {
    Harness    h;
    Log        log;
    FixedOnly& fixed = Active().CreateObject("fixed").AddComponent<FixedOnly>();
    fixed.log = &log;
    Active().CreateObject("inert").AddComponent<NoHooks>();
    h.RunFor(0.02);
    // The number of fixed steps in this time is left open; what counts is that Start comes ahead
    // of the first one.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "fixed start");
    EXPECT_EQ(log[1], "fixed");
    fixed.SetEnabled(false);
    log.clear();
    // Long enough for fixed steps to have run, as 0.02 seconds already gave at least one.
    h.RunFor(0.1);
    EXPECT_TRUE(log.empty());
}

TEST(PassLists, AMovedBehaviourRunsAfterTheTargetsOwn) {
    Harness h;
    Four    f(h);
    Scene   elsewhere("elsewhere");
    Log     log;
    Logger& own = elsewhere.CreateObject("own").AddComponent<ViaBase>();
    own.label = "own";
    own.log = &log;
    // All write to one log now, so the order across the two groups can be read.
    for (Logger* l : f.all) l->log = &log;
    Active().MoveRootTo(f[0].gameObject(), elsewhere);
    // This scene is not the active one, so the test runs its passes by hand. The first brings "own
    // start"; a has started before its move and must not start again. Although a was created
    // before own, it joins behind it.
    elsewhere.RunUpdate();
    elsewhere.RunUpdate();
    EXPECT_EQ(log, (Log{"own start", "own", "a", "own", "a"}));
}

}  // namespace
}  // namespace fe
