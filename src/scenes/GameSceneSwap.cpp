// The game scene's chooser and neighbour preview, each a hidden sprite above the pieces.
#include "scenes/GameSceneSwap.h"

#include "board/LevelManager.h"
#include "board/OnChooseItem.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/GameSceneData.h"
#include "scenes/SceneBuild.h"

namespace game::GameScene {

void BuildSwapInput(fe::Scene& scene, LevelManager& level) {
    fe::GameObject& preview = scene.CreateObject("NeighborItem");
    preview.tag = "NeighborItem";
    scenes::Renderer(preview, "", GameSceneData::kItemSortingLayer, kChooserOrder);

    fe::GameObject& holder = scene.CreateObject("OnChooseItem");
    holder.tag = "Choosing";
    fe::SpriteRenderer& look =
        scenes::Renderer(holder, "", GameSceneData::kItemSortingLayer, kChooserOrder + 1);
    look.SetEnabled(false);
    OnChooseItem& chooser = holder.AddComponent<OnChooseItem>();
    chooser.spriteRenderer = look;
    chooser.onChooseNeighborItem = preview;
    chooser.switchSpeed = kChooserSwitchSpeed;
    chooser.SetEnabled(false);

    level.chooseSystem_Item = holder;
    level.chooseSystem_NeighborItem = preview;
}

}  // namespace game::GameScene
