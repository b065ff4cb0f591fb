// The game scene's chooser and neighbour preview: hidden sprites above the pieces, at the scaled
// board's scale so that their own scales are a piece's.
#include "scenes/GameSceneSwap.h"

#include <memory>

#include "board/LevelManager.h"
#include "board/OnChooseItem.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/GameSceneData.h"
#include "scenes/SceneBuild.h"

namespace game::GameScene {
namespace {

// The pick: the chooser's look swells from the piece's own size to the chooser's.
std::shared_ptr<const fe::AnimationClip> PickClip() {
    constexpr float kFrom = kPieceScale / kChooserScale;
    auto            clip = std::make_shared<fe::AnimationClip>("pick", kChooserPickSeconds);
    clip->SetCurve(fe::AnimProperty::Scale,
                   {{0, kFrom}, {kChooserPickSeconds * 0.6f, 1.08f}, {kChooserPickSeconds, 1}});
    return clip;
}

}  // namespace

void BuildSwapInput(fe::Scene& scene, LevelManager& level) {
    // Beside the board object, not in it (clearing the board must not take them), at its scale.
    fe::Transform* const root = level.Level ? &level.Level->transform() : nullptr;
    fe::GameObject&      space = scene.CreateObject("SwapInput", root);
    if (level.GameField) space.transform().localScale = level.GameField->transform().localScale;
    fe::Transform* const board = &space.transform();

    fe::GameObject& preview = scene.CreateObject("NeighborItem", board);
    preview.tag = "NeighborItem";
    preview.transform().localScale = {kPieceScale, kPieceScale, kPieceScale};
    scenes::Renderer(preview, "", GameSceneData::kItemSortingLayer, kChooserOrder);

    fe::GameObject& holder = scene.CreateObject("OnChooseItem", board);
    holder.tag = "Choosing";
    holder.transform().localScale = {kChooserScale, kChooserScale, kChooserScale};
    fe::GameObject&     sprite = scenes::Child(holder, "Sprite");
    fe::SpriteRenderer& look =
        scenes::Renderer(sprite, "", GameSceneData::kItemSortingLayer, kChooserOrder + 1);
    look.SetEnabled(false);
    auto& pick = sprite.AddComponent<fe::Animation>();
    pick.playAutomatically = false;
    pick.AddClip(PickClip(), "pick");

    OnChooseItem& chooser = holder.AddComponent<OnChooseItem>();
    chooser.spriteRenderer = look;
    chooser.onChooseNeighborItem = preview;
    chooser.switchSpeed = kChooserSwitchSpeed;
    chooser.SetEnabled(false);

    level.chooseSystem_Item = holder;
    level.chooseSystem_NeighborItem = preview;
}

}  // namespace game::GameScene
