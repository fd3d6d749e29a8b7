#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "game/player/carrying/CollectBehaviourType.h"
#include "game/player/carrying/ResourceStackController.h"
#include "game/player/carrying/ResourceType.h"

#include <memory>

class ResourceGenerator;

/// Base of a collector of things of type T: what it takes (one resource kind) and what becomes of what it takes
/// (Collect, Generate or Stack, as for pick-ups).
template <class T>
class CollectController : public eng::Component {
public:
    template <class V>
    void DescribeCollector(V& v)
    {
        v("resourceType", resourceType);
        v("behaviour", behaviour);
        v("generator", generator);
        v("stack", stack);
        v("addToCurrency", addToCurrency);
    }

    /// False only for the Stack behaviour while its stack has no room.
    virtual bool CanCollect() const
    {
        if (behaviour != CollectBehaviourType::Stack) {
            return true;
        }
        const ResourceStackController* target = stack.Get();
        return target != nullptr && target->CanFit(1);
    }
    virtual bool CanCollect(const T& item) const = 0;
    /// False, leaving the item alone, when it cannot be collected; otherwise runs the behaviour on it.
    virtual bool TryCollect(T& item) = 0;

    std::shared_ptr<ResourceType> resourceType;
    CollectBehaviourType behaviour = CollectBehaviourType::Collect;
    eng::Ref<ResourceGenerator> generator;
    eng::Ref<ResourceStackController> stack;
    bool addToCurrency = true;
};
