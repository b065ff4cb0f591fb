// ComponentIndex: buckets by concrete type, kept in scene order, and which buckets a looked-up type
// takes in.
#include "engine/core/ComponentIndex.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/GameObject.h"

namespace fe {

bool ComponentIndex::InSceneOrder(const Component* a, const Component* b) {
    const std::uint64_t ao = a->gameObject().order_, bo = b->gameObject().order_;
    return ao != bo ? ao < bo : a->slot_ < b->slot_;
}

void ComponentIndex::Add(Component& component) {
    const auto [it, made] = byType_.try_emplace(&typeid(component), buckets_.size());
    if (made) buckets_.emplace_back();
    component.bucket_ = it->second;
    std::vector<Component*>& items = buckets_[it->second].items;
    // Mostly a new object's component, which goes last.
    auto at = items.end();
    if (!items.empty() && InSceneOrder(&component, items.back()))
        at = std::lower_bound(items.begin(), items.end(), &component, InSceneOrder);
    items.insert(at, &component);
}

void ComponentIndex::Remove(Component& component) {
    if (component.bucket_ >= buckets_.size()) return;
    std::vector<Component*>& items = buckets_[component.bucket_].items;
    const auto               at = std::lower_bound(items.begin(), items.end(), &component, InSceneOrder);
    if (at != items.end() && *at == &component) items.erase(at);
    component.bucket_ = SIZE_MAX;
}

const std::vector<std::size_t>& ComponentIndex::Matching(const std::type_info& type,
                                                         bool (*converts)(Component&)) const {
    Match& m = matches_[&type];
    for (; m.seen < buckets_.size(); ++m.seen) m.unjudged.push_back(m.seen);
    std::erase_if(m.unjudged, [&](std::size_t b) {
        const std::vector<Component*>& items = buckets_[b].items;
        if (items.empty()) return false;
        if (converts(*items.front()))
            m.buckets.insert(std::upper_bound(m.buckets.begin(), m.buckets.end(), b), b);
        return true;
    });
    return m.buckets;
}

void ComponentIndex::Gather(const std::vector<std::size_t>& buckets, std::vector<Component*>& out) const {
    for (const std::size_t b : buckets)
        out.insert(out.end(), buckets_[b].items.begin(), buckets_[b].items.end());
    std::sort(out.begin(), out.end(), InSceneOrder);
}

}  // namespace fe
