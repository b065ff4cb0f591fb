// Animator: parameters, transitions and the current state's playhead.
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace fe {
namespace {

constexpr std::string_view TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

// Lets currentStateName() return a reference when there is no state.
const std::string kNoState;

}  // namespace

// ---- controller ----

AnimatorState& AnimatorController::AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip,
                                            float speed) {
    tableStale_ = true;
    const int existing = FindState(stateName);
    // A state added again under its name keeps its index, so the default state and the transitions
    // that name it still lead to it.
    if (existing >= 0) {
        AnimatorState& s = states_[static_cast<std::size_t>(existing)];
        s.clip = std::move(clip);
        s.speed = speed;
        return s;
    }
    states_.push_back({std::move(stateName), std::move(clip), speed});
    if (defaultState_ < 0) defaultState_ = 0;
    return states_.back();
}

// The table is not marked stale, as it holds nothing about the default state. Animators already
// using the controller stay where they are until something enters the default state again.
void AnimatorController::SetDefaultState(std::string_view stateName) {
    const int index = FindState(stateName);
    if (index >= 0)
        defaultState_ = index;
    else
        WarnOnce("AnimatorController \"" + name + "\": no state \"" + std::string(stateName) + "\"");
}

void AnimatorController::AddParameter(std::string parameterName, AnimatorParameterType type,
                                      float defaultValue) {
    tableStale_ = true;
    const int existing = FindParameter(parameterName);
    if (existing >= 0) {
        // The index stays the same, so values held by animators still line up. They keep their
        // present value; the new default reaches an animator when it is next given the controller.
        parameters_[static_cast<std::size_t>(existing)] = {std::move(parameterName), type, defaultValue};
        return;
    }
    parameters_.push_back({std::move(parameterName), type, defaultValue});
}

// Names are stored as given and looked up in Rebuild, so a transition may be added before its
// states and parameters. Order counts: among transitions from the same state, the one added first
// is tried first.
AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to,
                                                      std::vector<AnimatorCondition> conditions,
                                                      bool hasExitTime, float exitTime) {
    tableStale_ = true;
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    t.hasExitTime = hasExitTime;
    t.exitTime = exitTime;
    transitions_.push_back(std::move(t));
    // Rebuild copies the exit time and self-transition settings, so changes through this reference
    // must come before the table is next built to take effect. Adding another transition may
    // invalidate the reference.
    return transitions_.back();
}

int AnimatorController::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

void AnimatorController::WarnOnce(const std::string& line) const {
    // The set belongs to the controller, so its animators share it. Texts that name the object are
    // logged once for each object name.
    if (warned_.insert(line).second) Log::Write(line);
}

// Turns names into indices once, so that a step compares numbers instead of searching strings.
// Each source state gets its own row, and transitions from any state share one.
const AnimatorController::Table& AnimatorController::Rebuild() const {
    table_.fromAny.clear();
    table_.fromState.assign(states_.size(), {});
    // Marks the states whose transitions can come due by time alone, without a parameter changing.
    // Settled() refuses to treat those as at rest.
    table_.timed.assign(states_.size(), false);
    bool anyTimed = false;
    for (std::size_t i = 0; i < transitions_.size(); ++i) {
        const AnimatorTransition& t = transitions_[i];
        const bool                fromAny = t.from == kAnyState;
        const int                 from = fromAny ? -1 : FindState(t.from);
        if (!fromAny && from < 0) continue;  // from a state that does not exist: never taken
        // The target may be -1 here. It is kept so that TakeTransition can warn about the missing
        // state when it reaches this row.
        Resolved r{static_cast<int>(i),   FindState(t.to), t.hasExitTime,
                   t.canTransitionToSelf, t.exitTime,      {}};
        for (const AnimatorCondition& c : t.conditions) {
            const int  p = FindParameter(c.parameter);
            // The type given to a missing parameter is a mere placeholder: ConditionHolds turns
            // away index -1 before looking at it.
            const auto type =
                p >= 0 ? parameters_[static_cast<std::size_t>(p)].type : AnimatorParameterType::Trigger;
            r.conditions.push_back({p, type, c.mode, c.threshold});
        }
        if (fromAny) {
            anyTimed = anyTimed || t.hasExitTime;
            table_.fromAny.push_back(std::move(r));
        } else {
            table_.timed[static_cast<std::size_t>(from)] =
                table_.timed[static_cast<std::size_t>(from)] || t.hasExitTime;
            table_.fromState[static_cast<std::size_t>(from)].push_back(std::move(r));
        }
    }
    // An exit time on a transition from any state can fall due in whichever state is current, so
    // one such transition makes them all timed.
    if (anyTimed) table_.timed.assign(states_.size(), true);
    // The new number tells settled animators that their last check no longer counts, and lets
    // AnimationSystem wake the sleeping ones.
    ++table_.generation;
    tableStale_ = false;
    return table_;
}

