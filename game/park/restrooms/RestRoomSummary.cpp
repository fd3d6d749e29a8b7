/*
 * Turns the scene's rest rooms and messes into plain JSON for the run summary. It collects both
 * kinds of component first, then builds one array for each and moves it into the summary. The
 * components are only read, so the values are those at the moment of the call.
 */
#include "game/park/restrooms/RestRoomSummary.h"

#include "engine/scene/Engine.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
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
    // With neither kind present no key is added. With just one kind, both keys appear and the
    // other array is empty.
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
        // Where the player stands to clean it: a metre out along the axis the mess is cleaned along.
        const glm::vec3 axis = puke->GetTransform().InverseTransformDirection(glm::vec3(0.0f, 0.0f, 1.0f));
        const glm::vec2 flat(axis.x, axis.z);
        // A vertical axis leaves nothing on the ground plane, and dividing by its zero length
        // would give NaN, so +z stands in. Otherwise the length becomes 1: axis (0.6, 0.8, 0)
        // flattens to (0.6, 0) and gives (1, 0), so a mess at (2, 0, 3) is cleaned from (3, 0, 3).
        const glm::vec2 out = glm::length(flat) > 0.0f ? flat / glm::length(flat) : glm::vec2(0.0f, 1.0f);
        const glm::vec3 at = puke->GetTransform().Position() + glm::vec3(out.x, 0.0f, out.y);
        // A mess without a ride keeps the "ride" key with JSON null, so the entries share the same
        // four keys.
        messes.push_back({{"position", Position(*puke)},
                          {"cleanFrom", {at.x, at.y, at.z}},
                          {"ride", ride != nullptr ? nlohmann::json(ride->GetGameObject().Name()) : nlohmann::json()},
                          {"cleaned", puke->Cleaned()}});
    }
    summary["messes"] = std::move(messes);
}
