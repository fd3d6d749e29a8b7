#pragma once

#include "engine/core/Expects.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"

/// Base of the managers that live in the game scene (T is the manager itself). Nothing is registered at creation:
/// the instance is found on first use by a search of the active objects, and searched again whenever the cached
/// one is gone. It never creates anything, so callers test for nothing while the manager is missing or inactive.
template <class T>
class SceneSingleton : public eng::Component {
public:
    /// The first active and enabled T, or nullptr (asked again on every call while there is none).
    static T* Instance()
    {
        if (T* cached = instance_.Get()) {
            return cached;
        }
        eng::Engine* engine = eng::Engine::Current();
        eng::Expects(engine != nullptr, "SceneSingleton::Instance: no engine is running");
        instance_ = engine->FindObjectOfType<T>();
        return instance_.Get();
    }

protected:
    SceneSingleton() = default;

    /// The manager's own destruction work. The base's destruction hook is closed to overrides so that clearing the
    /// cache cannot be forgotten by a derived manager; it calls this after.
    virtual void OnManagerDestroy() {}

private:
    // Any T going away clears the cache, not only the cached one: a duplicate that is destroyed may have been the
    // one a fresh search would find, so the next access searches again.
    void OnDestroy() final
    {
        instance_.Reset();
        OnManagerDestroy();
    }

    static inline eng::Ref<T> instance_;
};
