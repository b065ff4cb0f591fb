// ComponentIndex: a scene's components by their concrete type, so that a search by type costs what it
// finds rather than the whole scene.
#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace fe {

class Component;

namespace detail {
// Each type a search asks for gets a small number of its own on first use, so that an index finds
// what it knows of the type at that place in a list, with no hashing.
std::size_t NewLookupSlot();
template <class T>
std::size_t LookupSlot() {
    static const std::size_t slot = NewLookupSlot();
    return slot;
}
}  // namespace detail

class ComponentIndex {
  public:
    // A component joins when it is attached and leaves when it is destroyed or its object moves out.
    void Add(Component& component);
    void Remove(Component& component);

    // Every indexed component that converts to T, in scene order: by object (its creation order in the
    // scene), then by its place on the object. visit must not change the scene; it returns false to stop.
    template <class T, class F>
    void ForEach(F&& visit) const;

  private:
    // A component with its place in scene order, kept beside it so a search reads no component.
    struct Entry {
        std::uint64_t object;  // its object's creation order in the scene
        std::uint32_t slot;    // its place on the object
        Component*    component;
        bool          operator<(const Entry& o) const {
                     return object != o.object ? object < o.object : slot < o.slot;
        }
    };
    // A component that leaves only empties its entry, so that leaving costs no shift of the rest;
    // the bucket closes its gaps once they are half of it.
    struct Bucket {
        std::vector<Entry> items;  // in scene order
        std::size_t        gaps = 0;
    };
    // Which buckets hold components that convert to one looked-up type. A bucket is judged by one of
    // its components, so an empty one waits until it holds something.
    struct Match {
        std::vector<std::size_t> buckets;  // ascending
        std::vector<std::size_t> unjudged;
        std::size_t              seen = 0;  // buckets_ entries already taken into account
    };

    // Types are keyed by the address of their description: a pointer hashes at once, where a type's
    // name costs a walk over its letters. Should one type ever have two descriptions, it gets two
    // buckets, which the searches merge like those of any two types.
    std::vector<Bucket>                                    buckets_;
    std::unordered_map<const std::type_info*, std::size_t> byType_;
    mutable std::vector<Match>                             matches_;  // by the looked-up type's slot

    const std::vector<std::size_t>& Matching(std::size_t typeSlot, bool (*converts)(Component&)) const;
    void         Gather(const std::vector<std::size_t>& buckets, std::vector<Component*>& out) const;
    static Entry EntryOf(Component& c);
};

template <class T, class F>
void ComponentIndex::ForEach(F&& visit) const {
    const std::vector<std::size_t>& buckets =
        Matching(detail::LookupSlot<T>(), [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; });
    // Every component visited is known to be a T: the cast needs no check when the language allows.
    const auto as = [](Component* c) -> T& {
        if constexpr (requires { static_cast<T*>(c); })
            return *static_cast<T*>(c);
        else
            return *dynamic_cast<T*>(c);
    };
    if (buckets.size() == 1) {
        for (const Entry& e : buckets_[buckets.front()].items)
            if (e.component && !visit(as(e.component))) return;
        return;
    }
    std::vector<Component*> all;
    Gather(buckets, all);
    for (Component* c : all)
        if (!visit(as(c))) return;
}

}  // namespace fe
