// The layout tools of the screen adaptation.
#include "foundation/LayoutTools.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"

namespace game {

using Mode = fe::CanvasScaler::ScreenMatchMode;

// ---- CanvasScaleFixer -------------------------------------------------------------------------------

template <class F>
void CanvasScaleFixer::ForTargets(F&& apply) const {
    // Visits the canvases by pointer, so no reference is copied, and skips the unset ones; the
    // panel works with fewer than five.
    for (const fe::Ref<fe::CanvasScaler>* target :
         {&target_canvas_01, &target_canvas_02, &target_canvas_03, &target_canvas_04, &target_canvas_05})
        if (*target) apply(**target);
}

// The choice is made by comparing addresses, so the argument must be one of the three members
// itself. A copy of one would match none, and all three groups would be hidden.
void CanvasScaleFixer::ShowOnly(const fe::Ref<fe::GameObject>& group) const {
    for (const fe::Ref<fe::GameObject>* each : {&scaleWithScreenSizeGroup, &expandGroup, &shrinkGroup})
        if (*each) (*each)->SetActive(each == &group);
}

void CanvasScaleFixer::Btn_ScaleWithScreenSize() {
    ShowOnly(scaleWithScreenSizeGroup);
    // The slider is read once, so every canvas gets the same value; without a slider it is 0.
    const float match = match_width_or_height_slider ? match_width_or_height_slider->value() : 0;
    ForTargets([match](fe::CanvasScaler& scaler) {
        scaler.screenMatchMode = Mode::MatchWidthOrHeight;
        scaler.matchWidthOrHeight = match;
    });
}

void CanvasScaleFixer::Btn_Expand() {
    ShowOnly(expandGroup);
    // Changes only the mode; each canvas keeps its match value.
    ForTargets([](fe::CanvasScaler& scaler) { scaler.screenMatchMode = Mode::Expand; });
}

void CanvasScaleFixer::Btn_Shrink() {
    ShowOnly(shrinkGroup);
    ForTargets([](fe::CanvasScaler& scaler) { scaler.screenMatchMode = Mode::Shrink; });
}

void CanvasScaleFixer::Slider_ChangeMatchWidthOrHeightValue() {
    if (!match_width_or_height_slider) return;
    // Changes only the match value, whatever mode the canvases are in.
    const float match = match_width_or_height_slider->value();
    ForTargets([match](fe::CanvasScaler& scaler) { scaler.matchWidthOrHeight = match; });
}

void CanvasScaleFixer::Btn_Close() {
    gameObject().SetActive(false);
}

// ---- CameraMoveBtn ----------------------------------------------------------------------------------

void CameraMoveBtn::OnPointerEnter(fe::PointerEventData& /*event*/) {
    fe::Log::Write("OnMouseEnter()");
    // The scale is set outright, not multiplied, so repeated enters do not add up. Leaving sets it
    // to 1, which is thus the button's resting size.
    transform().localScale = {kHoverScale, kHoverScale, 1};
}

void CameraMoveBtn::OnPointerExit(fe::PointerEventData& /*event*/) {
    fe::Log::Write("OnMouseExit()");
    transform().localScale = {1, 1, 1};
}

void CameraMoveBtn::OnPointerDown(fe::PointerEventData& /*event*/) {
    fe::Log::Write("OnMouseDown()");
    // Stages count from 1 and children from 0, so stage 1 is child 0. With 160 icons, stage 160 is
    // child 159, while 0 and 161 are logged and leave the camera where it is.
    const int child = target_stage_no - 1;
    if (!levelsRoot || child < 0 || child >= levelsRoot->childCount()) {
        fe::Log::Write(fmt::format("(ERROR) CameraMoveBtn : target_stage_no = {} 超出範圍", target_stage_no));
        return;
    }
    move_to = levelsRoot->GetChild(child)->position();
    // The camera keeps its own z, so it only slides across the map.
    if (camera) camera->transform().SetPosition({move_to.x, move_to.y, camera->transform().position().z});
}

}  // namespace game
