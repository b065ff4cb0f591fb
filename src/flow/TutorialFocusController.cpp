// The focus spotlight: its panels laid around the hole every frame, the hole's showing and shrinking,
// the highlights of the neighbouring squares, the hint's bounce and the ending.
#include "flow/TutorialFocusController.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/GameSession.h"

namespace game {
namespace {

// The nine rectangles form a 3 by 3 grid counted row by row from the top left, so 4 is the middle,
// 1 lies above it, 3 and 5 beside it and 7 below.
constexpr int   kHole = 4;
// A highlight starts at this multiple of its end size: for an end size of 120 by 80 it shrinks
// from 300 by 200.
constexpr float kHighlightGrowth = 2.5f;

void SetShown(const fe::Ref<fe::GameObject>& object, const bool shown) {
    if (object) object->SetActive(shown);
}

// A panel's size with no side below zero, and its place.
void PlacePanel(fe::RectTransform* panel, const float width, const float height, const float x,
                const float y) {
    if (!panel) return;
    panel->SetSizeDelta({std::max(width, 0.0f), std::max(height, 0.0f)});
    panel->SetAnchoredPosition({x, y});
}

fe::TweenHandle SizeTween(fe::RectTransform& rect, const fe::Vector2 end, const float duration) {
    // The getter and setter share a Ref and test it, so a step that comes after the rectangle is
    // gone reads a zero size and writes nothing.
    const fe::Ref<fe::RectTransform> ref(rect);
    return fe::Tweens::To(
        rect, [ref] { return ref ? ref->sizeDelta() : fe::Vector2{}; },
        [ref](const fe::Vector2 size) {
            if (ref) ref->SetSizeDelta(size);
        },
        end, duration);
}

}  // namespace

// ---- the records -------------------------------------------------------------------------------------

MaskControl::MaskControl(const TutorialFocusController& controller, const ShapeType shape)
    : MaskShapeSprite(shape == ShapeType::Circle ? controller.Circle : controller.Square) {}

HintClass::HintClass(const TutorialFocusController& controller, const HintShape shape)
    : HintShapeSprite(shape == HintShape::Finger ? controller.GuideFinger : controller.GuideArrow) {}

// ---- the behaviour -----------------------------------------------------------------------------------

fe::Ref<TutorialFocusController>& TutorialFocusController::Instance() {
    return GameSession::Current().tutorialFocus;
}

void TutorialFocusController::Awake() {
    Instance() = fe::Ref<TutorialFocusController>(*this);
    // A canvas found among the parents replaces the one set in the scene; when none is found, the
    // scene's value stays.
    if (fe::Canvas* canvas = gameObject().GetComponentInParent<fe::Canvas>()) MyCanvas = *canvas;
    if (HintImg)
        if (fe::RectTransform* rect = HintImg->gameObject().GetComponent<fe::RectTransform>())
            HintimgRect = *rect;
}

void TutorialFocusController::OnEnable() {
    // LayOutPanels measures against the size read here, which is refreshed at the next enabling.
    mWidth = static_cast<float>(fe::Screen::width());
    mHeight = static_cast<float>(fe::Screen::height());
}

void TutorialFocusController::LateUpdate() {
    // The layout follows TutorialRoot: GuideEnding hides it and so stops this work as well.
    if (TutorialRoot && TutorialRoot->activeSelf()) LayOutPanels();
}

// The eight dark panels cover the screen around the hole, whatever its size and place.
void TutorialFocusController::LayOutPanels() {
    fe::RectTransform* hole = RectImg[kHole].get();
    if (!hole) return;
    CenterSize = hole->sizeDelta();
    CenterPos = hole->anchoredPosition();
    const fe::Rect rect = hole->rect();
    // The rectangle's x and y are offsets from the hole's pivot. A centred hole of 200 by 100 at
    // (50, 300) gives left -50, right 150, bottom 250 and top 350.
    test_bound = {CenterPos.x + rect.x, CenterPos.x + rect.x + rect.width, CenterPos.y + rect.y,
                  CenterPos.y + rect.y + rect.height};
    const auto [left, right, bottom, top] = test_bound;
    const float w = CenterSize.x, h = CenterSize.y, W = mWidth, H = mHeight;
    const float x = CenterPos.x, y = CenterPos.y;
    // A hole edge beyond the screen would give a negative extent; zero closes that panel instead.
    const auto  width = [](float v) { return std::max(v, 0.0f); };
    // Coordinates have their origin at the screen's centre, so the screen's left edge is -W/2. On
    // a 1000 by 2000 screen the hole above leaves 450 on the left, 350 on the right, 650 above and
    // 1250 below; with the hole's own 200 by 100 that adds up to the full screen.
    const float leftW = width(W / 2 + left), rightW = width(W / 2 - right);
    const float topH = width(H / 2 - top), bottomH = width(H / 2 + bottom);
    // Half of the panel's size is added outward from the hole's edge, which gives the panel's
    // centre, so the sums expect centred pivots. In the example x is -50 - 225 = -275, and the
    // panel spans -500 to -50.
    PlacePanel(RectImg[0].get(), leftW, topH, left - leftW / 2, top + topH / 2);
    if (fe::RectTransform* panel = RectImg[1].get()) {
        panel->SetSizeDelta({width(w), topH});
        panel->transform().localPosition = {x, top + topH / 2, 0};
    }
    PlacePanel(RectImg[2].get(), rightW, topH, right + rightW / 2, top + topH / 2);
    PlacePanel(RectImg[3].get(), leftW, h, left - leftW / 2, y);
    PlacePanel(RectImg[5].get(), rightW, h, right + rightW / 2, y);
    PlacePanel(RectImg[6].get(), leftW, bottomH, left - leftW / 2, bottom - bottomH / 2);
    PlacePanel(RectImg[7].get(), w, bottomH, x, bottom - bottomH / 2);
    PlacePanel(RectImg[8].get(), rightW, bottomH, right + rightW / 2, bottom - bottomH / 2);
}

// ---- showing -----------------------------------------------------------------------------------------

void TutorialFocusController::CommonGuide(const MaskControl& mask, const bool uiPlacement,
                                          const fe::Vector2               offset,
                                          const std::vector<fe::Vector3>& extraPositions,
                                          const fe::Vector2 endSize, const float duration) {
    // The previous spotlight must end before anything is shown, because GuideEnding hides the root
    // and the arrow that the next lines turn on.
    GuideEnding();
    SetShown(TutorialRoot, true);
    SetShown(MaskArrow, true);
    if (CenterImage) {
        CenterImage->sprite = mask.MaskShapeSprite;
        // The hole itself catches touches while it shrinks; ShowHint lets them through afterwards.
        CenterImage->raycastTarget = true;
    }
    fe::RectTransform* hole = RectImg[kHole].get();
    if (!hole) return;
    // The start size has to be set before GuideScale starts its tween, which reads the current
    // size as its beginning.
    hole->SetSizeDelta(mask.Size);

    if (uiPlacement) {
        if (fe::RectTransform* element = mask.UITrans.get()) {
            // New anchors can shift an element, so its local position is kept and put back. The
            // element stays anchored to the centre after the spotlight ends.
            const fe::Vector3 before = element->transform().localPosition;
            element->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            element->transform().localPosition = before;
            // The local position is copied without conversion, so hole and element coincide when
            // their parents share the same coordinate space.
            hole->transform().localPosition = before;
        } else {
            hole->transform().localPosition = mask.Pos;
        }
    } else if (MyCanvas) {
        // The hole moves first because the highlights are its children and would be carried along
        // by a later move.
        hole->transform().SetPosition(worldToUISpace(*MyCanvas, mask.Pos));
        // The hole's children serve as a fixed stock of highlights: three positions with two
        // children show two, and the third position is dropped.
        const int count = std::min(static_cast<int>(extraPositions.size()), hole->transform().childCount());
        for (int k = 0; k < count; ++k) {
            fe::GameObject&    highlight = hole->transform().GetChild(k)->gameObject();
            fe::RectTransform* rect = highlight.GetComponent<fe::RectTransform>();
            highlight.SetActive(true);
            highlight.transform().SetPosition(
                worldToUISpace(*MyCanvas, extraPositions[static_cast<std::size_t>(k)]));
            if (!rect) continue;
            rect->SetSizeDelta({endSize.x * kHighlightGrowth, endSize.y * kHighlightGrowth});
            // The handle is not kept; GuideEnding stops this tween through the highlight's game
            // object.
            SizeTween(*rect, endSize, duration);
        }
    }
    // Added in the hole's local space after placement, so it shifts the highlights by the same
    // amount.
    if (offset.x != 0 || offset.y != 0) hole->transform().localPosition += fe::Vector3{offset.x, offset.y, 0};
}

void TutorialFocusController::GuideScale(const MaskControl& mask, const fe::Vector2 endSize,
                                         const bool uiPlacement, const fe::Vector2 offset,
                                         const std::optional<HintClass>& hint, const float duration,
                                         const std::vector<fe::Vector3>& extraPositions) {
    // This has to precede the new tween, since it kills whatever holeTween_ holds.
    CommonGuide(mask, uiPlacement, offset, extraPositions, endSize, duration);
    fe::RectTransform* hole = RectImg[kHole].get();
    if (!hole) return;
    // The hint is captured by value because the caller's reference may be gone when the shrinking
    // ends, and the controller is tested for the same reason.
    holeTween_ = SizeTween(*hole, endSize, duration).OnComplete(*this, [self = fe::Ref(*this), hint] {
        if (self) self->ShowHint(hint);
    });
}

// The hint stands beside the hole and travels towards it again and again; the hole takes touches now.
void TutorialFocusController::ShowHint(const std::optional<HintClass>& hint) {
    const fe::RectTransform* hole = RectImg[kHole].get();
    if (!HintImg || !hole) return;
    HintImg->gameObject().SetActive(true);
    if (CenterImage) CenterImage->raycastTarget = false;
    // Without a hint the arrow appears with the defaults of HintClass: below the hole, 150 beyond
    // its edge.
    const HintClass shown = hint ? *hint : HintClass(*this, HintShape::Arrow);
    fe::Transform&  arrow = HintImg->transform();
    arrow.localEulerAngles = {0, 0, shown.HintAngle};
    HintImg->sprite = shown.HintShapeSprite;

    // The size is read after the shrinking, so the distance fits the final hole.
    const fe::Vector2 offset = HintOffset(shown, hole->sizeDelta());
    hintTween_.Kill();
    fe::RectTransform* rect = HintimgRect.get();
    if (!rect) return;
    const fe::Vector2 from = hole->anchoredPosition() + offset + shown.VecOffset;
    // VecOffset moves both ends, while the scale shortens just the offset. With a hole 200 high
    // and the defaults the offset is (0, -250): the arrow starts 250 below the centre and travels
    // 162.5 up, to 87.5 below it.
    const fe::Vector2 to = from - offset * shown.HintAnimationScale;
    rect->SetAnchoredPosition(from);
    const fe::Ref<fe::RectTransform> ref(*rect);
    // The loop has no end of its own and jumps back to the start each time; it runs until
    // hintTween_ is killed here or in GuideEnding.
    hintTween_ = fe::Tweens::To(
                     *rect, [ref] { return ref ? ref->anchoredPosition() : fe::Vector2{}; },
                     [ref](const fe::Vector2 at) {
                         if (ref) ref->SetAnchoredPosition(at);
                     },
                     to, shown.HintAnimationTime)
                     .SetLoops(-1, fe::LoopType::Restart);
}

fe::Vector2 TutorialFocusController::HintOffset(const HintClass& hint, const fe::Vector2 holeSize) {
    // Distances run from the hole's centre, half its size plus the margin: a hole of 200 by 100
    // with a margin of 150 gives dx 250 and dy 200.
    const float dx = holeSize.x / 2 + hint.BaseOffset, dy = holeSize.y / 2 + hint.BaseOffset;
    // The vertical side is opposite to the name, the horizontal side matches it: Up stands below
    // the hole, Right stands to its right, and UpRight gives (250, -200) for the sizes above.
    switch (hint.arrowDirection) {
        case ArrowDirection::Down:
            return {0, dy};
        case ArrowDirection::Left:
            return {-dx, 0};
        case ArrowDirection::Right:
            return {dx, 0};
        case ArrowDirection::UpRight:
            return {dx, -dy};
        case ArrowDirection::DownRight:
            return {dx, dy};
        case ArrowDirection::UpLeft:
            return {-dx, -dy};
        case ArrowDirection::DownLeft:
            return {-dx, dy};
        case ArrowDirection::Default_Up:
        default:
            return {0, -dy};
    }
}

// ---- ending ------------------------------------------------------------------------------------------

void TutorialFocusController::GuideEnding() {
    // This also runs when no spotlight is up, as CommonGuide calls it before showing one, so each
    // part is tested before use.
    if (fe::RectTransform* hole = RectImg[kHole].get())
        for (fe::Transform* highlight : hole->transform().children()) {
            fe::Tweens::Kill(highlight->gameObject());
            highlight->gameObject().SetActive(false);
        }
    if (CenterImage) CenterImage->raycastTarget = false;
    // The hole's tween finishes by calling ShowHint; left running, a spotlight ended halfway would
    // still bring up its hint.
    holeTween_.Kill();
    hintTween_.Kill();
    if (HintImg) HintImg->gameObject().SetActive(false);
    SetShown(TutorialRoot, false);
    SetShown(MaskArrow, false);
}

fe::Vector3 TutorialFocusController::worldToUISpace(const fe::Canvas& canvas, const fe::Vector3 world) {
    const fe::Camera*        camera = fe::Camera::main();
    // The point goes from world to screen, then into the canvas's own plane and back to world
    // space, so the result suits SetPosition. Without a main camera the input is taken as screen
    // coordinates.
    const fe::Vector3        screen = camera ? camera->WorldToScreenPoint(world) : world;
    const fe::RectTransform* rect = canvas.gameObject().GetComponent<fe::RectTransform>();
    // A canvas object without a rectangle gives the plain screen point at depth zero.
    if (!rect) return {screen.x, screen.y, 0};
    const fe::Vector2 local = rect->ScreenToLocal({screen.x, screen.y});
    return canvas.transform().TransformPoint({local.x, local.y, 0});
}

}  // namespace game
