#pragma once

#include "engine/core/Expects.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

#include <mutex>
#include <string>
#include <vector>

/// Base of the managers reached from everywhere (T is the manager itself). The instance is the one found in the
/// scene or, when there is none, one created on first use on an object kept across scene loads. Once the instance
/// has been destroyed (at quit, or with the scene it was placed in), the type gives nothing for the rest of the run:
/// a manager placed in a scene that is unloaded takes its type with it, so keep such managers out of the loader
/// scene, and test every result for nothing.
template <class T>
class Singleton : public eng::Component {
public:
    static T* Instance()
    {
        eng::Engine* engine = eng::Engine::Current();
        eng::Expects(engine != nullptr, "Singleton::Instance: no engine is running");
        if (DestroyedInThisRun(*engine)) {
            eng::log::Warn(
                "[Singleton] Instance '{}' already destroyed on application quit. Won't create again - "
                "returning null.",
                eng::TypeName<T>());
            return nullptr;
        }
        // Every caller is on the main thread; the lock only serialises a call from elsewhere. Recursive, because
        // the hooks of a T made here run inside the lock and may ask for the instance themselves.
        std::lock_guard<std::recursive_mutex> guard(lock_);
        if (T* cached = instance_.Get()) {
            return cached;
        }
        std::vector<T*> found = engine->FindObjectsOfType<T>();
        if (found.size() > 1) {
            eng::log::Error(
                "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening "
                "the scene might fix it.");
            instance_ = found.front();
        } else if (found.empty()) {
            std::string name = "(singleton) " + std::string(eng::TypeName<T>());
            eng::GameObject& object = engine->CreateGameObject(name);
            T& created = object.AddComponent<T>();
            engine->DontDestroyOnLoad(object);
            instance_ = &created;
            eng::log::Info(
                "[Singleton] An instance of {} is needed in the scene, so '{}' was created with "
                "DontDestroyOnLoad.",
                eng::TypeName<T>(), name);
        } else {
            instance_ = found.front();
            eng::log::Info("[Singleton] Using instance already created: {}", found.front()->GetGameObject().Name());
        }
        return instance_.Get();
    }

protected:
    Singleton() = default;

    /// The manager's own destruction work. The base's destruction hook is closed to overrides so that the
    /// destroyed-instance rule cannot be lost by a derived manager; it calls this after.
    virtual void OnManagerDestroy() {}

private:
    /// Kept as a service of the engine whose instance was destroyed, so the mark ends with that engine's run (a
    /// test suite makes one engine per test; the statics outlive them).
    struct DestroyedMark {};

    static bool DestroyedInThisRun(const eng::Engine& engine) { return engine.FindService<DestroyedMark>() != nullptr; }

    void OnDestroy() final
    {
        if (instance_ == eng::Ref<T>(static_cast<T*>(this))) {
            GetEngine().template Service<DestroyedMark>();
        }
        OnManagerDestroy();
    }

    static inline eng::Ref<T> instance_;
    static inline std::recursive_mutex lock_;
};
