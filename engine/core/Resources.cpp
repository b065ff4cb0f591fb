// Template registry and the object lifetime calls that act on the active scene.
#include "engine/core/Resources.h"

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace fe {
namespace {
// Keeps one process-wide map of templates by path and turns templates into scene objects. Both
// ways of instantiating wrap the work in BeginBuild and EndBuild, so components wait to wake until
// the object is parented and placed. The destroy calls go to the scene that owns the target,
// whichever scene is active.
std::unordered_map<std::string, Template>& Registry() {
    static std::unordered_map<std::string, Template> registry;
    return registry;
}
}  // namespace

void Resources::Register(std::string path, Template t) {
    // Registering a path again replaces its template in place.
    Registry()[std::move(path)] = std::move(t);
}

const Template* Resources::Load(std::string_view path) {
    const auto it = Registry().find(std::string(path));
    if (it == Registry().end()) {
        Log::Write("ERROR resource not found: " + std::string(path));
        return nullptr;
    }
    // Map entries do not move when the table grows, so the pointer holds until Clear.
    return &it->second;
}

void Resources::Clear() {
    Registry().clear();
}

GameObject& Instantiate(const Template& t, Vector3 position, Vector3 eulerAngles, Transform* parent) {
    // A parent decides the scene, so a child is not built in a different one.
    Scene& scene = parent ? parent->gameObject().scene() : SceneManager::GetActiveScene();
    scene.BeginBuild();
    GameObject& go = scene.CreateObject(t.name + "(Clone)");
    if (t.build) t.build(go);
    if (parent) go.transform().SetParent(parent, false);
    go.transform().SetPosition(position);
    go.transform().SetEulerAngles(eulerAngles);
    // Inside another build this wakes nothing; the outermost EndBuild does.
    scene.EndBuild();
    return go;
}

GameObject& InstantiateLocal(const Template& t, Transform& parent) {
    Scene& scene = parent.gameObject().scene();
    scene.BeginBuild();
    GameObject& go = scene.CreateObject(t.name + "(Clone)");
    if (t.build) t.build(go);
    // No position or rotation is set here, so whatever build gave the transform is not
    // overwritten.
    go.transform().SetParent(&parent, false);
    scene.EndBuild();
    return go;
}

void Destroy(GameObject& object, float delaySeconds) {
    // Even with no delay the object is only queued, and goes at the end of the frame.
    object.scene().Destroy(object, delaySeconds);
}
void Destroy(Component& component, float delaySeconds) {
    component.gameObject().scene().Destroy(component, delaySeconds);
}
void DestroyImmediate(GameObject& object) {
    // The hooks run before this returns, but during a pass the memory is kept until the pass ends.
    object.scene().DestroyImmediate(object);
}

}  // namespace fe
