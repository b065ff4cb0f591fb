// SceneDraw: collects and sorts sprite renderers, projects them through the main camera, then adds UI.
#include "engine/render/SceneDraw.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LightningLine.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/UiDraw.h"
#include "engine/ui/Text.h"

namespace fe {
namespace {

// Turns a scene into one frame of draw commands. CollectRenderers gathers the enabled renderers
// that have something to show, SortedRenderers puts them in back-to-front order, and BuildDrawList
// passes each to the append code for its type. That code takes world points through the camera to
// the logical screen and then through list.viewport to output pixels, so the viewport must be set
// first. The UI is appended last, even when no main camera exists.
struct SortKey {
    int         layer;
    int         order;
    float       depth;
    std::size_t sequence;
    Renderer*   renderer;
};

// Compares the corners' bounding box, so a rotated sprite near the edge may pass without being
// visible; touching counts as overlap.
bool Overlaps(const Vector2 (&q)[4], const Rect& r) {
    float minX = q[0].x, maxX = q[0].x, minY = q[0].y, maxY = q[0].y;
    for (const Vector2& p : q) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return maxX >= r.x && minX <= r.x + r.width && maxY >= r.y && minY <= r.y + r.height;
}

void AppendSprite(const SpriteRenderer& r, const Camera& camera, DrawList& list) {
    Vector3 world[4];
    r.WorldCorners(world);
    // Corners in the order AddQuad takes them: top-left, top-right, bottom-right, bottom-left.
    const int order[4] = {3, 2, 1, 0};
    Vector2   out[4];
    for (int i = 0; i < 4; ++i)
        out[i] = list.viewport.ToOutput(camera.WorldToScreenPoint(world[order[i]]).xy());
    if (!Overlaps(out, list.viewport.screenRect())) return;
    Vector2 uv0{0, 0}, uv1{1, 1};
    // Flipping swaps texture coordinates and leaves the corners alone, so the quad's place is
    // unaffected.
    if (r.flipX) std::swap(uv0.x, uv1.x);
    if (r.flipY) std::swap(uv0.y, uv1.y);
    list.AddQuad(r.sprite.name, out, r.color, uv0, uv1);
}

void AppendTextMesh(const TextMesh& t, const Camera& camera, DrawList& list) {
    // A size of zero would divide by zero below.
    if (t.text.empty() || camera.orthographicSize <= 0) return;
    // The view is 2 * orthographicSize units tall: at scale 1, height 1080 and size 5, a unit is
    // 108 pixels.
    const float pixelsPerUnit =
        list.viewport.scale * static_cast<float>(Screen::height()) / (2 * camera.orthographicSize);
    draw::TextStyle style;
    style.fontSize = t.worldLineHeight() * pixelsPerUnit;
    // Pixels per font-size unit, also used for the outline: a 54-pixel line with fontSize 27 gives
    // 2, so an outline of 1 becomes 2 pixels.
    style.sizeScale = style.fontSize / static_cast<float>(std::max(1, t.fontSize));
    style.color = t.color;
    style.bold = t.bold;
    style.lineSpacing = t.lineSpacing;
    style.align = t.anchor;
    style.wrap = false;
    style.outlineWidth = t.outlineWidth * style.sizeScale;
    style.outlineColor = t.outlineColor;
    if (style.fontSize < 1) return;
    // A box far larger than any text, placed so that its anchor point falls on the transform.
    constexpr float kRoom = 100000;
    const Vector2   at = list.viewport.ToOutput(camera.WorldToScreenPoint(t.transform().position()).xy());
    // Align counts along rows of three, so a % 3 is the column and a / 3 the row. MiddleRight is
    // 5, column 2 and row 1: the box starts a full kRoom left of the point and half of one above
    // it.
    const int       a = static_cast<int>(t.anchor);
    const Rect box{at.x - kRoom * static_cast<float>(a % 3) / 2, at.y - kRoom * static_cast<float>(a / 3) / 2,
                   kRoom, kRoom};
    if (!t.richText) {
        list.AddText(t.text, box, style);
        return;
    }
    // A colour tag keeps the mesh's alpha on top of its own, so a fading mesh fades all of its text.
    const TextRun base{"", t.color.WithAlpha(1), t.fontSize, t.bold, false};
    // The mesh's alpha goes in through the white tint, which is why base is made opaque.
    list.AddText({}, box, style).spans =
        Text::ToSpans(Text::ParseRichText(t.text, base), style.sizeScale, Color(1, 1, 1, t.color.a));
}

// A new Renderer type needs a branch here and in BuildDrawList, or it is never drawn. A bolt
// without points, as in a headless run, is left out.
bool Drawable(const Renderer& r) {
    if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(&r))
        return static_cast<bool>(sprite->sprite);
    if (const auto* text = dynamic_cast<const TextMesh*>(&r)) return !text->text.empty();
    if (const auto* bolt = dynamic_cast<const LightningLine*>(&r)) return bolt->points().size() > 1;
    return false;
}

// Depth first in scene order; an inactive object hides its whole subtree, which is not walked.
void CollectRenderers(Transform& t, std::vector<SortKey>& keys) {
    GameObject& object = t.gameObject();
    if (!object.activeInHierarchy()) return;
    for (const auto& c : object.components())
        if (auto* r = dynamic_cast<Renderer*>(c.get()); r && r->isActiveAndEnabled() && Drawable(*r))
            keys.push_back({SortingLayer::IndexOf(r->sortingLayerName), r->sortingOrder, t.position().z,
                            keys.size(), r});
    // Children follow their parent's own renderers, which gives them higher sequence numbers.
    for (Transform* child : t.children()) CollectRenderers(*child, keys);
}

}  // namespace

std::vector<Renderer*> SortedRenderers(Scene& scene) {
    std::vector<SortKey> keys;
    for (Transform* root : scene.roots()) CollectRenderers(*root, keys);
    std::sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        // The camera looks along +z, so a larger z is farther away and goes first.
        if (a.depth != b.depth) return a.depth > b.depth;
        // std::sort is not stable; the sequence keeps ties in scene order, so overlapping sprites
        // don't swap places between frames.
        return a.sequence < b.sequence;
    });
    std::vector<Renderer*> out;
    out.reserve(keys.size());
    for (const SortKey& k : keys) out.push_back(k.renderer);
    return out;
}

DrawList BuildDrawList(Scene& scene, const Viewport& viewport) {
    DrawList list;
    list.viewport = viewport;
    // Without a main camera the background stays black and no world renderer is drawn.
    if (const Camera* camera = Camera::MainOf(scene)) {
        list.background = camera->backgroundColor;
        for (Renderer* r : SortedRenderers(scene)) {
            if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(r))
                AppendSprite(*sprite, *camera, list);
            else if (const auto* text = dynamic_cast<const TextMesh*>(r))
                AppendTextMesh(*text, *camera, list);
            else if (const auto* bolt = dynamic_cast<const LightningLine*>(r))
                bolt->AppendTo(*camera, list);
        }
    }
    AppendUi(scene, list);
    return list;
}

}  // namespace fe
