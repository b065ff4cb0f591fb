// EventSystem: the per-frame pointer pass and the raycast against the canvases' graphics.
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace fe {

// Liveness comes first, so nothing else is read from a component already marked dead. A Behaviour
// must itself be enabled as well as active; other components have no switch of their own and
// follow their game object.
bool ExecuteEvents::ComponentTakesEvents(const Component& component) {
    if (!component.life() || !component.life()->alive) return false;
    if (const auto* b = dynamic_cast<const Behaviour*>(&component)) return b->isActiveAndEnabled();
    return component.gameObject().activeInHierarchy();
}

namespace {
using ExecuteEvents::Execute;
using ExecuteEvents::ExecuteHierarchy;
using ExecuteEvents::GetEventHandler;

// The canvas asked is the one whose order the graphic draws in. A nested canvas without
// overrideSorting draws under its parent's entry, so the parent's raycaster decides for its
// graphics too.
bool TakesPointerEvents(const Canvas& canvas) {
    const GraphicRaycaster* r = canvas.GetComponent<GraphicRaycaster>();
    return r && r->isActiveAndEnabled();
}

// The nearest object above both (or one of them), or null when they share no ancestor.
Transform* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    // Climbing from a, the first ancestor that also holds b is the nearest one. For Canvas/Panel/A
    // and Canvas/Panel/B this gives Panel.
    for (Transform* t = &a->transform(); t; t = t->parent())
        if (b->transform().IsChildOf(*t)) return t;
    return nullptr;
}
}  // namespace

EventSystem::EventSystem() {
    // Input must run before this system in the frame, so it has to exist first.
    App::Current().Service<Input>();
}

EventSystem& EventSystem::current() {
    return App::Current().Service<EventSystem>();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) const {
    const std::vector<Canvas::DrawEntry> order = Canvas::GraphicsInDrawOrder(SceneManager::GetActiveScene());
    std::vector<RaycastResult>           hits;
    // The drawing order is bottom first, so walking it backwards puts the topmost hit at the
    // front.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Graphic& g = *it->graphic;
        if (!g.raycastTarget || !TakesPointerEvents(*it->canvas)) continue;
        if (g.Raycast(screen)) hits.push_back({&g, &g.gameObject(), it->canvas});
    }
    return hits;
}

