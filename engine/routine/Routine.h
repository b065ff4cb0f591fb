// Routines: C++20 coroutines owned by a behaviour, resumed by the frame loop when their wait is over.
#pragma once

#include <coroutine>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Ref.h"

namespace fe {

class Behaviour;
class RoutineScheduler;

// What a suspended routine waits for.
struct Wait {
    enum class Kind { None, ScaledSeconds, RealSeconds, Frames, EndOfFrame, FixedStep, Predicate, Handle };
    Kind                  kind = Kind::None;
    double                until = 0;              // seconds, for the two clocks
    long                  stamp = 0;              // frame or fixed-step count to pass
    std::function<bool()> predicate;              // true when done
    int                   routineId = 0;          // for Handle
    Owner                 owner = Owner::None();  // what the predicate reads; its routine ends with it
};

// The return type of every routine: `Routine Foo() { co_await WaitForSeconds(1); }`.
class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        Wait                wait;
        Handle              child;  // a nested routine this one awaits
        Routine             get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void                return_void() noexcept {}
        void                unhandled_exception() noexcept { std::terminate(); }
        // Frames come from a per-thread free list by size, so starting a routine seldom allocates.
        static void* operator new(std::size_t size);
        static void  operator delete(void* frame, std::size_t size) noexcept;
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    Handle   Release() { return std::exchange(handle_, {}); }

    // co_await Child(): runs the nested routine to its end, then continues.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(Handle parent) noexcept { parent.promise().child = Release(); }
    void await_resume() const noexcept {}

  private:
    Handle handle_;
};

// A started routine; empty when the start was refused.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(int id) : id_(id) {}
    int      id() const { return id_; }
    bool     running() const;
    explicit operator bool() const { return running(); }
    bool     operator==(const RoutineHandle&) const = default;

  private:
    int id_ = 0;
};

// ---- waits ----

namespace detail {
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Scaled seconds: stops while the time scale is 0.
detail::WaitAwaiter WaitForSeconds(float seconds);
detail::WaitAwaiter WaitForSecondsRealtime(float seconds);
detail::WaitAwaiter NextFrame();
detail::WaitAwaiter WaitFrames(int frames);
detail::WaitAwaiter WaitForEndOfFrame();
detail::WaitAwaiter WaitForFixedUpdate();
// A predicate is asked once a frame, and only while the routine's owner lives: it may read the owner.
// One that reads another object names it; when that object is destroyed the routine ends instead.
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);
detail::WaitAwaiter WaitWhile(std::function<bool()> predicate);
detail::WaitAwaiter WaitUntil(const Owner& owner, std::function<bool()> predicate);
detail::WaitAwaiter WaitWhile(const Owner& owner, std::function<bool()> predicate);
// Another routine started with StartCoroutine, to its end.
detail::WaitAwaiter WaitFor(RoutineHandle handle);
// Anything with IsDone(): a web request, a scene load.
template <class T>
detail::WaitAwaiter WaitDone(std::shared_ptr<T> operation) {
    return WaitUntil([operation] { return !operation || operation->IsDone(); });
}

// ---- the scheduler ----

class RoutineScheduler {
  public:
    enum class Phase { FixedStep, Frame, EndOfFrame };

    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Behaviour& owner, Routine routine, std::string name);
    void          Stop(int id);
    void          StopNamed(const Behaviour& owner, const std::string& name);
    void          StopAll(const Behaviour& owner);
    bool          IsRunning(int id) const;
    std::size_t   runningCount() const;

    void Resume(Phase phase);
    // Frees routines that ended or were stopped.
    void Sweep();

  private:
    struct Instance {
        int                          id;
        const Behaviour*             ownerKey;
        Ref<Behaviour>               owner;
        std::string                  name;
        std::vector<Routine::Handle> stack;
        bool                         stopped = false;
        bool                         running = false;
        bool                         finished = false;  // its frames are freed
        // The top frame's wait, copied when it suspends, so that a pass can pass over a routine whose
        // clock wait is not over without reading its frame. A wait that asks a predicate, another
        // routine or an owner of its own is always read from the frame.
        bool       plainWait = false;
        Wait::Kind waitKind = Wait::Kind::None;
        double     waitUntil = 0;
        long       waitStamp = 0;
    };

    // In start order, which is id order: a routine is found by its id with a binary search.
    std::vector<std::unique_ptr<Instance>> instances_;
    std::vector<std::unique_ptr<Instance>> spare_;  // swept records, reused by the next starts
    int                                    nextId_ = 0;
    long                                   fixedSteps_ = 0;
    Phase                                  phase_ = Phase::Frame;
    bool                                   inPhase_ = false;

    void      Step(Instance& inst);
    bool      Ready(const Wait& wait, Phase phase) const;
    bool      ClockReady(Wait::Kind kind, double until, long stamp, Phase phase) const;
    void      Stamp(Wait& wait) const;
    void      Finish(Instance& inst);
    Instance* Find(int id) const;  // a routine not yet finished

    friend detail::WaitAwaiter WaitForEndOfFrame();
    friend detail::WaitAwaiter WaitForFixedUpdate();
};

}  // namespace fe
