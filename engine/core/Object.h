// The base of every scene thing: a name, a unique instance number and the life that Refs watch.
#pragma once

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

    const std::shared_ptr<detail::Life>& life() const { return life_; }

  private:
    int                           instanceId_;
    std::shared_ptr<detail::Life> life_;
};

}  // namespace fe