// A hit follows from the graphic's rectangle, the rectangles and masks above it and their transforms:
// the rectangles' numbers change only through their setters (the layout number), what is switched on
// and where with the shape number, and the transforms with their placement versions. The frame's layout
// has run, so the raycast's own layout calls change nothing and skipping them loses nothing.
const std::vector<RaycastResult>& EventSystem::PointerHits(Scene& scene, const Vector2 position) {
    std::uint64_t                         gathering = 0;
    const std::vector<Canvas::DrawEntry>& order = Canvas::KeptDrawOrder(scene, gathering);
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // The size is compared here, before the resize below makes the two sizes equal.
    bool          same = memo_.valid && memo_.shape == scene.uiShapeVersion() &&
                memo_.layout == scene.uiLayoutVersion() && memo_.gathering == gathering &&
                SameBits(memo_.point, position) && SameBits(memo_.screen, screen) &&
                memo_.placements.size() == order.size();
    const std::uint64_t round = scene.NewLookRound();
    const Canvas*       lastCanvas = nullptr;
    bool                lastTakes = false;
    memo_.placements.resize(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Canvas::DrawEntry& entry = order[i];
        // The draw order is gathered canvas by canvas, so one canvas's entries lie together and
        // its raycaster is looked up once per run, not once per graphic.
        if (entry.canvas != lastCanvas) {
            lastCanvas = entry.canvas;
            lastTakes = TakesPointerEvents(*entry.canvas);
        }
        // A graphic that cannot be hit is noted as 0, so its movements do not force a new raycast.
        const std::uint64_t placement = entry.graphic->raycastTarget && lastTakes
                                            ? entry.graphic->transform().PlacementVersion(round)
                                            : 0;
        // The loop does not stop at the first difference: every placement has to be stored, or the
        // next frame would compare with stale numbers.
        same &= memo_.placements[i] == placement;
        memo_.placements[i] = placement;
    }
    if (same) return memo_.hits;
    memo_.shape = scene.uiShapeVersion();
    memo_.layout = scene.uiLayoutVersion();
    memo_.gathering = gathering;
    memo_.point = position;
    memo_.screen = screen;
    // The caller holds a reference to this list, so its contents last only until a later pass
    // finds a change and refills it.
    memo_.hits.clear();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Graphic& g = *it->graphic;
        if (!g.raycastTarget || !TakesPointerEvents(*it->canvas)) continue;
        if (g.Raycast(position)) memo_.hits.push_back({&g, &g.gameObject(), it->canvas});
    }
    memo_.valid = true;
    return memo_.hits;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    // The guard makes a call from inside OnDeselect or OnSelect do nothing, so handlers cannot
    // start a chain of nested selection changes.
    if (selectionGuard_ || object == selected_.get()) return;
    selectionGuard_ = true;
    GameObject* const before = selected_.get();
    // The new selection is stored before either handler runs, so OnDeselect already sees it as the
    // current one.
    selected_ = Ref<GameObject>(object);
    Execute<IDeselectHandler>(before, [](IDeselectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
    selectionGuard_ = false;
}

void EventSystem::OnFrameStart() {
    Scene& scene = SceneManager::GetActiveScene();
    // Layout has to come before PointerHits, which relies on the rectangles being up to date when
    // it reuses its last answer.
    Canvas::UpdateLayouts(scene);

    const Vector2 position = Input::mousePosition();
    // Movement is counted from frame to frame: going from (100, 200) to (103, 196) gives (3, -4).
    pointer_.delta = position - lastPosition_;
    pointer_.position = position;
    pointer_.scrollDelta = Input::mouseScrollDelta();
    lastPosition_ = position;

    const std::vector<RaycastResult>& hits = PointerHits(scene, position);
    GameObject* const                 over = hits.empty() ? nullptr : hits.front().gameObject;
    overUi_ = over != nullptr;
    pointer_.pointerCurrentRaycast = Ref<GameObject>(over);

    // The press is handled before the release and both use the same object, so a press and release
    // reported in one frame can still make a click.
    if (Input::GetMouseButtonDown()) ProcessPress(over);
    HandleEnterExit(over);
    if (Input::GetMouseButton()) ProcessDrag();
    if (Input::GetMouseButtonUp()) ProcessRelease(over);
    if (pointer_.scrollDelta != 0 && over)
        ExecuteHierarchy<IScrollHandler>(over, [this](IScrollHandler& h) { h.OnScroll(pointer_); });

    // A selection that went away (destroyed or hidden) is dropped without a deselect: nobody is left to hear
    // it.
    if (selected_ && !selected_->activeInHierarchy()) selected_.reset();
    if (GameObject* selected = selected_.get())
        Execute<IUpdateSelectedHandler>(selected, [](IUpdateSelectedHandler& h) { h.OnUpdateSelected(); });
}

void EventSystem::ProcessPress(GameObject* over) {
    // The pointer may have jumped here from where the last touch ended; zeroing the delta keeps
    // the press handlers from taking that jump for movement.
    pointer_.delta = {0, 0};
    pointer_.pressPosition = pointer_.position;
    pointer_.eligibleForClick = true;
    pointer_.dragging = false;
    // Set again for each press, before OnInitializePotentialDrag below, so a handler that turns
    // the threshold off does so for this press only.
    pointer_.useDragThreshold = true;

    // A press on anything that is not the selection (or inside it) takes the selection away.
    if (GetEventHandler<ISelectHandler>(over) != selected_.get()) SetSelectedGameObject(nullptr);

    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(
        over, [this](IPointerDownHandler& h) { h.OnPointerDown(pointer_); });
    // When nothing took the pointer down, the nearest click handler becomes the pressed object, so
    // an object that handles only clicks can still be clicked.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(over);
    pointer_.pointerPress = Ref<GameObject>(pressed);
    pointer_.rawPointerPress = Ref<GameObject>(over);
    // The drag handler is looked up apart from the pressed object and may be a different one. It
    // is only a candidate until ProcessDrag sees enough movement.
    pointer_.pointerDrag = Ref<GameObject>(GetEventHandler<IDragHandler>(over));
    Execute<IInitializePotentialDragHandler>(
        pointer_.pointerDrag.get(),
        [this](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(pointer_); });
}

void EventSystem::ProcessDrag() {
    GameObject* const drag = pointer_.pointerDrag.get();
    if (!drag || !pointer_.IsPointerMoving()) return;
    if (!pointer_.dragging) {
        // Distance is measured from the press, not from the last frame, so a slow drag adds up.
        // From (100, 100) to (103, 104) is 5 pixels, which starts a drag when the threshold is 5
        // or less.
        const Vector2 moved = pointer_.position - pointer_.pressPosition;
        if (pointer_.useDragThreshold && moved.Magnitude() < pixelDragThreshold) return;
        Execute<IBeginDragHandler>(drag, [this](IBeginDragHandler& h) { h.OnBeginDrag(pointer_); });
        pointer_.dragging = true;
    }
    // A drag taken by another object (the list around a button) cancels the click.
    if (pointer_.pointerPress.get() != drag) {
        // The pressed object hears its pointer up now, because the reference is cleared below and
        // ProcessRelease will have nobody to tell. When the same object takes both press and drag,
        // this is skipped and a click remains possible.
        Execute<IPointerUpHandler>(pointer_.pointerPress.get(),
                                   [this](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
        pointer_.eligibleForClick = false;
        pointer_.pointerPress.reset();
        pointer_.rawPointerPress.reset();
    }
    // The reference is read again because the handlers above may have destroyed the object or
    // changed the drag.
    Execute<IDragHandler>(pointer_.pointerDrag.get(), [this](IDragHandler& h) { h.OnDrag(pointer_); });
}

void EventSystem::ProcessRelease(GameObject* over) {
    GameObject* const pressed = pointer_.pointerPress.get();
    Execute<IPointerUpHandler>(pressed, [this](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
    // The press is checked again after OnPointerUp, whose handler may have destroyed the object or
    // cancelled the click. Comparing click handlers rather than raw objects lets a press on a
    // button's label and a release on its icon count as one click.
    if (pressed && pointer_.eligibleForClick && pointer_.pointerPress.get() == pressed &&
        GetEventHandler<IPointerClickHandler>(over) == pressed)
        Execute<IPointerClickHandler>(pressed,
                                      [this](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
    if (pointer_.dragging)
        Execute<IEndDragHandler>(pointer_.pointerDrag.get(),
                                 [this](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
    // The press state is cleared only after the up, click and end-drag handlers, which still read
    // it from the event data.
    pointer_.pointerPress.reset();
    pointer_.rawPointerPress.reset();
    pointer_.pointerDrag.reset();
    pointer_.dragging = false;
    pointer_.eligibleForClick = false;
}

void EventSystem::ExitAll() {
    // The list is taken out of the member first, so handlers that touch the hover state cannot
    // disturb the loop below.
    std::vector<Ref<GameObject>> hovered = std::move(hovered_);
    hovered_.clear();
    // Destroyed objects must go before the sort, since the depth function follows each reference
    // to its transform.
    std::erase_if(hovered, [](const Ref<GameObject>& h) { return !h; });
    // Children hear it before their parents, as when the pointer leaves them one by one.
    const auto depth = [](const Ref<GameObject>& h) {
        // Depth is the number of parents: 0 for a top object, 1 for its child. Deeper ones sort
        // first.
        int d = 0;
        for (const Transform* t = h->transform().parent(); t; t = t->parent()) ++d;
        return d;
    };
    std::stable_sort(
        hovered.begin(), hovered.end(),
        [&depth](const Ref<GameObject>& a, const Ref<GameObject>& b) { return depth(a) > depth(b); });
    for (const Ref<GameObject>& h : hovered)
        Execute<IPointerExitHandler>(h.get(), [this](IPointerExitHandler& e) { e.OnPointerExit(pointer_); });
    pointer_.pointerEnter.reset();
}

// Exit goes to the objects the pointer left, enter to those it came into; their common ancestors hear
// neither.
void EventSystem::HandleEnterExit(GameObject* newEnter) {
    GameObject* const old = pointer_.pointerEnter.get();
    // A null old object can also mean that the hovered one was destroyed while its ancestors live
    // on; ExitAll tells those, and they are entered afresh below.
    if (!newEnter || !old) {
        ExitAll();
        if (!newEnter) return;
    } else if (old == newEnter) {
        return;
    }
    // The entered object is read again because ExitAll clears it; the common ancestor is then null
    // and the whole new chain is entered. Moving from a button to its own label makes the button
    // the common one, so only the label is entered and nothing is left.
    Transform* const common = CommonRoot(pointer_.pointerEnter.get(), newEnter);
    if (GameObject* leaving = pointer_.pointerEnter.get()) {
        for (Transform* t = &leaving->transform(); t && t != common; t = t->parent()) {
            GameObject* go = &t->gameObject();
            Execute<IPointerExitHandler>(go, [this](IPointerExitHandler& e) { e.OnPointerExit(pointer_); });
            std::erase_if(hovered_, [go](const Ref<GameObject>& h) { return h.get() == go || !h; });
        }
    }
    pointer_.pointerEnter = Ref<GameObject>(newEnter);
    // The chain is gathered as Refs before any handler runs, since a handler may destroy or
    // reparent objects on it; those that are gone are skipped.
    std::vector<Ref<GameObject>> entering;
    for (Transform* t = &newEnter->transform(); t && t != common; t = t->parent())
        entering.emplace_back(&t->gameObject());
    for (const Ref<GameObject>& go : entering) {
        if (!go) continue;
        hovered_.push_back(go);
        Execute<IPointerEnterHandler>(go.get(),
                                      [this](IPointerEnterHandler& e) { e.OnPointerEnter(pointer_); });
    }
}

void EventSystem::OnDraw() {
    // Rectangles may have changed since the layout at the frame's start, so they are brought up to
    // date again for drawing.
    Canvas::UpdateLayouts(SceneManager::GetActiveScene());
}

void EventSystem::OnSceneUnload(Scene& /*old*/) {
    // Nothing on the old scene hears an exit, deselect or pointer up. A press in progress is
    // forgotten, so letting go afterwards does not click; the position is kept, so the pointer
    // does not seem to jump.
    hovered_.clear();
    selected_.reset();
    pointer_ = PointerEventData{};
    pointer_.position = lastPosition_;
}

}  // namespace fe
