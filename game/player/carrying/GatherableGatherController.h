#pragma once

#include "engine/core/Object.h"
#include "game/player/interaction/InteractionController.h"

#include "game/player/carrying/GatherableBaseController.h"
#include "game/player/carrying/GathererController.h"

/// The area around a node: a gatherer standing in it may hit the node.
class GatherableGatherController : public InteractionController {
public:
    eng::Ref<GatherableBaseController> controller;  ///< the node among the area's parents, found at creation

    template <class V>
    void Describe(V& v)
    {
        DescribeInteraction(v);
    }

    void OnInteractionBegin() override;
    void OnInteractionEnd() override;

protected:
    void OnCreate() override;
    InteractionController& NewInstance() override { return AddInstance<GatherableGatherController>(); }

private:
    eng::Ref<GathererController> gatherer_;  ///< the one the node was handed to on begin
};
