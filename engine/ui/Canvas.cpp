// Canvas: placing root canvases on the screen, the scale factor and the drawing order of graphics.
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace fe {
namespace {
Vector2 ScreenSize() {
    return {static_cast<float>(std::max(1, Screen::width())),
            static_cast<float>(std::max(1, Screen::height()))};
}

// Depth-first: the object's graphics, then its children; a canvas with its own sorting is left to itself.
void CollectGraphics(const Transform& t, Canvas& group, std::vector<Canvas::DrawEntry>& out) {
    const GameObject& go = t.gameObject();
    if (!go.activeSelf()) return;
    if (Canvas* c = go.GetComponent<Canvas>(); c && c != &group) {
        if (!c->enabled()) return;
        if (c->overrideSorting) return;
    }
    for (const auto& component : go.components())
        if (auto* g = dynamic_cast<Graphic*>(component.get()); g && g->isActiveAndEnabled())
            out.push_back({g, &group});
    for (const Transform* child : t.children()) CollectGraphics(*child, group, out);
}

void CollectGroups(const Transform& t, std::vector<Canvas*>& out) {
    const GameObject& go = t.gameObject();
    if (!go.activeSelf()) return;
    if (Canvas* c = go.GetComponent<Canvas>()) {
        if (!c->isActiveAndEnabled()) return;
        if (c->overrideSorting || c->isRootCanvas()) out.push_back(c);
    }
    for (const Transform* child : t.children()) CollectGroups(*child, out);
}

std::vector<Canvas::DrawEntry> CollectDrawOrder(const Scene& scene) {
    std::vector<Canvas*> groups;
    for (const Transform* root : scene.roots()) CollectGroups(*root, groups);
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<Canvas::DrawEntry> out;
    for (Canvas* group : groups) CollectGraphics(group->transform(), *group, out);
    return out;
}

// What the frame's UI passes read of one scene's tree: the top UI objects that layout starts from and
// the graphics in drawing order. Both follow from the tree's shape and the canvases' sorting fields,
// so they are gathered again only when one of those changed, not on every frame.
class CanvasTree {
  public:
    const std::vector<Canvas::DrawEntry>& DrawOrder(const Scene& scene) {
        Refresh(scene);
        return drawOrder_;
    }
    std::uint64_t gathering() const { return gathering_; }

    // The frame's layout of every shown subtree. While no rectangle's anchors, pivot, size or parent
    // and no canvas's size changed since the last one, every reference point is what it was, and each
    // shown rectangle is placed again on the one noted (taking up what a tween wrote meanwhile) without
    // working out any rectangle.
    void LayOut(const Scene& scene) {
        // The layout reads none of the sorting fields, only the tree's shape, so it gathers again when
        // that changed and leaves a sorting change to the drawing order's own look.
        if (&scene != scene_ || scene.uiShapeVersion() != shape_) Refresh(scene);
        if (placedFresh_ && scene.uiLayoutVersion() == laidOutAt_ && SameCanvasScales()) {
            std::size_t   k = 0;  // each root canvas is placed with the scale just worked out for it
            const Vector2 centre = ScreenSize() / 2;
            // The rectangles and transforms lie apart in memory: those a few places ahead are fetched
            // while this one is placed.
            constexpr std::size_t kAhead = 4;
            const std::size_t     count = placed_.size();
            for (std::size_t i = 0; i < count; ++i) {
                if (i + kAhead < count) {
                    const RectTransform::Placed& ahead = placed_[i + kAhead];
                    RectTransform::PrefetchPlacing(ahead);
                }
                const RectTransform::Placed& p = placed_[i];
                RectTransform::PlaceAgain(p, p.driver ? scales_[k++] : 0.0f, centre);
            }
            return;
        }
        placed_.clear();
        for (const RectTransform* r : layoutRoots_) r->UpdateShownLayoutOfSubtree(placed_);
        scalers_.clear();
        for (const RectTransform::Placed& p : placed_)
            if (p.driver) scalers_.push_back(p.driver->rootCanvas()->GetComponent<CanvasScaler>());
        NoteCanvasScales();
        laidOutAt_ = scene.uiLayoutVersion();
        placedFresh_ = true;
    }

  private:
    // The sorting fields are plain, so what was read of them is kept to compare with.
    struct Sorting {
        Canvas* canvas;
        int     sortingOrder;
        bool    overrideSorting;
    };
    const Scene*                       scene_ = nullptr;
    std::uint64_t                      shape_ = 0;
    std::vector<Sorting>               sorting_;
    std::vector<RectTransform*>        layoutRoots_;
    std::vector<Canvas::DrawEntry>     drawOrder_;
    std::vector<RectTransform::Placed> placed_;
    std::uint64_t                      laidOutAt_ = 0;
    std::uint64_t                      gathering_ = 0;  // counts the times drawOrder_ was gathered
    bool                               placedFresh_ = false;

    // The scale factor of each root canvas in placed_, in its order, as the layout read it, and the
    // screen it was for: a canvas's size is the screen divided by its scale, so while both hold the
    // same bits, so does every canvas size.
    std::vector<float> scalesSeen_;
    Vector2            screenSeen_;
    std::vector<float> scales_;  // the same canvases' scale factors now
    // The scaler on each of those canvases' root canvas, or none. Adding, destroying or reparenting one
    // changes the UI's shape, and with it the layout version that keeps placed_ fresh.
    std::vector<const CanvasScaler*> scalers_;

    // Each root canvas's scale now, worked out the way Canvas::scaleFactor does.
    void ReadScales(const Vector2 screen) {
        scales_.clear();
        for (const CanvasScaler* scaler : scalers_)
            scales_.push_back(scaler && scaler->enabled() ? scaler->ScaleFactorFor(screen) : 1.0f);
    }
    void NoteCanvasScales() {
        screenSeen_ = ScreenSize();
        ReadScales(screenSeen_);
        scalesSeen_ = scales_;
    }
    // Works out each root canvas's scale once and compares it and the screen with the ones noted.
    bool SameCanvasScales() {
        const Vector2 screen = ScreenSize();
        ReadScales(screen);
        if (!SameBits(screen, screenSeen_) || scales_.size() != scalesSeen_.size()) return false;
        for (std::size_t i = 0; i < scales_.size(); ++i)
            if (std::bit_cast<std::uint32_t>(scales_[i]) != std::bit_cast<std::uint32_t>(scalesSeen_[i]))
                return false;
        return true;
    }

    bool Fresh(const Scene& scene) const {
        // An unchanged shape means no canvas was destroyed, so the kept pointers are still good.
        if (&scene != scene_ || scene.uiShapeVersion() != shape_) return false;
        return std::all_of(sorting_.begin(), sorting_.end(), [](const Sorting& s) {
            return s.canvas->sortingOrder == s.sortingOrder && s.canvas->overrideSorting == s.overrideSorting;
        });
    }
    void Refresh(const Scene& scene) {
        if (Fresh(scene)) return;
        scene_ = &scene;
        shape_ = scene.uiShapeVersion();
        sorting_.clear();
        scene.ForEachComponent<Canvas>([this](Canvas& c) {
            sorting_.push_back({&c, c.sortingOrder, c.overrideSorting});
        });
        layoutRoots_.clear();
        scene.ForEachComponent<RectTransform>([this](RectTransform& r) {
            if (!r.parentRect()) layoutRoots_.push_back(&r);
        });
        drawOrder_ = CollectDrawOrder(scene);
        ++gathering_;
        placedFresh_ = false;
    }
};
}  // namespace

// ---- Canvas ----

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
    // A canvas brings the event system to life, so building UI is enough for it to take touches.
    if (App::HasCurrent()) App::Current().Service<EventSystem>();
}

