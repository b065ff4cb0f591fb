// Small helpers the scene builders share: a named child object, a sprite renderer on a layer and the
// main camera.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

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

}  // namespace game::scenes
