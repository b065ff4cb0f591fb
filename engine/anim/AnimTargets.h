// What a clip can drive besides the transform: an alpha and a sprite frame, found on the object's components.
#pragma once

namespace fe {

// A renderer (sprite, image, text) whose opacity a clip can key.
class IAlphaTarget {
  public:
    virtual ~IAlphaTarget() = default;
    virtual float GetAlpha() const = 0;
    virtual void  SetAlpha(float alpha) = 0;
};

// A renderer that shows one frame of a list of sprites; a clip keys the frame index.
class ISpriteFrameTarget {
  public:
    virtual ~ISpriteFrameTarget() = default;
    virtual void SetFrame(int frame) = 0;
};

}  // namespace fe
