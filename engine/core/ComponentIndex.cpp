// ComponentIndex: buckets by concrete type, kept in scene order, and which buckets a looked-up type
// takes in.
#include "engine/core/ComponentIndex.h"

#include <algorithm>
#include <atomic>
#include <typeinfo>

#include "engine/core/GameObject.h"

namespace fe {

// Keeps the components of each concrete type in a sorted bucket and works out which buckets a
// looked-up type covers. Add opens a bucket for the first component of a type and notes its number
// in the component, which lets Remove go straight to it. Buckets are never taken away, so those
// numbers stay valid in the cached matches too. ForEach gets its buckets from Matching and, unless
// there is exactly one, has Gather merge them.
ComponentIndex::Entry ComponentIndex::EntryOf(Component& c) {
    return {c.gameObject().order_, c.slot_, &c};
}

void ComponentIndex::Add(Component& component) {
    const auto [it, made] = byType_.try_emplace(&typeid(component), buckets_.size());
    if (made) buckets_.emplace_back();
    component.bucket_ = it->second;
    std::vector<Entry>& items = buckets_[it->second].items;
    const Entry         entry = EntryOf(component);
    // Mostly a new object's component, which goes last.
    auto at = items.end();
    if (!items.empty() && entry < items.back()) at = std::lower_bound(items.begin(), items.end(), entry);
    items.insert(at, entry);
}

void ComponentIndex::Remove(Component& component) {
    if (component.bucket_ >= buckets_.size()) return;
    Bucket&             bucket = buckets_[component.bucket_];
    std::vector<Entry>& items = bucket.items;
    // The search relies on the order and slot being those the entry was added with. Emptied
    // entries keep both, so the list stays sorted around gaps.
    const auto          at = std::lower_bound(items.begin(), items.end(), EntryOf(component));
    if (at != items.end() && at->component == &component) {
        at->component = nullptr;
        // With 5 entries, the second gap gives 4 > 5 and nothing moves; the third gives 6 > 5 and
        // the list shrinks to 2.
        if (++bucket.gaps * 2 > items.size()) {
            std::erase_if(items, [](const Entry& e) { return !e.component; });
            bucket.gaps = 0;
        }
    }
    component.bucket_ = SIZE_MAX;
}

namespace detail {
std::size_t NewLookupSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}
}  // namespace detail

const std::vector<std::size_t>& ComponentIndex::Matching(std::size_t typeSlot,
                                                         bool (*converts)(Component&)) const {
    // Type slots are shared by all indexes, so this one may skip numbers; their matches stay blank
    // until asked for.
    if (typeSlot >= matches_.size()) matches_.resize(typeSlot + 1);
    Match& m = matches_[typeSlot];
    if (m.seen == buckets_.size() && m.unjudged.empty()) return m.buckets;  // nothing new to judge
    for (; m.seen < buckets_.size(); ++m.seen) m.unjudged.push_back(m.seen);
    std::erase_if(m.unjudged, [&](std::size_t b) {
        const std::vector<Entry>& items = buckets_[b].items;
        const auto                first =
            std::find_if(items.begin(), items.end(), [](const Entry& e) { return e.component; });
        // A bucket of gaps alone has nothing to test and stays unjudged for a later search.
        if (first == items.end()) return false;
        // A bucket that waited may be judged after higher ones: 2 joining a list that holds 3 must
        // go before it.
        if (converts(*first->component))
            m.buckets.insert(std::upper_bound(m.buckets.begin(), m.buckets.end(), b), b);
        return true;
    });
    return m.buckets;
}

void ComponentIndex::Gather(const std::vector<std::size_t>& buckets, std::vector<Component*>& out) const {
    std::vector<Entry> all;
    for (const std::size_t b : buckets)
        all.insert(all.end(), buckets_[b].items.begin(), buckets_[b].items.end());
    std::sort(all.begin(), all.end());
    out.reserve(all.size());
    for (const Entry& e : all)
        if (e.component) out.push_back(e.component);
}

}  // namespace fe
