// TextMesh: its size in the world.
#include "engine/render/TextMesh.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace fe {

float TextMesh::worldLineHeight() const {
    return static_cast<float>(fontSize) * characterSize * std::fabs(transform().lossyScale().y);
}

}  // namespace fe
