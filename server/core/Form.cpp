// Decoding of the game's form posts.
#include "core/Form.h"

#include <algorithm>
#include <charconv>

namespace gameserver {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<std::string> DecodeComponent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Both digits must lie inside the text: "%41" has its last at index 2 of 3 and gives 4
            // * 16 + 1 = 65, "A", while "%4" is refused.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::optional<FormFields> DecodeForm(std::string_view body) {
    FormFields fields;
    // Without this the loop would see one field with no "=" and refuse the empty body.
    if (body.empty()) return fields;
    std::size_t start = 0;
    // The "<=" lets a trailing "&" yield one more, empty field, which is refused for lack of "=".
    // Without one, start ends at size + 1 and the loop stops.
    while (start <= body.size()) {
        const std::size_t      amp = std::min(body.find('&', start), body.size());
        const std::string_view pair = body.substr(start, amp - start);
        // Fields are split before decoding, so an escaped "&" or "=" stays data. Only the first
        // "=" separates: "a=b=c" has the value "b=c".
        const std::size_t      eq = pair.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        std::optional<std::string> name = DecodeComponent(pair.substr(0, eq));
        std::optional<std::string> value = DecodeComponent(pair.substr(eq + 1));
        if (!name || !value) return std::nullopt;
        fields.emplace_back(std::move(*name), std::move(*value));
        start = amp + 1;
    }
    return fields;
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
    const std::string_view digits = !text.empty() && text.front() == '-' ? text.substr(1) : text;
    // The last test refuses "-0", whose digits are "0" but differ from the text.
    if (digits.empty() || (digits.size() > 1 && digits.front() == '0') || (digits == "0" && digits != text))
        return std::nullopt;
    for (const char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Values outside 32 bits end here: 2147483648 is refused, while -2147483648 still fits because
    // the sign is parsed along with the digits.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string_view Form::Text(std::string_view name) const {
    // The first of several equal names wins. The view points into this form and must not outlive
    // it.
    for (const auto& [key, value] : fields)
        if (key == name) return value;
    return {};
}

}  // namespace gameserver
