// One table of the preference file held in memory: what reads see, and what the next commit writes.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace fe {

// A plain preference: the game stores ints, floats and strings, and bools as the ints 1 and 0.
using PrefValue = std::variant<int, float, std::string>;

// Rows by key, ordered; looked up with string_view keys without copying them.
template <class V>
using PrefRows = std::map<std::string, V, std::less<>>;

// Numbers stored beside each plain row and inside each sealed obscured value.
enum class PrefType : int {
    Int = 1,
    Float = 2,
    String = 3,
};

// Reads see `rows` (committed values with this frame's writes applied). `pending` holds the writes since
// the last commit, in the order-free form one transaction needs: the latest value of each key, or
// nothing for a deleted key; `wipe` says the table was emptied first.
template <class V>
struct PrefsTable {
    PrefRows<V>                                          rows;
    std::map<std::string, std::optional<V>, std::less<>> pending;
    bool                                                 wipe = false;

    const V* Find(std::string_view key) const {
        const auto it = rows.find(key);
        return it == rows.end() ? nullptr : &it->second;
    }

    void Set(std::string_view key, V value) {
        pending.insert_or_assign(std::string(key), value);
        rows.insert_or_assign(std::string(key), std::move(value));
    }

    void Erase(std::string_view key) {
        // Recorded even when the key is not in memory: before the file is open it may still be in the file.
        if (const auto it = rows.find(key); it != rows.end()) rows.erase(it);
        pending.insert_or_assign(std::string(key), std::nullopt);
    }

    void Clear() {
        rows.clear();
        pending.clear();
        wipe = true;
    }

    bool Dirty() const { return wipe || !pending.empty(); }

    void MarkCommitted() {
        pending.clear();
        wipe = false;
    }

    // Rebuilds what reads see from freshly loaded committed rows and the writes not yet committed.
    void Rebase(PrefRows<V> committed) {
        if (wipe) committed.clear();
        for (auto& [key, value] : pending) {
            if (value)
                committed.insert_or_assign(key, *value);
            else
                committed.erase(key);
        }
        rows = std::move(committed);
    }
};

using PlainTable = PrefsTable<PrefValue>;
using SealedTable = PrefsTable<std::string>;  // hashed key -> sealed value bytes

}  // namespace fe
