// SpritePainterTable: pattern matching over the table, newest entry first.
#include "engine/render/SpritePainterTable.h"

#include <charconv>

namespace fe {

// Finds the paint function for a sprite name by trying the patterns from the last added to the
// first, so a later entry overrides an earlier one. A '#' in a pattern stands for a number, which
// Find hands to Paint and Paint passes on to the function.
void SpritePainterTable::Add(std::string pattern, PaintFn paint) {
    entries_.push_back({std::move(pattern), std::move(paint)});
}

std::optional<int> SpritePainterTable::Match(std::string_view pattern, std::string_view name) {
    const auto hash = pattern.find('#');
    if (hash == std::string_view::npos) return pattern == name ? std::optional<int>(0) : std::nullopt;
    const std::string_view prefix = pattern.substr(0, hash), suffix = pattern.substr(hash + 1);
    // The name must be longer than prefix and suffix together, so at least one character is left
    // for the number: "gem_#" takes "gem_7" but not "gem_".
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
        return std::nullopt;
    const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    int                    number = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Refuses numbers too large for int, trailing text as in "7b", and negatives, since from_chars
    // accepts a minus sign.
    if (ec != std::errc{} || end != digits.data() + digits.size() || number < 0) return std::nullopt;
    return number;
}

const SpritePainterTable::Entry* SpritePainterTable::Find(std::string_view name, int& number) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (auto n = Match(it->pattern, name)) {
            number = *n;
            return &*it;
        }
    return nullptr;
}

bool SpritePainterTable::Paint(std::string_view name, Bitmap& out) const {
    int          number = 0;
    const Entry* entry = Find(name, number);
    if (!entry) return false;
    entry->paint(out, number);
    return true;
}

bool SpritePainterTable::Knows(std::string_view name) const {
    int number = 0;
    return Find(name, number) != nullptr;
}

std::vector<std::string> SpritePainterTable::patterns() const {
    std::vector<std::string> out;
    for (const Entry& e : entries_) out.push_back(e.pattern);
    return out;
}

SpritePainter SpritePainterTable::AsPainter() const {
    // The painter holds its own copy of the table, so entries added later do not reach it.
    return [table = *this](std::string_view name, Bitmap& out) { return table.Paint(name, out); };
}

}  // namespace fe