bool Canvas::isRootCanvas() const {
    const Transform* parent = transform().parent();
    return !parent || !parent->gameObject().GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return root;
}

float Canvas::scaleFactor() const {
    const Canvas*       root = rootCanvas();
    const CanvasScaler* scaler = root->GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1;
    return scaler->ScaleFactorFor(ScreenSize());
}

Vector2 Canvas::size() const {
    const float s = scaleFactor();
    return ScreenSize() / s;
}

void Canvas::PlaceOnScreen() const {
    PlaceOnScreenAt(scaleFactor());
}

void Canvas::PlaceOnScreenAt(const float s) const {
    PlaceOnScreenAt(transform(), s, ScreenSize() / 2);
}

void Canvas::PlaceOnScreenAt(Transform& t, const float s, const Vector2 centre) const {
    if (!t.parent()) {
        t.localPosition = {centre.x, centre.y, t.localPosition.z};
        t.localEulerAngles = {0, 0, 0};
        t.localScale = {s, s, 1};
        return;
    }
    // An overlay canvas ignores where its parent object is: it always covers the screen.
    Scene&   scene = gameObject().scene();
    Placing& last = placing_;
    if (last.valid && last.version == t.PlacementVersion(scene.NewLookRound()) &&
        std::bit_cast<std::uint32_t>(last.scaleFactor) == std::bit_cast<std::uint32_t>(s) &&
        SameBits(last.centre, centre))
        return;
    t.SetPosition({centre.x, centre.y, t.position().z});
    t.SetEulerAngles({0, 0, 0});
    const Vector3 ps = t.parent()->lossyScale();
    t.localScale = {ps.x != 0 ? s / ps.x : s, ps.y != 0 ? s / ps.y : s, 1};
    last = {t.PlacementVersion(scene.NewLookRound()), s, centre, true};
}

