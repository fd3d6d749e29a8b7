/*
 * Runs the frame and owns the game objects, scenes and component lists that it works on. Step
 * drives one frame in a fixed order and ends with the sweep of destroyed objects and the scene
 * change. New components wait in newComponents_ until MergeNewComponents sorts them into the hook
 * lists. Destroy marks and runs hooks but frees nothing; ApplyDestroys does that later, so raw
 * pointers in the lists stay valid until then. Hooks follow StartsBefore, while the registries
 * behind Members follow the hierarchy through order keys, with orderVersion_ telling when a sorted
 * list may be stale.
 */
#include "engine/scene/Engine.h"

#include "engine/core/Expects.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace eng {
namespace {
Engine* g_current = nullptr;

}  // namespace

// Lower order first, then the component registered earlier. Sequence numbers differ, so no two
// components tie, and the merges and binary searches over the hook lists rely on this one order.
// The order is read once at registration, so a later SetStartOrder does not move components that
// already exist.
bool Engine::StartsBefore(const Component* a, const Component* b)
{
    return a->order_ != b->order_ ? a->order_ < b->order_ : a->sequence_ < b->sequence_;
}


Engine::Engine(EngineConfig config) : config_(config), previous_(g_current)
{
    time_.SetFixedDeltaTime(config_.fixedStep);
    time_.frameDelta_ = config_.frameDelta;
    if (config_.frameDelta > 0.0) {
        // The size is the number of frames in one second: a delta of 0.02 gives 50. A delta of 4
        // would round to 0, which the lower bound lifts to 1.
        stats_ = FrameStats(static_cast<std::size_t>(std::max(1L, std::lround(1.0 / config_.frameDelta))));
    }
    activeScene_ = std::make_unique<Scene>("Untitled", -1);
    wallClock_ = std::make_shared<SystemWallClock>();
    g_current = this;
}

int Engine::TickSeed() const
{
    if (!tickSeed_) {
        return wallClock_->TickSeed();
    }
    // A fixed seed moves on with real time in milliseconds: seed 5 at 1.5 s gives 1505. The sum is
    // made in unsigned arithmetic, where overflow wraps, and the mask keeps the low 31 bits, so
    // the result is never negative.
    const auto millis = static_cast<std::int64_t>(time_.RealTime() * 1000.0);
    return static_cast<int>((static_cast<std::uint64_t>(*tickSeed_) + static_cast<std::uint64_t>(millis)) &
                            0x7FFFFFFFu);
}

void Engine::SetWallClock(std::shared_ptr<WallClock> clock)
{
    Expects(clock != nullptr, "SetWallClock: no clock");
    wallClock_ = std::move(clock);
}

Engine::~Engine()
{
    // Tear down without hooks: Shutdown() is the orderly way out and has run if the game quit.
    // Routine frames go first, while everything their locals may point at still exists.
    routines_.Clear();
    liveRegistries_.clear();
    registries_.clear();
    for (auto& object : objects_) {
        object->MarkDestroyedNow();
    }
    objects_.clear();
    // An engine that has become current since then stays current.
    if (g_current == this) {
        g_current = previous_;
    }
}

Engine* Engine::Current() { return g_current; }

// ---------------------------------------------------------------------------------------------- objects

GameObject& Engine::CreateGameObject(std::string name, Transform* parent)
{
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    objects_.push_back(std::move(object));
    ref.scene_ = activeScene_.get();
    activeScene_->roots_.push_back(&ref);
    NoteHierarchyChange();
    if (parent != nullptr) {
        ref.Reparent(parent);  // takes its place there
    } else {
        PlaceInOrder(ref);
    }
    // The object is noted for EndBatch, which refreshes its components together with those of the
    // other objects made in the batch.
    if (InBatch()) {
        ref.batched_ = true;
        batchObjects_.push_back(&ref);
    }
    return ref;
}

void Engine::RegisterComponent(Component& component)
{
    component.sequence_ = nextSequence_++;
    component.order_ = StartOrderOf(component.TypeName());
    newComponents_.push_back(&component);
    NoteStructureChange();
    // Only kinds that have been asked for are kept up to date here; RegistryFor builds the others
    // from a full scan when they are first needed.
    for (KindRegistry* registry : liveRegistries_) {
        if (kinds::Offset(component, component.typeId_, registry->kind) == kinds::kNot) {
            continue;
        }
        std::vector<Component*>& members = registry->members;
        // A binary search needs a sorted list. When the list is already out of order, or keys have
        // changed since it was checked, the component is just appended and the next Members call
        // sorts the whole.
        if (!registry->sorted || registry->checkedAt != orderVersion_) {
            members.push_back(&component);
            registry->sorted = false;
        } else if (members.empty() || !OrderedBefore(&component, members.back())) {
            members.push_back(&component);  // the usual case: a new object comes last
        } else {
            members.insert(std::upper_bound(members.begin(), members.end(), &component, OrderedBefore), &component);
        }
    }
    GameObject& object = component.GetGameObject();
    // The flag keeps an object from entering the batch list twice, however many components it
    // gains.
    if (InBatch() && !object.batched_) {
        object.batched_ = true;
        batchObjects_.push_back(&object);
    }
}

