#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "game/framework/util/SceneSingleton.h"

#include <glm/vec3.hpp>

#include <vector>

class PathWayPointController;
class StageManager;

/// The loaded stage's waypoints by type, and the chains of them that customers and mechanics walk: a greedy walk
/// from the transition waypoint nearest the start toward the destination, never backtracking.
///
/// The lists are only ever added to (a stage loaded again adds nothing twice); they hold weak handles, so the
/// waypoints of a stage that is gone read as missing and are passed over.
class PathManager final : public SceneSingleton<PathManager> {
public:
    static constexpr float kSearchRadius = 5.0f;
    static constexpr int kMaxHops = 30;  ///< waypoints after the start waypoint, at most

    std::vector<eng::Ref<PathWayPointController>> entranceWaypoints;
    std::vector<eng::Ref<PathWayPointController>> exitWaypoints;
    std::vector<eng::Ref<PathWayPointController>> transitionWaypoints;
    float distanceThreshold = 3.0f;
    float searchRadius = kSearchRadius;

    template <class V>
    void Describe(V& v)
    {
        v("entranceWaypoints", entranceWaypoints);
        v("exitWaypoints", exitWaypoints);
        v("transitionWaypoints", transitionWaypoints);
        v("distanceThreshold", distanceThreshold);
        v("searchRadius", searchRadius);
    }

    float SearchRadius() const { return searchRadius; }

    /// Adds every waypoint of the scene, inactive ones included, to the list of its type unless it is listed.
    void InitWayPoints();
    /// from, the chain of waypoints, destination. A negative threshold means `distanceThreshold`.
    std::vector<glm::vec3> GeneratePath(const glm::vec3& from, const glm::vec3& destination, float threshold = -1.0f);
    /// A path to the exit waypoint nearest `from`; just `from` when the stage has no exit waypoint.
    std::vector<glm::vec3> GenerateExitPath(const glm::vec3& from);
    /// The position of the transition waypoint nearest `from`; `from` itself when there is none.
    glm::vec3 GetNearestWaypoint(const glm::vec3& from);
    /// The nearest transition waypoint whose object has no children, or nullptr.
    PathWayPointController* GetNearestWaypointTransform(const glm::vec3& from);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::ScopedConnection stageLoaded_;
};
