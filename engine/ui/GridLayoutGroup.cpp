// GridLayoutGroup: the cells' places.
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace fe {

void GridLayoutGroup::Arrange() const {
    // A column count of zero or less counts as one, which also keeps the modulo and division below
    // from dividing by zero.
    const int     perRow = std::max(1, columns);
    const Vector2 pitch = cellSize + spacing;
    const float   rowWidth = static_cast<float>(perRow) * pitch.x - spacing.x;
    int           placed = 0;
    for (int i = 0; i < transform().childCount(); ++i) {
        Transform*     child = transform().GetChild(i);
        RectTransform* rect = child ? child->gameObject().GetComponent<RectTransform>() : nullptr;
        if (!rect || !child->gameObject().activeSelf()) continue;
        // The cell comes from placed, not from i, so skipped children leave no gap.
        const int column = placed % perRow, row = placed / perRow;
        ++placed;
        rect->SetAnchors({0.5f, 1}, {0.5f, 1});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta(cellSize);
        // Offsets run from the middle of the parent's top edge to the cell's centre. Three columns
        // of 100 with spacing 10 make rowWidth 320, so x is -110, 0 and 110.
        rect->SetAnchoredPosition({-rowWidth / 2 + cellSize.x / 2 + static_cast<float>(column) * pitch.x,
                                   -paddingTop - cellSize.y / 2 - static_cast<float>(row) * pitch.y});
    }
}

}  // namespace fe