void Engine::QueueStart(Component& component)
{
    if (component.startQueued_) {
        return;
    }
    component.startQueued_ = true;
    startQueue_.push_back(&component);
}

// Closes one level of batching; nested levels only count down, and the outermost one does the
// work. Components of the batched objects are gathered into one list and refreshed in start order
// across objects, not object by object, so a component with a low order comes first wherever it
// sits.
void Engine::EndBatch()
{
    if (--batchDepth_ > 0) {
        return;
    }
    // Taken out first, since a refresh may create objects and open a batch of its own, which then
    // fills a fresh list.
    std::vector<GameObject*> objects = std::move(batchObjects_);
    batchObjects_.clear();
    std::vector<Component*> batch;
    for (GameObject* object : objects) {
        object->batched_ = false;
        for (const auto& c : object->components_) {
            batch.push_back(c.get());
        }
    }
    std::stable_sort(batch.begin(), batch.end(), StartsBefore);
    for (Component* c : batch) {
        c->Refresh();  // skips destroyed ones
    }
}

// Runs one of two passes, so that a whole subtree can finish its disabling before the first
// OnDestroy. The first pass marks the component, drops its queued start and its routines, and
// calls OnDisable if it was live. The second calls OnDestroy, once, and only for a component that
// was created.
void Engine::DestroyHooks(Component& c, bool disablePass)
{
    if (disablePass) {
        // Marked before the hook runs, so a Destroy of the same component from inside OnDisable
        // returns at once.
        c.MarkDestroyed();
        c.startQueued_ = false;
        routines_.StopAll(c);
        routines_.CancelAllScheduled(c);
        if (c.live_) {
            c.live_ = false;
            c.OnDisable();
        }
        return;
    }
    if (c.created_ && !c.destroyHooksDone_) {
        c.destroyHooksDone_ = true;
        c.OnDestroy();
    }
}

void Engine::Destroy(Component& component)
{
    if (component.IsDestroyed()) {
        return;
    }
    destroyedSinceCompaction_ = true;
    doomedComponents_.push_back(&component);
    // The owner lives on but still holds the component; ApplyDestroys uses this list to take it
    // out of the owner.
    trimmedObjects_.push_back(&component.GetGameObject());
    NoteStructureChange();
    DestroyHooks(component, true);
    DestroyHooks(component, false);
}

void Engine::Destroy(GameObject& object)
{
    if (object.IsDestroyed()) {
        return;
    }
    destroyedSinceCompaction_ = true;
    NoteStructureChange();
    // The lists of doomed objects and components are complete before the first hook runs. Hooks
    // may destroy further objects, which then make their own lists and leave these alone.
    std::vector<GameObject*> subtree;
    object.VisitHierarchy(true, [&](GameObject& o) {
        subtree.push_back(&o);
        return true;
    });
    // Detach first, so that nothing the hooks do finds the object in the hierarchy any more.
    if (object.transform_.Parent() == nullptr) {
        if (object.scene_ != nullptr) {
            std::erase(object.scene_->roots_, &object);
        }
    } else {
        object.transform_.Detach();
    }
    std::vector<Component*> doomed;
    for (GameObject* o : subtree) {
        o->MarkDestroyedNow();
        doomedObjects_.push_back(o);
        for (const auto& c : o->components_) {
            // A component destroyed on its own earlier is already in doomedComponents_ and has had
            // its hooks.
            if (!c->IsDestroyed()) {
                doomed.push_back(c.get());
            }
        }
    }
    doomedComponents_.insert(doomedComponents_.end(), doomed.begin(), doomed.end());
    for (Component* c : doomed) {
        DestroyHooks(*c, true);
    }
    for (Component* c : doomed) {
        DestroyHooks(*c, false);
    }
}

void Engine::Destroy(GameObject& object, float delaySeconds)
{
    if (delaySeconds <= 0.0f) {
        Destroy(object);
        return;
    }
    // The reference is looked up again when the delay ends, so an object destroyed in the meantime
    // is left alone. No component owns the schedule, so destroying the caller's component does not
    // cancel it.
    Ref<GameObject> target(&object);
    routines_.Schedule(nullptr, "Destroy", delaySeconds, -1.0, [this, target] {
        if (GameObject* o = target.Get()) {
            Destroy(*o);
        }
    });
}

