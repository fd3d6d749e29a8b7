#include "game/park/restrooms/RestRoomSummary.h"

#include "engine/scene/Engine.h"
#include "game/park/restrooms/PukeController.h"
#include "game/park/restrooms/ToiletCleaningDetector.h"
#include "game/park/restrooms/ToiletController.h"
#include "game/park/rides/AttractionController.h"
#include "game/park/stores/StoreSummary.h"

namespace {

nlohmann::json Position(const eng::Component& component)
{
    const glm::vec3 p = component.GetTransform().Position();
    return {p.x, p.y, p.z};
}

}  // namespace

void SummariseRestRooms(eng::Engine& engine, nlohmann::json& summary)
{
    std::vector<ToiletController*> toilets = engine.FindObjectsOfType<ToiletController>(true);
    std::vector<PukeController*> pukes = engine.FindObjectsOfType<PukeController>(true);
    if (toilets.empty() && pukes.empty()) {
        return;
    }
    nlohmann::json rooms = nlohmann::json::array();
    for (const ToiletController* toilet : toilets) {
        nlohmann::json entry = {{"name", toilet->GetGameObject().Name()},
                                {"unlocked", toilet->Unlocked()},
                                {"usesLeft", toilet->numOfUses - toilet->CurrentNumOfUses()},
                                {"dirty", !toilet->IsClean()}};
        SummariseCounter(toilet->TicketController(), entry);
        if (const ToiletCleaningDetector* cleaning = toilet->GetToiletCleaningDetector()) {
            entry["cleaningArea"] = Position(*cleaning);
        }
        rooms.push_back(std::move(entry));
    }
    summary["restRooms"] = std::move(rooms);
    nlohmann::json messes = nlohmann::json::array();
    for (const PukeController* puke : pukes) {
        const AttractionController* ride = puke->attractionController.Get();
        messes.push_back({{"position", Position(*puke)},
                          {"ride", ride != nullptr ? nlohmann::json(ride->GetGameObject().Name()) : nlohmann::json()},
                          {"cleaned", puke->Cleaned()}});
    }
    summary["messes"] = std::move(messes);
}
