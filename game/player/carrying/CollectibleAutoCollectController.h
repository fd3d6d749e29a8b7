#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/Component.h"

class ResourceGenerator;

/// Sweeps up every pick-up of the scene in the first frame in which it is collectable, regenerating its block's
/// amount through the generator.
class CollectibleAutoCollectController final : public eng::Component {
public:
    template <class V>
    void Describe(V& v)
    {
        v("generator", generator);
        v("addToCurrency", addToCurrency);
    }

    eng::Ref<ResourceGenerator> generator;
    bool addToCurrency = true;  ///< credit each landed piece (once: a flight that credited it already wins)

protected:
    void OnUpdate() override;
};
