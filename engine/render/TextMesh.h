// TextMesh: text placed in the world (not on a canvas), sorted with the sprites around it.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenTargets.h"

namespace fe {

class TextMesh : public Renderer, public IColorTarget {
  public:
    std::string text;
    int         fontSize = 40;
    float       characterSize = 0.025f;  // world units per point: a line is fontSize * characterSize tall
    draw::Align anchor = draw::Align::MiddleCenter;  // which point of the text sits on the transform
    Color       color = Color::white();
    bool        bold = false;
    bool        richText = true;
    float       lineSpacing = 1;
    float       outlineWidth = 0;  // in points
    Color       outlineColor = Color::black();

    // The line height in world units, the object's scale included.
    float worldLineHeight() const;

    Color GetColor() const override { return color; }
    void  SetColor(Color value) override { color = value; }
};

}  // namespace fe
