#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/GameObject.h"
#include "game/player/carrying/ResourceController.h"
#include "game/player/carrying/StackController.h"

/// A stack of resource blocks: held blocks hang under the container (keeping their world pose when they arrive)
/// and go back to the scene root when they leave. The layout runs after every change and once every physics step.
class ResourceStackController : public StackController<ResourceController> {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeStack(v);
    }

    int Size() const override { return size; }
    virtual void SetSize(int newSize) { size = newSize; }
    /// Where the next block goes: the container here.
    virtual eng::Transform& GetNextPositionTransform() { return Container(); }
    /// The container, or the stack's own transform when none is set.
    eng::Transform& Container() const;

    int size = -1;  ///< capacity; -1 unlimited
    eng::Ref<eng::GameObject> stackContainer;

protected:
    template <class V>
    void DescribeStack(V& v)
    {
        v("size", size);
        v("stackContainer", stackContainer);
    }

    void OnAddItem(ResourceController& item) override;
    void OnRemoveItem(ResourceController& item) override;
    void OnFixedUpdate() override { UpdateStack(); }
};
