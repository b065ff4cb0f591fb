// Animators at rest sleep until something wakes them: a trigger set by another animator's event is
// taken in the same frame when the woken one comes later in the animation pass and in the next frame
// when it came earlier, as if nobody slept; a change of the shared controller wakes its animators.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"

namespace fe {
namespace {

// "rest" has no clip, so an animator there settles; the trigger "pop" plays a short clip whose end
// event is "Popped", and the exit time leads back to rest.
std::shared_ptr<AnimatorController> RestController() {
    auto c = std::make_shared<AnimatorController>("rest");
    auto pop = std::make_shared<AnimationClip>("pop", 0.1f, WrapMode::Once);
    pop->SetCurve(AnimProperty::LocalPositionX, {{0, 0}, {0.1f, 1}});
    pop->AddEvent(0.1f, "Popped");
    c->AddState("rest", nullptr);
    c->AddState("pop", pop);
    c->AddState("away", nullptr);
    c->AddParameter("pop", AnimatorParameterType::Trigger);
    c->AddTransition("any", "pop", {AnimatorCondition::If("pop")});
    c->AddTransition("pop", "rest", {}, true);
    return c;
}

struct Popper : Behaviour {
    int                   popped = 0;
    std::function<void()> onPopped;
    void                  Awake() override {
        BindEvent("Popped", [this](std::optional<int>) {
            ++popped;
            if (onPopped) onPopped();
        });
    }
};

struct Pair {
    Harness                             h;
    std::shared_ptr<AnimatorController> controller = RestController();
    Animator&                           first = Make("first");
    Animator&                           second = Make("second");

    Animator& Make(const char* name) {
        GameObject& go = SceneManager::GetActiveScene().CreateObject(name);
        go.AddComponent<Popper>();
        Animator& a = go.AddComponent<Animator>();
        a.SetController(controller);
        return a;
    }
    static Popper& PopperOf(Animator& a) { return *a.GetComponent<Popper>(); }
};

TEST(AnimatorSleep, ATriggerFromAnotherAnimatorsEventIsTakenWhereTheOrderPutsIt) {
    struct Case {
        const char* name;
        bool        laterWakes;  // the first one's event wakes the second, or the other way round
    };
    for (const Case c :
         {Case{"the woken one comes later", true}, Case{"the woken one came earlier", false}}) {
        SCOPED_TRACE(c.name);
        Pair      p;
        Animator& caller = c.laterWakes ? p.first : p.second;
        Animator& woken = c.laterWakes ? p.second : p.first;
        Pair::PopperOf(caller).onPopped = [&woken] { woken.SetTrigger("pop"); };
        p.h.Step(10);  // both at rest, asleep
        caller.SetTrigger("pop");
        ASSERT_TRUE(p.h.RunUntil([&] { return Pair::PopperOf(caller).popped == 1; }, 60));
        EXPECT_EQ(woken.currentStateName(), c.laterWakes ? "pop" : "rest");
        p.h.Step();
        EXPECT_EQ(woken.currentStateName(), "pop");
        ASSERT_TRUE(p.h.RunUntil([&] { return woken.currentStateName() == "rest"; }, 60));
        EXPECT_EQ(Pair::PopperOf(woken).popped, 1);
    }
}

TEST(AnimatorSleep, AChangeOfTheSharedControllerWakesItsAnimators) {
    Pair p;
    p.h.Step(10);
    p.controller->AddTransition("rest", "away");
    p.h.Step();
    EXPECT_EQ(p.first.currentStateName(), "away");
    EXPECT_EQ(p.second.currentStateName(), "away");
}

}  // namespace
}  // namespace fe
