/*
 * Draws one configured VIP ride at random and looks it up among the attractions of the stage.
 */
#include "game/services/offers/VIPCustomerManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Engine.h"
#include "game/park/rides/AttractionsManager.h"

AttractionController* VIPCustomerManager::GetRandomVIPAttraction()
{
    if (vipAttractions.empty()) {
        eng::log::Warn("No VIP attractions available.");
        return nullptr;
    }
    // The upper bound is exclusive: three rides give index 0, 1 or 2. The empty list has returned
    // above, so there is an index to draw.
    const int index = GetEngine().SharedRandom().Range(0, static_cast<int>(vipAttractions.size()));
    AttractionsManager* rides = AttractionsManager::Instance();
    return rides != nullptr ? rides->GetAttraction(vipAttractions[static_cast<std::size_t>(index)]) : nullptr;
}
