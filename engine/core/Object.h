// The base of every scene thing: a name, a unique instance number and the life that Refs watch.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace fe {

namespace detail {
// Shared between an object and the Refs to it; cleared when the object goes away.
struct Life {
    bool alive = true;
};
}  // namespace detail

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique within its App (numbered from 10 001 in each) and never below 10 000 in magnitude, so a
    // colourless piece can use it as a colour that matches no real colour.
    int GetInstanceID() const { return instanceId_; }

    std::string name;

    // Made on first use: most components are never watched, and a life costs an allocation.
    const std::shared_ptr<detail::Life>& life() const {
        if (!life_) {
            life_ = std::make_shared<detail::Life>();
            life_->alive = !dead_;
        }
        return life_;
    }

  private:
    friend class Scene;
    int           instanceId_;
    std::uint32_t destroySlot_ = UINT32_MAX;  // its entry in the scene's destroy queue
    bool          dead_ = false;
    mutable std::shared_ptr<detail::Life> life_;

    // Refs read empty from now on, those made later too.
    void MarkDead() {
        dead_ = true;
        if (life_) life_->alive = false;
    }
};

}  // namespace fe
