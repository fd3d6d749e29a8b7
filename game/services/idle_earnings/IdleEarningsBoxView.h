#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Task.h"

#include <deque>
#include <memory>
#include <vector>

namespace Bexfield::InternalDevelopment::IdleEarnings {

/// The objects that together show one fill level of a storage box.
struct IdleEarningsBoxVisualData {
    std::vector<eng::Ref<eng::GameObject>> resourceViews;
    template <class V>
    void Describe(V& v)
    {
        v("resourceViews", resourceViews);
    }
};

/// The scene side of a station's storage box: its full mark, its five fill looks, the resource views that fly in
/// and out (a pool), its amount label, and the trigger volume that notices who walks in (on this object).
class IdleEarningsBoxView final : public eng::Component {
public:
    eng::Ref<eng::GameObject> storageFullUI;
    eng::Ref<eng::GameObject> collectZoneTransformCached;  ///< where the player stands to collect
    std::vector<IdleEarningsBoxVisualData> visuals;         ///< fill levels 0 to 4
    std::vector<eng::Ref<eng::GameObject>> resources;       ///< the views that fly
    eng::Ref<eng::GameObject> amountView;                   ///< a label: "amount / capacity"
    eng::Ref<eng::Animator> animator;
    int currentViewIndex = -1;

    template <class V>
    void Describe(V& v)
    {
        v("storageFullUI", storageFullUI);
        v("collectZoneTransformCached", collectZoneTransformCached);
        v("visuals", visuals);
        v("resources", resources);
        v("amountView", amountView);
        v("animator", animator);
    }

    /// The fill level (0 to 4) that a used share of the box shows; a share below 0 or not a number shows as full.
    static int FillLevel(float normalizedUsedCapacity);

    /// The next pooled view, switched on; null when the pool is empty.
    eng::GameObject* GetResource();
    /// Switches the view off and returns it to the pool.
    void GiveResourceBack(eng::GameObject& view);
    void Bounce();
    /// Shows the fill level of the share, after a 300 ms shrink; the level shown now does nothing.
    void RefreshViewOnUsedCapacity(float normalizedUsedCapacity);
    std::size_t PooledCount() const { return queue_.size(); }

    eng::Sink<void(eng::Collider&)> OnTriggerEntered() { return onTriggerEnter_; }

protected:
    void OnCreate() override;
    void OnDestroy() override { life_.reset(); }
    void OnTriggerEnter(eng::Collider& other) override { onTriggerEnter_.Emit(other); }

private:
    eng::Task SwapLooksLater(std::weak_ptr<char> life, int level);
    void ShowLevel(int level);

    std::deque<eng::Ref<eng::GameObject>> queue_;
    eng::Signal<void(eng::Collider&)> onTriggerEnter_;
    std::shared_ptr<char> life_ = std::make_shared<char>();  ///< the delayed swap of looks stops with the view
};

}  // namespace Bexfield::InternalDevelopment::IdleEarnings
