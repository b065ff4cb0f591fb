// DrawList: one frame as a list of coloured, textured triangles and text boxes in output pixels,
// built from the scene and consumed by any backend (the window's renderer, the software screenshot).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace fe {
namespace draw {

// Where text sits in its box; the numbers follow the usual upper/middle/lower × left/center/right order.
enum class Align {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

struct TextStyle {
    float fontSize = 32;  // output pixels
    Color color = Color::white();
    bool  bold = false;
    bool  italic = false;
    Align align = Align::UpperLeft;
    bool  wrap = true;  // wrap lines at the box's width (words, or between CJK characters)
    float lineSpacing = 1;
    bool  bestFit = false;  // shrink from fontSize down to minSize until the text fits
    float minSize = 10;
    float sizeScale = 1;  // output pixels per unit of a rich <size=N>, for the callers that make spans
    // An outline around every glyph, in output pixels; zero for none.
    float outlineWidth = 0;
    Color outlineColor = Color::black();
    // A drop shadow offset in output pixels (x right, y down); zero for none.
    Vector2 shadowOffset{0, 0};
    Color   shadowColor = Color(0, 0, 0, 0.5f);
};

// A stretch of text in one style: rich text split into runs by fe::Text::ToSpans.
struct Span {
    std::string text;
    Color       color = Color::white();
    float       size = 32;  // output pixels
    bool        bold = false;
    bool        italic = false;
};

struct Vertex {
    Vector2 position;  // output pixels, origin top-left, y down
    Vector2 uv;        // 0..1 over the sprite's bitmap, origin top-left
};

struct Command {
    enum class Kind { Triangles = 0, Text = 1 };
    Kind kind = Kind::Triangles;

    // Triangles: a sprite's pixels (or a solid colour when sprite is empty) tinted by color.
    std::string         sprite;
    std::vector<Vertex> vertices;
    std::vector<int>    indices;
    Color               color = Color::white();

    // Text: laid out inside box (output pixels, top-left origin), tinted by style.color and drawn as
    // written; spans, when given, replace it (rich text is split into spans by fe::Text).
    std::string       text;
    std::vector<Span> spans;
    TextStyle         style;
    Rect              box;

    // Drawing is clipped to this rectangle (output pixels, top-left origin) when set.
    std::optional<Rect> clip;
};

}  // namespace draw

// How the logical screen (Screen::width() × height(), origin bottom-left) sits in an output of
// width × height pixels: scaled to fit, centred, letterboxed.
struct Viewport {
    int   width = 0;
    int   height = 0;
    float scale = 1;
    float offsetX = 0, offsetY = 0;

    static Viewport Fit(int outputWidth, int outputHeight);
    // Logical screen point (bottom-left origin) to output pixels (top-left origin), and back.
    Vector2 ToOutput(Vector2 screen) const;
    Vector2 ToScreen(Vector2 output) const;
    // The logical screen's area in output pixels.
    Rect screenRect() const;
};

struct DrawList {
    Viewport                   viewport;
    Color                      letterbox = Color::black();
    Color                      background = Color::black();  // the logical screen, the camera's clear colour
    std::vector<draw::Command> commands;

    // Appends a textured (or solid) quad; corners in output pixels: top-left, top-right, bottom-right,
    // bottom-left, with the sprite's uv rectangle u0..u1 × v0..v1 across them.
    draw::Command& AddQuad(std::string sprite, const Vector2 (&corners)[4], Color color, Vector2 uv0 = {0, 0},
                           Vector2 uv1 = {1, 1});
    draw::Command& AddText(std::string text, Rect box, const draw::TextStyle& style);
};

}  // namespace fe
