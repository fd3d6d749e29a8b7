/*
 * Writes seat and customer totals into world labels, polling the ride or the manager on each
 * update instead of listening for changes.
 */
#include "game/park/rides/SeatsCounterBase.h"

#include "game/park/rides/AttractionController.h"
#include "game/park/rides/AttractionsManager.h"

#include <fmt/format.h>

void AttractionCounter::UpdateValues()
{
    eng::WorldLabel* label = counterText.Get();
    const AttractionController* ride = controller.Get();
    if (label != nullptr && ride != nullptr) {
        label->text = fmt::format("{}/{}", ride->GetNumberOfSeatsActive(), ride->CurrentNumOfSeats());
    }
}

void EntranceCounter::UpdateValues()
{
    const AttractionsManager* rides = AttractionsManager::Instance();
    // Without a manager both totals are 0, which also counts as full below.
    const int inPark = rides != nullptr ? rides->GetEntryCostumer() : 0;
    const int room = rides != nullptr ? rides->GetUnlockedAttractionsTimesQueueSize() : 0;
    if (eng::WorldLabel* label = counterText.Get()) {
        label->text = fmt::format("{} /{}", inPark, room);
    }
    // The lamp is the second material slot, so a renderer with fewer than two is left alone.
    if (eng::MeshRenderer* renderer = meshRenderer.Get(); renderer != nullptr && renderer->materials.size() > 1) {
        // 12 of 12 shows the unavailable material, 3 of 12 the available one.
        renderer->materials[1] = inPark == room ? notAvaliableMaterial : avaliableMaterial;
    }
}
