// Animator: named states with clips, parameters and a small transition table, shared by every animator
// that uses the same controller; the component holds one object's parameters and current state.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/ClipPlayhead.h"
#include "engine/core/Component.h"

namespace fe {

enum class AnimatorParameterType {
    Float = 0,
    Int = 1,
    Bool = 2,
    Trigger = 3,
};

enum class AnimatorConditionMode {
    If = 0,       // a trigger is set, or a bool is true
    IfNot = 1,    // a bool is false
    Greater = 2,  // an int or float above the threshold
    Less = 3,
    Equals = 4,  // an int equal to the threshold
    NotEqual = 5,
};

struct AnimatorCondition {
    std::string           parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float                 threshold = 0;

    static AnimatorCondition If(std::string p) { return {std::move(p), AnimatorConditionMode::If, 0}; }
    static AnimatorCondition IfNot(std::string p) { return {std::move(p), AnimatorConditionMode::IfNot, 0}; }
    static AnimatorCondition Greater(std::string p, float v) {
        return {std::move(p), AnimatorConditionMode::Greater, v};
    }
    static AnimatorCondition Less(std::string p, float v) {
        return {std::move(p), AnimatorConditionMode::Less, v};
    }
    static AnimatorCondition Equals(std::string p, float v) {
        return {std::move(p), AnimatorConditionMode::Equals, v};
    }
    static AnimatorCondition NotEqual(std::string p, float v) {
        return {std::move(p), AnimatorConditionMode::NotEqual, v};
    }
};

struct AnimatorTransition {
    std::string                    from;  // a state's name, or AnimatorController::kAnyState
    std::string                    to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool                           hasExitTime = false;
    float                          exitTime = 1;  // normalized time of the state left, 1 = its clip's end
    // Only for transitions from any state: whether one may restart the state it leads to.
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string                          name;
    std::shared_ptr<const AnimationClip> clip;  // may be empty: a state that animates nothing
    float                                speed = 1;
};

struct AnimatorParameter {
    std::string           name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float                 defaultValue = 0;
};

class AnimatorController {
  public:
    static constexpr std::string_view kAnyState = "any";

    explicit AnimatorController(std::string controllerName = {}) : name(std::move(controllerName)) {}

    std::string name;

    // The first state added is the default one. A state added again under the same name is replaced.
    AnimatorState& AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip,
                            float speed = 1);
    void           SetDefaultState(std::string_view stateName);
    void AddParameter(std::string parameterName, AnimatorParameterType type, float defaultValue = 0);
    // Taken in table order, transitions from any state before those of the current state.
    AnimatorTransition& AddTransition(std::string from, std::string to,
                                      std::vector<AnimatorCondition> conditions = {},
                                      bool hasExitTime = false, float exitTime = 1);

    int                                    FindState(std::string_view stateName) const;  // -1 when absent
    int                                    FindParameter(std::string_view parameterName) const;
    int                                    defaultState() const { return defaultState_; }
    const std::vector<AnimatorState>&      states() const { return states_; }
    const std::vector<AnimatorParameter>&  parameters() const { return parameters_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }

    // Logs a line once per controller and text, so a misspelt name is seen without flooding the log.
    void WarnOnce(const std::string& line) const;

  private:
    friend class Animator;
    friend class AnimationSystem;
    // The transition table with its names resolved to indices, so a step compares no strings. Made on
    // first use after the controller changed. A transition is set up in full (names, conditions, exit
    // time) before the controller is in use; states, parameters and transitions may still be added.
    struct Condition {
        int                   parameter;  // -1: no parameter of that name
        AnimatorParameterType type;
        AnimatorConditionMode mode;
        float                 threshold;
    };
    struct Resolved {
        int                    transition;  // index into transitions_, for its names in log lines
        int                    to;          // -1: no state of that name
        bool                   hasExitTime, canTransitionToSelf;
        float                  exitTime;
        std::vector<Condition> conditions;
    };
    struct Table {
        std::vector<Resolved>              fromAny;
        std::vector<std::vector<Resolved>> fromState;  // by state index
        std::vector<bool>                  timed;      // by state: a way out of it waits for an exit time
        unsigned                           generation = 0;
    };

