// Owner and Callback<Sig>: a stored function that names the object it belongs to and goes quiet once
// that object is destroyed.
//
// Every callback the engine keeps past the call that hands it over (tween and sequence callbacks,
// button and widget listeners, event subscriptions, wait predicates, the hooks one game object sets on
// another) is a Callback: the engine keeps the owner's life beside the function, never calls the
// function after the owner died, and drops the entry when it next looks at it. The owner is the object
// whose state the function reads or writes; the function itself captures Refs, never `this` or raw
// pointers to other objects:
//
//   button.onClick.AddListener(*this, [self = fe::Ref<Shop>(*this)] { self->Open(); });
//
// Owner::None() is for functions that touch nothing a scene owns (a counter in a test, a log line).
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace fe {

class Owner {
  public:
    // Any scene object: a game object, a component, a behaviour.
    Owner(const Object& object) : life_(object.life()), object_(&object), bound_(true) {}
    // The object of a Ref; an empty Ref names an owner that is gone already.
    template <class T>
    Owner(const Ref<T>& ref) : bound_(true) {
        if (T* object = ref.get()) {
            life_ = object->life();
            object_ = object;
        }
    }
    // No owner: the function lives as long as whatever holds it.
    static Owner None() { return Owner(); }

    bool alive() const { return !bound_ || (life_ && life_->alive); }
    bool bound() const { return bound_; }
    // The owning object while it lives; null for None().
    const Object* object() const { return bound_ && alive() ? object_ : nullptr; }

  private:
    Owner() = default;
    std::shared_ptr<detail::Life> life_;
    const Object*                 object_ = nullptr;
    bool                          bound_ = false;
};

template <class Sig>
class Callback;

template <class R, class... Args>
class Callback<R(Args...)> {
  public:
    using Function = std::function<R(Args...)>;

    Callback() = default;
    Callback(Owner owner, Function function) : owner_(std::move(owner)), function_(std::move(function)) {}

    void Set(Owner owner, Function function) {
        owner_ = std::move(owner);
        function_ = std::move(function);
    }
    void Reset() { *this = Callback(); }

    // Set, and its owner still there.
    bool         live() const { return function_ && owner_.alive(); }
    explicit     operator bool() const { return live(); }
    const Owner& owner() const { return owner_; }

    // Runs the function while its owner lives; otherwise does nothing and returns R's default.
    // The function runs from a copy, so it may replace or reset this callback while it runs.
    R operator()(Args... args) const {
        if (!live()) return R();
        const Function run = function_;
        return run(std::forward<Args>(args)...);
    }

  private:
    Owner    owner_ = Owner::None();
    Function function_;
};

}  // namespace fe