std::vector<Canvas::DrawEntry> Canvas::GraphicsInDrawOrder(const Scene& scene) {
    if (!App::HasCurrent()) return CollectDrawOrder(scene);
    return App::Current().Service<CanvasTree>().DrawOrder(scene);
}

const std::vector<Canvas::DrawEntry>& Canvas::KeptDrawOrder(const Scene& scene, std::uint64_t& gathering) {
    CanvasTree&                           tree = App::Current().Service<CanvasTree>();
    const std::vector<Canvas::DrawEntry>& order = tree.DrawOrder(scene);
    gathering = tree.gathering();
    return order;
}

void Canvas::UpdateLayouts(const Scene& scene) {
    // Each shown UI subtree is laid out from its top UI object down, so the frame's layout costs what is
    // shown.
    if (!App::HasCurrent()) {
        scene.ForEachComponent<RectTransform>([](RectTransform& r) {
            if (!r.parentRect()) r.UpdateShownLayoutOfSubtree();
        });
        return;
    }
    App::Current().Service<CanvasTree>().LayOut(scene);
}

void Canvas::ForceUpdateCanvases() {
    UpdateLayouts(SceneManager::GetActiveScene());
}

// ---- CanvasScaler ----

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
    // The settings are plain fields, so the last answer is trusted only while they hold the same bits.
    const auto same = [](float a, float b) {
        return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    };
    if (last_ && last_->uiScaleMode == uiScaleMode &&
        SameBits(last_->referenceResolution, referenceResolution) &&
        last_->screenMatchMode == screenMatchMode && same(last_->matchWidthOrHeight, matchWidthOrHeight) &&
        same(last_->scaleFactor, scaleFactor) && SameBits(last_->screen, screen))
        return last_->value;
    const float value = Work(screen);
    last_ = Answer{uiScaleMode, referenceResolution, screenMatchMode, matchWidthOrHeight, scaleFactor, screen,
                   value};
    return value;
}

float CanvasScaler::Work(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    const float refW = referenceResolution.x > 0 ? referenceResolution.x : 1;
    const float refH = referenceResolution.y > 0 ? referenceResolution.y : 1;
    const float w = screen.x / refW, h = screen.y / refH;
    float       s = 1;
    switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blend in log space, so 0.5 between a twice-wider and a twice-taller screen gives 1.
            const float match = Mathf::Clamp01(std::isnan(matchWidthOrHeight) ? 0 : matchWidthOrHeight);
            s = std::exp2(Mathf::Lerp(std::log2(w), std::log2(h), match));
            break;
        }
        case ScreenMatchMode::Expand:
            s = std::min(w, h);
            break;
        case ScreenMatchMode::Shrink:
            s = std::max(w, h);
            break;
    }
    return s > 0 && std::isfinite(s) ? s : 1;
}

}  // namespace fe
