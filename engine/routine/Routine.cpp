// Routines: the waits, the scheduler and the behaviour calls that start and stop them.
#include "engine/routine/Routine.h"

#include <algorithm>
#include <new>

#include "engine/core/App.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace fe {

using detail::WaitAwaiter;

namespace {
// A wait given in float seconds lands a few nanoseconds off the frame that reaches it (0.1f is a hair
// above 0.1); a due time within this small fraction of a frame counts as reached.
constexpr double kDueTolerance = 1e-4;
}  // namespace

WaitAwaiter WaitForSeconds(float seconds) {
    return {Wait{Wait::Kind::ScaledSeconds, Time::time() + seconds, 0, {}, 0}};
}
WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return {Wait{Wait::Kind::RealSeconds, Time::unscaledTime() + seconds, 0, {}, 0}};
}
WaitAwaiter NextFrame() {
    return WaitFrames(1);
}
WaitAwaiter WaitFrames(int frames) {
    return {Wait{Wait::Kind::Frames, 0, Time::frameCount() + std::max(1, frames), {}, 0}};
}
WaitAwaiter WaitForEndOfFrame() {
    const RoutineScheduler& s = App::Current().routines();
    const bool              inEnd = s.inPhase_ && s.phase_ == RoutineScheduler::Phase::EndOfFrame;
    return {Wait{Wait::Kind::EndOfFrame, 0, Time::frameCount() + (inEnd ? 1 : 0), {}, 0}};
}
WaitAwaiter WaitForFixedUpdate() {
    return {Wait{Wait::Kind::FixedStep, 0, App::Current().routines().fixedSteps_, {}, 0}};
}
WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {Wait{Wait::Kind::Predicate, 0, 0, std::move(predicate), 0}};
}
WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    return {Wait{Wait::Kind::Predicate, 0, 0, [p = std::move(predicate)] { return !p(); }, 0}};
}
WaitAwaiter WaitUntil(const Owner& owner, std::function<bool()> predicate) {
    WaitAwaiter awaiter = WaitUntil(std::move(predicate));
    awaiter.wait.owner = owner;
    return awaiter;
}
WaitAwaiter WaitWhile(const Owner& owner, std::function<bool()> predicate) {
    WaitAwaiter awaiter = WaitWhile(std::move(predicate));
    awaiter.wait.owner = owner;
    return awaiter;
}
WaitAwaiter WaitFor(RoutineHandle handle) {
    return {Wait{Wait::Kind::Handle, 0, 0, {}, handle.id()}};
}

bool RoutineHandle::running() const {
    return id_ != 0 && App::HasCurrent() && App::Current().routines().IsRunning(id_);
}

// ---- routine frames ----

namespace {
// Routine frames are a few hundred bytes and come and go many times a second. Freed ones are kept per
// thread in lists by size (a multiple of kFrameGrain), so the next start of a routine that size reuses
// one. The lists are plain data: nothing to tear down, so a frame freed late in the thread's life
// still finds them. Routines run on the game's thread, so the lists of any other thread stay empty.
// Under the address checker frames go straight to the heap so it sees every misuse.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPoolFrames = false;
#else
constexpr bool kPoolFrames = true;
#endif
#else
constexpr bool kPoolFrames = true;
#endif
constexpr std::size_t kFrameGrain = 64;
constexpr std::size_t kFrameClasses = 32;  // frames up to 2 KiB
constexpr int         kFramesKept = 64;    // per size

struct FreeFrame {
    FreeFrame* next;
};
struct FrameList {
    FreeFrame* head;
    int        count;
};
thread_local FrameList t_frames[kFrameClasses];

std::size_t FrameClass(std::size_t size) {
    return (size + kFrameGrain - 1) / kFrameGrain - 1;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = FrameClass(size);
    if (!kPoolFrames || c >= kFrameClasses) return ::operator new(size);
    FrameList& list = t_frames[c];
    if (FreeFrame* frame = list.head) {
        list.head = frame->next;
        --list.count;
        return frame;
    }
    return ::operator new((c + 1) * kFrameGrain);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t c = FrameClass(size);
    if (!kPoolFrames || c >= kFrameClasses) {
        ::operator delete(frame);
        return;
    }
    FrameList& list = t_frames[c];
    if (list.count >= kFramesKept) {
        ::operator delete(frame);
        return;
    }
    list.head = new (frame) FreeFrame{list.head};
    ++list.count;
}

// ---- scheduler ----

RoutineScheduler::~RoutineScheduler() {
    for (auto& inst : instances_) {
        for (auto it = inst->stack.rbegin(); it != inst->stack.rend(); ++it) it->destroy();
        inst->stack.clear();
    }
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine, std::string name) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    std::unique_ptr<Instance> inst;
    if (spare_.empty()) {
        inst = std::make_unique<Instance>();
    } else {
        inst = std::move(spare_.back());
        spare_.pop_back();
        inst->stopped = inst->running = inst->finished = false;
    }
    inst->id = ++nextId_;
    inst->ownerKey = &owner;
    inst->owner = Ref<Behaviour>(&owner);
    inst->name = std::move(name);
    inst->stack.push_back(h);
    Instance& ref = *inst;
    instances_.push_back(std::move(inst));
    const RoutineHandle handle(ref.id);
    Step(ref);
    return handle;
}

