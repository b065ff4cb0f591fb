// Small helpers the scene builders share: a named child object, a sprite renderer on a layer, the main
// camera, a UI label and picture, the canvas of the pages over the map and the behaviour of a page that waits
// hidden.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

namespace game::scenes {

inline fe::GameObject& Child(fe::GameObject& parent, std::string name) {
    return parent.scene().CreateObject(std::move(name), &parent.transform());
}

inline fe::SpriteRenderer& Renderer(fe::GameObject& go, std::string_view sprite, std::string_view layer,
                                    int order) {
    auto& renderer = go.AddComponent<fe::SpriteRenderer>(sprite);
    renderer.sortingLayerName = std::string(layer);
    renderer.sortingOrder = order;
    return renderer;
}

// The object tagged "MainCamera", made with a camera when the scene has none yet.
inline fe::GameObject& MainCameraObject(fe::Scene& scene) {
    if (fe::GameObject* holder = scene.FindWithTag("MainCamera")) return *holder;
    fe::GameObject& made = scene.CreateObject("Main Camera");
    made.tag = "MainCamera";
    made.AddComponent<fe::Camera>();
    return made;
}

// A centred plain-text label of the pages, under parent at the given place and size, that takes no touch.
inline fe::Text& Label(fe::Transform& parent, std::string name, fe::Vector2 at, fe::Vector2 size,
                       int fontSize, fe::Color color, std::string text = {}) {
    fe::Text& label =
        fe::ui::MakeRect(parent, std::move(name), at, size).gameObject().AddComponent<fe::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = fe::TextAnchor::MiddleCenter;
    label.supportRichText = false;
    label.raycastTarget = false;
    return label;
}

// A picture of the pages under parent at the given place and size, tinted, that takes no touch; an empty
// sprite name leaves it without a sprite.
inline fe::Image& Picture(fe::Transform& parent, std::string name, fe::Vector2 at, fe::Vector2 size,
                          std::string_view sprite, fe::Color color = fe::Color::white()) {
    fe::Image& image =
        fe::ui::MakeRect(parent, std::move(name), at, size).gameObject().AddComponent<fe::Image>();
    if (!sprite.empty()) image.SetSprite(sprite);
    image.color = color;
    image.raycastTarget = false;
    return image;
}

// The grey of a button that takes no touch.
inline constexpr fe::Color kGreyButton{0.55f, 0.55f, 0.55f, 1};

// A page's sliced "panel" picture stretched over its parent.
inline fe::Image& Panel(fe::Transform& parent) {
    fe::RectTransform& rect = fe::ui::MakeRect(parent, "Panel");
    fe::ui::Stretch(rect);
    fe::Image& image = rect.gameObject().AddComponent<fe::Image>();
    image.SetSprite("panel");
    image.type = fe::Image::Type::Sliced;
    return image;
}

// A sliced button picture with a bold white label; a greyed one looks as one that takes no touch.
inline fe::GameObject& ButtonFace(fe::Transform& parent, std::string name, std::string text, fe::Vector2 at,
                                  fe::Vector2 size, bool greyed = false, int fontSize = 52) {
    fe::RectTransform& rect = fe::ui::MakeRect(parent, std::move(name), at, size);
    fe::Image&         image = rect.gameObject().AddComponent<fe::Image>();
    image.SetSprite("button");
    image.type = fe::Image::Type::Sliced;
    if (greyed) image.color = kGreyButton;
    Label(rect.transform(), "Label", {0, 0}, size, fontSize, fe::Color::white(), std::move(text)).fontStyle =
        fe::FontStyle::Bold;
    return rect.gameObject();
}

// "CanvasGlobal": the canvas of the pages that cover the map (the stage choice looks for them there),
// made by the first builder that needs it.
inline constexpr std::string_view kGlobalCanvasName = "CanvasGlobal";
inline constexpr int              kGlobalCanvasSortingOrder = 20;

inline fe::Canvas& GlobalCanvas(fe::Scene& scene) {
    if (fe::GameObject* found = scene.Find(kGlobalCanvasName))
        if (fe::Canvas* canvas = found->GetComponent<fe::Canvas>()) return *canvas;
    return fe::ui::MakeCanvas(scene, std::string(kGlobalCanvasName), kGlobalCanvasSortingOrder);
}

// The behaviour on a page that waits hidden under an active object (its canvas): lookups by path and by
// type see only active objects.
template <class T>
T* HiddenPage(const fe::Scene& scene, std::string_view holder, std::string_view page) {
    const fe::GameObject* root = scene.Find(holder);
    fe::Transform*        found = root ? root->transform().Find(page) : nullptr;
    return found ? found->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace game::scenes
