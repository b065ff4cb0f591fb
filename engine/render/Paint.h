// Paint: antialiased drawing primitives for painting sprites into bitmaps — shapes as signed distances,
// fills, outlines and labels. Placeholder art is written with these.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"

namespace fe::paint {

// Painting space: the bitmap's shorter side runs 0..1, origin top-left, y down; the longer side runs
// 0..Extent(bitmap). A shape is a signed distance in that space, negative inside.
using Shape = std::function<float(Vector2 p)>;
// A colour per point, for gradients.
using Fill = std::function<Color(Vector2 p)>;

Vector2 Extent(const Bitmap& bitmap);

Shape Circle(Vector2 center, float radius);
Shape Ellipse(Vector2 center, Vector2 radii);
// A box of half-size half with rounded corners of radius corner.
Shape Box(Vector2 center, Vector2 half, float corner = 0);
// Any simple polygon, convex or not, points in order.
Shape Polygon(std::vector<Vector2> points);
Shape RegularPolygon(Vector2 center, float radius, int sides, float rotationDegrees = 0);
Shape Star(Vector2 center, float outerRadius, float innerRadius, int points, float rotationDegrees = 0);
// A heart whose width is about 2 * radius.
Shape Heart(Vector2 center, float radius);
// A stroke from a to b with round ends.
Shape Segment(Vector2 a, Vector2 b, float thickness);

Shape Union(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
// Grows (positive) or shrinks (negative) a shape by distance.
Shape Grow(Shape shape, float distance);
Shape Translate(Shape shape, Vector2 offset);

Fill Solid(Color color);
Fill VerticalGradient(Color top, Color bottom, float y0 = 0, float y1 = 1);

void FillShape(Bitmap& bitmap, const Shape& shape, const Fill& fill);
void FillShape(Bitmap& bitmap, const Shape& shape, Color color);
// An outline band of the given width, just inside the shape's edge.
void StrokeShape(Bitmap& bitmap, const Shape& shape, float width, Color color);
// Fill, then an inner outline: the usual look of a placeholder piece.
void FillOutlined(Bitmap& bitmap, const Shape& shape, const Fill& fill, float outlineWidth, Color outline);

// Text centred on center with a glyph height of about height (painting units), through the UI font;
// a no-op when no font is found.
void Label(Bitmap& bitmap, std::string_view text, Vector2 center, float height, Color color, bool bold = true,
           float outlineWidth = 0, Color outline = Color::black());

Color Lighter(Color c, float amount);
Color Darker(Color c, float amount);

}  // namespace fe::paint
