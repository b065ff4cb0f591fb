// Two small layout tools of the screen adaptation: a panel for trying the canvases' scaling modes, and a
// map button that jumps the camera to a stage.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace fe {
class Camera;
class CanvasScaler;
class Slider;
class Transform;
}  // namespace fe

namespace game {

// Each of its buttons applies one scaling mode to every target canvas that is set.
class CanvasScaleFixer final : public fe::Behaviour {
  public:
    fe::Ref<fe::CanvasScaler> target_canvas_01, target_canvas_02, target_canvas_03, target_canvas_04,
        target_canvas_05;
    fe::Ref<fe::Slider>     match_width_or_height_slider;
    fe::Ref<fe::GameObject> scaleWithScreenSizeGroup, expandGroup, shrinkGroup;  // marks the chosen mode

    void Btn_ScaleWithScreenSize();
    void Btn_Expand();
    void Btn_Shrink();
    void Slider_ChangeMatchWidthOrHeightValue();
    void Btn_Close();

  private:
    template <class F>
    void ForTargets(F&& apply) const;
    void ShowOnly(const fe::Ref<fe::GameObject>& group) const;
};

// Hovered it grows a little; pressed it moves the camera onto its stage's icon.
class CameraMoveBtn final : public fe::Behaviour,
                            public fe::IPointerEnterHandler,
                            public fe::IPointerExitHandler,
                            public fe::IPointerDownHandler {
  public:
    static constexpr float kHoverScale = 1.08f;

    fe::Ref<fe::Camera>    camera;
    fe::Vector3            move_to;
    int                    target_stage_no = 1;
    fe::Ref<fe::Transform> levelsRoot;  // the stage icons, one child per stage in order

    void OnPointerEnter(fe::PointerEventData& event) override;
    void OnPointerExit(fe::PointerEventData& event) override;
    void OnPointerDown(fe::PointerEventData& event) override;
};

}  // namespace game
