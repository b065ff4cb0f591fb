// UiDraw: reads the UI model (canvases, images, texts, outlines, masks) and adds it to the draw list.
#include "engine/render/UiDraw.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace fe {
namespace {

// A tiled image never emits more than this many tiles (a tiny sprite on a huge rectangle).
constexpr int kMaxTiles = 4096;

float Length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// A UI rectangle in output pixels: its lower-left corner and its right and up edges, so that a point
// (u, v) in 0..1 across it (v upwards) lands at origin + right * u + up * v, rotation included.
struct Frame {
    // right and up are whole edges in output pixels, not unit vectors, so their lengths carry the
    // rectangle's size.
    Vector2 origin, right, up;
    Vector2 At(float u, float v) const { return origin + right * u + up * v; }
};

// Three corners fix the frame, as the upper-right one is origin + right + up. Output y grows
// downwards, so up has a negative y for an unrotated rectangle.
Frame FrameOf(const RectTransform& rect, const Viewport& viewport) {
    const auto    c = rect.GetWorldCorners();  // lower-left, upper-left, upper-right, lower-right
    const Vector2 ll = viewport.ToOutput(c[0]), ul = viewport.ToOutput(c[1]), lr = viewport.ToOutput(c[3]);
    return {ll, lr - ll, ul - ll};
}

// Narrows a frame to the part [u0, u1] × [v0, v1] of it.
Frame SubFrame(const Frame& f, float u0, float v0, float u1, float v1) {
    // Scaling the edges keeps their direction, so a rotated frame stays rotated. With u0 = 0.25
    // and u1 = 0.75 the origin moves a quarter along right, and half of right remains.
    return {f.At(u0, v0), f.right * (u1 - u0), f.up * (v1 - v0)};
}

// An empty result means no clipping at all, which differs from a clip of zero size. The clip's top
// edge, y + height in UI space, becomes the output rectangle's y because output y runs downwards.
std::optional<Rect> OutputClip(const Graphic& g, const Viewport& viewport) {
    const std::optional<Rect> clip = g.clipRect();
    if (!clip) return std::nullopt;
    const Vector2 topLeft = viewport.ToOutput({clip->x, clip->y + clip->height});
    return Rect{topLeft.x, topLeft.y, clip->width * viewport.scale, clip->height * viewport.scale};
}

// A mesh in rectangle space: points (u, v) with their sprite uv, as triangles.
struct Mesh {
    // points and uvs run in parallel: whatever adds a point must add its uv too, since Emit reads
    // both with one index.
    std::vector<Vector2> points, uvs;
    std::vector<int>     indices;

    // Positions count v upwards while sprite uv counts t downwards, so t0 belongs to the top edge
    // v1 and t1 to the bottom edge v0. base is read before the points go in, which lets many quads
    // share one mesh.
    void Quad(float u0, float v0, float u1, float v1, float s0, float t0, float s1, float t1) {
        const int base = static_cast<int>(points.size());
        points.insert(points.end(), {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}});
        uvs.insert(uvs.end(), {{s0, t0}, {s1, t0}, {s1, t1}, {s0, t1}});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // The sprite stretched over the part of the rectangle: uv follows position.
    void Part(float u0, float v0, float u1, float v1) { Quad(u0, v0, u1, v1, u0, 1 - v1, u1, 1 - v0); }
};

// Maps the mesh through the frame into one triangle command. The offset is added after the
// mapping, in output pixels, so it does not turn with the rectangle.
void Emit(DrawList& list, const std::string& sprite, const Frame& frame, const Mesh& mesh, Color color,
          const std::optional<Rect>& clip, Vector2 offset = {0, 0}) {
    // An empty mesh, such as a fill of 0, or a fully transparent colour adds no command.
    if (mesh.indices.empty() || color.a <= 0) return;
    draw::Command& c = list.commands.emplace_back();
    c.kind = draw::Command::Kind::Triangles;
    c.sprite = sprite;
    c.color = color;
    c.clip = clip;
    c.indices = mesh.indices;
    c.vertices.reserve(mesh.points.size());
    for (std::size_t i = 0; i < mesh.points.size(); ++i)
        c.vertices.push_back({frame.At(mesh.points[i].x, mesh.points[i].y) + offset, mesh.uvs[i]});
}

// ---- radial fills ----

// Where a ray from p (inside the unit square or on its edge) leaves the square.
Vector2 ExitPoint(Vector2 p, float degrees) {
    const float dx = std::cos(degrees * kDeg2Rad), dy = std::sin(degrees * kDeg2Rad);
    // t ends as the distance to the nearest side the ray heads for; a direction component near
    // zero is skipped to avoid dividing by it. From (0.5, 0.5) at 45 degrees both sides give t of
    // about 0.707, landing on (1, 1). The final clamp removes rounding overshoot.
    float       t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1 - p.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -p.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - p.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -p.y / dy);
    return {std::clamp(p.x + dx * t, 0.0f, 1.0f), std::clamp(p.y + dy * t, 0.0f, 1.0f)};
}