RoutineScheduler::Instance* RoutineScheduler::Find(int id) const {
    const auto it = std::lower_bound(instances_.begin(), instances_.end(), id,
                                     [](const std::unique_ptr<Instance>& i, int n) { return i->id < n; });
    return it != instances_.end() && (*it)->id == id && !(*it)->finished ? it->get() : nullptr;
}

void RoutineScheduler::Step(Instance& inst) {
    while (!inst.stack.empty() && !inst.stopped) {
        Routine::Handle top = inst.stack.back();
        top.promise().wait = {};
        inst.running = true;
        top.resume();
        inst.running = false;
        if (inst.stopped) break;
        if (top.done()) {
            top.destroy();
            inst.stack.pop_back();
            continue;  // the parent goes on at once
        }
        if (Routine::Handle child = std::exchange(top.promise().child, {})) {
            inst.stack.push_back(child);
            continue;  // the nested routine starts at once
        }
        const Wait& wait = top.promise().wait;
        inst.plainWait =
            wait.kind != Wait::Kind::Predicate && wait.kind != Wait::Kind::Handle && !wait.owner.bound();
        inst.waitKind = wait.kind;
        inst.waitUntil = wait.until;
        inst.waitStamp = wait.stamp;
        return;  // waiting
    }
    Finish(inst);
}

void RoutineScheduler::Finish(Instance& inst) {
    if (inst.running) {
        inst.stopped = true;  // frames are freed once it suspends
        return;
    }
    for (auto it = inst.stack.rbegin(); it != inst.stack.rend(); ++it) it->destroy();
    inst.stack.clear();
    inst.stopped = true;
    inst.finished = true;
}

void RoutineScheduler::Stop(int id) {
    if (Instance* inst = Find(id)) Finish(*inst);
}

void RoutineScheduler::StopNamed(const Behaviour& owner, const std::string& name) {
    for (auto& inst : instances_)
        if (!inst->stopped && inst->ownerKey == &owner && inst->name == name) Finish(*inst);
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    for (auto& inst : instances_)
        if (!inst->stopped && inst->ownerKey == &owner) Finish(*inst);
}

bool RoutineScheduler::IsRunning(int id) const {
    const Instance* inst = Find(id);
    return inst && !inst->stopped;
}

std::size_t RoutineScheduler::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(instances_.begin(), instances_.end(),
                      [](const std::unique_ptr<Instance>& i) { return !i->finished; }));
}

