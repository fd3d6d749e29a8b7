#pragma once

#include "engine/scene/Component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <memory>

class dtNavMeshQuery;
class dtPathCorridor;
class dtQueryFilter;

namespace eng::nav {

class NavWorld;

/// Walks its object over the navigation mesh toward a destination. While enabled it is placed on the mesh at its
/// object's position (IsOnNavMesh() tells whether that worked); the navigation world moves it once per frame by
/// game time, after the per-frame hooks. Paths are found at once: there is never a pending path.
class NavMeshAgent final : public Component {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    float speed = 3.5f;             ///< top speed, units per second
    float angularSpeed = 120.0f;    ///< degrees per second the object turns toward its motion (updateRotation)
    float acceleration = 8.0f;      ///< units per second squared, speeding up, turning and braking
    float stoppingDistance = 0.0f;  ///< arrived when this close to the destination along the path
    bool autoBraking = true;        ///< slow down so as to stop at the destination rather than overshoot
    bool updatePosition = true;     ///< the agent moves its object; off, only NextPosition() advances
    bool updateRotation = true;     ///< the agent turns its object toward its motion
    bool isStopped = false;         ///< holds the agent where it is, keeping its path

    template <class V>
    void Describe(V& v)
    {
        v("speed", speed);
        v("angularSpeed", angularSpeed);
        v("acceleration", acceleration);
        v("stoppingDistance", stoppingDistance);
        v("autoBraking", autoBraking);
    }

    /// Finds a path to the mesh point nearest `target` (looked for on polygons reaching within 2 units of it across
    /// and 4 up or down) and starts walking it. False, with nothing changed, when the agent is disabled or off the
    /// mesh, `target` is not near the mesh, or no path leads toward it. An unreachable target gives a partial path
    /// to the nearest reachable point. The stopped flag is left as it is. Asked again for the destination it walks
    /// a complete path to, or has walked one to and not been moved from since, the agent keeps on as it is.
    bool SetDestination(const glm::vec3& target);
    /// Moves the agent to the mesh point nearest `position` at once, dropping its path. False when disabled or
    /// when `position` is not near the mesh (the agent then stays where it was).
    bool Warp(const glm::vec3& position);
    /// Drops the path; the agent stands.
    void ResetPath();

    bool IsOnNavMesh() const;
    bool HasPath() const { return hasPath_; }
    bool PathPending() const { return false; }
    /// True when the current path ends short of the requested destination.
    bool IsPathPartial() const { return hasPath_ && partial_; }
    /// The end of the current path (the mesh point the agent walks to), or where the last one ended.
    const glm::vec3& Destination() const { return destination_; }
    /// Along the path to its end; after arriving, the straight distance that was left.
    float RemainingDistance() const;
    const glm::vec3& Velocity() const { return velocity_; }
    const glm::vec3& DesiredVelocity() const { return desiredVelocity_; }
    /// Where the agent is on the mesh, also while updatePosition is off.
    const glm::vec3& NextPosition() const { return position_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavWorld;

    /// One frame of walking; the world calls it for every enabled agent.
    void Advance(float deltaSeconds);
    /// Puts the agent on the mesh point nearest `position`; false when none is near.
    bool Place(const glm::vec3& position);
    /// The mesh was built or updated: polygon references are stale, so re-place and find the path again.
    void OnMeshChanged();
    /// Someone else moved the object (a state put the character somewhere): continue from there.
    void FollowOutsideMoves();
    bool PlanTo(const glm::vec3& target);
    void Replan();
    /// The next corners of the path, found anew only when they may have changed.
    void RefreshCorners(dtNavMeshQuery* query, const dtQueryFilter& filter);
    void Steer(float deltaSeconds);
    void Arrive(float remaining);
    void WriteTransform(float deltaSeconds);
    void Leave();

    NavWorld* world_ = nullptr;  ///< while registered; the world outlives every component of its engine
    std::unique_ptr<dtPathCorridor> corridor_;
    bool placed_ = false;
    bool hasPath_ = false;
    bool partial_ = false;
    bool arrivedAtRequested_ = false;  ///< stands where its path to `requested_` ended, unmoved since
    bool endCached_ = false;  ///< endTarget_'s nearest mesh point is known for endMeshVersion_
    glm::vec3 endTarget_{0.0f};
    glm::vec3 endPoint_{0.0f};
    std::uint64_t endRef_ = 0;
    std::uint64_t endMeshVersion_ = 0;
    std::uint64_t plannedMeshVersion_ = 0;  ///< the mesh the current path was found on
    glm::vec3 requested_{0.0f};  ///< the destination as asked, for replanning after the mesh changes
    glm::vec3 destination_{0.0f};
    glm::vec3 position_{0.0f};
    glm::vec3 written_{0.0f};  ///< the object's position as the agent last set it
    // What the last write by WriteTransform put in and got out, to tell when another would change nothing.
    bool writeKnown_ = false;
    bool poseKnown_ = false;  ///< writtenParentPose_ holds the parent's pose at the last write
    const Transform* writtenParent_ = nullptr;  ///< compared only, never followed
    glm::vec3 writtenPosition_{0.0f};
    glm::vec3 writtenLocal_{0.0f};
    glm::mat4 writtenParentPose_{1.0f};
    glm::vec3 velocity_{0.0f};
    glm::vec3 desiredVelocity_{0.0f};
    float remainingAtArrival_ = 0.0f;
    static constexpr int kSteerCorners = 4;  ///< looked ahead for steering and braking
    std::array<glm::vec3, kSteerCorners> corners_{};
    std::array<unsigned char, kSteerCorners> cornerFlags_{};
    int cornerCount_ = -1;  ///< -1: to be found
    std::uint64_t cornersPoly_ = 0;
    int cornersPathCount_ = 0;
    int cornersAge_ = 0;  ///< frames since the corners were found
};

}  // namespace eng::nav
