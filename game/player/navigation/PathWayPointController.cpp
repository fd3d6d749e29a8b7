/*
 * Keeps one waypoint's list of neighbours and answers which of them lies nearest a destination.
 * The list is either authored or rebuilt at start by a physics sphere query, and PathManager walks
 * the chain by calling GetNearstWayPointFromDestination on one waypoint after another. Links are
 * one-way: a search fills only the list of the waypoint that runs it.
 */
#include "game/player/navigation/PathWayPointController.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "game/player/navigation/PathManager.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <limits>

namespace {

constexpr std::size_t kMaxOverlaps = 256;  // colliders looked at per search; far more than a walkway's crossing

}  // namespace

glm::vec3 PathWayPointController::Position() const
{
    return GetTransform().Position();
}

void PathWayPointController::OnStart()
{
    if (updateOnStart) {
        UpdateNeighbours();
    }
}

void PathWayPointController::UpdateNeighbours()
{
    // Authored entries go as well; FindPathWayPointsInRadius on its own only adds.
    neighbours.clear();
    const PathManager* manager = PathManager::Instance();
    // Without a path manager the radius falls back to the constant 5.
    FindPathWayPointsInRadius(Position(), manager != nullptr ? manager->SearchRadius() : PathManager::kSearchRadius);
}

void PathWayPointController::FindPathWayPointsInRadius(const glm::vec3& center, float radius)
{
    std::array<eng::Collider*, kMaxOverlaps> hits{};
    const int count = eng::PhysicsOf(GetEngine()).OverlapSphere(center, radius, hits);
    for (int i = 0; i < count; ++i) {
        auto* other = hits[static_cast<std::size_t>(i)]->GetGameObject().GetComponent<PathWayPointController>();
        // The sphere is centred on this waypoint, so its own collider can be among the hits.
        if (other == nullptr || other == this) {
            continue;
        }
        // An object with several colliders can be hit more than once, yet must be listed once.
        const bool listed =
            std::any_of(neighbours.begin(), neighbours.end(),
                        [other](const eng::Ref<PathWayPointController>& n) { return n.Get() == other; });
        if (!listed) {
            neighbours.emplace_back(other);
        }
    }
}

PathWayPointController* PathWayPointController::GetNearstWayPointFromDestination(
    const glm::vec3& destination, const std::vector<const PathWayPointController*>& visited) const
{
    PathWayPointController* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const eng::Ref<PathWayPointController>& ref : neighbours) {
        PathWayPointController* neighbour = ref.Get();
        // The linear search stays cheap: PathManager passes at most 31 visited waypoints, the
        // start and 30 hops.
        if (neighbour == nullptr || std::find(visited.begin(), visited.end(), neighbour) != visited.end()) {
            continue;
        }
        const float distance = glm::distance(neighbour->Position(), destination);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = neighbour;
        }
    }
    // Null when each neighbour is gone or visited, which ends the caller's walk.
    return best;
}
