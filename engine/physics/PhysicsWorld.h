#pragma once

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WorldShape.h"
#include "engine/scene/Layers.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cstdint>
#include <deque>
#include <limits>
#include <span>
#include <utility>
#include <vector>

namespace eng {

class Collider;
class Component;
class Engine;
class Rigidbody;
class Transform;

/// Whether a query reports trigger colliders.
enum class QueryTriggers : std::uint8_t { Collide, Ignore };

inline constexpr unsigned kAllLayers = ~0u;
/// Every layer but "Ignore Raycast".
inline constexpr unsigned kDefaultRaycastLayers = ~layers::Mask(2);

struct RaycastHit {
    Collider* collider = nullptr;  ///< valid for the frame of the query
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;  ///< metres from the origin
};

/// The physics of one engine: the enabled colliders and rigid bodies, trigger contacts, and queries. Stepped in
/// FramePhase::Physics inside every fixed step: rigid bodies move, then trigger pairs are found and their
/// callbacks run (exits first, then enters and stays, each in pair order).
///
/// A trigger pair is a trigger and any other collider (trigger or not) on another object and not of the same
/// rigid body; no rigid body is needed on either side. Callbacks may create, disable or destroy colliders and
/// objects: a collider that stops taking part (disabled, its object switched off or destroyed) gets its exits at
/// once, and no callback ever reaches a component that is disabled or gone.
///
/// Queries report colliders in the order they were enabled (rays: nearest first). They see the transforms as of
/// the last sync: each fixed step, the first query of each frame, after colliders are added or change shape, and
/// SyncTransforms(). Movers and rigid bodies keep their own shapes current as they move.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    glm::vec3 gravity{0.0f, -9.81f, 0.0f};  ///< metres per second squared, for rigid bodies