void Engine::DontDestroyOnLoad(GameObject& object)
{
    // The whole tree moves, since a child cannot stay in a different scene from its root. Asking
    // for a child therefore keeps its parents and siblings too.
    GameObject& root = object.transform_.Root()->GetGameObject();
    if (root.scene_ == &persistentScene_) {
        return;
    }
    NoteHierarchyChange();
    if (root.scene_ != nullptr) {
        std::erase(root.scene_->roots_, &root);
    }
    persistentScene_.roots_.push_back(&root);
    root.VisitHierarchy(true, [this](GameObject& o) {
        o.scene_ = &persistentScene_;
        return true;
    });
    // The tree needs new keys from the persistent range, which lies above that of the active
    // scene.
    PlaceInOrder(root);
}

void Engine::VisitAll(bool includeInactive, const std::function<bool(GameObject&)>& visit)
{
    ++searches_;
    for (Scene* scene : {activeScene_.get(), &persistentScene_}) {
        // A copy, because the visitor may create, move or destroy roots while the walk goes on. A
        // visitor that returns false ends the search in both scenes, so the active scene's matches
        // win over persistent ones.
        std::vector<GameObject*> roots = scene->roots_;
        for (GameObject* root : roots) {
            if (!root->VisitHierarchy(includeInactive, visit)) {
                return;
            }
        }
    }
}

GameObject* Engine::FindWithTag(std::string_view tag)
{
    GameObject* found = nullptr;
    VisitAll(false, [&](GameObject& o) {
        if (o.CompareTag(tag)) {
            found = &o;
            return false;
        }
        return true;
    });
    return found;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag)
{
    std::vector<GameObject*> found;
    VisitAll(false, [&](GameObject& o) {
        if (o.CompareTag(tag)) {
            found.push_back(&o);
        }
        return true;
    });
    return found;
}

GameObject* Engine::Find(std::string_view nameOrPath)
{
    // For "Hud/Bar/Fill" the walk looks for an active object named "Hud" at any depth and then
    // asks its transform for "Bar/Fill". If that path is absent or its target inactive, the walk
    // goes on to the next "Hud". Without a slash the whole text is the name.
    const std::size_t slash = nameOrPath.find('/');
    const std::string_view first = nameOrPath.substr(0, slash);
    GameObject* found = nullptr;
    VisitAll(false, [&](GameObject& o) {
        if (o.Name() != first) {
            return true;
        }
        if (slash == std::string_view::npos) {
            found = &o;
            return false;
        }
        Transform* t = o.GetTransform().Find(nameOrPath.substr(slash + 1));
        if (t != nullptr && t->GetGameObject().ActiveInHierarchy()) {
            found = &t->GetGameObject();
            return false;
        }
        return true;
    });
    return found;
}

void Engine::SetStartOrder(std::string typeName, int order) { startOrder_[std::move(typeName)] = order; }

int Engine::StartOrderOf(std::string_view typeName) const
{
    auto it = startOrder_.find(typeName);
    // Types without an entry count as 0, so a negative order runs before them and a positive one
    // after.
    return it == startOrder_.end() ? 0 : it->second;
}

// ---------------------------------------------------------------------------------------------- registries

Engine::KindRegistry& Engine::RegistryFor(kinds::KindId kind)
{
    // Registries are held by pointer, so growing this table does not move them and the raw
    // pointers in liveRegistries_ stay good.
    if (kind >= registries_.size()) {
        registries_.resize(kind + 1);
    }
    if (registries_[kind] == nullptr) {
        // The first ask for this kind: one look at every component, then the registry follows the changes.
        ++searches_;
        auto registry = std::make_unique<KindRegistry>();
        registry->kind = kind;
        for (const auto& object : objects_) {
            if (object->IsDestroyed()) {
                continue;
            }
            for (const auto& c : object->components_) {
                if (!c->IsDestroyed() && kinds::Offset(*c, c->typeId_, kind) != kinds::kNot) {
                    registry->members.push_back(c.get());
                }
            }
        }
        liveRegistries_.push_back(registry.get());
        registries_[kind] = std::move(registry);
    }
    return *registries_[kind];
}

namespace {

/// Where `object` stands in its parent's children or its scene's roots. Objects are mostly looked up just after they
/// were added at the end.
template <class List, class Item>
std::size_t IndexIn(const List& list, const Item* item)
{
    if (!list.empty() && list.back() == item) {
        return list.size() - 1;
    }
    // An item that is not in the list gives the list's size: KeyBefore then starts from the last
    // entry, and KeyAfter finds nothing behind it.
    return static_cast<std::size_t>(std::find(list.begin(), list.end(), item) - list.begin());
}

/// The last live object of the subtree, depth first.
const GameObject& LastBelow(const GameObject& object)
{
    // Keys rise depth first, so the object found here has the highest key in the subtree.
    const GameObject* last = &object;
    for (bool deeper = true; deeper;) {
        deeper = false;
        const std::vector<Transform*>& children = last->GetTransform().Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (!(*it)->GetGameObject().IsDestroyed()) {
                last = &(*it)->GetGameObject();
                deeper = true;
                break;
            }
        }
    }
    return *last;
}

}  // namespace