// ---- parameters ----

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Wake();
    if (registered_ && controller_) AnimationSystem::Current().Watch(controller_);
    values_.clear();
    ++valuesVersion_;
    state_ = -1;
    // The new controller may have the same state index and table generation as the old one, so the
    // settled mark must go or its transitions might be skipped.
    settledState_ = -1;
    playhead_.Stop();
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters()) {
        Value v;
        v.f = p.defaultValue;
        // All three forms are filled and the parameter's type decides which is read. A default of
        // 2.6 gives an Int of 3. A trigger starts unset whatever its default.
        v.i = static_cast<int>(std::lround(p.defaultValue));
        v.b = p.type == AnimatorParameterType::Bool && p.defaultValue != 0;
        values_.push_back(v);
    }
    // No pose is written here, unlike in Play(); it waits for the playhead to run.
    if (controller_->defaultState() >= 0) Enter(controller_->defaultState(), 0);
}

// Returns -1 for a missing parameter or one of another type. Setters then do nothing and getters
// answer false or 0, so a misspelt name shows up only in the log.
int Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
    if (!controller_) return -1;
    const int index = controller_->FindParameter(name);
    if (index >= 0 && controller_->parameters()[static_cast<std::size_t>(index)].type == type) return index;
    // Built after the successful return, so ordinary lookups pay for no string work.
    const std::string who = "Animator on \"" + gameObject().name + "\": ";
    if (index < 0)
        controller_->WarnOnce(who + "no parameter \"" + std::string(name) + "\"");
    else
        controller_->WarnOnce(who + "parameter \"" + std::string(name) + "\" is not a " +
                              std::string(TypeName(type)));
    return -1;
}

void Animator::SetTrigger(std::string_view name) {
    if (const int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) Written(i).b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (const int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) Written(i).b = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Trigger);
    return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = Parameter(name, AnimatorParameterType::Bool); i >= 0) Written(i).b = value;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Bool);
    return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (const int i = Parameter(name, AnimatorParameterType::Int); i >= 0) Written(i).i = value;
}

int Animator::GetInteger(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Int);
    return i >= 0 ? values_[static_cast<std::size_t>(i)].i : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (const int i = Parameter(name, AnimatorParameterType::Float); i >= 0) Written(i).f = value;
}

float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Float);
    return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 0.0f;
}

bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

// The setters, spent triggers and OnEnable write through here. Without the new version number
// Settled() would hide the change, and without Wake() a sleeping animator would not be stepped.
// Writing an equal value counts as a change too.
Animator::Value& Animator::Written(int parameter) {
    ++valuesVersion_;
    Wake();
    return values_[static_cast<std::size_t>(parameter)];
}

// ---- states ----

const std::string& Animator::currentStateName() const {
    if (!controller_ || state_ < 0) return kNoState;
    return controller_->states()[static_cast<std::size_t>(state_)].name;
}

void Animator::Enter(int state, double normalizedTime) {
    state_ = state;
    Wake();
    const AnimatorState& s = controller_->states()[static_cast<std::size_t>(state)];
    // Turns a fraction of the clip into seconds: 0.5 of a 2 second clip starts at 1. A state
    // without a clip, or a fraction that is not finite, starts at 0.
    const double at = std::isfinite(normalizedTime) ? normalizedTime * (s.clip ? s.clip->length() : 0) : 0;
    playhead_.Start(s.clip, s.clip && s.clip->loop(), at);
}

