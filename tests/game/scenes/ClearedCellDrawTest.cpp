// What the player sees after a match, drawn headless: a cleared cell shows the piece that fell onto
// it and nothing of the piece that was cleared there.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteRenderer.h"
#include "support/BoardFixture.h"

namespace game {
namespace {

using testing::Board;
using testing::InPlay;

constexpr int kShotWidth = 540;
constexpr int kShotHeight = 960;

// The pixels of the cell at (col, row), row by row.
std::vector<fe::Rgba> CellPixels(const fe::Bitmap& shot, const Board& board, int col, int row) {
    const fe::Camera& camera = *fe::Camera::main();
    const float       half = 0.6f * board.level.GameField->transform().lossyScale().x;
    const fe::Vector3 centre = board.Centre(col, row);
    const fe::Vector3 low = camera.WorldToScreenPoint({centre.x - half, centre.y - half, 0});
    const fe::Vector3 high = camera.WorldToScreenPoint({centre.x + half, centre.y + half, 0});
    const auto        px = [](float x) { return static_cast<int>(x * kShotWidth / fe::Screen::width()); };
    const auto        py = [](float y) {
        return kShotHeight - 1 - static_cast<int>(y * kShotHeight / fe::Screen::height());
    };
    std::vector<fe::Rgba> out;
    for (int y = py(high.y); y <= py(low.y); ++y)
        for (int x = px(low.x); x <= px(high.x); ++x)
            if (shot.Contains(x, y)) out.push_back(shot.At(x, y));
    return out;
}

TEST(ClearedCellDraw, ACellShowsOnlyThePieceThatFellOntoIt) {
    Board board(InPlay());
    board.Paint({"abaa", "....", "...."});
    const fe::Ref<Item> before = *board.PieceAt(2, 0);
    board.PieceAt(0, 0)->SwitchObject(board.PieceAt(1, 0));
    // The swap lines up row 0's last three; wait until the line is cleared.
    ASSERT_TRUE(board.harness.RunUntil([&] { return !before || before->destroying; }, 60));
    std::vector<fe::Ref<Item>> leaving;
    for (Item* const p : fe::SceneManager::GetActiveScene().FindObjectsOfType<Item>())
        if (p->destroying) leaving.emplace_back(*p);
    ASSERT_FALSE(leaving.empty());
    // The new piece is dealt into the cell a few frames before its fall begins: wait for it to land, and
    // for the cleared pieces' destroy looks, which end at size zero, to run out.
    bool fell = false;
    ASSERT_TRUE(board.harness.RunUntil(
        [&] {
            const Item* p = board.PieceAt(2, 0);
            fell = fell || (p && p->falling);
            const bool looksOver =
                std::all_of(leaving.begin(), leaving.end(), [](const fe::Ref<Item>& piece) {
                    return !piece ||
                           (piece->SprRenderer && piece->SprRenderer->transform().localScale.x <= 0);
                });
            return fell && looksOver && p && !p->destroying && !p->falling &&
                   board.level.IsAllItemsFallDown();
        },
        120));
    for (const fe::Ref<Item>& piece : leaving) ASSERT_TRUE(piece) << "left before the new pieces landed";

    fe::Scene&       scene = Board::Scene();
    const fe::Bitmap shown = fe::RenderToPixels(scene, kShotWidth, kShotHeight);
    for (const fe::Ref<Item>& piece : leaving) piece->gameObject().SetActive(false);
    const fe::Bitmap without = fe::RenderToPixels(scene, kShotWidth, kShotHeight);
    for (int col = 1; col <= 3; ++col) {
        SCOPED_TRACE(col);
        const std::vector<fe::Rgba> a = CellPixels(shown, board, col, 0);
        const std::vector<fe::Rgba> b = CellPixels(without, board, col, 0);
        ASSERT_EQ(a.size(), b.size());
        ASSERT_FALSE(a.empty());
        int differing = 0;
        for (std::size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
        EXPECT_EQ(differing, 0) << "pixels of the cleared piece still drawn";
    }
}

}  // namespace
}  // namespace game
