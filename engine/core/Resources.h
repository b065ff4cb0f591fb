// Templates (the objects scenes/ knows how to build), Instantiate and Destroy.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace fe {

// A template builds an object's components and children onto a fresh object.
struct Template {
    std::string                      name;
    std::function<void(GameObject&)> build;
    explicit                         operator bool() const { return static_cast<bool>(build); }
};

class Resources {
  public:
    // Templates registered by resource path ("Prefabs/5sec") for code that loads them by name.
    static void            Register(std::string path, Template t);
    static const Template* Load(std::string_view path);
    static void            Clear();
};

// Builds a template into the active scene; Awake runs once the whole object is built.
GameObject& Instantiate(const Template& t, Vector3 position = {}, Vector3 eulerAngles = {},
                        Transform* parent = nullptr);
// Instantiate keeping the parent's space: position is local to parent.
GameObject& InstantiateLocal(const Template& t, Transform& parent);

void Destroy(GameObject& object, float delaySeconds = 0);
void Destroy(Component& component, float delaySeconds = 0);
void DestroyImmediate(GameObject& object);

}  // namespace fe
