// SpriteRenderer: draws a sprite at its object's transform, tinted, flipped, sorted by layer and order.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimTargets.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenTargets.h"

namespace fe {

class SpriteRenderer : public Renderer, public IColorTarget, public ISpriteFrameTarget {
  public:
    Sprite sprite;
    Color  color = Color::white();
    bool   flipX = false;
    bool   flipY = false;
    // The sprites an animation's frame key picks from (a frame outside the list changes nothing).
    std::vector<Sprite> frames;

    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string_view spriteName) : sprite(Sprite::Named(spriteName)) {}
    // A sprite already looked up, as a template that keeps its looks passes it: no search by name.
    explicit SpriteRenderer(Sprite known) : sprite(std::move(known)) {}

    void SetSprite(std::string_view spriteName) { sprite = Sprite::Named(spriteName); }
    // The world-space corners of the drawn sprite: bottom-left, bottom-right, top-right, top-left.
    void WorldCorners(Vector3 (&out)[4]) const;
    // The world-space box around the drawn sprite (x, y, width, height).
    Rect bounds() const;

    Color GetColor() const override { return color; }
    void  SetColor(Color value) override { color = value; }
    void  SetFrame(int frame) override;
};

}  // namespace fe