bool RoutineScheduler::ClockReady(Wait::Kind kind, double until, long stamp, Phase phase) const {
    switch (kind) {
        case Wait::Kind::None:
            return phase == Phase::Frame;
        case Wait::Kind::ScaledSeconds:
            return phase == Phase::Frame && Time::time() >= until - kDueTolerance;
        case Wait::Kind::RealSeconds:
            return phase == Phase::Frame && Time::unscaledTime() >= until - kDueTolerance;
        case Wait::Kind::Frames:
            return phase == Phase::Frame && Time::frameCount() >= stamp;
        case Wait::Kind::EndOfFrame:
            return phase == Phase::EndOfFrame && Time::frameCount() >= stamp;
        case Wait::Kind::FixedStep:
            return phase == Phase::FixedStep && fixedSteps_ > stamp;
        case Wait::Kind::Predicate:
        case Wait::Kind::Handle:
            break;
    }
    return false;
}

bool RoutineScheduler::Ready(const Wait& wait, Phase phase) const {
    switch (wait.kind) {
        case Wait::Kind::Predicate:
            return phase == Phase::Frame && (!wait.predicate || wait.predicate());
        case Wait::Kind::Handle:
            return phase == Phase::Frame && !IsRunning(wait.routineId);
        default:
            return ClockReady(wait.kind, wait.until, wait.stamp, phase);
    }
}

void RoutineScheduler::Resume(Phase phase) {
    if (phase == Phase::FixedStep) ++fixedSteps_;
    phase_ = phase;
    inPhase_ = true;
    // Each routine resumes at most once a pass; those started during the pass wait for the next.
    // The records lie apart in memory: the one a few places ahead is fetched while this one is looked at,
    // and once it is near, what tells whether its owner lives.
    constexpr std::size_t kAhead = 8, kOwnerAhead = 4;
    const std::size_t     n = instances_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) {
            const char* ahead = reinterpret_cast<const char*>(instances_[i + kAhead].get());
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
            __builtin_prefetch(ahead + sizeof(Instance) - 1);
        }
        if (i + kOwnerAhead < n) instances_[i + kOwnerAhead]->owner.PrefetchLife();
        Instance& inst = *instances_[i];
        if (inst.stopped || inst.running || inst.stack.empty()) continue;
        if (!inst.owner) {
            Finish(inst);
            continue;
        }
        if (inst.plainWait) {
            if (ClockReady(inst.waitKind, inst.waitUntil, inst.waitStamp, phase)) Step(inst);
            continue;
        }
        const Wait& wait = inst.stack.back().promise().wait;
        if (!wait.owner.alive()) {
            Finish(inst);
            continue;
        }
        if (Ready(wait, phase)) Step(inst);
    }
    inPhase_ = false;
}

void RoutineScheduler::Sweep() {
    for (auto& inst : instances_)
        if (inst->stopped && !inst->running && !inst->stack.empty()) Finish(*inst);
    // The swept records keep their storage for the next starts (a few dozen at most).
    constexpr std::size_t kSpareLimit = 64;
    std::size_t           kept = 0;
    for (std::size_t i = 0; i < instances_.size(); ++i) {
        std::unique_ptr<Instance>& inst = instances_[i];
        if (!inst->stopped || inst->running) {
            if (kept != i) instances_[kept] = std::move(inst);
            ++kept;
        } else if (spare_.size() < kSpareLimit) {
            inst->owner.reset();
            spare_.push_back(std::move(inst));
        }
    }
    instances_.resize(kept);
}

// ---- behaviour side ----

RoutineHandle Behaviour::StartCoroutine(Routine routine, std::string_view routineName) {
    if (!gameObject().activeInHierarchy() || !App::HasCurrent()) {
        Log::Write("Coroutine couldn't be started because the game object '" + gameObject().name +
                   "' is inactive!");
        return {};
    }
    return App::Current().routines().Start(*this, std::move(routine), std::string(routineName));
}

RoutineHandle Behaviour::RestartCoroutine(std::string_view routineName, Routine routine) {
    StopCoroutine(routineName);
    return StartCoroutine(std::move(routine), routineName);
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) {
    if (App::HasCurrent() && handle.id()) App::Current().routines().Stop(handle.id());
}

void Behaviour::StopCoroutine(std::string_view routineName) {
    if (App::HasCurrent()) App::Current().routines().StopNamed(*this, std::string(routineName));
}

void Behaviour::StopAllCoroutines() {
    if (App::HasCurrent()) App::Current().routines().StopAll(*this);
}

}  // namespace fe
