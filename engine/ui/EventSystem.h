// EventSystem: finds the UI under the pointer each frame and delivers press, release, click, hover, drag,
// scroll and selection events to it.
#pragma once

#include <vector>

#include "engine/core/App.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace fe {

class Canvas;
class Graphic;

struct RaycastResult {
    Graphic*    graphic;
    GameObject* gameObject;
    Canvas*     canvas;
};

// An App service that runs right after Input at the start of the frame, so behaviours see this frame's
// UI events before their Update. Made by the first canvas that wakes (or by asking for it).
class EventSystem final : public FrameSystem {
  public:
    EventSystem();

    static EventSystem& current();

    // Moves further than this (screen pixels) from the press before a drag begins.
    float pixelDragThreshold = 10;

    // Whether the pointer is over a UI graphic that takes touches: the board ignores such touches.
    bool IsPointerOverGameObject() const { return overUi_; }
    // Raycast-target graphics under the screen point on canvases that take pointer events, top-most first.
    std::vector<RaycastResult> RaycastAll(Vector2 screen) const;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void        SetSelectedGameObject(GameObject* object);

    const PointerEventData& pointer() const { return pointer_; }

    int  order() const override { return -900; }
    void OnFrameStart() override;
    void OnDraw() override;
    void OnSceneUnload(Scene& old) override;

  private:
    PointerEventData             pointer_;
    Vector2                      lastPosition_;
    std::vector<Ref<GameObject>> hovered_;
    Ref<GameObject>              selected_;
    bool                         overUi_ = false;
    bool                         selectionGuard_ = false;

    void ProcessPress(GameObject* over);
    void ProcessDrag();
    void ProcessRelease(GameObject* over);
    void HandleEnterExit(GameObject* newEnter);
    void ExitAll();
};

}  // namespace fe