// The wedge of a radial fill as a fan around its pivot, with the square's corners where the edge turns.
void RadialFan(Mesh& mesh, Vector2 pivot, float startDegrees, float sweepDegrees) {
    if (std::fabs(sweepDegrees) < 1e-3f) return;
    // Angles are offsets from startDegrees; these two are the wedge's straight edges.
    std::vector<float> angles{0, sweepDegrees};
    for (const Vector2 corner : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
        const Vector2 d = corner - pivot;
        // A pivot sitting on a corner, as in Radial90, has no direction towards that corner.
        if (Length(d) < 1e-6f) continue;
        // Take a centre pivot, a start of -90 and a sweep of -180. The lower-left corner lies at
        // -135, giving offset -45, and is kept. The lower-right one lies at -45, giving 45, which
        // wraps to -315 and falls outside the sweep. The result is the left half: offsets 0, -45,
        // -135, -180 and three triangles.
        float a = std::atan2(d.y, d.x) * kRad2Deg - startDegrees;
        // Bring the corner's angle into the sweep's direction and range.
        while (sweepDegrees > 0 ? a < 0 : a > 0) a += sweepDegrees > 0 ? 360 : -360;
        while (sweepDegrees > 0 ? a >= 360 : a <= -360) a -= sweepDegrees > 0 ? 360 : -360;
        if (sweepDegrees > 0 ? a < sweepDegrees : a > sweepDegrees) angles.push_back(a);
    }
    // Sorted along the sweep, neighbouring angles are neighbours on the square's outline; out of
    // order, the triangles would overlap.
    std::sort(angles.begin(), angles.end(),
              [sweepDegrees](float a, float b) { return sweepDegrees > 0 ? a < b : a > b; });
    const int centre = static_cast<int>(mesh.points.size());
    mesh.points.push_back(pivot);
    mesh.uvs.push_back({pivot.x, 1 - pivot.y});
    for (std::size_t i = 0; i < angles.size(); ++i) {
        const Vector2 p = ExitPoint(pivot, startDegrees + angles[i]);
        mesh.points.push_back(p);
        mesh.uvs.push_back({p.x, 1 - p.y});
        // The first outline point only opens the fan; each later one closes a triangle with the
        // point before it and the pivot.
        if (i > 0) {
            const int last = static_cast<int>(mesh.points.size()) - 1;
            mesh.indices.insert(mesh.indices.end(), {centre, last - 1, last});
        }
    }
}

