// The constants' few operations: joining addresses, the App's advertising keys, the name check.
#include "foundation/Common.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/App.h"

namespace game {
namespace {

// One code point from the front of text, which it consumes; a malformed byte reads as U+FFFD.
char32_t NextCodePoint(std::string_view& text) {
    // The text must not be empty; the loops that call this test for that first.
    const auto lead = static_cast<unsigned char>(text.front());
    int        length = 0;
    char32_t   point = 0;
    if (lead < 0x80) {
        length = 1;
        point = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07;
    }
    // Length is still 0 for a lead byte no branch accepts, such as a stray continuation byte, and
    // a sequence cut off by the end of the text fails here too.
    bool whole = length > 0 && static_cast<int>(text.size()) >= length;
    for (int i = 1; whole && i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
        whole = (next & 0xC0) == 0x80;
        // Each continuation byte adds six bits: E3 80 80 starts as 3, becomes 0xC0, then 0x3000,
        // the ideographic space.
        point = (point << 6) | (next & 0x3F);
    }
    if (!whole) {
        // Only one byte is dropped, so a good character right after a broken lead is still read:
        // E3 41 gives U+FFFD and then "A". It also guarantees that the callers' loops advance.
        text.remove_prefix(1);
        return U'\uFFFD';
    }
    text.remove_prefix(static_cast<std::size_t>(length));
    return point;
}

// The usual-width form of a full-width or half-width character; others stay as they are.
char32_t NarrowForm(char32_t point) {
    constexpr char32_t kFullWidthFirst = 0xFF01, kFullWidthLast = 0xFF5E, kFullWidthOffset = 0xFEE0;
    // The full-width block runs parallel to ASCII: U+FF21 minus 0xFEE0 is 0x41, "A".
    if (point >= kFullWidthFirst && point <= kFullWidthLast) return point - kFullWidthOffset;
    if (point == 0x3000) return U' ';    // ideographic space
    if (point == 0xFF64) return 0x3001;  // half-width ideographic comma
    return point;
}

// The view is passed by value, so the caller's entry is not consumed. Only the first code point
// counts, and the entry must not be empty.
char32_t Decoded(std::string_view single) {
    return NextCodePoint(single);
}

}  // namespace

std::string Common::ServerAddress(std::string_view base, std::string_view path) {
    std::string address(base);
    // Together with the loop below this leaves one slash at the join: "a/" and "/b" give "a/b". An
    // empty base gets no slash, so "/b" becomes "b".
    if (!address.empty() && address.back() != '/') address += '/';
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    address += path;
    return address;
}

std::string Common::ServerURL(std::string_view path) {
    return ServerAddress(CommonSettings::Current().serverBase, path);
}

std::string Common::AD_KEY() {
    // Without a running App the built-in default is returned, whereas ServerURL needs a current
    // App.
    return fe::App::HasCurrent() ? CommonSettings::Current().adKey : std::string(kDefaultAdKey);
}

std::string Common::AD_APP_ID() {
    return fe::App::HasCurrent() ? CommonSettings::Current().adAppId : std::string(kDefaultAdAppId);
}

bool Common::IsAdKey(std::string_view key) {
    constexpr std::size_t kDigits = 8;
    return key.size() == kDigits && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

bool Common::HoldsRefusedCharacter(std::string_view name) {
    while (!name.empty()) {
        // Only the name's characters are narrowed, not the entries of SPCHARAS, so an entry must
        // be in its usual-width form to match; its full-width twin is then refused as well.
        const char32_t point = NarrowForm(NextCodePoint(name));
        for (const std::string_view refused : SPCHARAS) {
            if (Decoded(refused) == point) return true;
        }
    }
    return false;
}

// Counts the units the name would take in UTF-16: code points above U+FFFF need a surrogate pair
// and count 2, so U+1F600 adds 2 and "A" adds 1. A malformed byte counts 1, as U+FFFD.
int Common::Utf16Length(std::string_view name) {
    constexpr char32_t kLastSingleUnit = 0xFFFF;
    int                units = 0;
    while (!name.empty()) units += NextCodePoint(name) > kLastSingleUnit ? 2 : 1;
    return units;
}

// An empty name counts as blank, since the loop finds nothing to object to; a malformed byte reads
// as U+FFFD and makes the name not blank.
bool Common::IsBlank(std::string_view name) {
    // Unicode's white space beyond the plain space and the ASCII tab to carriage return.
    constexpr std::array<char32_t, 19> kSpaces = {0x0085, 0x00A0, 0x1680, 0x2000, 0x2001, 0x2002, 0x2003,
                                                  0x2004, 0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200A,
                                                  0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
    while (!name.empty()) {
        const char32_t point = NextCodePoint(name);
        const bool     ascii = point == U' ' || (point >= U'\t' && point <= U'\r');
        if (!ascii && std::find(kSpaces.begin(), kSpaces.end(), point) == kSpaces.end()) return false;
    }
    return true;
}

CommonSettings& CommonSettings::Current() {
    // Needs a running App; callers that may run without one test HasCurrent first.
    return fe::App::Current().Service<CommonSettings>();
}

}  // namespace game
