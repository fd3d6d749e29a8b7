#include "engine/nav/NavMeshAgent.h"

#include "engine/nav/NavWorld.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"

#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace eng::nav {
namespace {

constexpr int kMaxPath = 256;  // polygons in a path; longer walks end partial and replan on arrival
constexpr int kCornerRefreshFrames = 8;
constexpr float kCornerNear = 0.25f;  ///< units from the next corner at which the corners are found anew
constexpr int kMeasureCorners = 64;
/// How far from the mesh an agent's object may stand and still be put on it (half extents).
constexpr float kPlaceHalfExtents[3] = {1.0f, 2.0f, 1.0f};
/// How far from the mesh a destination may lie; the agent walks to the mesh point nearest it.
constexpr float kDestinationHalfExtents[3] = {2.0f, 4.0f, 2.0f};
/// Arrival tolerance when the stopping distance is 0: float noise, far below any reach distance.
constexpr float kArriveEpsilon = 1e-3f;
/// An object further than this from where the agent put it was moved by someone else.
constexpr float kMovedByOthers = 1e-4f;

template <class T>
bool SameBits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

float FlatDistance(const glm::vec3& a, const glm::vec3& b)
{
    return glm::length(glm::vec2(b.x - a.x, b.z - a.z));
}

glm::vec3 Corner(const float* corners, int index)
{
    return {corners[index * 3], corners[index * 3 + 1], corners[index * 3 + 2]};
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees)
{
    const float dot = std::min(1.0f, std::abs(glm::dot(from, to)));
    const float angle = glm::degrees(2.0f * std::acos(dot));
    if (angle <= maxDegrees || angle < 1e-4f) {
        return to;
    }
    return glm::slerp(from, to, maxDegrees / angle);
}

}  // namespace

NavMeshAgent::NavMeshAgent() : corridor_(std::make_unique<dtPathCorridor>())
{
    corridor_->init(kMaxPath);
}

NavMeshAgent::~NavMeshAgent()
{
    if (world_ != nullptr) {  // torn down without OnDisable (the engine's own destruction)
        world_->Unregister(*this);
    }
}

void NavMeshAgent::OnEnable()
{
    world_ = &NavOf(GetEngine());
    world_->Register(*this);
    hasPath_ = false;
    velocity_ = desiredVelocity_ = glm::vec3(0.0f);
    remainingAtArrival_ = 0.0f;
    placed_ = Place(GetTransform().Position());
    written_ = GetTransform().Position();
    if (placed_ && updatePosition) {
        GetTransform().SetPosition(position_);
        written_ = GetTransform().Position();
    }
}

void NavMeshAgent::OnDisable()
{
    Leave();
}

void NavMeshAgent::Leave()
{
    if (world_ != nullptr) {
        world_->Unregister(*this);
    }
    world_ = nullptr;
    placed_ = false;
    hasPath_ = false;
    velocity_ = desiredVelocity_ = glm::vec3(0.0f);
}

bool NavMeshAgent::IsOnNavMesh() const
{
    return world_ != nullptr && placed_ && IsActiveAndEnabled();
}

bool NavMeshAgent::Place(const glm::vec3& position)
{
    dtNavMeshQuery* query = world_ != nullptr ? world_->Query() : nullptr;
    if (query == nullptr) {
        return false;
    }
    dtPolyRef ref = 0;
    glm::vec3 nearest(0.0f);
    if (dtStatusFailed(query->findNearestPoly(&position.x, kPlaceHalfExtents, &world_->Filter(), &ref, &nearest.x)) ||
        ref == 0) {
        return false;
    }
    corridor_->reset(ref, &nearest.x);
    cornerCount_ = -1;
    position_ = nearest;
    arrivedAtRequested_ = false;
    return true;
}

void NavMeshAgent::OnMeshChanged()
{
    placed_ = Place(placed_ ? position_ : GetTransform().Position());
    if (!placed_) {
        hasPath_ = false;
        velocity_ = desiredVelocity_ = glm::vec3(0.0f);
        return;
    }
    if (hasPath_) {
        Replan();
    }
}

void NavMeshAgent::FollowOutsideMoves()
{
    if (!updatePosition) {
        return;
    }
    const glm::vec3 objectPosition = GetTransform().Position();
    if (glm::distance(objectPosition, written_) <= kMovedByOthers) {
        return;
    }
    written_ = objectPosition;
    placed_ = Place(objectPosition);
    if (!placed_) {
        hasPath_ = false;
        velocity_ = desiredVelocity_ = glm::vec3(0.0f);
        return;
    }
    if (hasPath_) {
        Replan();
    }
}

