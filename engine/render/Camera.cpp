// Camera: the orthographic projection (the camera looks along +z and does not rotate).
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"

namespace fe {

float Camera::aspect() const {
    return Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height())
                                : 1;
}

Rect Camera::viewRect() const {
    const Vector3 c = transform().position();
    const float   halfH = orthographicSize, halfW = orthographicSize * aspect();
    return {c.x - halfW, c.y - halfH, halfW * 2, halfH * 2};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Rect    view = viewRect();
    const Vector3 c = transform().position();
    return {view.width != 0 ? (world.x - view.x) / view.width : 0,
            view.height != 0 ? (world.y - view.y) / view.height : 0, world.z - c.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Rect    view = viewRect();
    const Vector3 c = transform().position();
    return {view.x + viewport.x * view.width, view.y + viewport.y * view.height, c.z + viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * Screen::width(), v.y * Screen::height(), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return ViewportToWorldPoint({w > 0 ? screen.x / w : 0, h > 0 ? screen.y / h : 0, screen.z});
}

Camera* Camera::main() {
    return MainOf(SceneManager::GetActiveScene());
}

// Each tagged object offers only its first camera; the first such camera that is on wins.
Camera* Camera::MainOf(const Scene& scene) {
    // Asked every frame by the views that follow the camera: a walk over the scene's cameras, no list made.
    Camera* found = nullptr;
    scene.ForEachComponent<Camera>([&found](Camera& camera) {
        const GameObject& object = camera.gameObject();
        if (object.CompareTag("MainCamera") && object.GetComponent<Camera>() == &camera &&
            camera.isActiveAndEnabled())
            found = &camera;
        return !found;
    });
    return found;
}

}  // namespace fe