// The lower bound for the keys of `top` and its subtree. It is the highest key below the nearest
// live sibling in front, or the parent's own key if there is none. A root with nothing in front
// gets the start of its scene's range.
std::uint64_t Engine::KeyBefore(GameObject& top) const
{
    const Transform* parent = top.transform_.Parent();
    if (parent != nullptr) {
        const std::vector<Transform*>& siblings = parent->Children();
        // The test compares before it decrements, so an object at index 2 looks at 1, then at 0,
        // and stops.
        for (std::size_t i = IndexIn(siblings, &top.transform_); i-- > 0 && i < siblings.size();) {
            if (!siblings[i]->GetGameObject().IsDestroyed()) {
                return LastBelow(siblings[i]->GetGameObject()).orderKey_;
            }
        }
        return parent->GetGameObject().orderKey_;
    }
    const Scene* scene = top.scene_;
    if (scene != nullptr) {
        const std::vector<GameObject*>& roots = scene->roots_;
        for (std::size_t i = IndexIn(roots, &top); i-- > 0 && i < roots.size();) {
            if (!roots[i]->IsDestroyed()) {
                return LastBelow(*roots[i]).orderKey_;
            }
        }
    }
    return scene == &persistentScene_ ? kPersistentKeys : 0;
}

// The upper bound to match KeyBefore: the key of the next live object after the whole subtree. If
// `top` is the last child, the search climbs and takes what follows its parent, and so on up to
// the roots. With nothing behind, the range ends where the persistent keys begin, or at the
// largest value for the persistent scene.
std::uint64_t Engine::KeyAfter(GameObject& top) const
{
    const GameObject* at = &top;
    while (const Transform* parent = at->transform_.Parent()) {
        const std::vector<Transform*>& siblings = parent->Children();
        for (std::size_t i = IndexIn(siblings, &at->transform_) + 1; i < siblings.size(); ++i) {
            if (!siblings[i]->GetGameObject().IsDestroyed()) {
                return siblings[i]->GetGameObject().orderKey_;
            }
        }
        at = &parent->GetGameObject();
    }
    const Scene* scene = at->scene_;
    if (scene != nullptr) {
        const std::vector<GameObject*>& roots = scene->roots_;
        for (std::size_t i = IndexIn(roots, at) + 1; i < roots.size(); ++i) {
            if (!roots[i]->IsDestroyed()) {
                return roots[i]->orderKey_;
            }
        }
    }
    return scene == &persistentScene_ ? UINT64_MAX : kPersistentKeys;
}

// Gives the subtree new keys between its neighbours without touching any other object, as long as
// the gap has room. Call it after the object has taken its place among its siblings or roots,
// since the neighbours are read from there.
void Engine::PlaceInOrder(GameObject& top)
{
    if (top.IsDestroyed()) {
        return;
    }
    std::uint64_t count = 0;
    bool holdsComponents = false;
    top.Query(/*includeInactive=*/true, [&](GameObject& object) {
        ++count;
        holdsComponents = holdsComponents || !object.components_.empty();
        return true;
    });
    const std::uint64_t lower = KeyBefore(top);
    const std::uint64_t upper = KeyAfter(top);
    // Equal or reversed bounds count as no gap, which avoids an unsigned wrap and leads to
    // Respace.
    const std::uint64_t gap = upper > lower ? upper - lower : 0;
    // Objects mostly come after those made before them (the next child, the next bone down a chain): most of the
    // gap is left after the new keys.
    std::uint64_t step = std::min(kOrderStep, gap / (16 * (count + 1)));
    // One object in a gap of 3200 gets a step of at most 100. In a gap of 20 that division gives
    // 0, so the gap is split evenly and the step is 10. A gap of 1 gives 0 again and needs
    // Respace. Dividing by count + 1 keeps the last key below the upper bound.
    if (step == 0) {
        step = gap / (count + 1);
    }
    if (step == 0) {
        Respace(top);
        return;
    }
    std::uint64_t key = lower;
    top.Query(/*includeInactive=*/true, [&](GameObject& object) {
        key += step;
        object.orderKey_ = key;
        return true;
    });
    // Registries hold components only, so placing empty objects leaves their order intact and
    // spares them a new check.
    if (holdsComponents) {
        ++orderVersion_;  // its components may stand elsewhere in the registries now
    }
}

