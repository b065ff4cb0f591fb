// Canvas, CanvasScaler and GraphicRaycaster: screen-space UI roots, their scale and their pointer input.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace fe {

class Graphic;
class Scene;

// A screen-space overlay canvas. A canvas with no canvas above it is a root: it covers the screen and is
// drawn with its sortingOrder (higher on top; equal orders keep hierarchy order). A canvas inside another
// draws with its parent's order unless overrideSorting gives it its own. Within a canvas, later siblings
// and children draw on top.
class Canvas final : public Behaviour {
  public:
    static constexpr ComponentKind kKind = ComponentKind::Canvas;
    ComponentKind                  Kind() const override { return kKind; }
    int                            sortingOrder = 0;
    bool                           overrideSorting = false;

    bool    isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Canvas units to screen pixels: the root canvas's scaler, 1 without one.
    float scaleFactor() const;
    // The canvas's size in its own units (the screen divided by the scale factor).
    Vector2 size() const;

    void Awake() override;

    // One UI graphic in drawing order, with the canvas whose order it draws in.
    struct DrawEntry {
        Graphic* graphic;
        Canvas*  canvas;
    };
    // Every graphic that is drawn, bottom first: canvases by sorting order, then hierarchy order within.
    static std::vector<DrawEntry> GraphicsInDrawOrder(const Scene& scene);
    // The same list as the App keeps it, with a number that changes whenever the list is gathered again
    // (never reused), so that a pass can tell whether the list it saw last is still the one.
    static const std::vector<DrawEntry>& KeptDrawOrder(const Scene& scene, std::uint64_t& gathering);
    // Brings every rectangle of the scene up to date (the screen size or a scaler may have changed).
    static void UpdateLayouts(const Scene& scene);
    static void ForceUpdateCanvases();

    // Places a root canvas on the screen; called by its RectTransform. At: with its scale factor worked
    // out already.
    void PlaceOnScreen() const;
    void PlaceOnScreenAt(float scale) const;
    // The same with the canvas's transform and the screen's centre in hand, for a walk over many.
    void PlaceOnScreenAt(Transform& own, float scale, Vector2 screenCentre) const;

  private:
    bool startsSortingGroup() const { return overrideSorting || isRootCanvas(); }
    // The canvas's placement version right after it was last placed under a parent object, with the
    // scale and screen centre it was placed for: while its own numbers, its parents and the parents'
    // numbers stay as they were (the version holds) and so do those two, placing it again would write
    // the same numbers, so it is skipped.
    struct Placing {
        std::uint64_t version = 0;
        float         scaleFactor = 0;
        Vector2       centre;
        bool          valid = false;
    };
    mutable Placing placing_;
};

// Scales a canvas with the screen, against the resolution the layout was made for.
class CanvasScaler final : public Behaviour {
  public:
    static constexpr ComponentKind kKind = ComponentKind::CanvasScaler;
    ComponentKind                  Kind() const override { return kKind; }
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode       uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2         referenceResolution = {1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float           matchWidthOrHeight = 0;  // 0: the width decides, 1: the height decides
    float           scaleFactor = 1;         // ConstantPixelSize

    // The scale for a screen of this size in pixels.
    float ScaleFactorFor(Vector2 screen) const;

  private:
    // The last answer and what it was worked out from: the layout asks several times a frame.
    struct Answer {
        ScaleMode       uiScaleMode;
        Vector2         referenceResolution;
        ScreenMatchMode screenMatchMode;
        float           matchWidthOrHeight, scaleFactor;
        Vector2         screen;
        float           value;
    };
    mutable std::optional<Answer> last_;
    float                         Work(Vector2 screen) const;
};

// A canvas takes pointer events only while it carries an enabled GraphicRaycaster, so a canvas that only
// shows things (score pop-ups) never blocks a touch meant for the board.
class GraphicRaycaster final : public Behaviour {
  public:
    static constexpr ComponentKind kKind = ComponentKind::GraphicRaycaster;
    ComponentKind                  Kind() const override { return kKind; }
};

}  // namespace fe
