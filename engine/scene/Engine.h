#pragma once

#include "engine/core/NumberFormat.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentKind.h"
#include "engine/scene/FrameStats.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/RoutineRunner.h"
#include "engine/time/Task.h"
#include "engine/time/Time.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace eng {

struct EngineConfig {
    double frameDelta = 1.0 / 60.0;  ///< seconds of real time per frame, in both runners
    float fixedStep = 0.02f;         ///< seconds of game time per fixed step
    /// Beyond this a frame drops game time rather than stall. Enough for a time scale of 100 at the default step
    /// and frame (84 steps), so that nothing the game allows drops time.
    int maxFixedStepsPerFrame = 100;
};

/// The places in a frame where the engine's own systems (physics, tweens, animators, ...) run. See Step().
enum class FramePhase : std::uint8_t { Input, Physics, Tweens, Animators, Particles, Draw, EndOfFrame };

/// Progress of a scene loaded in the background. Loading stops at 0.9 until activation is allowed.
struct AsyncSceneLoad {
    int buildIndex = 0;
    float progress = 0.0f;
    bool allowSceneActivation = true;
    bool isDone = false;
};

/// Owns the scene, the clocks and the routines, and steps the frame. One engine is current at a time (the
/// single-instance managers and async tasks find it through Current()).
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    RoutineRunner& Routines() { return routines_; }
    TaskQueue& Tasks() { return tasks_; }
    const EngineConfig& Config() const { return config_; }
    Input& GetInput() { return input_; }
    /// The shared generator that game code re-seeds where it needs to; private generators are separate.
    Random& SharedRandom() { return sharedRandom_; }
    const WallClock& Clock() const { return *wallClock_; }
    void SetWallClock(std::shared_ptr<WallClock> clock);
    /// A seed that changes every millisecond, for generators that game code re-seeds "from the clock": the wall
    /// clock's tick, or, in a seeded run, the run's seed plus the milliseconds of real time the run has stepped, so
    /// that a seeded run draws the same values whatever the hour it runs at.
    int TickSeed() const;
    /// Makes TickSeed follow the run's own time from `seed` on (the runners' --seed).
    void SeedTicks(int seed) { tickSeed_ = seed; }
    /// Engine-wide services (stores, devices, per-engine systems such as physics), one per type, destroyed after every
    /// object. Service<T>() makes a T on first use, from Engine& when it has such a constructor.
    template <class T>
    T* FindService() const
    {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    T& Service()
    {
        if (T* existing = FindService<T>()) {
            return *existing;
        }
        std::shared_ptr<T> made;
        if constexpr (std::is_constructible_v<T, Engine&>) {
            made = std::make_shared<T>(*this);
        } else {
            made = std::make_shared<T>();
        }
        T& ref = *made;
        SetService<T>(std::move(made));
        return ref;
    }
    template <class T>
    void SetService(std::shared_ptr<T> service)
    {
        services_[std::type_index(typeid(T))] = std::move(service);
    }

    const NumberFormat& GetNumberFormat() const { return numberFormat_; }
    void SetNumberFormat(NumberFormat format) { numberFormat_ = std::move(format); }

    /// One frame, always in this order:
    ///  1 input; 2 real time advances and due async tasks resume; 3 fixed steps (OnFixedUpdate, physics, routines
    ///  waiting for the fixed step); 4 OnUpdate; 5 routines and scheduled calls; 6 tweens; 7 animators;
    ///  8 particles; 9 OnLateUpdate; 10 drawing; 11 end-of-frame waits; 12 destroys and a requested scene load.
    void Step();
    void RunFrames(int frames);
    /// Real time passes without frames (the app was suspended, or a test lets a real delay run out).
    void AdvanceRealTime(double seconds) { time_.AdvanceRealTime(seconds); }

    // Objects.
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    /// Marks at once (handles read as gone, routines stop, OnDisable and OnDestroy run); the memory goes at the end
    /// of the frame.
    void Destroy(GameObject& object);
    void Destroy(GameObject& object, float delaySeconds);
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);
    Scene& ActiveScene() { return *activeScene_; }
    Scene& PersistentScene() { return persistentScene_; }

    /// Active objects and enabled components only, unless includeInactive; in hierarchy order, active scene first.
    /// Served from the engine's registry of T: the first ask for a T builds it with one search of every component,
    /// and from then on it is kept current as components come and go, so asking again searches nothing.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false)
    {
        std::vector<T*> found;
        for (Component* c : Members(KindOf<std::remove_cv_t<T>>())) {
            if (Counts(*c, includeInactive)) {
                found.push_back(As<T>(c));
            }
        }
        return found;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false)
    {
        for (Component* c : Members(KindOf<std::remove_cv_t<T>>())) {
            if (Counts(*c, includeInactive)) {
                return As<T>(c);
            }
        }
        return nullptr;
    }
    /// Visits every live object in hierarchy order, for visitors that change nothing in the hierarchy. A whole-scene
    /// search: per-frame code asks a registry (FindObjectsOfType) instead.
    template <class F>
    void QueryAll(bool includeInactive, F&& visit)
    {
        ++searches_;
        for (Scene* scene : {activeScene_.get(), &persistentScene_}) {
            for (GameObject* root : scene->RootObjects()) {
                if (!root->Query(includeInactive, visit)) {
                    return;
                }
            }
        }
    }
    /// The first active object with the tag.
    GameObject* FindWithTag(std::string_view tag);
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    /// The first active object with this name, or at this path of names ("Canvas/SafeArea").
    GameObject* Find(std::string_view nameOrPath);
    /// Every live object, in hierarchy order, active scene first; the visitor returns false to stop.
    void VisitAll(bool includeInactive, const std::function<bool(GameObject&)>& visit);
    std::size_t ObjectCount() const { return objects_.size(); }

    /// Whole-scene searches since the engine was made: visits of every object (QueryAll, VisitAll, Find, the tag
    /// searches) and the one-time filling of a type's registry. A steady frame makes none.
    std::uint64_t SceneSearches() const { return searches_; }
    /// The engine's measure of its frames (searches in each, frame times).
    const FrameStats& Stats() const { return stats_; }
    /// Changes whenever an object is made, destroyed, moved in the hierarchy or switched on or off, or a component is
    /// added, destroyed, enabled or disabled: what was worked out from the hierarchy's shape may be out of date.
    std::uint64_t StructureVersion() const { return structureVersion_; }

    /// While a batch is open, objects and components are built without hooks; closing the outermost batch runs
    /// their OnCreate and OnEnable in start order. Scene loads and template instantiation use one.
    class Batch {
    public:
        explicit Batch(Engine& engine) : engine_(engine) { ++engine_.batchDepth_; }
        ~Batch() { engine_.EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Engine& engine_;
    };
    bool InBatch() const { return batchDepth_ > 0; }

    /// The start-order table: lower runs first; types not listed are 0. Applies to the creation and start hooks of
    /// objects that come into being together, and to the order of the per-frame hooks.
    void SetStartOrder(std::string typeName, int order);
    int StartOrderOf(std::string_view typeName) const;

    // Scenes, by build index. The builder fills the (new, empty) active scene.
    using SceneBuilder = std::function<bool(Engine&, int buildIndex, std::string& sceneName)>;
    void SetSceneBuilder(SceneBuilder builder, int sceneCount);
    int SceneCount() const { return sceneCount_; }
    /// Applied at the end of the frame. False for an index outside the build list.
    bool LoadScene(int buildIndex);
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(int buildIndex);
    /// Replaces the active scene at once (the runners' first scene; tests).
    bool LoadSceneNow(int buildIndex);

    // Application events, delivered to every active and enabled component.
    void SetFocus(bool hasFocus);
    void SetPause(bool paused);
    bool HasFocus() const { return hasFocus_; }
    /// Asks the runner to end the game after this frame.
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    /// Quits as a device would: OnQuit hooks, then every object is destroyed (destruction hooks save).
    void Shutdown();

    using SystemId = std::uint64_t;
    SystemId AddSystem(FramePhase phase, std::function<void()> step);
    void RemoveSystem(SystemId id);

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    /// Every component of one kind (enabled or not), kept in hierarchy order: a new member goes in at its place, and
    /// the order is checked again only after objects that were in place moved (see orderVersion_).
    struct KindRegistry {
        kinds::KindId kind = 0;
        std::vector<Component*> members;  ///< destroyed ones stay until the end of the frame, then go
        std::uint64_t checkedAt = 0;      ///< the order version the members were last known sorted at
        bool sorted = false;
    };
    static bool Counts(const Component& c, bool includeInactive)
    {
        return !c.IsDestroyed() && (includeInactive || (c.Enabled() && c.GetGameObject().ActiveInHierarchy()));
    }
    const std::vector<Component*>& Members(kinds::KindId kind);
    KindRegistry& RegistryFor(kinds::KindId kind);
    void NoteStructureChange() { ++structureVersion_; }
    void NoteHierarchyChange() { ++structureVersion_; }

    // Hierarchy order. Every live object holds an order key, and the keys rise in hierarchy order (depth first, the
    // active scene before the one kept across loads, which has the upper half of the keys). An object that comes
    // into being or moves takes keys from the gap between its new neighbours, spaced out so that later objects find
    // room too; only when a gap is used up is the whole hierarchy numbered again.
    static constexpr std::uint64_t kOrderStep = std::uint64_t{1} << 32;
    static constexpr std::uint64_t kPersistentKeys = std::uint64_t{1} << 63;
    static bool OrderedBefore(const Component* a, const Component* b)
    {
        const std::uint64_t aKey = a->gameObject_->orderKey_;
        const std::uint64_t bKey = b->gameObject_->orderKey_;
        return aKey != bKey ? aKey < bKey : a->slot_ < b->slot_;
    }
    /// Gives `top` and its descendants keys for the place they now hold (they have just been made or moved).
    void PlaceInOrder(GameObject& top);
    /// No room for `top` where it stands: numbers afresh the smallest subtree around it whose neighbours leave room.
    void Respace(GameObject& top);
    /// Numbers every live object afresh, evenly spaced.
    void RenumberAll();
    std::uint64_t KeyBefore(GameObject& top) const;
    std::uint64_t KeyAfter(GameObject& top) const;

    static bool StartsBefore(const Component* a, const Component* b);
    void RegisterComponent(Component& component);
    void QueueStart(Component& component);
    void FlushStarts();
    void MergeNewComponents();
    void RunHook(Hook hook);
    /// A component that came alive again goes back into the hook lists it was dropped from while it slept, at its
    /// place, so that a hook loop under way reaches it as it would have.
    void ReturnToHooks(Component& component);
    void RunSystems(FramePhase phase);
    void RunFixedSteps();
    void EndBatch();
    void DestroyHooks(Component& component, bool disablePass);
    void ApplyDestroys();
    void ApplySceneLoad();
    void BuildScene(int buildIndex);
    void DestroySceneObjects(Scene& scene);
    void AdvanceAsyncLoads();
    template <class F>
    void ForEachLive(F&& call);

    EngineConfig config_;
    Engine* previous_ = nullptr;
    std::map<std::type_index, std::shared_ptr<void>> services_;  ///< outlive everything below
    Time time_;
    RoutineRunner routines_{time_};
    TaskQueue tasks_;
    Input input_;
    Random sharedRandom_;
    std::shared_ptr<WallClock> wallClock_;
    std::optional<int> tickSeed_;
    NumberFormat numberFormat_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::unique_ptr<Scene> activeScene_;
    Scene persistentScene_{"DontDestroyOnLoad", -1};

    std::vector<Component*> components_;     ///< sorted by start order, then creation
    std::vector<Component*> newComponents_;  ///< added since the last merge
    /// For each per-frame hook, components_ less those found not to have it and those found asleep (disabled, or
    /// on an inactive object) until they wake: the hook loops visit only these.
    std::array<std::vector<Component*>, 3> hookLists_;
    /// The hook loop under way: the place it has reached and its end, moved on when a component is put back before.
    struct HookLoop {
        Hook hook;
        std::size_t index = 0;
        std::size_t count = 0;
    };
    HookLoop* hookLoop_ = nullptr;
    std::vector<Component*> startQueue_;
    std::vector<std::unique_ptr<KindRegistry>> registries_;  ///< by kind id; null for kinds nobody asked about
    std::vector<KindRegistry*> liveRegistries_;
    /// Changes when objects that already had their place were given other keys (they moved, or all were
    /// renumbered): a registry sorted before may be out of order.
    std::uint64_t orderVersion_ = 1;
    std::uint64_t structureVersion_ = 1;
    std::uint64_t searches_ = 0;
    std::uint64_t searchesAtFrameEnd_ = 0;
    FrameStats stats_;
    std::uint64_t nextSequence_ = 1;
    bool destroyedSinceCompaction_ = false;
    // What was destroyed since the last ApplyDestroys: the lists are swept for these alone, and only the lists that
    // can hold them, instead of asking every entry of every list whether it is still alive.
    std::vector<Component*> doomedComponents_;
    std::vector<GameObject*> doomedObjects_;
    std::vector<GameObject*> trimmedObjects_;  ///< objects that lost a component of theirs and live on

    int batchDepth_ = 0;
    std::vector<GameObject*> batchObjects_;
    std::map<std::string, int, std::less<>> startOrder_;

    SceneBuilder sceneBuilder_;
    int sceneCount_ = 0;
    int pendingSceneLoad_ = -1;
    std::vector<std::shared_ptr<AsyncSceneLoad>> asyncLoads_;

    struct System {
        SystemId id;
        FramePhase phase;
        std::function<void()> step;
    };
    std::vector<System> systems_;
    SystemId nextSystemId_ = 1;

    double fixedAccumulator_ = 0.0;
    double fixedTime_ = 0.0;
    bool fixedStepsBehind_ = false;  ///< the last frame dropped game time: said once until steps keep up again
    bool hasFocus_ = true;
    bool quitRequested_ = false;
    bool shutDown_ = false;
};

}  // namespace eng
