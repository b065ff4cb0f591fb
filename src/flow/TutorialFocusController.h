// TutorialFocusController: the focus spotlight of the tutorial canvas — the screen darkened around one
// rectangular hole that shrinks from a start size to its end size, extra highlights on neighbouring
// squares, and a bouncing hint arrow beside the hole once it is touchable.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenHandle.h"

namespace fe {
class Canvas;
class Image;
class RectTransform;
}  // namespace fe

namespace game {

enum class ShapeType { Square = 0, Circle = 1 };
enum class HintShape { Arrow = 0, Finger = 1 };
enum class ArrowDirection {
    Default_Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
    UpRight = 4,
    DownRight = 5,
    UpLeft = 6,
    DownLeft = 7,
};

class TutorialFocusController;

// The hole of one use of the spotlight.
struct MaskControl {
    MaskControl() = default;
    // The controller's sprite of the shape.
    MaskControl(const TutorialFocusController& controller, ShapeType shape);

    fe::Sprite                 MaskShapeSprite;
    fe::Vector2                Size{0, 0};  // the start size
    fe::Vector3                Pos{0, 0, 0};
    fe::Ref<fe::RectTransform> UITrans;  // the interface element spotlighted, or none
};

// The hint of one use of the spotlight.
struct HintClass {
    HintClass(const TutorialFocusController& controller, HintShape shape = HintShape::Arrow);

    fe::Sprite     HintShapeSprite;
    float          HintAngle = 0;
    ArrowDirection arrowDirection = ArrowDirection::Default_Up;
    float          BaseOffset = 150;
    fe::Vector2    VecOffset{0, 0};
    float          HintAnimationScale = 0.65f;
    float          HintAnimationTime = 0.75f;
};

class TutorialFocusController : public fe::Behaviour {
  public:
    // The spotlight of the scene, kept in the game session; empty when the scene has none.
    static fe::Ref<TutorialFocusController>& Instance();

    // ---- set in the scene --------------------------------------------------------------------------
    fe::Ref<fe::Image>                        HintImg;
    fe::Ref<fe::Canvas>                       MyCanvas;  // found when it is created
    std::array<fe::Ref<fe::RectTransform>, 9> RectImg;   // 4 the hole, the others the dark panels
    fe::Ref<fe::GameObject>                   TutorialRoot;
    fe::Ref<fe::GameObject>                   MaskArrow;
    fe::Sprite                                Square, Circle;
    fe::Ref<fe::Image>                        CenterImage;
    fe::Sprite                                GuideFinger, GuideArrow;

    // ---- read every frame ----------------------------------------------------------------------------
    fe::Vector2 CenterPos{0, 0}, CenterSize{0, 0};
    struct Bound {
        float left = 0, right = 0, bottom = 0, top = 0;
    };
    Bound                      test_bound;  // the hole's edges
    fe::Ref<fe::RectTransform> HintimgRect;
    float                      mWidth = 0, mHeight = 0;

    // Shows the spotlight and shrinks (or grows) the hole from the mask's size to endSize over
    // duration; then the hint shows and the hole takes touches through. uiPlacement places the hole on
    // an interface element (or the mask's local position), otherwise on the mask's world position.
    void GuideScale(const MaskControl& mask, fe::Vector2 endSize, bool uiPlacement, fe::Vector2 offset,
                    const std::optional<HintClass>& hint, float duration,
                    const std::vector<fe::Vector3>& extraPositions = {});
    void GuideEnding();
    void CommonGuide(const MaskControl& mask, bool uiPlacement, fe::Vector2 offset,
                     const std::vector<fe::Vector3>& extraPositions, fe::Vector2 endSize, float duration);
    // The point of the canvas's world that lies under the same screen point as world.
    static fe::Vector3 worldToUISpace(const fe::Canvas& canvas, fe::Vector3 world);

    // The hint's offset from the hole's centre for a hole of this size.
    static fe::Vector2 HintOffset(const HintClass& hint, fe::Vector2 holeSize);

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

  private:
    void ShowHint(const std::optional<HintClass>& hint);
    void LayOutPanels();

    fe::TweenRef holeTween_, hintTween_;
};

}  // namespace game
