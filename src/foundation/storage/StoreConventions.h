// The rules every key group of the local data store follows when it turns values into stored numbers.
#pragma once

#include <climits>

namespace game::store {

// A bool lives in the stores as the int 1 or 0.
constexpr int StoredBool(bool value) {
    return value ? 1 : 0;
}

// Only a stored 1 is true: any other number, and a missing key, reads false.
constexpr bool IsStoredTrue(int stored) {
    return stored == 1;
}

// A stored counter plus one. It stops at the largest int instead of wrapping to a negative count,
// which would read as "none used yet" and reopen whatever the counter limits.
constexpr int CountedUp(int stored) {
    return stored == INT_MAX ? INT_MAX : stored + 1;
}

}  // namespace game::store
