// UiBuild: the canvas and rectangle helpers.
#include "engine/ui/UiBuild.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace fe::ui {

// Creates UI objects in a scene and gives them the components and placement they need. Components
// go through GetOrAdd, so one the object already has is reused. MakeRect takes the scene from its
// parent, and Stretch can then turn its fixed-size result into one that follows the parent.
Canvas& MakeCanvas(Scene& scene, std::string name, int sortingOrder, Transform* parent) {
    GameObject& object = scene.CreateObject(std::move(name), parent);
    GetOrAdd<RectTransform>(object);
    Canvas& canvas = GetOrAdd<Canvas>(object);
    canvas.sortingOrder = sortingOrder;
    GetOrAdd<CanvasScaler>(object);
    GetOrAdd<GraphicRaycaster>(object);
    return canvas;
}

RectTransform& MakeRect(Transform& parent, std::string name, Vector2 anchoredPosition, Vector2 size) {
    GameObject&    object = parent.gameObject().scene().CreateObject(std::move(name), &parent);
    RectTransform& rect = GetOrAdd<RectTransform>(object);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(anchoredPosition);
    return rect;
}

void Stretch(RectTransform& rect) {
    rect.SetAnchors({0, 0}, {1, 1});
    // With the anchors at the parent's corners, a size left over from before would act as an
    // offset, so it is zeroed.
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
}

}  // namespace fe::ui
