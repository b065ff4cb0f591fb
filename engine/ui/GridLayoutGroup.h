// GridLayoutGroup: lays the active children of a UI object out in rows of equal cells, in sibling order.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace fe {

// Rows of `columns` cells from the top edge down, each row centred; a hidden child takes no cell, so
// hiding or reordering children closes the gaps. Arranges in LateUpdate, or at once with Arrange.
class GridLayoutGroup final : public Behaviour {
  public:
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    int     columns = 1;
    float   paddingTop = 0;

    void Arrange() const;
    void LateUpdate() override { Arrange(); }
};

}  // namespace fe
