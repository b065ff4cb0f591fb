// Owner-bound callbacks: every holder the engine has (sequence callbacks, value tweens, button
// listeners, event subscriptions, wait predicates, plain hooks) stops calling a function once the
// object it names as owner is destroyed, while the callbacks of living owners go on. Each function
// here captures a raw pointer to its owner on purpose: run after the destroy, it would read freed
// memory, which AddressSanitizer reports.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "engine/core/Callback.h"
#include "engine/core/Event.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"

namespace fe {
namespace {

struct Victim : Behaviour {
    int   hits = 0;
    float value = 0;
};

struct Host : Behaviour {
    bool reached = false;
};

class OwnedCallbacks : public ::testing::Test {
  protected:
    Harness h;
    Victim& victim = Make("victim").AddComponent<Victim>();
    Victim* raw = &victim;  // what pre-Ref code captured
    Host&   host = Make("host").AddComponent<Host>();

    static GameObject& Make(const char* name) { return SceneManager::GetActiveScene().CreateObject(name); }
    // Frees the victim at once (between frames nothing defers it).
    void Kill() { DestroyImmediate(victim.gameObject()); }
};

TEST_F(OwnedCallbacks, ASequenceSkipsTheCallbackOfADeadOwnerAndEndsWithItsFirstOwner) {
    int hostCalls = 0;
    // Made without a target: the victim, its first owner, becomes it.
    Tweens::Sequence().AppendInterval(0.25f).AppendCallback(victim, [this] { ++raw->hits; });
    // Targeted elsewhere: the victim's step is skipped, the host's runs.
    Tweens::Sequence()
        .SetTarget(host)
        .AppendInterval(0.25f)
        .AppendCallback(victim, [this] { ++raw->hits; })
        .AppendCallback(host, [&hostCalls] { ++hostCalls; });
    h.Step(2);
    EXPECT_EQ(Tweens::ActiveCount(), 2u);
    Kill();
    EXPECT_EQ(Tweens::ActiveCount(), 1u);
    h.RunFor(0.5);
    EXPECT_EQ(hostCalls, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(OwnedCallbacks, AValueTweenDiesWithItsOwnerAndSoDoItsCallbacks) {
    int updates = 0;
    Tweens::To(
        victim, [this] { return raw->value; }, [this](float v) { raw->value = v; }, 1, 0.5f)
        .OnComplete(victim, [this] { ++raw->hits; })
        .OnUpdate(host, [&updates] { ++updates; });
    h.RunFor(0.1);
    EXPECT_GT(victim.value, 0);
    Kill();
    const int updatesBefore = updates;
    h.RunFor(1);
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    // Made for an owner that is gone already, a tween never moves.
    const TweenHandle late = Tweens::To(
        Ref<Victim>(), [] { return 0.0f; }, [](float) { FAIL(); }, 1, 0.1f);
    EXPECT_FALSE(late.IsActive());
    h.RunFor(0.2);
}

TEST_F(OwnedCallbacks, AButtonDropsTheListenerOfADeadOwner) {
    Button& button = host.gameObject().AddComponent<Button>();
    int     own = 0;
    button.onClick.AddListener(victim, [this] { ++raw->hits; });
    button.onClick.AddListener(button, [&own] { ++own; });
    button.Press();
    EXPECT_EQ(victim.hits, 1);
    Kill();
    button.Press();
    EXPECT_EQ(own, 2);
    EXPECT_EQ(button.onClick.listenerCount(), 1);
}

TEST_F(OwnedCallbacks, AnEventDropsTheSubscriptionOfADeadOwner) {
    Event<int> scored;
    int        total = 0;
    bool       killed = false;
    scored.Subscribe(victim, [this](int v) { raw->hits += v; });
    scored.Subscribe(host, [&total](int v) { total += v; });
    // A listener that destroys another owner during the raise: its later listener is not called.
    scored.Subscribe(host, [this, &killed](int) {
        if (!std::exchange(killed, true)) Kill();
    });
    scored.Subscribe(victim, [this](int v) { raw->hits += 100 * v; });
    EXPECT_EQ(scored.listenerCount(), 4);
    scored.Invoke(2);
    scored.Invoke(3);
    EXPECT_EQ(total, 5);
    EXPECT_EQ(scored.listenerCount(), 2);
}

Routine WaitForVictim(Host& host, Victim* raw, Ref<Victim> owner) {
    co_await WaitUntil(owner, [raw] { return raw->hits > 3; });
    host.reached = true;
}

TEST_F(OwnedCallbacks, AWaitOnAnotherObjectEndsItsRoutineWhenThatObjectGoes) {
    const RoutineHandle waiting = host.StartCoroutine(WaitForVictim(host, raw, Ref<Victim>(victim)));
    h.Step(3);
    EXPECT_TRUE(waiting.running());
    Kill();
    h.Step(3);
    EXPECT_FALSE(waiting.running());
    EXPECT_FALSE(host.reached);
}

TEST_F(OwnedCallbacks, AHookAnswersItsDefaultOnceItsOwnerIsGone) {
    Callback<int(int)> hook(victim, [this](int v) { return raw->hits + v; });
    Callback<int(int)> unset;
    EXPECT_TRUE(hook);
    EXPECT_EQ(hook(7), 7);
    EXPECT_FALSE(unset);
    EXPECT_EQ(unset(7), 0);
    Kill();
    EXPECT_FALSE(hook);
    EXPECT_EQ(hook(7), 0);
    // A hook may replace itself while it runs.
    Callback<void()> once;
    int              runs = 0;
    once.Set(host, [&] {
        ++runs;
        once.Reset();
    });
    once();
    once();
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace fe
