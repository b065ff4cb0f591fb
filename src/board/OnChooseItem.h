// The chooser: a copy of the touched piece that follows the finger, turns the drag into a swipe
// direction, previews the swap with that neighbour, and on release asks the piece to switch or
// puts everything back.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace fe {
class SpriteRenderer;
}

namespace game {

class Item;
class Square;

enum class SwipeDirection { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3, NONE = 4 };

class OnChooseItem : public fe::Behaviour {
  public:
    fe::Ref<Square>             _square;   // the touched cell
    fe::Ref<Item>               _item;     // the touched piece
    fe::Vector3                 deltaPos;  // touched cell centre minus touch point, this frame, scene units
    fe::Ref<Square>             neighborSquare;
    fe::Ref<fe::GameObject>     onChooseNeighborItem;  // the neighbour preview, tagged "NeighborItem"
    fe::Ref<fe::SpriteRenderer> spriteRenderer;        // the chooser's own look
    float                       switchLerp = 0;
    float                       switchSpeed = 8;  // preview slide per scaled second
    SwipeDirection              _swipeDirection = SwipeDirection::UP;
    int                         _swipeDirectionInt = 0;  // 1 up, 2 down, 3 left, 4 right; 0 none
    bool                        switchingItem = false;
    bool                        noneToSwitch = true;
    bool                        isTargetCanNOTBeSwitched = false;
    int                         randomColor = 0;
    float                       switchBackLerp = 0;

    // Drags start to count past this offset along one axis, while within kStraightBand on the other.
    static constexpr float kSwipeThreshold = 0.55f;
    static constexpr float kStraightBand = 0.5f;
    static constexpr float kChooserZ = -0.5f;  // in front of the pieces

    // One frame of the drag rule with the touch point in world coordinates; the thresholds are in
    // scene units too, not in the scaled board's own.
    void DragTo(fe::Vector3 touchWorld);
    void switchObj();
    void NoSwitchReset();
    void SwitchStartReset();
    void SwitchEndReset();
    void OnChooseItemAni(const fe::Sprite& sprite);

  protected:
    void Start() override;
    void Update() override;

  private:
    void                Preview();
    void                ResetPreview();
    void                PlaceOn(const Square* square);
    fe::SpriteRenderer* PreviewRenderer() const;
};

}  // namespace game