void RadialFill(Mesh& mesh, const Image& image) {
    // The clamp keeps origin a valid index into the four-entry pivot tables below.
    const int   origin = std::clamp(image.fillOrigin, 0, 3);
    const float fill = image.fillAmount();
    const float turn = image.fillClockwise ? -1.0f : 1.0f;  // screen y is up: clockwise lowers the angle
    switch (image.fillMethod) {
        case Image::FillMethod::Radial360: {
            // 0 bottom, 1 right, 2 top, 3 left.
            RadialFan(mesh, {0.5f, 0.5f}, -90.0f + 90.0f * origin, turn * 360 * fill);
            break;
        }
        case Image::FillMethod::Radial180: {
            // Around the middle of an edge: 0 bottom, 1 left, 2 top, 3 right.
            constexpr Vector2 kPivots[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            // cw is where a clockwise half turn begins. The other direction begins at the opposite
            // end of the same half turn, so a full fill covers the whole square either way: origin
            // 0 sweeps 180 to 0 clockwise, or 0 to 180 counter-clockwise.
            const float       cw = 180.0f - 90.0f * origin;
            RadialFan(mesh, kPivots[origin], image.fillClockwise ? cw : cw - 180, turn * 180 * fill);
            break;
        }
        case Image::FillMethod::Radial90: {
            // Around a corner: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
            constexpr Vector2 kPivots[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            // The same pairing for a quarter turn: origin 0 sweeps 90 to 0 clockwise, or 0 to 90
            // counter-clockwise.
            const float       cw = 90.0f - 90.0f * origin;
            RadialFan(mesh, kPivots[origin], image.fillClockwise ? cw : cw - 90, turn * 90 * fill);
            break;
        }
        // Horizontal and Vertical fills are built in ImageMesh and do not come through here.
        default:
            break;
    }
}

// ---- images ----

Mesh ImageMesh(const Image& image, const RectTransform& rect) {
    Mesh          mesh;
    const Rect    local = rect.rect();
    const Sprite& sprite = image.sprite;
    const Vector2 native = sprite ? sprite.pixelSize() : Vector2{};
    switch (image.type) {
        case Image::Type::Sliced:
            if (sprite && sprite.border > 0 && local.width > 0 && local.height > 0 && native.x > 0 &&
                native.y > 0) {
                // The border as a share of the rectangle, then as a share of the sprite. A border
                // of 20 on a 200 wide rectangle and a 50 pixel sprite gives fx = 0.1 and ux = 0.4.
                // The cap at 0.5 makes opposite borders meet instead of crossing when the
                // rectangle is too small.
                const float fx = std::min(sprite.border / local.width, 0.5f),
                            fy = std::min(sprite.border / local.height, 0.5f);
                const float ux = std::min(sprite.border / native.x, 0.5f),
                            uy = std::min(sprite.border / native.y, 0.5f);
                const float xs[] = {0, fx, 1 - fx, 1}, ss[] = {0, ux, 1 - ux, 1};
                // ys climbs from the bottom while ts falls from 1 to 0, because sprite uv starts
                // at the top; row j therefore pairs ys[j] with ts[j].
                const float ys[] = {0, fy, 1 - fy, 1}, ts[] = {1, 1 - uy, uy, 0};
                for (int j = 0; j < 3; ++j)
                    for (int i = 0; i < 3; ++i)
                        mesh.Quad(xs[i], ys[j], xs[i + 1], ys[j + 1], ss[i], ts[j + 1], ss[i + 1], ts[j]);
                return mesh;
            }
            // Without a usable sprite, border or size, the image falls through to the single
            // stretched quad at the end.
            break;
        case Image::Type::Tiled:
            if (sprite && native.x > 0 && native.y > 0 && local.width > 0 && local.height > 0) {
                // A tile's share of the rectangle: a 64 pixel sprite on a width of 160 gives tw =
                // 0.4, so tiles start at 0, 0.4 and 0.8, and the last is cut to half.
                const float tw = native.x / local.width, th = native.y / local.height;
                // Past the limit the sprite is stretched once over the rectangle instead of tiled.
                if (std::ceil(1 / tw) * std::ceil(1 / th) > kMaxTiles) break;
                // The small margin stops accumulated float error from adding a sliver of a tile at
                // the far edge.
                for (float v = 0; v < 1 - 1e-5f; v += th)
                    for (float u = 0; u < 1 - 1e-5f; u += tw) {
                        const float u1 = std::min(1.0f, u + tw), v1 = std::min(1.0f, v + th);
                        // Tiling starts at the lower left, so a cut tile keeps the left and bottom
                        // parts of the sprite at its native scale.
                        mesh.Quad(u, v, u1, v1, 0, 1 - (v1 - v) / th, (u1 - u) / tw, 1);
                    }
                return mesh;
            }
            break;
        case Image::Type::Filled:
            if (image.fillMethod != Image::FillMethod::Horizontal &&
                image.fillMethod != Image::FillMethod::Vertical) {
                RadialFill(mesh, image);
                return mesh;
            }
            {
                const float f = image.fillAmount();
                const bool  h = image.fillMethod == Image::FillMethod::Horizontal;
                const bool  fromFar = image.fillOrigin == 1;
                // A fill of 0.25 covers 0 to 0.25, or 0.75 to 1 from the far side. Part ties uv to
                // position, so the sprite is uncovered rather than squeezed.
                const float a0 = fromFar ? 1 - f : 0, a1 = fromFar ? 1 : f;
                if (f > 0) h ? mesh.Part(a0, 0, a1, 1) : mesh.Part(0, a0, 1, a1);
                return mesh;
            }
        case Image::Type::Simple:
            break;
    }
    mesh.Part(0, 0, 1, 1);
    return mesh;
}

void AppendImage(const Image& image, DrawList& list) {
    const RectTransform* rect = image.rectTransform();
    if (!rect) return;
    Frame frame = FrameOf(*rect, list.viewport);
    // Keeping the sprite's aspect narrows the frame to the box DrawRect chose.
    if (image.preserveAspect && (image.type == Image::Type::Simple || image.type == Image::Type::Filled)) {
        const Rect full = rect->screenRect(), draw = image.DrawRect();
        // The drawn box is turned into shares of the full one, so the narrowing follows the
        // frame's rotation: a box 100 wide, 50 into a width of 200, gives 0.25 to 0.75. An empty
        // rectangle is left alone, as it would divide by zero.
        if (full.width > 0 && full.height > 0)
            frame = SubFrame(frame, (draw.x - full.x) / full.width, (draw.y - full.y) / full.height,
                             (draw.x + draw.width - full.x) / full.width,
                             (draw.y + draw.height - full.y) / full.height);
    }
    const Mesh                mesh = ImageMesh(image, *rect);
    const std::optional<Rect> clip = OutputClip(image, list.viewport);
    const Color               tint = image.drawColor();
    if (const Outline* outline = image.GetComponent<Outline>(); outline && outline->enabled()) {
        const float perUnit =
            rect->rect().width > 0 ? Length(frame.right) / rect->rect().width : list.viewport.scale;
        const Vector2 d{outline->effectDistance.x * perUnit, -outline->effectDistance.y * perUnit};
        // With useGraphicAlpha the outline fades with the image: an effect alpha of 0.5 and a tint
        // alpha of 0.5 give 0.25.
        const Color   c =
            outline->effectColor.WithAlpha(outline->effectColor.a * (outline->useGraphicAlpha ? tint.a : 1));
        // Four shifted copies of the image's own mesh form the outline. They go into the list
        // ahead of the image itself.
        for (const Vector2 o :
             {Vector2{d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, d.y}, Vector2{-d.x, -d.y}})
            Emit(list, image.sprite.name, frame, mesh, c, clip, o);
    }
    Emit(list, image.sprite.name, frame, mesh, tint, clip);
}

// ---- texts ----

void AppendText(const Text& text, DrawList& list) {
    const RectTransform* rect = text.rectTransform();
    if (!rect || text.text.empty()) return;
    const Rect    screen = rect->screenRect();
    const Vector2 topLeft = list.viewport.ToOutput({screen.x, screen.y + screen.height});
    // Output pixels per font unit: a fontSize of 20 with a screenFontSize of 30 and a viewport
    // scale of 2 gives 3, so the style's size becomes 60. A fontSize of 0 cannot be divided by and
    // takes the viewport's scale.
    const float   perUnit =
        text.fontSize > 0 ? text.screenFontSize() / static_cast<float>(text.fontSize) * list.viewport.scale
                            : list.viewport.scale;
    draw::TextStyle style;
    style.fontSize = std::max(1.0f, static_cast<float>(text.fontSize) * perUnit);
    style.sizeScale = perUnit;
    style.align = text.alignment;
    style.lineSpacing = text.lineSpacing;
    style.bold = text.bold();
    style.italic = text.italic();
    style.wrap = true;
    const Color renderer = text.rendererColor;
    style.color = text.drawColor();
    if (const Outline* outline = text.outline()) {
        // One width serves both axes, so the larger distance counts: (2, -1) at 3 pixels per unit
        // gives 6. It never drops below one pixel.
        style.outlineWidth = std::max(
            1.0f,
            std::max(std::fabs(outline->effectDistance.x), std::fabs(outline->effectDistance.y)) * perUnit);
        // Without useGraphicAlpha the effect's alpha is divided by the text's, so multiplying by
        // the text's alpha gives it back: 0.4 / 0.5 = 0.8, and 0.8 * 0.5 = 0.4. The floor of 1e-3
        // avoids dividing by zero for invisible text.
        style.outlineColor =
            outline->useGraphicAlpha
                ? outline->effectColor
                : outline->effectColor.WithAlpha(outline->effectColor.a / std::max(style.color.a, 1e-3f));
    }
    // The command starts with an empty string; its content arrives below as spans made from the
    // text's runs. Finish c before adding anything else to the list.
    draw::Command& c = list.AddText(
        {}, {topLeft.x, topLeft.y, screen.width * list.viewport.scale, screen.height * list.viewport.scale},
        style);
    c.clip = OutputClip(text, list.viewport);
    c.spans = Text::ToSpans(text.Runs(), perUnit, renderer);
}

}  // namespace

void AppendUi(Scene& scene, DrawList& list) {
    // Layout has to run first, because the rectangles read for each graphic below depend on it.
    Canvas::UpdateLayouts(scene);
    for (const Canvas::DrawEntry& entry : Canvas::GraphicsInDrawOrder(scene)) {
        // A graphic that is neither an Image nor a Text adds nothing.
        if (const auto* image = dynamic_cast<const Image*>(entry.graphic))
            AppendImage(*image, list);
        else if (const auto* text = dynamic_cast<const Text*>(entry.graphic))
            AppendText(*text, list);
    }
}

}  // namespace fe
