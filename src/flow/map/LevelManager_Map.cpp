// The stage controller's switch between the world map and the board view.
#include <vector>

#include "board/LevelManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "foundation/AdaptiveUIManager.h"

namespace game {

void LevelManager::EnableMap(bool enable) {
    fe::Camera* camera = GetComponent<fe::Camera>();
    if (!camera) camera = fe::Camera::main();
    AdaptiveUIManager* adaptive = gameObject().scene().FindObjectOfType<AdaptiveUIManager>();
    if (adaptive && camera) adaptive->SetAdaptiveUI(maxCols, maxRows, enable ? 0 : 1, *camera);
    // Neither view keeps a board behind.
    if (!GameField) return;
    const std::vector<fe::Transform*> children = GameField->transform().children();
    for (fe::Transform* child : children) fe::Destroy(child->gameObject());
}

}  // namespace game
