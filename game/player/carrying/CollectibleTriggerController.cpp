/*
 * Finds pick-ups in a sphere around the sensor and relays two events to collectors. The scan and
 * CollectibleIntention raise the intent; a collector that agrees calls Collect, which has the
 * pick-up mark itself and passes its event on as the sensor's own. The sensor itself never decides
 * whether a pick-up is taken.
 */
#include "game/player/carrying/CollectibleTriggerController.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Engine.h"
#include "game/player/carrying/CollectibleController.h"

#include <memory>

void CollectibleTriggerController::OnFixedUpdate()
{
    numResults = eng::PhysicsOf(GetEngine()).OverlapSphere(GetTransform().Position(), radius, results, layerMask);
    // Hold every hit weakly first: a collector may destroy pick-ups (and their colliders) while we announce.
    std::array<eng::Ref<CollectibleController>, kMaxResults> hits;
    for (int i = 0; i < numResults; ++i) {
        hits[static_cast<std::size_t>(i)] =
            results[static_cast<std::size_t>(i)]->GetGameObject().GetComponent<CollectibleController>();
    }
    for (int i = 0; i < numResults; ++i) {
        CollectibleController* found = hits[static_cast<std::size_t>(i)].Get();
        // Checked again for each hit, since an earlier announcement in this loop may have
        // destroyed the pick-up or disabled the sensor. Hits without a CollectibleController are
        // skipped here too.
        if (found == nullptr || !IsActiveAndEnabled()) {
            continue;
        }
        collectible = found;
        if (found->IsCollectable()) {
            onCollectIntent_.Emit(*this, CollectEventArgs{found});
        }
    }
}

void CollectibleTriggerController::CollectibleIntention(CollectibleController* candidate)
{
    if (candidate == nullptr || candidate->IsDestroyed() || !candidate->IsCollectable()) {
        return;
    }
    onCollectIntent_.Emit(*this, CollectEventArgs{candidate});
}

void CollectibleTriggerController::Collect(CollectibleController& target)
{
    if (target.Collected()) {
        return;
    }
    auto once = std::make_shared<eng::ScopedConnection>();
    eng::Ref<CollectibleTriggerController> self(this);
    *once = target.OnCollect().Connect([self, once](CollectibleController&, const CollectEventArgs& args) {
        once->Reset();
        if (CollectibleTriggerController* sensor = self.Get()) {
            sensor->onCollect_.Emit(*sensor, args);
        }
    });
    // Must follow the connection above: the pick-up raises its event inside this call, so a later
    // listener would miss it.
    target.Collect(&GetTransform());
}
