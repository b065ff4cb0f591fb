// Text: a UI label — UTF-8 text, font size, colour, alignment, style and plain or rich mode — and Outline.
// Its rich-text reader is the one every text of the game goes through, world text included.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"

namespace fe {

class Outline;

// Text sits in its rect the way the draw list places text boxes: one enumeration for both.
using TextAnchor = draw::Align;

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// A stretch of text drawn in one style.
struct TextRun {
    std::string text;
    Color       color;
    int         size = 14;
    bool        bold = false;
    bool        italic = false;
};

class Text : public Graphic {
  public:
    Text() { color = {0.196f, 0.196f, 0.196f, 1}; }

    std::string text;
    int         fontSize = 14;  // canvas units
    FontStyle   fontStyle = FontStyle::Normal;
    TextAnchor  alignment = TextAnchor::UpperLeft;
    float       lineSpacing = 1;
    // Rich mode reads <b>, <i>, <color=...> and <size=...> tags; plain mode shows the text as written.
    bool supportRichText = true;

    bool bold() const { return fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic; }
    bool italic() const { return fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic; }

    // The characters shown, for measuring: tags removed in rich mode.
    std::string displayText() const;
    // The text in styled runs, in order; one run in plain mode.
    std::vector<TextRun> Runs() const;
    // The font size on the screen in pixels (canvas scale and object scale applied).
    float screenFontSize() const;
    // The enabled Outline on this object, if any.
    Outline* outline() const;

    // Tags this game's texts use: <b>, <i>, <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>, <size=N> and
    // their closing tags. Anything else, a malformed tag or an unmatched closing tag, stays as text.
    static std::vector<TextRun> ParseRichText(std::string_view source, const TextRun& base);
    static std::string          StripRichText(std::string_view source);
    // Runs as the draw list's spans: sizes times pixelsPerUnit (at least one pixel), colours times tint.
    static std::vector<draw::Span> ToSpans(const std::vector<TextRun>& runs, float pixelsPerUnit, Color tint);
};

// Draws a graphic's outline: copies of it shifted by effectDistance in the effect colour.
class Outline final : public Behaviour {
  public:
    Color   effectColor = {0, 0, 0, 0.5f};
    Vector2 effectDistance = {1, -1};
    bool    useGraphicAlpha = true;
};

}  // namespace fe
