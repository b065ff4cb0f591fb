// The rules every key group of the local data store follows when it turns values into stored numbers.
#pragma once

#include <climits>
#include <cstdint>
#include <string>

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

// A sum or difference of stored numbers, kept within int: a stored value from outside may be anything,
// and wrapping would turn a large count into a negative one.
constexpr int Clamped(std::int64_t value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// A number written with at least `digits` digits, filled with leading zeros, the sign before them:
// the "{0:000}" of the key patterns (5 gives "005", 1234 gives "1234", -3 gives "-003").
inline std::string PaddedNumber(int value, int digits) {
    const std::int64_t wide = value;
    std::string        text = std::to_string(wide < 0 ? -wide : wide);
    if (static_cast<int>(text.size()) < digits)
        text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    return wide < 0 ? "-" + text : text;
}

}  // namespace game::store
