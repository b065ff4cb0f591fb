// Text: the rich-text reader and the values a renderer needs.
#include "engine/ui/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace fe {
namespace {
// Splits tagged text into runs of one style each and converts those runs for the draw list.
// ParseRichText does the reading with a stack of open tags, using ParseColor and ParseSize for the
// tag values; a value they refuse leaves the tag in the text. Runs and StripRichText both go
// through it, so the measured characters match the drawn ones.
struct NamedColor {
    std::string_view name;
    std::uint32_t    rgb;
};
constexpr NamedColor kNamedColors[] = {
    {"black", 0x000000},   {"white", 0xffffff},  {"red", 0xff0000},  {"green", 0x008000},
    {"blue", 0x0000ff},    {"yellow", 0xffff00}, {"cyan", 0x00ffff}, {"aqua", 0x00ffff},
    {"magenta", 0xff00ff}, {"grey", 0x808080},   {"gray", 0x808080}, {"orange", 0xffa500},
    {"purple", 0x800080},  {"brown", 0xa52a2a},  {"lime", 0x00ff00},
};

std::optional<Color> ParseColor(std::string_view v) {
    // The length test keeps a lone quote from counting as both its opening and its closing mark.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v.front() == '#') {
        const std::string_view hex = v.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        std::uint32_t value = 0;
        const auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
        // from_chars stops quietly at the first character that is not a hex digit, so the end must
        // be checked too: 12xy56 would otherwise pass as 0x12.
        if (ec != std::errc() || end != hex.data() + hex.size()) return std::nullopt;
        if (hex.size() == 6) return Color::Hex(value);
        // The last two digits are the alpha: ff800080 splits into the colour ff8000 and 0x80,
        // which is 128 / 255, about 0.502.
        return Color::Hex(value >> 8, static_cast<float>(value & 0xff) / 255.0f);
    }
    // The match is exact, so a name in capitals is not found and its tag stays as text.
    for (const NamedColor& c : kNamedColors)
        if (c.name == v) return Color::Hex(c.rgb);
    return std::nullopt;
}

std::optional<int> ParseSize(std::string_view v) {
    int value = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    // Refuses an empty value, trailing characters such as 12px, numbers too big for an int, and
    // sizes outside 1 to 1000.
    if (ec != std::errc() || end != v.data() + v.size() || value <= 0 || value > 1000) return std::nullopt;
    return value;
}

enum class Tag { Bold = 0, Italic = 1, Color = 2, Size = 3 };

// The style stack: the base run's style, and each open tag's change over it.
struct Open {
    Tag     tag;
    // The complete style in force inside the tag, not just the difference, so popping the entry is
    // enough to bring back the style around it.
    TextRun style;
};
}  // namespace

std::vector<TextRun> Text::ParseRichText(std::string_view source, const TextRun& base) {
    std::vector<TextRun> runs;
    std::vector<Open>    open;
    TextRun              current = base;
    current.text.clear();
    const auto style = [&]() -> const TextRun& { return open.empty() ? base : open.back().style; };
    const auto flush = [&] {
        // The finished stretch still carries the style it was collected under, while the next one
        // takes its style from the top of the stack. The stack must therefore be pushed or popped
        // before this runs. For a<b>c</b>d that gives three runs, with only c bold.
        if (!current.text.empty()) runs.push_back(current);
        current = style();
        current.text.clear();
    };

    std::size_t i = 0;
    while (i < source.size()) {
        const std::size_t close = source[i] == '<' ? source.find('>', i) : std::string_view::npos;
        if (close == std::string_view::npos) {
            // Copying byte by byte keeps UTF-8 intact, since < and > never occur inside a
            // multi-byte character.
            current.text += source[i++];
            continue;
        }
        const std::string_view body = source.substr(i + 1, close - i - 1);
        bool                   used = false;
        if (!body.empty() && body.front() == '/') {
            const std::string_view   name = body.substr(1);
            const std::optional<Tag> tag = name == "b"       ? std::optional(Tag::Bold)
                                           : name == "i"     ? std::optional(Tag::Italic)
                                           : name == "color" ? std::optional(Tag::Color)
                                           : name == "size"  ? std::optional(Tag::Size)
                                                             : std::nullopt;
            // Only the innermost open tag can be closed. In <b><i>x</b> the closing tag does not
            // match the italic on top, so it is shown as text and both styles stay on.
            if (tag && !open.empty() && open.back().tag == *tag) {
                open.pop_back();
                flush();
                used = true;
            }
        } else {
            // Starting from the style in force makes nested tags add up: italic opened inside bold
            // gives both.
            TextRun            next = style();
            std::optional<Tag> tag;
            if (body == "b") {
                next.bold = true;
                tag = Tag::Bold;
            } else if (body == "i") {
                next.italic = true;
                tag = Tag::Italic;
            } else if (body.starts_with("color=")) {
                if (const auto c = ParseColor(body.substr(6))) {
                    next.color = *c;
                    tag = Tag::Color;
                }
            } else if (body.starts_with("size=")) {
                if (const auto s = ParseSize(body.substr(5))) {
                    next.size = *s;
                    tag = Tag::Size;
                }
            }
            if (tag) {
                open.push_back({*tag, next});
                flush();
                used = true;
            }
        }
        if (used) {
            i = close + 1;
        } else {
            // Only the < is taken as text, and reading resumes right after it, so a real tag
            // further on is still found. In 3 < 4 <b>x</b> the first < pairs with the > of the
            // bold tag and is refused, yet <b> is then read properly.
            current.text += source[i++];
        }
    }
    // Tags left open at the end need no closing; their style simply lasts to the last character.
    if (!current.text.empty()) runs.push_back(current);
    return runs;
}

std::string Text::StripRichText(std::string_view source) {
    std::string out;
    for (const TextRun& run : ParseRichText(source, TextRun{})) out += run.text;
    return out;
}

std::vector<draw::Span> Text::ToSpans(const std::vector<TextRun>& runs, const float pixelsPerUnit,
                                      const Color tint) {
    std::vector<draw::Span> spans;
    // A size of 14 at 0.05 pixels per unit would be 0.7 and is raised to 1.
    for (const TextRun& run : runs)
        spans.push_back(
            {run.text,
             {run.color.r * tint.r, run.color.g * tint.g, run.color.b * tint.b, run.color.a * tint.a},
             std::max(1.0f, static_cast<float>(run.size) * pixelsPerUnit),
             run.bold,
             run.italic});
    return spans;
}

std::vector<TextRun> Text::Runs() const {
    TextRun base{text, color, fontSize, bold(), italic()};
    // Empty text gives no runs at all, the same as the rich reader does.
    if (!supportRichText) return text.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{base};
    base.text.clear();
    return ParseRichText(text, base);
}

std::string Text::displayText() const {
    return supportRichText ? StripRichText(text) : text;
}

float Text::screenFontSize() const {
    // The absolute value keeps the size positive on an object mirrored by a negative scale.
    return static_cast<float>(fontSize) * std::fabs(transform().lossyScale().y);
}

Outline* Text::outline() const {
    Outline* o = GetComponent<Outline>();
    return o && o->enabled() ? o : nullptr;
}

}  // namespace fe