    /// Colliders inside the sphere, at most results.size(); returns how many were written.
    int OverlapSphere(const glm::vec3& center, float radius, std::span<Collider*> results,
                      unsigned layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    /// Colliders inside the oriented box, at most results.size(); returns how many were written.
    int OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                   std::span<Collider*> results, unsigned layerMask = kAllLayers,
                   QueryTriggers triggers = QueryTriggers::Collide);
    /// The nearest collider along the ray; the direction need not be unit length. A collider the ray starts in is
    /// not hit.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity(), unsigned layerMask = kDefaultRaycastLayers,
                 QueryTriggers triggers = QueryTriggers::Collide);
    /// The nearest collider along the ray that is not on `ignored` or below it (a walker looking past its own
    /// shape).
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                 const Transform& ignored, unsigned layerMask = kDefaultRaycastLayers,
                 QueryTriggers triggers = QueryTriggers::Collide);
    /// Every collider along the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance = std::numeric_limits<float>::infinity(),
                                       unsigned layerMask = kDefaultRaycastLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide);

    /// Colliders on these two layers neither block each other nor make trigger pairs. Queries are not affected.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool LayersCollide(int layerA, int layerB) const;

    /// Re-reads every shape from its transform now.
    void SyncTransforms();
    /// One physics step of `dt` seconds; the engine calls it inside each fixed step.
    void Step(float dt);

    std::size_t ColliderCount() const;
    std::size_t TriggerPairCount() const { return pairs_.size(); }

    // For the components of this module.
    void Add(Collider& collider);
    /// Stops taking part: its trigger pairs end now (exits to the sides that are still there).
    void Remove(Collider& collider);
    /// The collider is being freed without hooks (engine teardown): forget it silently.
    void Forget(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Forget(Rigidbody& body) { Remove(body); }
    /// A rigid body was made, destroyed, or switched on or off (in any engine): the colliders' bodies are looked
    /// up again at the next sync.
    static void NoteRigidbodyChange() { ++rigidbodyChanges_; }
    void MarkStale() { stale_ = true; }
    /// Brings the shapes up to date when the frame or fixed step changed since the last sync, or when marked.
    void EnsureSynced();
    /// Re-reads one collider's shape (a mover or a body that just moved).
    void UpdateShape(Collider& collider);
    /// Enabled non-trigger colliders whose bounds meet `bounds` and whose layer collides with `layer`, in
    /// registration order.
    void CollectBlockers(const Aabb& bounds, int layer, std::vector<Collider*>& out);

private:
    enum class PairState : std::uint8_t { Entering, Touching, Leaving };
    struct Pair {
        Collider* first = nullptr;  ///< the one registered first
        Collider* second = nullptr;
        PairState state = PairState::Entering;
        bool firstEntered = false;  ///< the first side got its enter (so it gets an exit)
        bool secondEntered = false;
    };
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    /// A pair found by a trigger pass: its key and where its two colliders stand in colliders_.
    struct Found {
        PairKey key;
        std::uint32_t first = 0;
        std::uint32_t second = 0;
    };
    /// The pairs in contact, ascending by key (few, and looked up far more often than added or removed).
    using PairList = std::vector<std::pair<PairKey, Pair>>;
    enum class Callback : std::uint8_t { Enter, Stay, Exit };

    struct SyncStamp {
        std::uint64_t frame = ~0ull;
        double time = -1.0;
        bool inFixedStep = false;
        bool operator==(const SyncStamp&) const = default;
    };

    SyncStamp CurrentStamp() const;
    void Compact();
    void BuildGrid();
    /// Indices into colliders_ of live entries whose bounds meet `bounds`, ascending.
    void Candidates(const Aabb& bounds, std::vector<std::uint32_t>& out);
    bool CanPair(const Collider& a, const Collider& b) const;
    void StepBodies(float dt);
    void MoveBody(Rigidbody& body, float dt);
    void FindTriggerPairs(std::vector<Found>& current);
    void DispatchTriggers(const std::vector<Found>& current);
    PairList::iterator FindPair(const PairKey& key);
    void EndPair(Pair pair);
    void Deliver(Collider& self, Collider& other, Callback callback);
    int OverlapQuery(const WorldShape& query, std::span<Collider*> results, unsigned layerMask, QueryTriggers triggers);
    /// The nearest hit along the ray (the first registered of equally near ones), skipping colliders below
    /// `ignored` when given. `unit` is unit length.
    bool NearestHit(const glm::vec3& origin, const glm::vec3& unit, float maxDistance, unsigned layerMask,
                    QueryTriggers triggers, const Transform* ignored, RaycastHit& hit);
    /// The query box of a ray.
    static Aabb RayBounds(const glm::vec3& origin, const glm::vec3& unit, float maxDistance);

    /// Grid cells over X and Z, inclusive.
    struct CellRange {
        int loX = 0;
        int loZ = 0;
        int hiX = -1;
        int hiZ = -1;
        bool operator==(const CellRange&) const = default;
    };
    struct Entry {
        Collider* collider = nullptr;  ///< null once removed; compacted at the next sync
        std::uint64_t id = 0;
        CellRange cells;     ///< where the grid lists it
        bool large = false;  ///< listed in large_ instead
        // What the last trigger pass saw of it: while all of this stays the same, so do its pairs with other
        // colliders that stayed the same.
        bool paired = false;   ///< it took part in a trigger pass
        bool settled = false;  ///< unchanged since the pass before the current one
        bool pairedTrigger = false;
        int pairedLayer = 0;
        const Rigidbody* pairedBody = nullptr;
        WorldShape pairedShape;
        /// Counts the times its shape was worked out; the shape cannot differ from pairedShape while this is still
        /// pairedRevision.
        std::uint32_t shapeRevision = 0;
        std::uint32_t pairedRevision = 0;
        /// The transform clock when its rigid body was last looked up; 0: not yet.
        std::uint64_t bodyAt = 0;
        /// The transform clock when its shape was last worked out, and the settings it was made from.
        std::uint64_t shapeAt = 0;
        ShapeInputs inputs;
    };
    /// Marks which entries changed since the last trigger pass and remembers what they are now.
    void SettleEntries();
    /// Tests the pair of two entries (whichever is the trigger first) and adds it to `current` when it touches.
    void TestPair(std::uint32_t i, std::uint32_t j, std::vector<Found>& current);
    Entry* EntryById(std::uint64_t id);
    void GridInsert(std::uint32_t index);
    void GridErase(std::uint32_t index);
    /// Re-lists a collider whose bounds changed.
    void GridRefresh(std::uint32_t index);
    std::uint32_t IndexOf(const Collider& collider) const;

    Engine& engine_;
    std::vector<Entry> colliders_;  ///< ascending id
    /// The bounds of each entry's collider as of its last shape, packed beside colliders_ (same places): the grid's
    /// candidate tests read only these.
    std::vector<Aabb> boxes_;
    std::size_t liveColliders_ = 0;
    std::vector<Rigidbody*> bodies_;
    std::uint64_t nextId_ = 1;
    PairList pairs_;
    std::array<unsigned, 32> collisionMasks_{};
    bool stale_ = true;
    SyncStamp synced_;
    // What the last sync saw of the rigid bodies and of the engine's hierarchy: a collider's body is looked up
    // again only when a body came or went, or when its own chain of parents may have changed.
    static inline std::uint64_t rigidbodyChanges_ = 0;
    std::uint64_t rigidbodiesSeen_ = ~0ull;
    std::uint64_t structureSeen_ = 0;

    // Broad phase: a uniform grid over X and Z hashed into buckets of collider indices, kept up to date as
    // shapes change and rebuilt only when removed entries are compacted away. Colliders spanning many cells are
    // listed in large_.
    std::vector<std::vector<std::uint32_t>> buckets_;
    std::vector<std::uint32_t> large_;
    bool gridValid_ = false;
    std::vector<std::uint32_t> visitMark_;
    std::uint32_t visitStamp_ = 0;
    std::vector<std::uint32_t> scratch_;

    // Trigger passes: the pairs found by the last one and the layer matrix it used, and reused buffers.
    std::vector<Found> lastPairs_;
    std::uint64_t compactions_ = 0;     ///< times colliders_ was compacted (its indices moved)
    std::uint64_t lastPairsAt_ = ~0ull;  ///< compactions_ when lastPairs_ was found
    std::array<unsigned, 32> pairedMasks_{};
    std::vector<Found> current_;
    std::vector<Found> merged_;  ///< where the pass merges the carried pairs and the new ones
    std::vector<PairKey> leaving_;
    std::vector<const Found*> entering_;
    std::vector<std::uint32_t> candidates_;
    std::vector<std::uint32_t> queryCandidates_;  ///< queries run no callbacks, so one buffer serves them all
    std::deque<std::vector<Component*>> recipientLists_;  ///< one per depth of delivery; a deque keeps them put
    std::size_t deliverDepth_ = 0;
};

/// The physics world of an engine (one of its services), made on first use and stepped by that engine from then
/// on.
PhysicsWorld& PhysicsOf(Engine& engine);

}  // namespace eng