bool NavMeshAgent::PlanTo(const glm::vec3& target)
{
    dtNavMeshQuery* query = world_->Query();
    const dtQueryFilter& filter = world_->Filter();
    // The mesh point nearest the target, kept while the target and the mesh stay: walkers ask for the same
    // destination over and over, and the search over every polygon near it is the dearest part of a plan.
    if (!endCached_ || target != endTarget_ || endMeshVersion_ != world_->MeshVersion()) {
        dtPolyRef nearest = 0;
        if (dtStatusFailed(query->findNearestPoly(&target.x, kDestinationHalfExtents, &filter, &nearest, &endPoint_.x))) {
            nearest = 0;
        }
        endRef_ = nearest;
        endTarget_ = target;
        endMeshVersion_ = world_->MeshVersion();
        endCached_ = true;
    }
    const auto endRef = static_cast<dtPolyRef>(endRef_);
    glm::vec3 end = endPoint_;
    if (endRef == 0) {
        return false;
    }
    std::array<dtPolyRef, kMaxPath> polys{};
    int count = 0;
    const dtStatus status = query->findPath(corridor_->getFirstPoly(), endRef, &position_.x, &end.x, &filter,
                                            polys.data(), &count, kMaxPath);
    if (dtStatusFailed(status) || count == 0) {
        return false;
    }
    const bool partial = polys[count - 1] != endRef;
    if (partial) {
        query->closestPointOnPoly(polys[count - 1], &target.x, &end.x, nullptr);
    }
    corridor_->setCorridor(&end.x, polys.data(), count);
    cornerCount_ = -1;
    requested_ = target;
    destination_ = end;
    partial_ = partial;
    hasPath_ = true;
    plannedMeshVersion_ = world_->MeshVersion();
    arrivedAtRequested_ = false;
    return true;
}

void NavMeshAgent::Replan()
{
    if (!PlanTo(requested_)) {
        hasPath_ = false;
        velocity_ = desiredVelocity_ = glm::vec3(0.0f);
    }
}

bool NavMeshAgent::SetDestination(const glm::vec3& target)
{
    if (!IsActiveAndEnabled() || world_ == nullptr) {
        return false;
    }
    FollowOutsideMoves();
    if (!placed_) {
        return false;
    }
    // Walkers ask for their destination every frame. One the agent already stands at (the end of a complete path
    // to it, unmoved since) would only be found again; one it walks a complete path to keeps that path (the
    // corridor follows the agent; the mesh's changes and moves by others plan it anew). A partial path is searched
    // again, as it may get closer.
    if (!hasPath_ && arrivedAtRequested_ && target == requested_ && !partial_) {
        return true;
    }
    if (hasPath_ && !partial_ && target == requested_ && plannedMeshVersion_ == world_->MeshVersion()) {
        return true;
    }
    return PlanTo(target);
}

bool NavMeshAgent::Warp(const glm::vec3& position)
{
    if (!IsActiveAndEnabled() || world_ == nullptr) {
        return false;
    }
    if (!Place(position)) {  // leaves the agent as it was
        return false;
    }
    placed_ = true;
    ResetPath();
    if (updatePosition) {
        GetTransform().SetPosition(position_);
        written_ = GetTransform().Position();
    }
    return true;
}

void NavMeshAgent::ResetPath()
{
    hasPath_ = false;
    partial_ = false;
    arrivedAtRequested_ = false;
    velocity_ = desiredVelocity_ = glm::vec3(0.0f);
    remainingAtArrival_ = 0.0f;
    if (placed_) {
        corridor_->reset(corridor_->getFirstPoly(), &position_.x);
    }
    cornerCount_ = -1;
}

float NavMeshAgent::RemainingDistance() const
{
    if (!hasPath_ || world_ == nullptr || world_->Query() == nullptr) {
        return remainingAtArrival_;
    }
    std::array<float, kMeasureCorners * 3> corners{};
    std::array<unsigned char, kMeasureCorners> flags{};
    std::array<dtPolyRef, kMeasureCorners> refs{};
    const int count = corridor_->findCorners(corners.data(), flags.data(), refs.data(), kMeasureCorners,
                                             world_->Query(), &world_->Filter());
    float distance = 0.0f;
    glm::vec3 from = position_;
    for (int i = 0; i < count; ++i) {
        const glm::vec3 corner = Corner(corners.data(), i);
        distance += glm::distance(from, corner);
        from = corner;
    }
    if (count == 0 || (flags[count - 1] & DT_STRAIGHTPATH_END) == 0) {
        distance += glm::distance(from, destination_);  // beyond the corners measured: at least the straight rest
    }
    return distance;
}

void NavMeshAgent::Advance(float deltaSeconds)
{
    if (world_ == nullptr) {
        return;
    }
    FollowOutsideMoves();
    if (!placed_) {
        return;
    }
    if (isStopped) {
        velocity_ = desiredVelocity_ = glm::vec3(0.0f);
    } else if (hasPath_ && deltaSeconds > 0.0f) {
        Steer(deltaSeconds);
    }
    WriteTransform(deltaSeconds);
}

