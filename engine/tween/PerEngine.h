#pragma once

#include "engine/scene/Engine.h"

#include <memory>

namespace eng::detail {

/// The one T of an engine (the tween, animator and particle systems): an engine service made on first use and
/// stepped in T::kPhase. It goes with its engine. Main thread only.
template <class T>
T& PerEngine(Engine& engine)
{
    if (T* found = engine.FindService<T>()) {
        return *found;
    }
    auto created = std::make_shared<T>(engine);
    engine.SetService(created);
    engine.AddSystem(T::kPhase, [system = created.get()] { system->Step(); });
    return *created;
}

}  // namespace eng::detail
