// SdlText: the UI font through SDL2_ttf — finding Noto Sans CJK, laying text out in a box (wrapping,
// alignment, best fit) and turning runs of it into pixels. Works without a display. Rich text comes
// here already split into spans (fe::Text reads the tags).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"
#include "engine/render/DrawList.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace fe {

class Fonts {
  public:
    static Fonts& Shared();
    ~Fonts();

    // The font file: FERRUMO_FONT, else the one set here (a setting), else fontconfig's match for
    // "Noto Sans CJK JP". Setting it drops the fonts opened so far. fontconfig's answer is kept in the
    // data directory ("fonts.txt") while the files it names stay as they were: asking costs milliseconds
    // at every start.
    void SetFontFile(std::string path);
    // Opens the regular and the bold face on a thread of its own, for a run that will draw text soon;
    // the next use of the fonts waits for it. Main thread only, like every other call here.
    void               OpenInBackground();
    bool               available();
    const std::string& file();
    bool               HasGlyph(char32_t codepoint);

    // An open font of that style set to that pixel size; nullptr when no font is found. The fonts of one
    // style are one face whose size changes (opening a CJK face costs milliseconds, changing its size
    // microseconds), so the pointer holds that size only until the next Get: use it at once.
    TTF_Font* Get(int pixelSize, bool bold = false, bool italic = false, int outline = 0);

    // The vertical metrics of that size and style, kept: reading them needs no change of size.
    struct Metrics {
        int ascent = 0, height = 0, lineSkip = 0;
    };
    Metrics MetricsOf(int pixelSize, bool bold = false, bool italic = false);
    // Changes whenever the font file may have changed: layouts kept from before are stale.
    int generation() const { return generation_; }

  private:
    struct Face {
        std::string path;
        long        index = 0;
    };
    struct OpenFont {
        TTF_Font* font = nullptr;
        int       size = 0;
    };
    using StyleKey = std::tuple<bool, bool, int>;  // bold, italic, outline

    int                                            generation_ = 0;
    bool                                           resolved_ = false;
    bool                                           ttfReady_ = false;
    std::string                                    override_;
    Face                                           regular_, bold_;
    std::map<StyleKey, OpenFont>                   open_;
    std::map<std::tuple<int, bool, bool>, Metrics> metrics_;
    std::thread                                    opening_;
    std::map<StyleKey, OpenFont>                   opened_;  // by opening_, taken into open_ once it ends

    void      Resolve();
    void      CloseAll();
    void      FinishOpening();
    TTF_Font* OpenFace(int pixelSize, bool bold, bool italic, int outline) const;
    bool      Recall();
    void      Remember() const;
};

// One run of text on one line, placed relative to the layout box's top-left corner.
struct TextPiece {
    std::string text;
    Color       color;
    int         size = 0;
    bool        bold = false;
    bool        italic = false;
    float       x = 0, y = 0, width = 0, height = 0;
};

struct TextLayout {
    std::vector<TextPiece> pieces;
    Vector2                extent;        // the text's width and height
    int                    fontSize = 0;  // the base size used (after best fit)
};

// Lays text out in box as the style says, as written (no tags are read); pieces come back in output
// pixels.
TextLayout LayoutText(std::string_view text, Rect box, const draw::TextStyle& style);
// The same for text split into styled spans.
TextLayout LayoutSpans(const std::vector<draw::Span>& spans, Rect box, const draw::TextStyle& style);
// The size text would take on one unbroken line... or wrapped at maxWidth when maxWidth > 0.
Vector2 MeasureText(std::string_view text, const draw::TextStyle& style, float maxWidth = 0);

// A piece as white glyphs over transparent (alpha is coverage), for tinting; outline > 0 gives the
// glyphs grown by that many pixels. The caller frees the surface. nullptr when nothing is drawn.
SDL_Surface* RasterizePiece(const TextPiece& piece, int outline = 0);

// One line of text in colour, with an optional outline, tightly boxed; empty without a font.
Bitmap RenderTextBitmap(std::string_view text, int pixelSize, bool bold, Color color, int outline = 0,
                        Color outlineColor = Color::black());

}  // namespace fe
