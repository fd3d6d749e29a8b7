#pragma once

#include "game/player/carrying/CollectController.h"
#include "game/player/carrying/ResourceController.h"

/// A collector of loose blocks of one kind: Collect shrinks a block into the collector and credits it, Generate hands
/// its amount to the generator, Stack moves it onto the stack.
class ResourceCollectController final : public CollectController<ResourceController> {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeCollector(v);
    }

    /// CanCollect(), and the block is of the collector's kind.
    bool CanCollect(const ResourceController& item) const override;
    bool CanCollect() const override { return CollectController::CanCollect(); }
    bool TryCollect(ResourceController& item) override;

private:
    void CollectIn(ResourceController& block);
    void GenerateFrom(ResourceController& block);
    void MoveOntoStack(ResourceController& block);
};