    std::vector<AnimatorState>      states_;
    std::vector<AnimatorParameter>  parameters_;
    std::vector<AnimatorTransition> transitions_;
    int                             defaultState_ = -1;
    mutable std::set<std::string>   warned_;
    mutable Table                   table_;
    mutable bool                    tableStale_ = true;

    const Table& table() const { return tableStale_ ? Rebuild() : table_; }
    const Table& Rebuild() const;
};

class Animator : public Behaviour {
  public:
    float speed = 1;
    bool  useUnscaledTime = false;

    // Sets every parameter to its default and enters the default state.
    void                      SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    // Unknown names, or a parameter of another type, are ignored with a log line (once per name).
    void  SetTrigger(std::string_view name);
    void  ResetTrigger(std::string_view name);
    void  SetBool(std::string_view name, bool value);
    bool  GetBool(std::string_view name) const;
    void  SetInteger(std::string_view name, int value);
    int   GetInteger(std::string_view name) const;
    void  SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool  HasParameter(std::string_view name) const;
    bool  IsTriggerSet(std::string_view name) const;

    // Enters the state at once, from normalizedTime of its clip; the pose is written now and the events
    // from there on fire with the next animation step. An unknown state is ignored with a log line.
    void Play(std::string_view stateName, float normalizedTime = 0);
    // Leaves what is playing and goes back to the start of the default state.
    void StopPlayback();

    const std::string& currentStateName() const;  // empty without a controller
    bool               IsInState(std::string_view stateName) const { return currentStateName() == stateName; }
    // Of the current state's clip; counts up past 1 over loops, 1 for a state without a clip.
    float normalizedTime() const { return static_cast<float>(playhead_.normalizedTime()); }

    // One animation step of dt seconds (before this animator's own and its state's speed): the
    // transitions that hold are taken, the clip moves on and fires its events, then a transition whose
    // exit time has now come is taken. The animation system calls this every frame.
    void Advance(float dt);

    // Transitions one step may take in a row, so two states that lead to each other cannot hang a frame.
    static constexpr int kMaxTransitionsPerStep = 8;

  protected:
    void Awake() override;
    // Switched on again (the component or its object), an animator restarts its default state with its
    // triggers cleared; its bools, ints and floats keep their values.
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AnimationSystem;
    struct Value {
        float f = 0;
        int   i = 0;
        bool  b = false;
    };
    // An animator whose step would change nothing sleeps: the animation system skips it until a
    // parameter write, a state entered, a new controller or a change of its controller wakes it.
    bool          registered_ = false;
    bool          awake_ = true;
    std::uint64_t animatorOrder_ = 0;  // registration order; the system steps animators in it
    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value>                        values_;
    int                                       state_ = -1;
    ClipPlayhead                              playhead_;
    bool                                      wasDisabled_ = false;

    // What the last step that took no transition saw, so that the next one with the same state and
    // values and no exit time to wait for need not look again.
    int      settledState_ = -1;
    unsigned settledValues_ = 0;
    unsigned settledTable_ = 0;
    unsigned valuesVersion_ = 1;  // changes with every parameter write

    void   Wake();
    bool   Idle() const;  // a step now would take, pose and fire nothing
    int    Parameter(std::string_view name, AnimatorParameterType type) const;
    Value& Written(int parameter);  // the value, about to be written
    void   Enter(int state, double normalizedTime);
    bool   ConditionHolds(const AnimatorController::Condition& c, const std::string& name) const;
    bool   TakeTransition();
    // The same state and values as a step that found no way out, and no exit time to wait for.
    bool Settled(const AnimatorController::Table& table) const;
    // Takes the transitions that hold and fires the entry events of each state entered.
    PlayheadResult SettleTransitions();
};

}  // namespace fe