// Makes room by renumbering a growing part of the hierarchy: first `top`, then its parent's
// subtree, and so on upwards. It stops at the first one whose outer gap allows steps of at least
// kRoomy, so that later insertions there do not come straight back here. If even the root's gap is
// too tight, both scenes are renumbered.
void Engine::Respace(GameObject& top)
{
    ++orderVersion_;
    constexpr std::uint64_t kRoomy = std::uint64_t{1} << 16;
    for (GameObject* around = &top; around != nullptr;) {
        std::uint64_t count = 0;
        around->Query(/*includeInactive=*/true, [&count](GameObject&) {
            ++count;
            return true;
        });
        // Both bounds come from outside the subtree, so stale keys inside it do no harm.
        const std::uint64_t lower = KeyBefore(*around);
        const std::uint64_t upper = KeyAfter(*around);
        const std::uint64_t step = upper > lower ? std::min(kOrderStep, (upper - lower) / (count + 1)) : 0;
        if (step >= kRoomy) {
            std::uint64_t key = lower;
            around->Query(/*includeInactive=*/true, [&](GameObject& object) {
                key += step;
                object.orderKey_ = key;
                return true;
            });
            return;
        }
        Transform* parent = around->transform_.Parent();
        around = parent != nullptr ? &parent->GetGameObject() : nullptr;
    }
    RenumberAll();
}

void Engine::RenumberAll()
{
    ++orderVersion_;
    for (Scene* scene : {activeScene_.get(), &persistentScene_}) {
        std::uint64_t key = scene == &persistentScene_ ? kPersistentKeys : 0;
        for (GameObject* root : scene->roots_) {
            root->Query(/*includeInactive=*/true, [&key](GameObject& object) {
                key += kOrderStep;
                object.orderKey_ = key;
                return true;
            });
        }
    }
}

// Sorts only when asked and only if something may have changed. Destroyed components stay in the
// list until the next ApplyDestroys, and inactive ones are in it too, so callers must test for
// both. The reference is to the live list: registering a component of this kind may move its
// elements, so copy it before creating any while iterating.
const std::vector<Component*>& Engine::Members(kinds::KindId kind)
{
    KindRegistry& registry = RegistryFor(kind);
    if (!registry.sorted || registry.checkedAt != orderVersion_) {
        std::vector<Component*>& members = registry.members;
        // A changed version often leaves this list in order, and the linear check is cheaper than
        // a sort.
        if (!std::is_sorted(members.begin(), members.end(), OrderedBefore)) {
            std::sort(members.begin(), members.end(), OrderedBefore);
        }
        registry.sorted = true;
        registry.checkedAt = orderVersion_;
    }
    return registry.members;
}

// ---------------------------------------------------------------------------------------------- the frame

void Engine::MergeNewComponents()
{
    if (newComponents_.empty()) {
        return;
    }
    std::erase_if(newComponents_, [](Component* c) { return c->IsDestroyed(); });
    std::stable_sort(newComponents_.begin(), newComponents_.end(), StartsBefore);
    auto mergeInto = [this](std::vector<Component*>& list) {
        // The old entries and the appended newcomers are each sorted, so one merge at the old size
        // restores the order.
        const auto middle = static_cast<std::ptrdiff_t>(list.size());
        list.insert(list.end(), newComponents_.begin(), newComponents_.end());
        std::inplace_merge(list.begin(), list.begin() + middle, list.end(), StartsBefore);
    };
    mergeInto(components_);
    for (std::vector<Component*>& list : hookLists_) {
        mergeInto(list);
    }
    for (Component* c : newComponents_) {
        c->hooksMerged_ = true;
        // A newcomer is listed for all three hooks at first; RunHook takes it off those it turns
        // out not to use.
        c->hookListed_ = static_cast<std::uint8_t>(Hook::Update) | static_cast<std::uint8_t>(Hook::FixedUpdate) |
                         static_cast<std::uint8_t>(Hook::LateUpdate);
    }
    newComponents_.clear();
}

namespace {
// The hook values serve as bit masks, so they cannot index the lists directly.
std::size_t HookIndex(Hook hook)
{
    switch (hook) {
    case Hook::Update: return 0;
    case Hook::FixedUpdate: return 1;
    case Hook::LateUpdate: return 2;
    }
    return 0;
}
}  // namespace

void Engine::FlushStarts()
{
    // OnStart may queue more components. They land in the emptied member queue and start in the
    // next round of this same flush, sorted among themselves.
    while (!startQueue_.empty()) {
        std::vector<Component*> queue = std::move(startQueue_);
        startQueue_.clear();
        std::stable_sort(queue.begin(), queue.end(), StartsBefore);
        for (Component* c : queue) {
            if (!c->startQueued_) {
                continue;  // destroyed meanwhile
            }
            c->startQueued_ = false;
            // A component that went inactive while queued is not started, but its flag is already
            // clear, so it can be queued again later.
            if (c->live_ && !c->started_) {
                c->started_ = true;
                c->OnStart();
            }
        }
    }
}

