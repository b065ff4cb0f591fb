// RectTransform: the rectangle maths and keeping the Transform's local position in step.
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"

namespace fe {
namespace {
// Turns each rectangle's anchors, pivot, anchored position and size into a local position on its
// Transform, and reads that position back when other code has moved it. A root canvas supplies its
// own size; other sizes follow from the parent's rectangle. Each setter brings the layout up to
// date, changes its values and ends in Changed, which lays out the subtree again. The sync steps
// share writtenLocal_ and synced_, which tell a position written here from one written elsewhere.
Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
Vector2 LerpEach(Vector2 a, Vector2 b, Vector2 t) {
    return {Mathf::Lerp(a.x, b.x, t.x), Mathf::Lerp(a.y, b.y, t.y)};
}
}  // namespace

// ---- values ----

Vector2 RectTransform::anchoredPosition() const {
    UpdateLayout();
    return anchoredPosition_;
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Mul(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Mul(sizeDelta_, Vector2(1 - pivot_.x, 1 - pivot_.y));
}

// Every setter first adopts what others wrote, then changes one value and lays out this subtree again.
void RectTransform::SetAnchorMin(Vector2 value) {
    // Has to run before the new anchor is stored: a position written by other code becomes
    // anchoredPosition_ by subtracting the reference point, which must still come from the old
    // anchors.
    UpdateLayout();
    anchorMin_ = value;
    Changed();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    UpdateLayout();
    anchorMax_ = value;
    Changed();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    UpdateLayout();
    anchorMin_ = min;
    anchorMax_ = max;
    Changed();
}

void RectTransform::SetPivot(Vector2 value) {
    UpdateLayout();
    pivot_ = value;
    Changed();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    UpdateLayout();
    sizeDelta_ = value;
    Changed();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    UpdateLayout();
    anchoredPosition_ = value;
    Changed();
}

void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 offset = value - offsetMin();
    // Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5, size
    // 100 and position 0, raising offsetMin from -50 to -30 gives size 80 and position 10, so
    // offsetMax is still 10 + 40 = 50.
    sizeDelta_ -= offset;
    anchoredPosition_ += Mul(offset, Vector2(1 - pivot_.x, 1 - pivot_.y));
    Changed();
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 offset = value - offsetMax();
    sizeDelta_ += offset;
    // Moving by the pivot's share of the growth keeps offsetMin fixed: with pivot 0.5, 20 more
    // size moves the position by 10.
    anchoredPosition_ += Mul(offset, pivot_);
    Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value) {
    UpdateLayout();
    const RectTransform* parent = parentRect();
    // Without a parent rectangle the anchors span nothing, so sizeDelta_ becomes the value itself.
    // In a parent 400 wide with anchors at 0 and 1, a width of 300 is stored as -100.
    const Vector2 parentSize = parent ? Vector2(parent->rect().width, parent->rect().height) : Vector2(0, 0);
    if (axis == Axis::Horizontal)
        sizeDelta_.x = value - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = value - parentSize.y * (anchorMax_.y - anchorMin_.y);
    Changed();
}

void RectTransform::Changed() {
    gameObject().scene().UiRelaidOut();
    // Marks the present local position as already known, so the sync below moves the object to fit
    // the new values instead of taking the old position for a write by other code.
    synced_ = true;
    writtenLocal_ = Vector2(transform().localPosition.x, transform().localPosition.y);
    UpdateLayoutOfSubtree();
}

// ---- geometry ----

RectTransform* RectTransform::parentRect() const {
    // A root canvas has no parent rectangle even when its object has a parent, so the upward walks
    // in UpdateLayout and size() end at it.
    if (drivenByCanvas()) return nullptr;
    const Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

// The canvas that places this object on the screen: its own, when it is a root canvas.
const Canvas* RectTransform::drivingCanvas() const {
    const Canvas* c = gameObject().GetComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}

bool RectTransform::drivenByCanvas() const {
    return drivingCanvas() != nullptr;
}

// What the parent's rectangle is, worked out once for the maths below that reads it.
std::optional<Rect> RectTransform::ParentRectValue() const {
    const RectTransform* parent = parentRect();
    return parent ? std::optional<Rect>(parent->rect()) : std::nullopt;
}

Vector2 RectTransform::SizeIn(const Canvas* driver, const std::optional<Rect>& parent) const {
    if (driver) return driver->size();
    const Rect p = parent.value_or(Rect{});
    // Anchors at 0 and 1 in a parent 200 wide with a sizeDelta_.x of -20 give a width of 180.
    return {p.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
            p.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Vector2 RectTransform::size() const {
    const Canvas* driver = drivingCanvas();
    return SizeIn(driver, driver ? std::nullopt : ParentRectValue());
}

Rect RectTransform::RectOf(Vector2 s) const {
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// Needs no layout pass first, as no local position enters into it. Each call climbs through the
// parents' sizes again, which SyncDownShown avoids by handing the rectangle down.
Rect RectTransform::rect() const {
    return RectOf(size());
}

// The point in the parent's local space that anchoredPosition is measured from.
Vector2 RectTransform::AnchorReferenceIn(const std::optional<Rect>& parent) const {
    if (!parent) return {0, 0};
    const Rect&   p = *parent;
    // The pivot picks the point between the anchors. In a parent from x = -100 to 100, anchors 0
    // and 1 with pivot 0.25 give a reference of -50.
    const Vector2 t = LerpEach(anchorMin_, anchorMax_, pivot_);
    return {p.x + p.width * t.x, p.y + p.height * t.y};
}

void RectTransform::SyncSelf() const {
    const Canvas* driver = drivingCanvas();
    SyncSelfIn(driver, driver ? std::nullopt : ParentRectValue());
}

void RectTransform::SyncSelfIn(const Canvas* driver, const std::optional<Rect>& parent) const {
    SyncAt(driver, driver ? Vector2{} : AnchorReferenceIn(parent));
}

void RectTransform::SyncAt(const Canvas* driver, const Vector2 ref,
                           const std::optional<float> canvasScale) const {
    SyncAt(transform(), driver, ref, canvasScale);
}

void RectTransform::SyncAt(Transform& own, const Canvas* driver, const Vector2 ref,
                           const std::optional<float> canvasScale) const {
    if (driver) {
        if (canvasScale)
            driver->PlaceOnScreenAt(*canvasScale);
        else
            driver->PlaceOnScreen();
        anchoredPosition_ = {0, 0};
    } else {
        Vector3& local = own.localPosition;
        // On the first sync, or when the position is not the one noted, the local position wins.
        // With a reference of 50 and an anchored position of -20 the object sits at 30; if a tween
        // writes 10, anchoredPosition_ becomes -40.
        if (!synced_ || local.x != writtenLocal_.x || local.y != writtenLocal_.y)
            anchoredPosition_ = Vector2(local.x, local.y) - ref;
        local.x = ref.x + anchoredPosition_.x;
        local.y = ref.y + anchoredPosition_.y;
    }
    Synced(own);
}

void RectTransform::Synced(const Transform& own) const {
    // Copied from the Transform after the write, not computed again, so the exact comparison in
    // SyncAt holds while nobody moves the object.
    writtenLocal_ = Vector2(own.localPosition.x, own.localPosition.y);
    synced_ = true;
}

void RectTransform::UpdateLayout() const {
    // Parents first: a child's local position depends on its parent's rectangle.
    if (const RectTransform* parent = parentRect()) parent->UpdateLayout();
    SyncSelf();
}

void RectTransform::UpdateLayoutOfSubtree() const {
    if (const RectTransform* parent = parentRect()) parent->UpdateLayout();
    SyncDown();
}

void RectTransform::SyncDown() const {
    SyncSelf();
    // Inactive children are laid out too, unlike in SyncDownShown. A child without a RectTransform
    // ends the walk on its branch.
    for (Transform* child : transform().children())
        if (const RectTransform* r = child->gameObject().GetComponent<RectTransform>()) r->SyncDown();
}

void RectTransform::UpdateShownLayoutOfSubtree() const {
    std::vector<Placed> ignored;
    UpdateShownLayoutOfSubtree(ignored);
}

void RectTransform::UpdateShownLayoutOfSubtree(std::vector<Placed>& placed) const {
    if (!gameObject().activeInHierarchy()) return;
    const Canvas* driver = drivingCanvas();
    if (driver) return SyncDownShown(driver, std::nullopt, &placed);
    const RectTransform* parent = parentRect();
    if (parent) parent->UpdateLayout();
    SyncDownShown(nullptr, parent ? std::optional<Rect>(parent->rect()) : std::nullopt, &placed);
}

void RectTransform::PlaceAgain(const Placed& placed, const float canvasScale, const Vector2 screenCentre) {
    // The noted reference replaces the climb through the parents. SyncAt still adopts a local
    // position written since, and ignores canvasScale without a driver.
    if (!placed.driver) return placed.rect->SyncAt(*placed.transform, nullptr, placed.reference, canvasScale);
    // A root canvas: its object's transform is the one noted.
    placed.driver->PlaceOnScreenAt(*placed.transform, canvasScale, screenCentre);
    placed.rect->anchoredPosition_ = {0, 0};
    placed.rect->Synced(*placed.transform);
}

// Top-down, each rectangle worked out once from its parent's, which the caller hands in.
void RectTransform::SyncDownShown(const Canvas* driver, const std::optional<Rect>& parent,
                                  std::vector<Placed>* placed) const {
    const Vector2 ref = driver ? Vector2{} : AnchorReferenceIn(parent);
    SyncAt(driver, ref);
    if (placed) placed->push_back({this, &transform(), driver, ref});
    const Rect own = RectOf(SizeIn(driver, parent));
    // activeSelf is enough here: the walk starts at an object active in the hierarchy and enters
    // no hidden branch.
    for (Transform* child : transform().children())
        if (child->gameObject().activeSelf())
            if (const RectTransform* r = child->gameObject().GetComponent<RectTransform>()) {
                const Canvas* childDriver = r->drivingCanvas();
                r->SyncDownShown(childDriver, childDriver ? std::nullopt : std::optional<Rect>(own), placed);
            }
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    UpdateLayout();
    const Rect                   r = rect();
    const std::array<Vector2, 4> local{Vector2(r.x, r.y), Vector2(r.x, r.y + r.height),
                                       Vector2(r.x + r.width, r.y + r.height), Vector2(r.x + r.width, r.y)};
    std::array<Vector2, 4>       out{};
    for (std::size_t i = 0; i < 4; ++i) out[i] = transform().TransformPoint(Vector3(local[i])).xy();
    return out;
}

Rect RectTransform::screenRect() const {
    const auto corners = GetWorldCorners();
    float      minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    // Rotation or a negative scale can put any corner at an extreme: a 100 by 100 square turned by
    // 45 degrees needs a box about 141 wide.
    for (const Vector2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Vector2 RectTransform::screenCenter() const {
    return LocalToScreen(rect().center());
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
    UpdateLayout();
    return transform().InverseTransformPoint(Vector3(screen)).xy();
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const {
    UpdateLayout();
    return transform().TransformPoint(Vector3(local)).xy();
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    // A rectangle scaled to nothing (a pop-up before it grows) covers no point.
    const Vector3 scale = transform().lossyScale();
    // Checked first because ScreenToLocal inverts this scale. The absolute value lets a mirrored
    // rectangle, with a negative scale, through.
    if (std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f) return false;
    return rect().Contains(ScreenToLocal(screen));
}

Canvas* RectTransform::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* c = canvas();
    return c ? c->rootCanvas() : nullptr;
}

}  // namespace fe