// Enters the state whatever the transitions say and poses the object at once. Transitions out of
// it are looked at in the next step.
void Animator::Play(std::string_view stateName, float normalizedTime) {
    if (!controller_) return;
    const int state = controller_->FindState(stateName);
    if (state < 0) {
        controller_->WarnOnce("Animator on \"" + gameObject().name + "\": no state \"" +
                              std::string(stateName) + "\"");
        return;
    }
    Enter(state, normalizedTime);
    playhead_.Sample(gameObject());
}

void Animator::StopPlayback() {
    if (!controller_ || controller_->defaultState() < 0) return;
    // Resting in a default state without a clip already: entering it again would pose nothing, fire
    // nothing and only wake the animator for a step that changes nothing.
    if (state_ == controller_->defaultState() && Idle()) return;
    Enter(controller_->defaultState(), 0);
    playhead_.Sample(gameObject());
}

// ---- transitions ----

bool Animator::ConditionHolds(const AnimatorController::Condition& c, const std::string& name) const {
    if (c.parameter < 0) {
        controller_->WarnOnce("Animator on \"" + gameObject().name + "\": no parameter \"" + name + "\"");
        return false;
    }
    if (static_cast<std::size_t>(c.parameter) >= values_.size()) return false;  // added after SetController
    const Value& v = values_[static_cast<std::size_t>(c.parameter)];
    // Modes and types must match for a condition to hold. On a number both If and IfNot are false,
    // and on a bool or trigger the four comparing modes are false.
    const bool   flag = c.type == AnimatorParameterType::Bool || c.type == AnimatorParameterType::Trigger;
    const float  number = c.type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return flag && v.b;
        case AnimatorConditionMode::IfNot:
            return flag && !v.b;
        case AnimatorConditionMode::Greater:
            return !flag && number > c.threshold;
        case AnimatorConditionMode::Less:
            return !flag && number < c.threshold;
        // An Int is compared with the rounded threshold, so 2.6 matches 3. A Float must be exactly
        // equal, with no tolerance.
        case AnimatorConditionMode::Equals:
            return c.type == AnimatorParameterType::Int ? v.i == std::lround(c.threshold)
                                                        : !flag && number == c.threshold;
        case AnimatorConditionMode::NotEqual:
            return c.type == AnimatorParameterType::Int ? v.i != std::lround(c.threshold)
                                                        : !flag && number != c.threshold;
    }
    return false;
}

// Tries the transitions from any state before those of the current one and takes the first that
// holds, at most one per call. SettleTransitions calls again to follow a chain.
bool Animator::TakeTransition() {
    if (!controller_ || state_ < 0) return false;
    const AnimatorController::Table& table = controller_->table();
    const auto                       state = static_cast<std::size_t>(state_);
    if (Settled(table) || state >= table.fromState.size()) return false;
    for (const std::vector<AnimatorController::Resolved>* rows : {&table.fromAny, &table.fromState[state]}) {
        const bool fromAny = rows == &table.fromAny;
        for (const AnimatorController::Resolved& r : *rows) {
            const AnimatorTransition& t = controller_->transitions()[static_cast<std::size_t>(r.transition)];
            if (r.to < 0) {
                controller_->WarnOnce("AnimatorController \"" + controller_->name + "\": no state \"" + t.to +
                                      "\"");
                continue;
            }
            // This bar applies to transitions from any state, which would otherwise restart their
            // own target while their conditions hold. A transition written from a state to itself
            // is let through.
            if (fromAny && r.to == state_ && !r.canTransitionToSelf) continue;
            // The slack absorbs rounding: with an exit time of 1, a playhead at 0.9999995 has
            // arrived.
            if (r.hasExitTime && playhead_.normalizedTime() < r.exitTime - 1e-6) continue;
            // Starts true, so a transition without conditions depends on its exit time alone, or
            // fires at once if it has none.
            bool holds = true;
            // Rebuild adds one resolved condition for each original in the same order, so k fits
            // both lists.
            for (std::size_t k = 0; k < r.conditions.size() && holds; ++k)
                holds = ConditionHolds(r.conditions[k], t.conditions[k].parameter);
            if (!holds) continue;
            // A trigger is spent by the transition it fires.
            for (const AnimatorController::Condition& c : r.conditions)
                if (c.type == AnimatorParameterType::Trigger) Written(c.parameter).b = false;
            Enter(r.to, 0);
            return true;
        }
    }
    // Nothing fired, so the state, values and table just checked are remembered. Until one of them
    // changes, Settled() spares an untimed state this search.
    settledState_ = state_;
    settledValues_ = valuesVersion_;
    settledTable_ = table.generation;
    return false;
}

