// A piece's show-only children: a plain piece is built without them, a show that asks gets each child
// made once with the looks it always had, and a piece that is going away makes none and leaves nothing.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "support/BoardFixture.h"

namespace game {
namespace {

using testing::Board;
using testing::CellGrid;

std::vector<std::string> ChildNames(const fe::GameObject& go) {
    std::vector<std::string> names;
    for (const fe::Transform* child : go.transform().children()) names.push_back(child->gameObject().name);
    return names;
}

TEST(ItemShowChildren, EachChildIsMadeOnceWhenAShowFirstAsks) {
    Board board(CellGrid(3, 3, {0, 1, 2}));
    Item& piece = board.MakePiece(board.At(0, 0));
    board.harness.Step();
    EXPECT_EQ(ChildNames(piece.gameObject()), std::vector<std::string>{"Sprite"});
    // Hiding asks for nothing and makes nothing.
    piece.EnableSpecialMergeEffect(false);
    piece.HideSprite();
    EXPECT_EQ(piece.gameObject().transform().children().size(), 1u);

    fe::SpriteRenderer* under = piece.MergeEffect(Item::MergeFlash::Under01);
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(piece.MergeEffect(Item::MergeFlash::Under01), under);
    for (const Item::MergeFlash flash :
         {Item::MergeFlash::Under01, Item::MergeFlash::Over03, Item::MergeFlash::Over04}) {
        ASSERT_NE(piece.MergeEffect(flash), nullptr);
        EXPECT_FALSE(piece.MergeEffect(flash)->enabled());
        EXPECT_EQ(piece.MergeEffect(flash)->sortingLayerName, "Item");
    }

    fe::GameObject* bling = piece.BlingEffects();
    ASSERT_NE(bling, nullptr);
    EXPECT_FALSE(bling->activeSelf());
    fe::GameObject* bomb = piece.BlingEffect(Item::Bling::Bomb);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->transform().parent(), &bling->transform());
    EXPECT_EQ(bomb->GetComponent<fe::SpriteRenderer>()->sprite.name, GameSceneData::kBlingSprite);
    EXPECT_EQ(piece.BlingEffect(Item::Bling::Bomb), bomb);

    ASSERT_NE(piece.LightingPoint(2), nullptr);
    EXPECT_FLOAT_EQ(piece.LightingPoint(2)->transform().localPosition.x, 0.4f);
    EXPECT_FLOAT_EQ(piece.LightingPoint(1)->transform().localPosition.x, -0.4f);
    EXPECT_EQ(piece.LightingPoint(3), nullptr);

    EXPECT_EQ(
        ChildNames(piece.gameObject()),
        (std::vector<std::string>{"Sprite", "merge_effect_01", "merge_effect_03", "merge_effect_04",
                                  "bling_effects", "lightingPoint_0", "lightingPoint_1", "lightingPoint_2"}));

    // The lit kind follows the piece's kind, on a piece that never made its bling before.
    Item& special = board.MakePiece(board.At(1, 0), ItemsTypes::PACKAGE);
    board.harness.Step();
    special.EnableBlingEffectByCurrentType();
    ASSERT_NE(special.bling_effects, nullptr);
    EXPECT_TRUE(special.bling_effects->activeSelf());
    EXPECT_TRUE(special.BlingEffect(Item::Bling::Package)->activeSelf());
    EXPECT_FALSE(special.BlingEffect(Item::Bling::Stripped)->activeSelf());
}

TEST(ItemShowChildren, APieceGoingAwayMakesNoneAndTakesWhatItMadeWithIt) {
    Board             board(CellGrid(3, 3, {0, 1, 2}));
    fe::Scene&        scene = Board::Scene();
    const std::size_t before = scene.objectCount();
    Item&             shown = board.MakePiece(board.At(0, 0));
    Item&             plain = board.MakePiece(board.At(1, 0));
    board.harness.Step();
    shown.EnableSpecialMergeEffect(true);
    ASSERT_NE(shown.LightingPoint(0), nullptr);
    const fe::Ref<fe::SpriteRenderer> flash(shown.MergeEffect(Item::MergeFlash::Over04));

    // Mid-pass, the dying piece is marked first and let go when the pass closes; asking then makes nothing.
    scene.BeginPass();
    scene.DestroyImmediate(plain.gameObject());
    scene.DestroyImmediate(shown.gameObject());
    EXPECT_EQ(plain.BlingEffects(), nullptr);
    EXPECT_EQ(plain.MergeEffect(Item::MergeFlash::Under01), nullptr);
    EXPECT_EQ(plain.LightingPoint(0), nullptr);
    scene.EndPass();

    EXPECT_FALSE(flash);
    EXPECT_EQ(scene.objectCount(), before);
}

}  // namespace
}  // namespace game