void Engine::RunHook(Hook hook)
{
    // Components that came into being during this frame's update start at the next frame, not before late update.
    if (hook != Hook::LateUpdate) {
        FlushStarts();
    }
    MergeNewComponents();
    // Index loop over a list that only grows at merges, and where components that wake up are put back: components
    // added now wait for the next phase.
    std::vector<Component*>& list = hookLists_[HookIndex(hook)];
    const auto bit = static_cast<std::uint8_t>(hook);
    // The loop's position is kept where ReturnToHooks can reach it, because an insertion during a
    // hook shifts the list under the loop. The former pointer is put back afterwards, so a nested
    // run leaves the outer one in place.
    HookLoop loop{hook, 0, list.size()};
    HookLoop* outer = hookLoop_;
    hookLoop_ = &loop;
    bool prune = false;
    for (; loop.index < loop.count && loop.index < list.size(); ++loop.index) {
        Component* c = list[loop.index];
        if (!c->live_) {
            prune = true;
            continue;
        }
        if (!c->WantsHook(hook)) {
            continue;
        }
        switch (hook) {
        case Hook::Update: c->OnUpdate(); break;
        case Hook::FixedUpdate: c->OnFixedUpdate(); break;
        case Hook::LateUpdate: c->OnLateUpdate(); break;
        }
        prune = prune || (c->unusedHooks_ & bit) != 0;
    }
    hookLoop_ = outer;
    if (prune) {
        // Those that turned out not to override the hook are never called for it again; those asleep are left out
        // until they wake (ReturnToHooks).
        std::erase_if(list, [bit](Component* c) {
            if ((c->unusedHooks_ & bit) == 0 && c->live_) {
                return false;
            }
            // The bit must match the list: ReturnToHooks inserts a component only where its bit is
            // clear.
            c->hookListed_ &= static_cast<std::uint8_t>(~bit);
            return true;
        });
    }
}

void Engine::ReturnToHooks(Component& component)
{
    if (!component.hooksMerged_) {
        return;  // still waiting for its first merge, which puts it in every list
    }
    for (Hook hook : {Hook::Update, Hook::FixedUpdate, Hook::LateUpdate}) {
        const auto bit = static_cast<std::uint8_t>(hook);
        if ((component.hookListed_ & bit) != 0 || (component.unusedHooks_ & bit) != 0) {
            continue;
        }
        std::vector<Component*>& list = hookLists_[HookIndex(hook)];
        const auto at = std::upper_bound(list.begin(), list.end(), &component, StartsBefore);
        const auto place = static_cast<std::size_t>(at - list.begin());
        list.insert(at, &component);
        component.hookListed_ |= bit;
        // With the loop at index 5 of 10, an insertion at 3 moves the running component to 6, so
        // index becomes 6 and count 11, and the returned one waits for the next run. An insertion
        // at 7 raises only the count, and it is still reached in this run.
        if (hookLoop_ != nullptr && hookLoop_->hook == hook && place <= hookLoop_->count) {
            ++hookLoop_->count;
            if (place <= hookLoop_->index) {
                ++hookLoop_->index;  // put back behind the loop: it had been passed already
            }
        }
    }
}

void Engine::RunSystems(FramePhase phase)
{
    // Systems added by a step wait for the next run of their phase, as the count is taken
    // beforehand.
    const std::size_t count = systems_.size();
    for (std::size_t i = 0; i < count && i < systems_.size(); ++i) {
        if (systems_[i].phase == phase) {
            std::function<void()> step = systems_[i].step;  // a system may remove itself
            step();
        }
    }
}

// Turns frame time into whole fixed steps and carries the rest over: with a step of 0.02 and a
// frame of 0.05 two steps run and 0.01 stays for the next frame. Past the per-frame limit the
// backlog is dropped, so one slow frame does not burden those after it.
void Engine::RunFixedSteps()
{
    fixedAccumulator_ += static_cast<double>(time_.DeltaTime());
    int steps = 0;
    const double step = time_.FixedDeltaTime();
    // The small tolerance lets a step run when rounding has left the sum just short of it.
    while (fixedAccumulator_ + 1e-9 >= step) {
        if (steps == config_.maxFixedStepsPerFrame) {
            // Once per stretch of frames that cannot keep up, not in every one of them.
            if (!fixedStepsBehind_) {
                log::Warn("Fixed steps fell behind; {:.3f} s of game time dropped (said once until they keep up)",
                          fixedAccumulator_);
            }
            fixedStepsBehind_ = true;
            fixedAccumulator_ = 0.0;
            return;
        }
        fixedAccumulator_ -= step;
        fixedTime_ += step;
        ++steps;
        time_.EnterFixedStep(fixedTime_);
        RunHook(Hook::FixedUpdate);
        RunSystems(FramePhase::Physics);
        routines_.Run(RoutineRunner::Pass::FixedStep);
        time_.LeaveFixedStep();
    }
    if (fixedStepsBehind_) {
        fixedStepsBehind_ = false;
        log::Info("Fixed steps keep up again");
    }
}