bool Animator::Settled(const AnimatorController::Table& table) const {
    return state_ == settledState_ && valuesVersion_ == settledValues_ && table.generation == settledTable_ &&
           static_cast<std::size_t>(state_) < table.timed.size() &&
           !table.timed[static_cast<std::size_t>(state_)];
}

PlayheadResult Animator::SettleTransitions() {
    // The cap ends chains that would run for ever, such as two states with unconditional
    // transitions to each other. What is left of a chain goes on at the next call.
    for (int hop = 0; hop < kMaxTransitionsPerStep; ++hop) {
        if (!TakeTransition()) break;
        // A step of 0 runs the playhead on the state just entered without moving time. If the
        // owner is gone afterwards, no member may be touched, so the result goes straight up.
        if (playhead_.Advance(gameObject(), *this, 0) == PlayheadResult::OwnerGone)
            return PlayheadResult::OwnerGone;
    }
    return PlayheadResult::Playing;
}

void Animator::Wake() {
    // An animator already awake has its entry in the system's list, and a second would step it
    // twice. One not yet registered is listed as awake by Register().
    if (awake_ || !registered_) return;
    awake_ = true;
    AnimationSystem::Current().WakeUp(*this);
}

// No controller or state, or a settled state without a clip (a piece at rest).
bool Animator::Idle() const {
    // AnimationSystem asks this after a step to decide whether the animator may sleep, so whatever
    // could make it false again has to call Wake().
    return !controller_ || state_ < 0 || (playhead_.still() && Settled(controller_->table()));
}

// Transitions are settled on both sides of the move. The first pass acts on parameters set since
// the last step; the second lets an exit time just reached, or a trigger set by an event, act
// without waiting a frame.
void Animator::Advance(float dt) {
    if (Idle()) return;
    // Held for the step: an event handler may hand this animator another controller.
    const std::shared_ptr<const AnimatorController> keep = controller_;
    // Handlers run while settling may have removed the controller or left no state, so both are
    // checked before indexing.
    if (SettleTransitions() == PlayheadResult::OwnerGone || !controller_ || state_ < 0) return;
    // Read after settling, so the time step uses the speed of the state just entered.
    const float  stateSpeed = controller_->states()[static_cast<std::size_t>(state_)].speed;
    const double step = static_cast<double>(dt) * speed * stateSpeed;
    if (playhead_.Advance(gameObject(), *this, step) == PlayheadResult::OwnerGone) return;
    SettleTransitions();
}

// ---- life ----

void Animator::Awake() {
    AnimationSystem::Current().Register(*this);
}

void Animator::OnEnable() {
    // Switching on without an earlier OnDisable changes nothing, which preserves a state chosen by
    // then.
    if (!wasDisabled_) return;
    wasDisabled_ = false;
    if (!controller_) return;
    // Clears triggers left from before or set while disabled, so they don't fire on return. Bools,
    // ints and floats keep their values.
    for (std::size_t i = 0; i < values_.size(); ++i)
        if (controller_->parameters()[i].type == AnimatorParameterType::Trigger)
            Written(static_cast<int>(i)).b = false;
    if (controller_->defaultState() >= 0) Enter(controller_->defaultState(), 0);
}

void Animator::OnDisable() {
    // Leaves state and playhead as they are; the return to the default state happens in OnEnable.
    wasDisabled_ = true;
}

}  // namespace fe
