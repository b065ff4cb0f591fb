// MonoSingleton: a component of which the game keeps one, found in the scene or made on first use on
// an object of its own that survives scene loads. Once destroyed it stays gone for the session.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "foundation/GameSession.h"

namespace game {

template <class T>
class MonoSingleton : public fe::Behaviour {
  public:
    // None once the singleton was destroyed; else the held one, the scene's, or a new one.
    static T* Instance() {
        SingletonSlot& slot = Slot();
        if (slot.destroyed) return nullptr;
        if (!slot.instance) {
            fe::Scene& scene = fe::SceneManager::GetActiveScene();
            T*         found = scene.FindObjectOfType<T>();
            if (!found) {
                fe::GameObject& holder = scene.CreateObject(TypeName());
                fe::SceneManager::DontDestroyOnLoad(holder);
                found = &holder.AddComponent<T>();
            }
            slot.instance = fe::Ref<fe::Behaviour>(*found);
        }
        return static_cast<T*>(slot.instance.get());
    }

    // True while the singleton has not been destroyed.
    static bool IsLive() { return !Slot().destroyed; }

  protected:
    void OnDestroy() override {
        SingletonSlot& slot = Slot();
        if (slot.instance && slot.instance.get() != this) fe::Destroy(slot.instance->gameObject());
        slot.instance.reset();
        slot.destroyed = true;
    }

  private:
    static SingletonSlot& Slot() { return GameSession::Current().singletons[std::type_index(typeid(T))]; }

    static std::string TypeName() {
        int                                    status = 0;
        std::unique_ptr<char, void (*)(void*)> plain(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        const std::string full = status == 0 && plain ? plain.get() : typeid(T).name();
        const std::size_t colons = full.rfind("::");
        return colons == std::string::npos ? full : full.substr(colons + 2);
    }
};

}  // namespace game
