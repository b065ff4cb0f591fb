// EventSystem: finds the UI under the pointer each frame and delivers press, release, click, hover, drag,
// scroll and selection events to it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace fe {

class Canvas;
class Graphic;
class Scene;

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

    // The last frame's raycast and what it followed from: the UI's shape and layout numbers, the
    // drawing order, the point and screen, and for each graphic in that order its transform's placement
    // version (0 for one that takes no touches). While all of them hold, the hits are the same.
    struct RaycastMemo {
        std::uint64_t              shape = 0, layout = 0, gathering = 0;
        Vector2                    point, screen;
        std::vector<std::uint64_t> placements;
        std::vector<RaycastResult> hits;
        bool                       valid = false;
    };
    RaycastMemo memo_;
    // This frame's hits for the pointer, from the memo when nothing they follow from changed.
    const std::vector<RaycastResult>& PointerHits(Scene& scene, Vector2 position);

    void ProcessPress(GameObject* over);
    void ProcessDrag();
    void ProcessRelease(GameObject* over);
    void HandleEnterExit(GameObject* newEnter);
    void ExitAll();
};

}  // namespace fe
