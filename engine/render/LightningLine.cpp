// LightningLine: the bends of the bolt, and its quads through the camera.
#include "engine/render/LightningLine.h"

#include <cmath>

#include "engine/core/App.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace fe {

void LightningLine::SetAnchors(GameObject& start, GameObject& end) {
    startAnchor = start;
    endAnchor = end;
    Redraw();
}

void LightningLine::LateUpdate() {
    Redraw();
}

void LightningLine::Redraw() {
    points_.clear();
    if (!startAnchor || !endAnchor || App::Current().backend().headless()) return;
    const Vector3 a = startAnchor->transform().position();
    const Vector3 b = endAnchor->transform().position();
    const Vector3 along = b - a;
    const float   length = std::sqrt(along.x * along.x + along.y * along.y);
    // The side of the line in the drawing plane; a bolt of no length has no bends.
    const Vector3 side = length > 1e-5f ? Vector3{-along.y / length, along.x / length, 0} : Vector3{};
    const int     n = segments > 0 ? segments : 1;
    RandomStream& random = Random::Presentation();
    points_.push_back(a);
    for (int k = 1; k < n; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(n);
        const float bend = random.Range(-amplitude, amplitude);
        points_.push_back(a + along * t + side * bend);
    }
    points_.push_back(b);
}

void LightningLine::AppendTo(const Camera& camera, DrawList& list) const {
    for (std::size_t k = 1; k < points_.size(); ++k) {
        const Vector2 p = list.viewport.ToOutput(camera.WorldToScreenPoint(points_[k - 1]).xy());
        const Vector2 q = list.viewport.ToOutput(camera.WorldToScreenPoint(points_[k]).xy());
        // The width in output pixels, from one world unit across the screen at the first end.
        const Vector2 unit =
            list.viewport.ToOutput(camera.WorldToScreenPoint(points_[k - 1] + Vector3{1, 0, 0}).xy());
        const float pixels = std::fabs(unit.x - p.x) * width / 2;
        const float dx = q.x - p.x, dy = q.y - p.y;
        const float len = std::sqrt(dx * dx + dy * dy);
        if (len < 1e-3f) continue;
        const Vector2 n{-dy / len * pixels, dx / len * pixels};
        const Vector2 corners[4] = {
            {p.x + n.x, p.y + n.y}, {q.x + n.x, q.y + n.y}, {q.x - n.x, q.y - n.y}, {p.x - n.x, p.y - n.y}};
        list.AddQuad(sprite, corners, color);
    }
}

}  // namespace fe