void Engine::Step()
{
    Engine* outer = g_current;
    g_current = this;
    // The destructor restores the outer engine even if a hook throws.
    struct Restore {
        Engine* outer;
        ~Restore() { g_current = outer; }
    } restore{outer};
    const auto started = std::chrono::steady_clock::now();

    input_.BeginFrame();                           // 1
    RunSystems(FramePhase::Input);
    time_.BeginFrame(config_.frameDelta);          // 2
    tasks_.ResumeDue(time_.RealTime());
    // Components already waiting start here with the frame's time, before the first fixed step
    // switches the clock to fixed time.
    FlushStarts();
    RunFixedSteps();                               // 3
    RunHook(Hook::Update);                         // 4
    routines_.Run(RoutineRunner::Pass::Frame);     // 5
    routines_.RunScheduled();
    RunSystems(FramePhase::Tweens);                // 6
    RunSystems(FramePhase::Animators);             // 7
    RunSystems(FramePhase::Particles);             // 8
    RunHook(Hook::LateUpdate);                     // 9
    RunSystems(FramePhase::Draw);                  // 10
    routines_.Run(RoutineRunner::Pass::EndOfFrame);  // 11
    RunSystems(FramePhase::EndOfFrame);
    // A load that becomes ready here sets the pending index, which ApplySceneLoad picks up in the
    // same frame.
    AdvanceAsyncLoads();                           // 12
    ApplyDestroys();
    ApplySceneLoad();
    // Searches since the last frame ended: what the runner drew in between counts with this frame.
    stats_.EndFrame(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(),
                    searches_ - searchesAtFrameEnd_);
    searchesAtFrameEnd_ = searches_;
}

void Engine::RunFrames(int frames)
{
    for (int i = 0; i < frames; ++i) {
        Step();
    }
}

// Frees what was destroyed since the last sweep. Pointers must leave the registries, hook lists
// and queues before the owning lists let go, so the erasing of owners comes last.
void Engine::ApplyDestroys()
{
    if (!destroyedSinceCompaction_) {
        return;
    }
    destroyedSinceCompaction_ = false;
    // Taken out first: whatever a destructor below destroys waits for the next frame's sweep.
    std::vector<Component*> components = std::move(doomedComponents_);
    std::vector<GameObject*> objects = std::move(doomedObjects_);
    std::vector<GameObject*> trimmed = std::move(trimmedObjects_);
    doomedComponents_.clear();
    doomedObjects_.clear();
    trimmedObjects_.clear();
    // Sorted by address, just so that each membership test is a binary search.
    std::sort(components.begin(), components.end());
    std::sort(objects.begin(), objects.end());
    auto dead = [&components](Component* c) { return std::binary_search(components.begin(), components.end(), c); };

    // A registry can hold a destroyed component only if it is of the registry's kind: one of each type asks.
    std::vector<Component*> ofEachType;
    for (Component* c : components) {
        if (std::none_of(ofEachType.begin(), ofEachType.end(), [c](Component* o) { return o->typeId_ == c->typeId_; })) {
            ofEachType.push_back(c);
        }
    }
    for (KindRegistry* registry : liveRegistries_) {
        const bool mayHold = std::any_of(ofEachType.begin(), ofEachType.end(), [registry](Component* c) {
            return kinds::Offset(*c, c->typeId_, registry->kind) != kinds::kNot;
        });
        if (mayHold) {
            std::erase_if(registry->members, dead);
        }
    }
    std::erase_if(components_, dead);
    for (std::vector<Component*>& list : hookLists_) {
        std::erase_if(list, dead);
    }
    std::erase_if(newComponents_, dead);
    std::erase_if(startQueue_, dead);
    for (GameObject* object : trimmed) {
        // A doomed object takes its components with it below, so only surviving owners are
        // trimmed.
        if (!std::binary_search(objects.begin(), objects.end(), object)) {
            std::erase_if(object->components_, [](const auto& c) { return c->IsDestroyed(); });
        }
    }
    std::erase_if(objects_,
                  [&objects](const auto& object) { return std::binary_search(objects.begin(), objects.end(), object.get()); });
}

// ---------------------------------------------------------------------------------------------- scenes

void Engine::SetSceneBuilder(SceneBuilder builder, int sceneCount)
{
    sceneBuilder_ = std::move(builder);
    sceneCount_ = sceneCount;
}

bool Engine::LoadScene(int buildIndex)
{
    if (buildIndex < 0 || buildIndex >= sceneCount_) {
        log::Error("Scene with build index {} is not in the build list ({} scenes)", buildIndex, sceneCount_);
        return false;
    }
    // Only a request: the change happens at the end of Step, and a later call in the same frame
    // replaces this one.
    pendingSceneLoad_ = buildIndex;
    return true;
}

