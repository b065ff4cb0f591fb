// SpriteRenderer: where the sprite's corners land in the world.
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace fe {

// Lays the sprite's rectangle out around its pivot in local space and takes its corners through
// the object's transform, rotation and scale included. bounds() builds its box from those same
// corners, so the two agree. Flipping plays no part here, and SetFrame ignores an index outside
// frames.
void SpriteRenderer::WorldCorners(Vector3 (&out)[4]) const {
    const Vector2 size = sprite.size;
    const float   left = -sprite.pivot.x * size.x, bottom = -sprite.pivot.y * size.y;
    const Vector3 local[4] = {{left, bottom, 0},
                              {left + size.x, bottom, 0},
                              {left + size.x, bottom + size.y, 0},
                              {left, bottom + size.y, 0}};
    for (int i = 0; i < 4; ++i) out[i] = transform().TransformPoint(local[i]);
}

void SpriteRenderer::SetFrame(int frame) {
    if (frame >= 0 && frame < static_cast<int>(frames.size()))
        sprite = frames[static_cast<std::size_t>(frame)];
}

Rect SpriteRenderer::bounds() const {
    Vector3 c[4];
    WorldCorners(c);
    // The box stays axis-aligned, so a 1 by 1 sprite turned 45 degrees reports about 1.41 by 1.41.
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Vector3& p : c) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace fe
