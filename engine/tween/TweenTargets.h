// What colour, alpha and fill tweens drive: small interfaces the drawing components implement.
#pragma once

#include "engine/core/Math.h"

namespace fe {

// A sprite renderer, image or text: anything with one colour.
class IColorTarget {
  public:
    virtual ~IColorTarget() = default;
    virtual Color GetColor() const = 0;
    virtual void  SetColor(Color colour) = 0;
};

// An image that fills from 0 (empty) to 1 (whole).
class IFillTarget {
  public:
    virtual ~IFillTarget() = default;
    virtual float GetFillAmount() const = 0;
    virtual void  SetFillAmount(float share) = 0;
};

}  // namespace fe