void NavMeshAgent::RefreshCorners(dtNavMeshQuery* query, const dtQueryFilter& filter)
{
    // The funnel over the corridor is most of an agent's frame, and its answer only changes when the agent enters
    // another polygon or nears the corner it heads for; a periodic refresh covers sliding along walls.
    const bool fresh = cornerCount_ >= 0 && cornersPoly_ == corridor_->getFirstPoly() &&
                       cornersPathCount_ == corridor_->getPathCount() && cornersAge_ < kCornerRefreshFrames &&
                       (cornerCount_ == 0 || FlatDistance(position_, corners_[0]) > kCornerNear);
    if (fresh) {
        ++cornersAge_;
        return;
    }
    std::array<float, kSteerCorners * 3> points{};
    std::array<dtPolyRef, kSteerCorners> refs{};
    cornerCount_ =
        corridor_->findCorners(points.data(), cornerFlags_.data(), refs.data(), kSteerCorners, query, &filter);
    for (int i = 0; i < cornerCount_; ++i) {
        corners_[i] = Corner(points.data(), i);
    }
    cornersPoly_ = corridor_->getFirstPoly();
    cornersPathCount_ = corridor_->getPathCount();
    cornersAge_ = 0;
}

void NavMeshAgent::Steer(float deltaSeconds)
{
    dtNavMeshQuery* query = world_->Query();
    const dtQueryFilter& filter = world_->Filter();
    RefreshCorners(query, filter);
    const int count = cornerCount_;
    if (count == 0) {
        Arrive(FlatDistance(position_, destination_));
        return;
    }
    const bool endInSight = (cornerFlags_[count - 1] & DT_STRAIGHTPATH_END) != 0;
    const glm::vec3 next = corners_[0];
    glm::vec3 toNext = next - position_;
    toNext.y = 0.0f;
    const float toNextLength = glm::length(toNext);
    float toEnd = std::numeric_limits<float>::max();
    if (endInSight) {
        toEnd = toNextLength;
        for (int i = 1; i < count; ++i) {
            toEnd += FlatDistance(corners_[i - 1], corners_[i]);
        }
        if (toEnd <= stoppingDistance) {
            Arrive(toEnd);
            return;
        }
    }
    const glm::vec3 direction = toNextLength > 1e-6f ? toNext / toNextLength : glm::vec3(0.0f);
    float wanted = std::max(speed, 0.0f);
    if (autoBraking && endInSight) {  // the speed from which braking at `acceleration` stops at the end
        wanted = std::min(wanted, std::sqrt(2.0f * std::max(acceleration, 0.0f) * (toEnd - stoppingDistance)));
    }
    desiredVelocity_ = direction * wanted;
    glm::vec3 change = desiredVelocity_ - velocity_;
    const float maxChange = std::max(acceleration, 0.0f) * deltaSeconds;
    if (const float length = glm::length(change); length > maxChange) {
        change *= maxChange / length;
    }
    velocity_ += change;
    glm::vec3 step = velocity_ * deltaSeconds;
    const bool lastLeg = endInSight && count == 1;
    if (lastLeg && glm::length(step) > toNextLength) {
        step = toNext;  // land on the end rather than pass it
    }
    const glm::vec3 target = position_ + step;
    corridor_->movePosition(&target.x, query, &filter);
    const float* moved = corridor_->getPos();
    position_ = {moved[0], moved[1], moved[2]};
    if (lastLeg) {
        const float left = FlatDistance(position_, destination_);
        if (left <= std::max(stoppingDistance, kArriveEpsilon)) {
            Arrive(left);
        }
    }
}

void NavMeshAgent::Arrive(float remaining)
{
    hasPath_ = false;
    arrivedAtRequested_ = true;
    velocity_ = desiredVelocity_ = glm::vec3(0.0f);
    remainingAtArrival_ = remaining;
    corridor_->reset(corridor_->getFirstPoly(), &position_.x);
    cornerCount_ = -1;
}

void NavMeshAgent::WriteTransform(float deltaSeconds)
{
    Transform& transform = GetTransform();
    if (updatePosition) {
        // An agent standing still would write the very numbers the transform holds: the same position, turned into
        // the same local position through the same parent pose. Skipping that write keeps the transform (and what
        // is worked out from it, such as its colliders' shapes) unchanged, as it is.
        const Transform* parent = transform.Parent();
        const auto poseOf = [](const Transform* t) { return t != nullptr ? t->LocalToWorldMatrix() : glm::mat4(1.0f); };
        const bool still = writeKnown_ && parent == writtenParent_ && SameBits(position_, writtenPosition_) &&
                           SameBits(transform.LocalPosition(), writtenLocal_);
        if (!still || !poseKnown_ || !SameBits(poseOf(parent), writtenParentPose_)) {
            transform.SetPosition(position_);
            written_ = transform.Position();
            writeKnown_ = true;
            writtenParent_ = parent;
            writtenPosition_ = position_;
            writtenLocal_ = transform.LocalPosition();
            // Only an agent that stands keeps its parent's pose to compare with: a walking one writes anyway.
            poseKnown_ = still;
            if (still) {
                writtenParentPose_ = poseOf(parent);
            }
        }
    }
    const glm::vec3 flat(velocity_.x, 0.0f, velocity_.z);
    if (!updateRotation || glm::dot(flat, flat) < 1e-8f) {
        return;
    }
    transform.SetRotation(RotateTowards(transform.Rotation(), LookRotation(flat), angularSpeed * deltaSeconds));
}

}  // namespace eng::nav