std::shared_ptr<AsyncSceneLoad> Engine::LoadSceneAsync(int buildIndex)
{
    if (buildIndex < 0 || buildIndex >= sceneCount_) {
        log::Error("Scene with build index {} is not in the build list ({} scenes)", buildIndex, sceneCount_);
        return nullptr;
    }
    auto load = std::make_shared<AsyncSceneLoad>();
    load->buildIndex = buildIndex;
    asyncLoads_.push_back(load);
    return load;
}

void Engine::AdvanceAsyncLoads()
{
    // A background load takes a few frames to reach 0.9, then waits for activation.
    for (auto& load : asyncLoads_) {
        load->progress = std::min(0.9f, load->progress + 0.3f);
        // A load starting at 0 reads 0.3, 0.6 and 0.9. One scene can be pending at a time, so a
        // second ready load stays at 0.9 and tries again next frame.
        if (load->progress >= 0.9f && load->allowSceneActivation && pendingSceneLoad_ < 0) {
            pendingSceneLoad_ = load->buildIndex;
            load->progress = 1.0f;
            load->isDone = true;
        }
    }
    std::erase_if(asyncLoads_, [](const auto& load) { return load->isDone; });
}

void Engine::DestroySceneObjects(Scene& scene)
{
    // Destroying a root erases it from the scene's list, so the loop needs its own copy.
    std::vector<GameObject*> roots = scene.roots_;
    for (GameObject* root : roots) {
        Destroy(*root);
    }
}

// Replaces the active scene, which frees the old one. The callers destroy and sweep its objects
// first, since these point to their scene. Without a builder the new scene stays empty.
void Engine::BuildScene(int buildIndex)
{
    std::string name = "Scene " + std::to_string(buildIndex);
    auto scene = std::make_unique<Scene>(name, buildIndex);
    activeScene_ = std::move(scene);
    NoteHierarchyChange();
    if (!sceneBuilder_) {
        return;
    }
    // Holds back the refreshing of components until the builder has made the whole scene.
    Batch batch(*this);
    if (!sceneBuilder_(*this, buildIndex, name)) {
        log::Error("Scene {} could not be built", buildIndex);
    }
    activeScene_->name_ = name;
}

void Engine::ApplySceneLoad()
{
    if (pendingSceneLoad_ < 0) {
        return;
    }
    const int index = pendingSceneLoad_;
    // Cleared before any hook or the builder runs, so a LoadScene call from one of them survives
    // as a request for the next frame.
    pendingSceneLoad_ = -1;
    DestroySceneObjects(*activeScene_);
    ApplyDestroys();
    BuildScene(index);
}

// Switches scenes before returning instead of at the end of the frame. The old scene's objects are
// freed inside the call, so the caller must not use pointers to them afterwards, nor call this
// from one of their hooks. A pending LoadScene request is left as it is.
bool Engine::LoadSceneNow(int buildIndex)
{
    if (buildIndex < 0 || buildIndex >= sceneCount_) {
        log::Error("Scene with build index {} is not in the build list ({} scenes)", buildIndex, sceneCount_);
        return false;
    }
    Engine* outer = g_current;
    g_current = this;
    DestroySceneObjects(*activeScene_);
    ApplyDestroys();
    BuildScene(buildIndex);
    g_current = outer;
    return true;
}

// ---------------------------------------------------------------------------------------------- app events

template <class F>
void Engine::ForEachLive(F&& call)
{
    // Merged first, so that components made since the last phase hear the event too. Those created
    // by a call below do not, and those that it disables are skipped when their turn comes.
    MergeNewComponents();
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (components_[i]->live_) {
            call(*components_[i]);
        }
    }
}

void Engine::SetFocus(bool hasFocus)
{
    hasFocus_ = hasFocus;
    ForEachLive([hasFocus](Component& c) { c.OnFocus(hasFocus); });
}

void Engine::SetPause(bool paused)
{
    ForEachLive([paused](Component& c) { c.OnPause(paused); });
}

void Engine::Shutdown()
{
    if (shutDown_) {
        return;
    }
    // Set before the hooks, so a Shutdown call from OnQuit returns at once.
    shutDown_ = true;
    Engine* outer = g_current;
    g_current = this;
    ForEachLive([](Component& c) { c.OnQuit(); });
    // Persistent objects go second, so the scene's hooks can still reach them.
    DestroySceneObjects(*activeScene_);
    DestroySceneObjects(persistentScene_);
    ApplyDestroys();
    g_current = outer;
}

Engine::SystemId Engine::AddSystem(FramePhase phase, std::function<void()> step)
{
    // Systems of one phase run in the order they were added; the id is what RemoveSystem takes,
    // and an unknown one removes nothing.
    const SystemId id = nextSystemId_++;
    systems_.push_back({id, phase, std::move(step)});
    return id;
}

void Engine::RemoveSystem(SystemId id)
{
    std::erase_if(systems_, [id](const System& s) { return s.id == id; });
}

}  // namespace eng
