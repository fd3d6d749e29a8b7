/*
 * Sorts the scene's waypoints into lists by type and chains transition waypoints into walking
 * paths. The lists are filled when a stage loads, and again on demand when a path is requested
 * while the list it needs has no living entry. GeneratePath picks the start waypoint itself, then
 * asks each waypoint for its neighbour nearest the destination; an exit path is the same walk
 * toward the nearest exit. The nearest-waypoint queries read the lists as they are and never
 * trigger a rescan.
 */
#include "game/player/navigation/PathManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/framework/stage/StageManager.h"
#include "game/player/navigation/PathWayPointController.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>

namespace {

using Waypoints = std::vector<eng::Ref<PathWayPointController>>;

/// The first living waypoint of the list nearest to `from` (the first of equals), passing over those `accept` refuses.
template <class Accept>
PathWayPointController* Nearest(const Waypoints& list, const glm::vec3& from, Accept accept)
{
    PathWayPointController* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const eng::Ref<PathWayPointController>& ref : list) {
        PathWayPointController* waypoint = ref.Get();
        if (waypoint == nullptr || !accept(*waypoint)) {
            continue;
        }
        const float distance = glm::distance(waypoint->Position(), from);
        // Starting from infinity lets the first finite distance win, and the strict comparison
        // keeps the earlier of two equals.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = waypoint;
        }
    }
    return best;
}

bool HasLiving(const Waypoints& list)
{
    return std::any_of(list.begin(), list.end(), [](const eng::Ref<PathWayPointController>& w) { return !!w; });
}

}  // namespace

void PathManager::OnEnable()
{
    // Without a stage manager at this moment nothing is connected, and the lists then depend on
    // their authored entries and the rescans of the path methods.
    if (StageManager* stages = StageManager::Instance()) {
        stageLoaded_ = stages->OnStageLoaded().Connect([this](StageManager&) { InitWayPoints(); });
    }
}

void PathManager::OnDisable()
{
    // The handler captures this object, so it must not stay connected while the component is
    // disabled.
    stageLoaded_.Reset();
}

void PathManager::InitWayPoints()
{
    for (PathWayPointController* waypoint : GetEngine().FindObjectsOfType<PathWayPointController>(true)) {
        Waypoints* list = nullptr;
        switch (waypoint->WaypointType()) {
            case PathWaypointType::Entrance:
                list = &entranceWaypoints;
                break;
            case PathWaypointType::Exit:
                list = &exitWaypoints;
                break;
            case PathWaypointType::Transition:
                list = &transitionWaypoints;
                break;
            // Untyped waypoints leave the list null and are skipped below.
            case PathWaypointType::None:
                break;
        }
        if (list == nullptr) {
            continue;
        }
        // Compares living objects, so a second scan, or a waypoint already authored into the list,
        // adds no duplicate.
        const bool listed =
            std::any_of(list->begin(), list->end(),
                        [waypoint](const eng::Ref<PathWayPointController>& w) { return w.Get() == waypoint; });
        if (!listed) {
            list->emplace_back(waypoint);
        }
    }
}

std::vector<glm::vec3> PathManager::GeneratePath(const glm::vec3& from, const glm::vec3& destination, float threshold)
{
    if (threshold < 0.0f) {
        threshold = distanceThreshold;
    }
    // Handles of destroyed waypoints stay in the list, so testing for an empty list would not be
    // enough. While one entry is alive there is no rescan.
    if (!HasLiving(transitionWaypoints)) {
        InitWayPoints();
    }
    std::vector<glm::vec3> path{from};
    // A short trip skips the waypoints: with a threshold of 3, a destination 2 away gives just the
    // two end points. At exactly 3 the walk below is taken.
    if (glm::distance(from, destination) < threshold) {
        path.push_back(destination);
        return path;
    }
    PathWayPointController* start =
        Nearest(transitionWaypoints, from, [](const PathWayPointController&) { return true; });
    if (start == nullptr) {
        eng::log::Warn("[PathManager] {}: the stage has no transition waypoint; the path goes straight to its end",
                       GetGameObject().Name());
        path.push_back(destination);
        return path;
    }
    // Neighbours may list each other, so without this record the walk could bounce between two of
    // them until the hop limit.
    std::vector<const PathWayPointController*> visited{start};
    path.push_back(start->Position());
    PathWayPointController* next = start->GetNearstWayPointFromDestination(destination, visited);
    for (int hop = 0; hop < kMaxHops; ++hop) {
        // A waypoint this close to the destination is left out, as the destination itself follows
        // directly. The start waypoint is exempt, having been added already.
        if (next == nullptr || glm::distance(next->Position(), destination) <= threshold) {
            break;
        }
        path.push_back(next->Position());
        visited.push_back(next);
        next = next->GetNearstWayPointFromDestination(destination, visited);
    }
    // Added however the loop ended, whether by a dead end, by closeness or by the hop limit. The
    // longest path has 33 points: the origin, the start waypoint, 30 hops and the destination.
    path.push_back(destination);
    return path;
}

std::vector<glm::vec3> PathManager::GenerateExitPath(const glm::vec3& from)
{
    if (!HasLiving(exitWaypoints)) {
        InitWayPoints();
    }
    PathWayPointController* exit = Nearest(exitWaypoints, from, [](const PathWayPointController&) { return true; });
    if (exit == nullptr) {
        eng::log::Warn("[PathManager] {}: the stage has no exit waypoint; nobody can be led out",
                       GetGameObject().Name());
        return {from};
    }
    // Leaves the threshold at its negative default, so distanceThreshold applies.
    return GeneratePath(from, exit->Position());
}

glm::vec3 PathManager::GetNearestWaypoint(const glm::vec3& from)
{
    PathWayPointController* nearest =
        Nearest(transitionWaypoints, from, [](const PathWayPointController&) { return true; });
    return nearest != nullptr ? nearest->Position() : from;
}

PathWayPointController* PathManager::GetNearestWaypointTransform(const glm::vec3& from)
{
    // A waypoint whose object has a child is passed over, even when it is the nearest.
    return Nearest(transitionWaypoints, from,
                   [](const PathWayPointController& w) { return w.GetTransform().ChildCount() == 0; });
}
