// DrawList: the letterbox fit and the helpers that append commands.
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/core/Screen.h"

namespace fe {

// Fits the logical screen into an output and appends draw commands in output pixels. Fit fixes the
// scale and the centring bars; the other Viewport methods apply them but read Screen's size
// afresh, so a Viewport must be fitted again when that size changes.
Viewport Viewport::Fit(int outputWidth, int outputHeight) {
    Viewport v;
    v.width = std::max(1, outputWidth);
    v.height = std::max(1, outputHeight);
    const float sw = static_cast<float>(std::max(1, Screen::width())),
                sh = static_cast<float>(std::max(1, Screen::height()));
    // The smaller ratio keeps both axes inside: 1600×900 in 1000×1000 gives min(0.625, 1.11) =
    // 0.625, so offsetY is (1000 - 562.5) / 2 = 218.75.
    v.scale = std::min(v.width / sw, v.height / sh);
    v.offsetX = (v.width - sw * v.scale) / 2;
    v.offsetY = (v.height - sh * v.scale) / 2;
    return v;
}

Vector2 Viewport::ToOutput(Vector2 screen) const {
    return {offsetX + screen.x * scale, offsetY + (static_cast<float>(Screen::height()) - screen.y) * scale};
}

Vector2 Viewport::ToScreen(Vector2 output) const {
    // Fit's scale is always positive; the fallback covers one set by hand.
    const float s = scale > 0 ? scale : 1;
    return {(output.x - offsetX) / s, static_cast<float>(Screen::height()) - (output.y - offsetY) / s};
}

Rect Viewport::screenRect() const {
    return {offsetX, offsetY, static_cast<float>(Screen::width()) * scale,
            static_cast<float>(Screen::height()) * scale};
}

draw::Command& DrawList::AddQuad(std::string sprite, const Vector2 (&corners)[4], Color color, Vector2 uv0,
                                 Vector2 uv1) {
    // The reference returned is into commands, so the next append may invalidate it.
    draw::Command& c = commands.emplace_back();
    c.kind = draw::Command::Kind::Triangles;
    c.sprite = std::move(sprite);
    c.color = color;
    c.vertices = {{corners[0], {uv0.x, uv0.y}},
                  {corners[1], {uv1.x, uv0.y}},
                  {corners[2], {uv1.x, uv1.y}},
                  {corners[3], {uv0.x, uv1.y}}};
    c.indices = {0, 1, 2, 0, 2, 3};
    return c;
}

draw::Command& DrawList::AddText(std::string text, Rect box, const draw::TextStyle& style) {
    draw::Command& c = commands.emplace_back();
    c.kind = draw::Command::Kind::Text;
    c.text = std::move(text);
    c.box = box;
    c.style = style;
    return c;
}

}  // namespace fe
