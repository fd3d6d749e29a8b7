/*
 * Keeps the registered colliders and rigid bodies, answers overlap and ray queries, and in the
 * physics phase moves bodies and reports trigger contacts. Colliders sit in a list ordered by id;
 * a hashed grid over X and Z holds indices into it. SyncTransforms brings cached shapes, bounds
 * and grid up to date. Queries go through EnsureSynced, narrow the list with Candidates, then test
 * exact shapes. Step runs sync, body movement, pair search and callbacks in that order. Callbacks
 * can remove colliders, so removed entries stay as null slots until a sync compacts the list.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Expects.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr float kCellSize = 4.0f;                  ///< metres; a few characters wide
constexpr std::int64_t kCellsPerColliderMax = 64;  ///< beyond this a collider is listed as large
constexpr std::int64_t kCellsPerQueryMax = 1024;   ///< beyond this a query looks at every collider
constexpr std::uint32_t kBucketCount = 4096;       ///< a power of two

bool Finite(const Aabb& box)
{
    return std::isfinite(box.min.x) && std::isfinite(box.min.y) && std::isfinite(box.min.z) &&
           std::isfinite(box.max.x) && std::isfinite(box.max.y) && std::isfinite(box.max.z);
}

int CellOf(float v)
{
    // Floor, not truncation: -0.5 gives -0.125 and so cell -1, while a plain cast would put it in
    // cell 0 together with 0.5.
    const float cell = std::floor(v * (1.0f / kCellSize));
    if (std::isnan(cell)) {
        return 0;  // no cell at all; callers list a box that is not finite apart (casting NaN would be undefined)
    }
    // The clamp keeps the cast within int and limits the spans that CellCount multiplies.
    return static_cast<int>(std::clamp(cell, -1e6f, 1e6f));
}

std::int64_t CellCount(int loX, int loZ, int hiX, int hiZ)
{
    // Both ends are inclusive: cells 0..2 by 0..1 give 3 * 2 = 6. The first factor is 64-bit
    // because the widest clamped range has 2,000,001 cells a side, and that product does not fit
    // in 32 bits.
    return std::int64_t{hiX - loX + 1} * (hiZ - loZ + 1);
}

std::uint32_t BucketOf(int x, int z)
{
    // Unsigned arithmetic wraps, so negative cells hash too. The mask works as a remainder only
    // because kBucketCount is a power of two. Distant cells can share a bucket; Candidates sorts
    // that out by testing the boxes.
    const auto h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 83492791u;
    return h & (kBucketCount - 1);
}

bool InMask(unsigned mask, int layer)
{
    return (mask & layers::Mask(layer)) != 0;
}

}  // namespace

// Returns the engine's world, creating it at first use. The Physics system is added only on that
// path, so the step is registered once however many colliders ask.
PhysicsWorld& PhysicsOf(Engine& engine)
{
    if (PhysicsWorld* existing = engine.FindService<PhysicsWorld>()) {
        return *existing;
    }
    // The engine keeps its services until after every object is gone, so colliders can always sign off.
    PhysicsWorld& world = engine.Service<PhysicsWorld>();
    Engine* owner = &engine;
    engine.AddSystem(FramePhase::Physics, [&world, owner] { world.Step(owner->GetTime().DeltaTime()); });
    return world;
}

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine)
{
    collisionMasks_.fill(~0u);
}

PhysicsWorld::~PhysicsWorld()
{
    for (Entry& entry : colliders_) {
        if (entry.collider != nullptr) {
            entry.collider->world_ = nullptr;
        }
    }
    for (Rigidbody* body : bodies_) {
        body->world_ = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------- membership

void PhysicsWorld::Add(Collider& collider)
{
    Expects(collider.world_ == nullptr, "PhysicsWorld::Add: collider already registered");
    collider.world_ = this;
    // Ids only grow and new entries go on the end, so colliders_ stays sorted by id. The binary
    // searches, the order of query results and the pair keys rest on that.
    collider.id_ = nextId_++;
    collider.shape_ = collider.ComputeShape();
    collider.bounds_ = collider.shape_.Bounds();
    collider.body_ = collider.GetGameObject().GetComponentInParent<Rigidbody>(true);
    collider.stayUnheard_.known = false;
    Entry entry;
    entry.collider = &collider;
    entry.id = collider.id_;
    entry.shapeAt = Transform::clock_;
    entry.inputs = collider.Inputs();
    colliders_.push_back(entry);
    ++liveColliders_;
    if (gridValid_) {
        // visitMark_ needs a slot for the new index before a query can meet it in the grid.
        // Without a valid grid both wait for BuildGrid.
        visitMark_.push_back(0);
        GridInsert(static_cast<std::uint32_t>(colliders_.size() - 1));
    }
    stale_ = true;
}

void PhysicsWorld::Remove(Collider& collider)
{
    if (collider.world_ != this) {
        return;
    }
    const std::uint64_t id = collider.id_;
    // End its pairs now, while both colliders still exist; exits go to the sides that had their enter.
    std::vector<Pair> ending;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.first == id || it->first.second == id) {
            ending.push_back(it->second);
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    Forget(collider);
    for (const Pair& pair : ending) {
        EndPair(pair);
    }
}

// Unregisters without callbacks. Remove uses it after taking the pairs out, the destructor calls
// it directly. A collider that is not registered here is left alone.
void PhysicsWorld::Forget(Collider& collider)
{
    if (collider.world_ != this) {
        return;
    }
    const std::uint64_t id = collider.id_;
    auto it = std::lower_bound(colliders_.begin(), colliders_.end(), id,
                               [](const Entry& e, std::uint64_t value) { return e.id < value; });
    if (it != colliders_.end() && it->id == id && it->collider != nullptr) {
        // The slot is only emptied. Erasing it would shift later indices held by the grid, by
        // lastPairs_ or by a running loop; Compact removes it at the next sync.
        it->collider = nullptr;
        --liveColliders_;
    }
    collider.world_ = nullptr;
    collider.id_ = 0;
    std::erase_if(pairs_, [id](const auto& entry) { return entry.first.first == id || entry.first.second == id; });
    stale_ = true;
}

void PhysicsWorld::Add(Rigidbody& body)
{
    Expects(body.world_ == nullptr, "PhysicsWorld::Add: rigid body already registered");
    body.world_ = this;
    bodies_.push_back(&body);
    stale_ = true;
}

void PhysicsWorld::Remove(Rigidbody& body)
{
    if (body.world_ != this) {
        return;
    }
    std::erase(bodies_, &body);
    body.world_ = nullptr;
    stale_ = true;
}

std::size_t PhysicsWorld::ColliderCount() const
{
    return liveColliders_;
}

// Both rows are written, so LayersCollide can be asked in either order. The world need not be
// marked stale: SettleEntries compares the masks and has the trigger pairs tested again after a
// change.
void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore)
{
    Expects(layerA >= 0 && layerA < 32 && layerB >= 0 && layerB < 32, "IgnoreLayerCollision: layer out of range");
    const auto a = static_cast<std::size_t>(layerA);
    const auto b = static_cast<std::size_t>(layerB);
    if (ignore) {
        collisionMasks_[a] &= ~layers::Mask(layerB);
        collisionMasks_[b] &= ~layers::Mask(layerA);
    } else {
        collisionMasks_[a] |= layers::Mask(layerB);
        collisionMasks_[b] |= layers::Mask(layerA);
    }
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const
{
    if (layerA < 0 || layerA >= 32) {
        return true;
    }
    return InMask(collisionMasks_[static_cast<std::size_t>(layerA)], layerB);
}

// ---------------------------------------------------------------------------------------------- sync

PhysicsWorld::SyncStamp PhysicsWorld::CurrentStamp() const
{
    const Time& time = engine_.GetTime();
    // If one of the three differs from the last sync, EnsureSynced syncs again. A transform moved
    // later within the same stamp stays unseen by queries until the world is marked stale or the
    // shape is refreshed explicitly.
    return {time.FrameCount(), time.GameTime(), time.InFixedStep()};
}

void PhysicsWorld::EnsureSynced()
{
    if (stale_ || !(CurrentStamp() == synced_)) {
        SyncTransforms();
    }
}

void PhysicsWorld::Compact()
{
    if (colliders_.size() == liveColliders_) {
        return;
    }
    std::erase_if(colliders_, [](const Entry& e) { return e.collider == nullptr; });
    gridValid_ = false;  // indices moved
    // Tells FindTriggerPairs that the indices saved in lastPairs_ no longer hold.
    ++compactions_;
}

void PhysicsWorld::SyncTransforms()
{
    Compact();
    // A collider's body is the nearest one up its chain of parents: it changes only when a body comes or goes, or
    // when the hierarchy changed somewhere and this collider's chain was touched since its last look-up.
    const bool bodiesChanged = rigidbodiesSeen_ != rigidbodyChanges_;
    const bool structureChanged = structureSeen_ != engine_.StructureVersion();
    rigidbodiesSeen_ = rigidbodyChanges_;
    structureSeen_ = engine_.StructureVersion();
    const std::uint64_t now = Transform::clock_;
    for (std::uint32_t i = 0; i < colliders_.size(); ++i) {
        Entry& entry = colliders_[i];
        Collider& c = *entry.collider;
        const Transform& transform = c.GetTransform();
        // The shape is worked out from the transforms up the chain and the collider's settings: while none of them
        // changed it would come out the very same, so it is kept (and so are its bounds and grid cells).
        const ShapeInputs inputs = c.Inputs();
        if (entry.shapeAt == 0 || !transform.FreshSince(entry.shapeAt) || !(inputs == entry.inputs)) {
            c.shape_ = c.ComputeShape();
            c.bounds_ = c.shape_.Bounds();
            entry.shapeAt = now;
            entry.inputs = inputs;
            if (gridValid_) {
                GridRefresh(i);
            }
        }
        if (bodiesChanged || entry.bodyAt == 0 || (structureChanged && !transform.FreshSince(entry.bodyAt))) {
            // Without any rigid body in the world there is nothing to look for (the common case: a cheap sync).
            Rigidbody* body = bodies_.empty() ? nullptr : c.GetGameObject().GetComponentInParent<Rigidbody>(true);
            if (body != c.body_.Get()) {
                c.body_ = body;
                // Another body means other recipients, so what was learned about stays no longer
                // applies.
                c.stayUnheard_.known = false;
            }
            entry.bodyAt = now;
        }
    }
    if (!gridValid_) {
        BuildGrid();
    }
    stale_ = false;
    synced_ = CurrentStamp();
}

// Refreshes one collider outside a full sync, so that MoveBody can test its new position within
// the step. Stamping shapeAt and inputs spares the next sync the same work. An unregistered
// collider gets its shape and bounds but has no entry to update.
void PhysicsWorld::UpdateShape(Collider& collider)
{
    collider.shape_ = collider.ComputeShape();
    collider.bounds_ = collider.shape_.Bounds();
    if (collider.world_ != this) {
        return;
    }
    const std::uint32_t index = IndexOf(collider);
    colliders_[index].shapeAt = Transform::clock_;
    colliders_[index].inputs = collider.Inputs();
    if (gridValid_) {
        GridRefresh(index);
    }
}

// Needs a registered collider: the search gives the insertion place without checking that the id
// was found.
std::uint32_t PhysicsWorld::IndexOf(const Collider& collider) const
{
    auto it = std::lower_bound(colliders_.begin(), colliders_.end(), collider.id_,
                               [](const Entry& e, std::uint64_t value) { return e.id < value; });
    return static_cast<std::uint32_t>(it - colliders_.begin());
}

void PhysicsWorld::BuildGrid()
{
    buckets_.resize(kBucketCount);
    for (auto& bucket : buckets_) {
        bucket.clear();
    }
    large_.clear();
    visitMark_.assign(colliders_.size(), 0);
    visitStamp_ = 0;
    for (std::uint32_t i = 0; i < colliders_.size(); ++i) {
        GridInsert(i);
    }
    gridValid_ = true;
}

// Lists the index in the cells its box covers on the ground plane; height is ignored. A box from x
// 3 to 5 and z 1 to 2 covers cells 0..1 by 0, two cells. One from 0 to 40 both ways covers 11 * 11
// = 121, above the 64 allowed, and goes to large_, which grid queries scan in full.
void PhysicsWorld::GridInsert(std::uint32_t index)
{
    Entry& entry = colliders_[index];
    const Aabb& box = entry.collider->bounds_;
    const CellRange range{CellOf(box.min.x), CellOf(box.min.z), CellOf(box.max.x), CellOf(box.max.z)};
    // Kept because GridErase must visit the cells used here, at a time when the bounds have
    // already changed.
    entry.cells = range;
    entry.large = !Finite(box) || CellCount(range.loX, range.loZ, range.hiX, range.hiZ) > kCellsPerColliderMax;
    if (entry.large) {
        large_.push_back(index);
        return;
    }
    for (int x = range.loX; x <= range.hiX; ++x) {
        for (int z = range.loZ; z <= range.hiZ; ++z) {
            std::vector<std::uint32_t>& bucket = buckets_[BucketOf(x, z)];
            if (bucket.empty() || bucket.back() != index) {  // two cells of one bucket: listed once
                bucket.push_back(index);
            }
        }
    }
}

void PhysicsWorld::GridErase(std::uint32_t index)
{
    Entry& entry = colliders_[index];
    if (entry.large) {
        std::erase(large_, index);
        return;
    }
    for (int x = entry.cells.loX; x <= entry.cells.hiX; ++x) {
        for (int z = entry.cells.loZ; z <= entry.cells.hiZ; ++z) {
            std::erase(buckets_[BucketOf(x, z)], index);
        }
    }
}

void PhysicsWorld::GridRefresh(std::uint32_t index)
{
    Entry& entry = colliders_[index];
    if (entry.collider == nullptr) {
        return;
    }
    const Aabb& box = entry.collider->bounds_;
    const CellRange range{CellOf(box.min.x), CellOf(box.min.z), CellOf(box.max.x), CellOf(box.max.z)};
    const bool large = !Finite(box) || CellCount(range.loX, range.loZ, range.hiX, range.hiZ) > kCellsPerColliderMax;
    // A move within the same cells leaves the lists alone: they hold only indices, and Candidates
    // reads the current bounds from the collider.
    if (range == entry.cells && large == entry.large) {
        return;
    }
    GridErase(index);
    GridInsert(index);
}

// Fills `out` with the entries whose bounds overlap, in ascending index order, which is
// registration order. Queries rely on it for ties and for which hits fit a small buffer. It does
// not sync and tests boxes only; the exact shape test is the caller's.
void PhysicsWorld::Candidates(const Aabb& bounds, std::vector<std::uint32_t>& out)
{
    out.clear();
    const auto count = static_cast<std::uint32_t>(colliders_.size());
    auto consider = [&](std::uint32_t i) {
        if (i < count && colliders_[i].collider != nullptr && colliders_[i].collider->bounds_.Overlaps(bounds)) {
            out.push_back(i);
        }
    };
    const bool finite = Finite(bounds);
    const int loX = finite ? CellOf(bounds.min.x) : 0;
    const int loZ = finite ? CellOf(bounds.min.z) : 0;
    const int hiX = finite ? CellOf(bounds.max.x) : 0;
    const int hiZ = finite ? CellOf(bounds.max.z) : 0;
    // The full scan serves a missing grid, an infinite ray or a very wide box: 200 m square is
    // about 50 * 50 = 2500 cells, over the limit of 1024. It runs in index order and needs no
    // sort.
    if (!gridValid_ || !finite || CellCount(loX, loZ, hiX, hiZ) > kCellsPerQueryMax) {
        for (std::uint32_t i = 0; i < count; ++i) {
            consider(i);
        }
        return;
    }
    // A collider in several buckets turns up repeatedly; a mark equal to the stamp says it was
    // already considered in this query. Raising the stamp voids the old marks at once. When it
    // wraps to 0, old marks could match again, so they are really reset.
    if (++visitStamp_ == 0) {
        std::fill(visitMark_.begin(), visitMark_.end(), 0);
        visitStamp_ = 1;
    }
    for (int x = loX; x <= hiX; ++x) {
        for (int z = loZ; z <= hiZ; ++z) {
            for (std::uint32_t i : buckets_[BucketOf(x, z)]) {
                if (visitMark_[i] != visitStamp_) {
                    visitMark_[i] = visitStamp_;
                    consider(i);
                }
            }
        }
    }
    for (std::uint32_t i : large_) {
        consider(i);
    }
    // Cells are visited by place, and GridRefresh appends moved indices at the end of a bucket, so
    // the order has to be restored.
    std::sort(out.begin(), out.end());
}

// Gathers the solid colliders near the box that `layer` collides with. It uses the bounds as last
// updated, so a caller in the middle of a move must first run UpdateShape on what it moved.
void PhysicsWorld::CollectBlockers(const Aabb& bounds, int layer, std::vector<Collider*>& out)
{
    out.clear();
    Candidates(bounds, scratch_);
    for (std::uint32_t i : scratch_) {
        Collider* c = colliders_[i].collider;
        if (!c->isTrigger && LayersCollide(layer, c->Layer())) {
            out.push_back(c);
        }
    }
}

// ---------------------------------------------------------------------------------------------- queries

namespace {
bool Accepts(const Collider& c, unsigned layerMask, QueryTriggers triggers)
{
    return InMask(layerMask, c.Layer()) && !(c.isTrigger && triggers == QueryTriggers::Ignore);
}
}  // namespace

// Fills the buffer in registration order and returns the count. A count equal to the buffer's size
// may mean that more colliders overlap.
int PhysicsWorld::OverlapQuery(const WorldShape& query, std::span<Collider*> results, unsigned layerMask,
                               QueryTriggers triggers)
{
    EnsureSynced();
    if (results.empty()) {
        return 0;
    }
    Candidates(query.Bounds(), queryCandidates_);
    std::size_t written = 0;
    for (std::uint32_t i : queryCandidates_) {
        Collider* c = colliders_[i].collider;
        if (!Accepts(*c, layerMask, triggers) || !shapes::Overlap(query, c->shape_)) {
            continue;
        }
        results[written++] = c;
        if (written == results.size()) {
            break;  // the buffer is full: further hits are not seen
        }
    }
    return static_cast<int>(written);
}

int PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::span<Collider*> results, unsigned layerMask,
                                QueryTriggers triggers)
{
    return OverlapQuery(WorldShape::Sphere(center, radius), results, layerMask, triggers);
}

int PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                             std::span<Collider*> results, unsigned layerMask, QueryTriggers triggers)
{
    return OverlapQuery(WorldShape::Box(center, glm::normalize(rotation), halfExtents), results, layerMask, triggers);
}

// The box around the ray. From (0, 1, 0) along -X for 10 metres it runs from (-10, 1, 0) to (0, 1,
// 0). An endless ray gets an infinite box at once, because infinity times a zero component would
// give NaN; Candidates then looks at every collider.
Aabb PhysicsWorld::RayBounds(const glm::vec3& origin, const glm::vec3& unit, float maxDistance)
{
    if (!std::isfinite(maxDistance)) {
        return {glm::vec3(-std::numeric_limits<float>::infinity()), glm::vec3(std::numeric_limits<float>::infinity())};
    }
    const glm::vec3 end = origin + unit * maxDistance;
    return {glm::min(origin, end), glm::max(origin, end)};
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 unsigned layerMask, QueryTriggers triggers)
{
    std::vector<RaycastHit> hits;
    const float length = glm::length(direction);
    // Negated comparisons reject NaN as well. A direction of zero length has no unit vector, and a
    // negative distance reaches nothing.
    if (!(length > 1e-12f) || !(maxDistance >= 0.0f)) {
        return hits;
    }
    EnsureSynced();
    const glm::vec3 unit = direction / length;
    Candidates(RayBounds(origin, unit, maxDistance), queryCandidates_);
    for (std::uint32_t i : queryCandidates_) {
        Collider* c = colliders_[i].collider;
        if (!Accepts(*c, layerMask, triggers)) {
            continue;
        }
        if (auto hit = shapes::Raycast(c->shape_, origin, unit, maxDistance)) {
            hits.push_back({c, hit->point, hit->normal, hit->distance});
        }
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

// Expects a unit direction and a checked distance, which both Raycast overloads provide. `hit`
// doubles as the best so far and is written only for an accepted collider, so a miss leaves the
// caller's value untouched. With hits at 5, 3 and 3 the second wins.
bool PhysicsWorld::NearestHit(const glm::vec3& origin, const glm::vec3& unit, float maxDistance, unsigned layerMask,
                              QueryTriggers triggers, const Transform* ignored, RaycastHit& hit)
{
    EnsureSynced();
    Candidates(RayBounds(origin, unit, maxDistance), queryCandidates_);
    // The same one RaycastAll would list first: the nearest, and of equally near ones the first in registration
    // order (candidates come in that order; only a strictly nearer hit replaces the best so far).
    bool found = false;
    for (std::uint32_t i : queryCandidates_) {
        Collider* c = colliders_[i].collider;
        if (!Accepts(*c, layerMask, triggers)) {
            continue;
        }
        auto cast = shapes::Raycast(c->shape_, origin, unit, maxDistance);
        if (!cast || (found && !(cast->distance < hit.distance))) {
            continue;
        }
        // Asked last, so the parents are looked at only for a hit that would win. An ignored
        // collider does not become the best, so one behind it can still be found.
        if (ignored != nullptr && c->GetTransform().IsChildOf(*ignored)) {
            continue;
        }
        hit = {c, cast->point, cast->normal, cast->distance};
        found = true;
    }
    return found;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                           unsigned layerMask, QueryTriggers triggers)
{
    const float length = glm::length(direction);
    if (!(length > 1e-12f) || !(maxDistance >= 0.0f)) {
        return false;
    }
    return NearestHit(origin, direction / length, maxDistance, layerMask, triggers, nullptr, hit);
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                           const Transform& ignored, unsigned layerMask, QueryTriggers triggers)
{
    const float length = glm::length(direction);
    if (!(length > 1e-12f) || !(maxDistance >= 0.0f)) {
        return false;
    }
    return NearestHit(origin, direction / length, maxDistance, layerMask, triggers, &ignored, hit);
}

// ---------------------------------------------------------------------------------------------- the step

void PhysicsWorld::Step(float dt)
{
    // Syncing first lets bodies collide with the shapes of this moment. The pair search follows
    // the movement, and the callbacks come last, when the search is no longer walking the
    // colliders.
    SyncTransforms();
    if (dt > 0.0f) {
        StepBodies(dt);
    }
    current_.clear();
    FindTriggerPairs(current_);
    DispatchTriggers(current_);
}

void PhysicsWorld::StepBodies(float dt)
{
    std::vector<Rigidbody*> bodies = bodies_;  // no callbacks run here, but keep the loop independent of the list
    for (Rigidbody* body : bodies) {
        if (body->world_ == this && !body->isKinematic && body->IsActiveAndEnabled()) {
            MoveBody(*body, dt);
        }
    }
}

// Moves one body by its velocity in short sub-steps, pushes its solid colliders out of what they
// sink into and takes the blocked part out of the velocity. It can hit kinematic bodies and
// colliders without a body. Rotation is not touched.
void PhysicsWorld::MoveBody(Rigidbody& body, float dt)
{
    Transform& transform = body.GetTransform();
    std::vector<Collider*> own;
    float smallest = std::numeric_limits<float>::max();
    for (const Entry& entry : colliders_) {
        Collider* c = entry.collider;
        if (c != nullptr && !c->isTrigger && c->body_.Get() == &body) {
            own.push_back(c);
            const WorldShape& s = c->shape_;
            const float extent = s.kind == WorldShape::Kind::Capsule
                                     ? s.radius
                                     : std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
            smallest = std::min(smallest, extent);
        }
    }
    if (body.useGravity) {
        // Velocity changes before the motion is taken from it: at rest with gravity -10 and dt
        // 0.02 it becomes -0.2, and the body falls 0.004 in this very step.
        body.velocity += gravity * dt;
    }
    body.velocity += body.pendingAcceleration_ * dt;
    body.pendingAcceleration_ = glm::vec3(0.0f);
    const glm::vec3 motion = body.velocity * dt;
    const glm::vec3 start = transform.Position();
    // Triggers are not in `own`, so a body that has only triggers moves unhindered too.
    if (own.empty()) {
        transform.SetPosition(start + motion);
        body.grounded_ = false;
        return;
    }

    // Sub-steps no longer than half the body's thinnest extent, so it cannot pass through a floor.
    const float stepLength = std::max(0.01f, 0.5f * smallest);
    // A thinnest extent of 0.5 gives sub-steps of 0.25, so a motion of 0.9 takes ceil(3.6) = 4. At
    // least one runs even without motion, so overlaps are still resolved. The limit of 16 bounds
    // the cost; a longer motion then gets longer sub-steps.
    const int steps = std::clamp(static_cast<int>(std::ceil(glm::length(motion) / stepLength)), 1, 16);
    glm::vec3 position = start;
    bool grounded = false;
    std::vector<Collider*> blockers;
    // The transform comes first, since UpdateShape computes the shapes from it. Both must follow
    // each change of `position`, or the next penetration test would use the old place.
    auto place = [&] {
        transform.SetPosition(position);
        for (Collider* c : own) {
            UpdateShape(*c);
        }
    };
    for (int s = 0; s < steps; ++s) {
        // Adds a share of the original motion to the corrected position. Earlier pushes are kept,
        // so a body driven against a wall slides along it.
        position += motion / static_cast<float>(steps);
        place();
        // Leaving one blocker can push the body into another, as in a corner, so the test repeats
        // until a pass moves nothing, four times at most.
        for (int pass = 0; pass < 4; ++pass) {
            bool pushed = false;
            for (Collider* c : own) {
                CollectBlockers(c->bounds_.Inflated(0.01f), c->Layer(), blockers);
                for (Collider* other : blockers) {
                    const Rigidbody* otherBody = other->body_.Get();
                    if (otherBody == &body || (otherBody != nullptr && !otherBody->isKinematic)) {
                        continue;  // itself, or another moving body: bodies do not collide with each other
                    }
                    std::optional<Contact> contact = shapes::Penetration(c->shape_, other->shape_);
                    // Depths this small count as touching; otherwise rounding could keep the
                    // passes busy.
                    if (!contact || contact->depth <= 1e-5f) {
                        continue;
                    }
                    position += contact->normal * contact->depth;
                    place();
                    // Only the part heading into the blocker is removed. A velocity of (3, -5, 0)
                    // against the normal (0, 1, 0) gives into = -5 and leaves (3, 0, 0). A body
                    // already moving away keeps its velocity.
                    const float into = glm::dot(body.velocity, contact->normal);
                    if (into < 0.0f) {
                        body.velocity -= into * contact->normal;
                    }
                    // A y above 0.7 is a surface tilted less than about 45.6 degrees. One such
                    // contact in any sub-step is enough.
                    grounded = grounded || contact->normal.y > 0.7f;
                    pushed = true;
                }
            }
            if (!pushed) {
                break;
            }
        }
    }
    if (grounded) {
        // Friction against what it rests on; a body that has stopped stays exactly where it is.
        glm::vec3 horizontal(body.velocity.x, 0.0f, body.velocity.z);
        const float speed = glm::length(horizontal);
        const float drop = body.friction * glm::length(gravity) * dt;
        // Friction takes a fixed amount of speed and stops at zero instead of reversing. With
        // friction 0.5, gravity 10 and dt 0.02 the drop is 0.1: a speed of 2 is scaled by 0.95 to
        // 1.9, and a speed of 0.08 becomes 0.
        horizontal = speed > drop ? horizontal * (1.0f - drop / speed) : glm::vec3(0.0f);
        body.velocity.x = horizontal.x;
        body.velocity.z = horizontal.z;
        if (speed <= drop && std::abs(body.velocity.y) < 1e-3f) {
            body.velocity = glm::vec3(0.0f);
        }
        // Falling and being pushed out can leave a tiny difference; going back to the start keeps
        // a resting body from creeping.
        if (glm::length(position - start) < 1e-4f) {
            position = start;
            place();
        }
    }
    body.grounded_ = grounded;
}

// Colliders of one object or one rigid body make no trigger pair. The null check matters: two
// colliders without a body would otherwise count as sharing one.
bool PhysicsWorld::CanPair(const Collider& a, const Collider& b) const
{
    if (&a.GetGameObject() == &b.GetGameObject()) {
        return false;
    }
    const Rigidbody* bodyA = a.body_.Get();
    if (bodyA != nullptr && bodyA == b.body_.Get()) {
        return false;
    }
    return LayersCollide(a.Layer(), b.Layer());
}

PhysicsWorld::Entry* PhysicsWorld::EntryById(std::uint64_t id)
{
    auto it = std::lower_bound(colliders_.begin(), colliders_.end(), id,
                               [](const Entry& e, std::uint64_t value) { return e.id < value; });
    return it != colliders_.end() && it->id == id && it->collider != nullptr ? &*it : nullptr;
}

// Marks the entries that are as they were at the last pass and records the new state of the
// others. It overwrites what it compares with, so it must run once per pass: a second call would
// find the changed colliders settled and they would not be tested. Changed layer masks unsettle
// every entry.
void PhysicsWorld::SettleEntries()
{
    const bool masksSame = pairedMasks_ == collisionMasks_;
    pairedMasks_ = collisionMasks_;
    for (Entry& entry : colliders_) {
        const Collider* c = entry.collider;
        if (c == nullptr) {
            entry.settled = false;
            continue;
        }
        const int layer = c->Layer();
        const Rigidbody* body = c->body_.Get();
        entry.settled = masksSame && entry.paired && entry.pairedTrigger == c->isTrigger &&
                        entry.pairedLayer == layer && entry.pairedBody == body && entry.pairedShape == c->shape_;
        if (!entry.settled) {
            entry.paired = true;
            entry.pairedTrigger = c->isTrigger;
            entry.pairedLayer = layer;
            entry.pairedBody = body;
            entry.pairedShape = c->shape_;
        }
    }
}

void PhysicsWorld::TestPair(std::uint32_t i, std::uint32_t j, std::vector<Found>& current)
{
    Collider* a = colliders_[i].collider;
    Collider* b = colliders_[j].collider;
    // The trigger goes first; of two triggers, the one registered first.
    if (!a->isTrigger || (b->isTrigger && j < i)) {
        if (!b->isTrigger) {
            return;  // two solid colliders make no pair
        }
        std::swap(a, b);
        std::swap(i, j);
    }
    if (!CanPair(*a, *b) || !shapes::Overlap(a->shape_, b->shape_)) {
        return;
    }
    // The trigger-first order serves the test alone. The key goes by id, so colliders 7 and 3 are
    // stored as (3, 7) whichever side found them, and DispatchTriggers can match the pair with the
    // last step's.
    if (j < i) {
        std::swap(i, j);  // colliders_ ascends by id
    }
    current.push_back({{colliders_[i].id, colliders_[j].id}, i, j});
}

// Leaves the touching pairs in `current`, ascending by key and without duplicates, as the merge in
// DispatchTriggers needs. `current` must come in empty, and bounds and grid must be up to date.
void PhysicsWorld::FindTriggerPairs(std::vector<Found>& current)
{
    // Two colliders that are just as they were at the last pass (shape, layer, rigid body, trigger or not, and the
    // layer matrix) touch exactly as they did then, so their pair is taken from the last pass's result. Only pairs
    // with a changed collider are tested: a park full of standing triggers costs next to nothing.
    SettleEntries();
    const bool samePlaces = lastPairsAt_ == compactions_;  // the last pass's indices still hold
    // Pairs with two settled ends are carried over untested. A slot emptied since then has a null
    // collider, and an id no longer found gives a null entry; either drops the pair.
    for (const Found& found : lastPairs_) {
        const Entry* first = samePlaces ? &colliders_[found.first] : EntryById(found.key.first);
        const Entry* second = samePlaces ? &colliders_[found.second] : EntryById(found.key.second);
        if (first != nullptr && second != nullptr && first->collider != nullptr && second->collider != nullptr &&
            first->settled && second->settled) {
            current.push_back({found.key, static_cast<std::uint32_t>(first - colliders_.data()),
                               static_cast<std::uint32_t>(second - colliders_.data())});
        }
    }
    const auto carried = static_cast<std::ptrdiff_t>(current.size());  // in key order, as lastPairs_ was
    for (std::uint32_t i = 0; i < colliders_.size(); ++i) {
        const Entry& entry = colliders_[i];
        if (entry.collider == nullptr || entry.settled) {
            continue;
        }
        Candidates(entry.collider->bounds_, candidates_);
        // Say entries 3 and 7 changed and 5 did not: 3 tests 7, 7 skips 3, and 7 tests 5 although
        // 5 comes earlier, since settled entries start no tests of their own.
        for (std::uint32_t j : candidates_) {
            // A pair of two changed colliders is tested once, from the one registered first.
            if (j == i || (!colliders_[j].settled && j < i)) {
                continue;
            }
            TestPair(i, j, current);
        }
    }
    auto byKey = [](const Found& a, const Found& b) { return a.key < b.key; };
    // The carried part is in order already, so only the new tail is sorted before the merge.
    std::sort(current.begin() + carried, current.end(), byKey);
    std::inplace_merge(current.begin(), current.begin() + carried, current.end(), byKey);
    current.erase(
        std::unique(current.begin(), current.end(), [](const Found& a, const Found& b) { return a.key == b.key; }),
        current.end());
    lastPairs_ = current;
    lastPairsAt_ = compactions_;
}

PhysicsWorld::PairList::iterator PhysicsWorld::FindPair(const PairKey& key)
{
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const auto& entry, const PairKey& value) { return entry.first < value; });
    return it != pairs_.end() && it->first == key ? it : pairs_.end();
}

// Turns the difference between pairs_ and `current` into callbacks: exits first, then an enter or
// a stay for the current pairs. pairs_ lives on between steps and remembers which sides had their
// enter.
void PhysicsWorld::DispatchTriggers(const std::vector<Found>& current)
{
    // Compare with the pairs of the last step: those gone leave, the new ones enter.
    std::vector<PairKey>& leaving = leaving_;
    std::vector<const Found*>& entering = entering_;
    leaving.clear();
    entering.clear();
    auto now = current.begin();
    // Both lists ascend by key, so one walk compares them. With (1,2), (1,5) known and (1,5),
    // (3,4) current, (1,2) leaves, (1,5) goes on and (3,4) enters after the loop.
    for (auto& [key, pair] : pairs_) {
        while (now != current.end() && now->key < key) {
            entering.push_back(&*now++);
        }
        if (now != current.end() && now->key == key) {
            ++now;
        } else {
            pair.state = PairState::Leaving;
            leaving.push_back(key);
        }
    }
    for (; now != current.end(); ++now) {
        entering.push_back(&*now);
    }
    if (!entering.empty()) {
        // The new pairs go on the end, in key order, and are merged in.
        const auto known = static_cast<std::ptrdiff_t>(pairs_.size());
        for (const Found* found : entering) {
            Pair pair;
            // Indices in `current` are read only here, before the first callback. A callback that
            // runs a query can cause a sync and a compaction, after which they could point
            // elsewhere.
            pair.first = colliders_[found->first].collider;
            pair.second = colliders_[found->second].collider;
            pairs_.emplace_back(found->key, pair);
        }
        std::inplace_merge(pairs_.begin(), pairs_.begin() + known, pairs_.end(),
                           [](const auto& a, const auto& b) { return a.first < b.first; });
    }

    // Every lookup goes by key: a callback may end any pair (its collider disabled or destroyed) or add colliders.
    for (const PairKey& key : leaving) {
        auto it = FindPair(key);
        if (it == pairs_.end() || it->second.state != PairState::Leaving) {
            continue;
        }
        const Pair pair = it->second;
        // Erased before its callbacks, which work from the copy: a callback can change pairs_ and
        // invalidate the iterator, and a collider disabled in its own exit must not get a second
        // one.
        pairs_.erase(it);
        EndPair(pair);
    }
    // Now the pairs are those of `current`, in the same order, unless a callback ended some: the k-th key is
    // looked for at place k first.
    auto find = [this](const PairKey& key, std::size_t place) {
        if (place < pairs_.size() && pairs_[place].first == key) {
            return pairs_.begin() + static_cast<std::ptrdiff_t>(place);
        }
        return FindPair(key);
    };
    for (std::size_t k = 0; k < current.size(); ++k) {
        const PairKey& key = current[k].key;
        auto it = find(key, k);
        if (it == pairs_.end()) {
            continue;
        }
        if (it->second.state == PairState::Entering) {
            it->second.state = PairState::Touching;
            // Noted before the call: if the callback disables one of the colliders, Remove sends
            // an exit to this side, which had its enter, and none to the other, which had not.
            it->second.firstEntered = true;
            Deliver(*it->second.first, *it->second.second, Callback::Enter);
            // The callback may have changed pairs_, so the old iterator is not used again. If the
            // pair is gone, the second side gets no enter.
            it = find(key, k);
            if (it == pairs_.end()) {
                continue;
            }
            it->second.secondEntered = true;
            Deliver(*it->second.second, *it->second.first, Callback::Enter);
            // The first stay comes with a later step, not together with the enter.
            continue;
        }
        Deliver(*it->second.first, *it->second.second, Callback::Stay);
        it = find(key, k);
        if (it != pairs_.end()) {
            Deliver(*it->second.second, *it->second.first, Callback::Stay);
        }
    }
}

void PhysicsWorld::EndPair(Pair pair)
{
    if (pair.firstEntered) {
        Deliver(*pair.first, *pair.second, Callback::Exit);
    }
    if (pair.secondEntered) {
        Deliver(*pair.second, *pair.first, Callback::Exit);
    }
}

// Calls one callback on the components of `self`'s object and then, if its rigid body sits on
// another object, on that object's components. `other` is the collider they are told about.
void PhysicsWorld::Deliver(Collider& self, Collider& other, Callback callback)
{
    GameObject& own = self.GetGameObject();
    GameObject* bodyObject = nullptr;
    if (Rigidbody* body = self.body_.Get(); body != nullptr && &body->GetGameObject() != &own) {
        bodyObject = &body->GetGameObject();
    }
    // Most objects in a trigger take no stays at all: once every component of the two objects was seen not to,
    // a stay is nothing to deliver until a component is added to either.
    Collider::StayUnheard& unheard = self.stayUnheard_;
    const std::uint32_t bodyAdded = bodyObject != nullptr ? bodyObject->ComponentsAdded() : 0;
    // The shortcut is for stays only. A different body object, or a changed count of added
    // components on either object, voids it.
    if (callback == Callback::Stay && unheard.known && unheard.ownAdded == own.ComponentsAdded() &&
        unheard.bodyObject == bodyObject && unheard.bodyAdded == bodyAdded) {
        return;
    }

    // Take the recipients first: a callback may add or destroy components on these objects. A callback may also
    // end pairs and so deliver again: each depth of delivery has its own list, kept from step to step.
    if (deliverDepth_ == recipientLists_.size()) {
        recipientLists_.emplace_back();
    }
    // The list is picked before Depth raises the counter: the outermost delivery uses list 0, one
    // started from its callbacks list 1.
    std::vector<Component*>& recipients = recipientLists_[deliverDepth_];
    recipients.clear();
    struct Depth {
        std::size_t& depth;
        std::vector<Component*>& list;
        Depth(std::size_t& d, std::vector<Component*>& l) : depth(d), list(l) { ++depth; }
        ~Depth()
        {
            // Runs on each way out from here on, early return included, so the counter matches the
            // nesting again and no component pointers are left behind.
            list.clear();
            --depth;
        }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
    } depth(deliverDepth_, recipients);
    auto collect = [&](GameObject& object) {
        if (!object.ActiveInHierarchy()) {
            return;
        }
        for (const auto& c : object.Components()) {
            if (c->IsActiveAndEnabled() || !c->IsDestroyed()) {  // one destroyed already is never called
                recipients.push_back(c.get());
            }
        }
    };
    collect(own);
    // Recipients below this index belong to the collider's own object, the rest to the body's.
    const std::size_t ownCount = recipients.size();
    if (bodyObject != nullptr) {
        collect(*bodyObject);
    }
    if (recipients.empty()) {
        return;
    }
    // The recipients are plain pointers, good while nothing is destroyed: a component or object is destroyed
    // before it is freed, and every destruction changes the engine's structure version. Once a callback changed
    // it, each later recipient is called only if it is still on its object (which must still be there).
    const Ref<GameObject> ownHandle(own);
    const Ref<GameObject> bodyHandle(bodyObject);
    const std::uint64_t version = engine_.StructureVersion();
    for (std::size_t i = 0; i < recipients.size(); ++i) {
        Component* c = recipients[i];
        if (engine_.StructureVersion() != version) {
            // `c` may point to freed memory here, so it is only compared as an address with the
            // components still held, not dereferenced. A null holder means the whole object is
            // gone.
            GameObject* holder = (i < ownCount ? ownHandle : bodyHandle).Get();
            if (holder == nullptr || std::none_of(holder->Components().begin(), holder->Components().end(),
                                                  [c](const auto& held) { return held.get() == c; })) {
                continue;
            }
        }
        // Asked right before the call, since an earlier recipient may have disabled this
        // component.
        if (!c->IsActiveAndEnabled() || (callback == Callback::Stay && !ComponentAccess::TakesTriggerStay(*c))) {
            continue;
        }
        switch (callback) {
            case Callback::Enter:
                ComponentAccess::TriggerEnter(*c, other);
                break;
            case Callback::Stay:
                ComponentAccess::TriggerStay(*c, other);
                break;
            case Callback::Exit:
                ComponentAccess::TriggerExit(*c, other);
                break;
        }
    }
    // Learned only if no callback changed the structure; otherwise the objects and counts taken
    // above may be out of date. Disabled components are asked too: one that takes stays could be
    // enabled later without being added, and the shortcut would miss it.
    if (callback == Callback::Stay && engine_.StructureVersion() == version) {
        auto unheardOn = [](const GameObject& object) {
            return std::none_of(object.Components().begin(), object.Components().end(), [](const auto& c) {
                return !c->IsDestroyed() && ComponentAccess::TakesTriggerStay(*c);
            });
        };
        if (unheardOn(own) && (bodyObject == nullptr || unheardOn(*bodyObject))) {
            unheard = {true, own.ComponentsAdded(), bodyObject, bodyAdded};
        }
    }
}

}  // namespace eng
