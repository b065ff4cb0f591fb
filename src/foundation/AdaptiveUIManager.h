// Screen adaptation: fits the game scene's camera and top panel to the screen's shape each time the view
// switches between the world map and a stage.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace fe {
class Camera;
class GameObject;
class RectTransform;
}  // namespace fe

namespace game {

// The screen's shape, height ÷ width, by band: from 4:3 tablets (A) to 19.5:9 phones (E).
enum class AspectBand { A = 0, B = 1, C = 2, D = 3, E = 4 };

// The one camera fitter of the game scene. It keeps no state: each call reads the screen anew, so a
// rotation or a resized window is picked up at the next switch.
class AdaptiveUIManager final : public fe::Behaviour {
  public:
    static constexpr float kMapCameraSize = 7.3f;
    static constexpr float kCameraSizeBeforeFit = 5.3f;
    static constexpr float kCameraZ = -10;

    // ---- set in the scene --------------------------------------------------------------------------
    fe::Ref<fe::RectTransform> upperside_UI;  // the stage screen's top panel
    fe::Ref<fe::RectTransform> lowerside_UI;  // its bottom panel
    fe::Ref<fe::Camera>        main_camera;
    fe::Ref<fe::GameObject>    game_field;  // the board's object
    // What the game reaches through the scene hub, set by the scene until the hub holds them:
    fe::Ref<fe::GameObject>   levelsMap;           // the hub's LevelsMap: the stage map
    std::function<void(bool)> mapIconTeleport;     // the hub's MapIconCtrl: its enable_teleport switch
    bool                      adaptiveUI = false;  // the hub's DebugSettings.adaptiveUI log switch

    // Fits the view: scene_index 0 is the world map, any other value a stage of that board size.
    void SetAdaptiveUI(int maxCols, int maxRows, int scene_index, fe::Camera& camera);

    // The table values by board size and the rounded aspect (see Aspect).
    float       GetCameraSize(int maxCols, int maxRows, float aspect) const;
    fe::Vector3 GetCameraPosOffset(int maxCols, int maxRows, float aspect) const;
    float       GetUIAnchoredPosition(float screen_hight, float screen_width) const;

    // Height ÷ width rounded to two decimals, halves to the even neighbour (1080 × 1920 gives 1.78).
    static float      Aspect(float screen_hight, float screen_width);
    static AspectBand BandOf(float aspect);

  private:
    static void RestartRaycaster(fe::GameObject* object);
};

}  // namespace game
