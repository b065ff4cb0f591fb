// AspectCamera, a simple camera fitter: sizes the main camera to the map or to the board's pieces whenever
// the map is shown. The game scene carries it switched off, since it would undo the screen adaptation's
// map size.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace fe {
class GameObject;
class RectTransform;
}  // namespace fe

namespace game {

class AspectCamera final : public fe::Behaviour {
  public:
    fe::Ref<fe::GameObject>    map;
    fe::Ref<fe::RectTransform> topPanel;
    fe::Rect                   fieldRect;
    float                      fieldHeight = 0;
    float                      fielgWidth = 0;
    float                      fraq = 0;  // the larger span of the board's pieces

    void OnEnable() override;
    void OnDisable() override;

  private:
    int mapStateToken_ = 0;

    void UpdateAspect();
};

}  // namespace game
