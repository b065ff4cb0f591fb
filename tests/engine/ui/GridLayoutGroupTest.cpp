// Grid layout: cells in sibling order, rows centred from the top, hidden children taking no cell.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/GridLayoutGroup.h"

namespace fe::uitest {
namespace {

class GridLayoutTest : public UiTest {};

TEST_F(GridLayoutTest, CellsFollowTheSiblingOrderAndCloseOverHiddenChildren) {
    RectTransform&   box = ui::MakeRect(root(), "Box", {0, 0}, {600, 600});
    GridLayoutGroup& grid = box.gameObject().AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 50};
    grid.spacing = {20, 10};
    grid.columns = 2;
    grid.paddingTop = 5;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 4; ++i) cells.push_back(&ui::MakeRect(box.transform(), "Cell " + std::to_string(i)));

    h.Step();
    // Row width 220: the columns' centres at -60 and 60; rows at -30 and -90 below the top edge.
    EXPECT_EQ(cells[0]->anchoredPosition(), (Vector2{-60, -30}));
    EXPECT_EQ(cells[1]->anchoredPosition(), (Vector2{60, -30}));
    EXPECT_EQ(cells[2]->anchoredPosition(), (Vector2{-60, -90}));
    EXPECT_EQ(cells[3]->sizeDelta(), (Vector2{100, 50}));

    cells[1]->gameObject().SetActive(false);
    cells[3]->transform().SetAsFirstSibling();
    h.Step();
    EXPECT_EQ(cells[3]->anchoredPosition(), (Vector2{-60, -30}));
    EXPECT_EQ(cells[0]->anchoredPosition(), (Vector2{60, -30}));
    EXPECT_EQ(cells[2]->anchoredPosition(), (Vector2{-60, -90}));
    // The top edge of the box is where the rows start.
    EXPECT_FLOAT_EQ(cells[3]->screenCenter().y, box.screenRect().y + box.screenRect().height - 30);
}

}  // namespace
}  // namespace fe::uitest
