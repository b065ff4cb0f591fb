// Showing and hiding the world map's view under a page.
#include "online/WorldMapView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "flow/map/LevelsMap.h"
#include "flow/map/MapCtrl.h"
#include "foundation/LinkManager.h"

namespace game {

void SetWorldMapShown(LinkManager& hub, bool shown) {
    // Under a page the map takes no drag or pinch either.
    if (hub.MapCtrl) hub.MapCtrl->SetEnabled(shown);
    if (!hub.LevelsMap) return;
    if (fe::Transform* const view = hub.LevelsMap->transform().GetChild(0))
        view->gameObject().SetActive(shown);
}

}  // namespace game
