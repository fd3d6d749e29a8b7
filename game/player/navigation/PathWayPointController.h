#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "game/player/navigation/PathWaypointType.h"

#include <glm/vec3.hpp>

#include <vector>

/// One hand-placed point of the park's walkways (an object with a collider, so that its neighbours can find it).
/// It knows the waypoints it leads to: authored, or found at start within the path manager's search radius.
class PathWayPointController : public eng::Component {
public:
    PathWaypointType waypointType = PathWaypointType::Transition;
    bool updateOnStart = false;  ///< find the neighbours at start instead of keeping the authored ones
    std::vector<eng::Ref<PathWayPointController>> neighbours;

    template <class V>
    void Describe(V& v)
    {
        v("waypointType", waypointType);
        v("updateOnStart", updateOnStart);
        v("neighbours", neighbours);
    }

    PathWaypointType WaypointType() const { return waypointType; }
    glm::vec3 Position() const;

    /// Empties the neighbours and fills them with the waypoints within the path manager's search radius.
    void UpdateNeighbours();
    /// Adds every other waypoint whose collider lies inside the sphere, once each.
    void FindPathWayPointsInRadius(const glm::vec3& center, float radius);
    /// The neighbour nearest to `destination` that `visited` does not hold (the first of equals), or nullptr.
    /// Greedy: it may lead away from the destination.
    PathWayPointController* GetNearstWayPointFromDestination(
        const glm::vec3& destination, const std::vector<const PathWayPointController*>& visited) const;

protected:
    void OnStart() override;
};
