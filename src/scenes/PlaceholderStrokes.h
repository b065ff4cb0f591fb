// The placeholder painter's drawing primitives: vectors, tiles, arrows, chevrons, layer counts, dots
// and the clock face, shared by every family of looks.
#pragma once

#include <functional>

#include "scenes/PlaceholderPalette.h"

namespace game::placeholder {

Vector2 Centre(const Bitmap& out);
Vector2 Normalized(Vector2 v);
Vector2 Perpendicular(Vector2 v);
Vector2 OnCircle(Vector2 c, float r, float degrees);
Shape   TiltedEllipse(Vector2 c, Vector2 radii, float degrees);
Shape   Ring(const Shape& shape, float thickness);
Shape   Tile(const Bitmap& out, float inset = 0.03f, float corner = 0.08f);
void    FillTile(Bitmap& out, const Shape& tile, Color base, float lighten = 0.2f, float darken = 0.2f);
void    PaintInset(Bitmap& out, Vector2 centre, float size, const std::function<void(Bitmap&)>& paint);
void    PaintBigArrow(Bitmap& out, Vector2 tail, Vector2 tip, float width, Color fill, Color outline);
Shape   Chevron(Vector2 c, float halfWidth, float height, float thickness);
void    PaintArrow(Bitmap& out, Vector2 tip, Vector2 direction);
void PaintLayerCount(Bitmap& out, const Shape& tile, int layers, Color rim, Color digit, Color digitOutline);
void PaintDots(Bitmap& out, Vector2 centre, int count, float radius, Color color);
void PaintClock(Bitmap& out, Vector2 c, float r, Color rim);

}  // namespace game::placeholder
