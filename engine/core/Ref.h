// Ref<T>: a weak handle to a scene object that reads empty once the object is destroyed.
#pragma once

#include <cassert>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace fe {

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object), life_(object ? object->life() : nullptr) {}
    Ref(T& object) : ptr_(&object), life_(object.life()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.get()), life_(other.get() ? other.get()->life() : nullptr) {}

    bool     alive() const { return ptr_ && life_ && life_->alive; }
    explicit operator bool() const { return alive(); }
    T*       get() const { return alive() ? ptr_ : nullptr; }
    T*       operator->() const {
              assert(alive() && "Ref used after its object was destroyed");
              return get();
    }
    T& operator*() const {
        assert(alive() && "Ref used after its object was destroyed");
        return *get();
    }
    // Asks the memory for what alive() reads, for a walk that will look at this Ref soon.
    void PrefetchLife() const { __builtin_prefetch(life_.get()); }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    // Two Refs are equal when they name the same living object, or are both empty.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a.alive(); }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

  private:
    T*                            ptr_ = nullptr;
    std::shared_ptr<detail::Life> life_;
};

}  // namespace fe
