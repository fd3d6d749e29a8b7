/*
 * Walks the scene's rides and adds one JSON entry for each under "rides" in the caller's summary.
 * Most values are read straight from the ride, while the waiting money and the two positions are
 * reached through its payment controller, which may be absent.
 */
#include "game/park/rides/AttractionSummary.h"

#include "engine/scene/Engine.h"
#include "game/park/customers/HostController.h"
#include "game/park/rides/AttractionController.h"
#include "game/park/rides/AttractionPaymentController.h"
#include "game/park/rides/BalconMoneyStackController.h"

namespace {

nlohmann::json Position(const eng::Component& component)
{
    const glm::vec3 p = component.GetTransform().Position();
    // Three plain numbers in braces become a JSON array.
    return {p.x, p.y, p.z};
}

}  // namespace

void SummariseAttractions(eng::Engine& engine, nlohmann::json& summary)
{
    std::vector<AttractionController*> rides = engine.FindObjectsOfType<AttractionController>(true);
    if (rides.empty()) {
        // Leaves the key out altogether rather than writing an empty list.
        return;
    }
    nlohmann::json list = nlohmann::json::array();
    for (const AttractionController* ride : rides) {
        int riders = 0;
        for (const AttractionController::Seat& seat : ride->seats) {
            // Riders are counted from the occupied flags of all seats, apart from the open seat
            // count reported below.
            riders += seat.isOccupied ? 1 : 0;
        }
        const AttractionPaymentController* payment = ride->paymentController.Get();
        const BalconMoneyStackController* stack = payment != nullptr ? payment->stackController.Get() : nullptr;
        // Braced pairs that each start with a string make a JSON object, so every item here must
        // keep that shape.
        nlohmann::json entry = {{"name", ride->GetGameObject().Name()},
                                {"id", ride->attractionData.id},
                                {"unlocked", ride->Unlocked()},
                                {"seats", ride->CurrentNumOfSeats()},
                                {"riders", riders},
                                {"playing", ride->IsPlaying()},
                                {"broken", ride->IsBroken()},
                                {"burned", ride->IsBurned()},
                                {"cycles", ride->CyclesRun()},
                                {"moneyWaiting", stack != nullptr ? stack->MoneyWaiting() : 0.0}};
        // Positions are left out when their object is missing. A "moneyWaiting" of 0 can therefore
        // mean an empty stack or no stack, and the presence of "moneyStack" tells them apart.
        if (const HostController* host = payment != nullptr ? payment->hostController.Get() : nullptr) {
            entry["hostArea"] = Position(*host);
        }
        if (stack != nullptr) {
            entry["moneyStack"] = Position(*stack);
        }
        list.push_back(std::move(entry));
    }
    summary["rides"] = std::move(list);
}
