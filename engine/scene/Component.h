#pragma once

#include "engine/core/Object.h"
#include "engine/scene/ComponentKind.h"
#include "engine/time/Routine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace eng {

class Collider;
class Engine;
class GameObject;
class Transform;

/// The per-frame hooks a component can take part in. A component takes part in those it overrides: the base
/// versions mark themselves unused the first time they run, and the engine stops calling them.
enum class Hook : std::uint8_t { Update = 1, FixedUpdate = 2, LateUpdate = 4 };

/// Base of every behaviour attached to a scene object. The engine does all the bookkeeping and calls the
/// protected hooks; a derived class overrides the hooks it needs and never calls the base version.
///
/// Lifecycle: OnCreate once, when the object is first active (at once for objects made during a frame);
/// OnEnable/OnDisable each time the component becomes active and enabled or stops being so (routines are
/// stopped just before OnDisable); OnStart once, before the first update; OnDestroy once, when destroyed.
class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *gameObject_; }
    Transform& GetTransform() const;
    Engine& GetEngine() const;
    /// The full type name, as data files and logs spell it.
    std::string_view TypeName() const { return typeName_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, on an object that is active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const { return live_; }
    bool HasStarted() const { return started_; }

    // Routines owned by this component: stopped when it is disabled or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Calls scheduled by name after a delay of game time; they survive disabling and end with the component.
    void Invoke(std::string name, float delaySeconds, std::function<void()> call);
    void InvokeRepeating(std::string name, float delaySeconds, float intervalSeconds, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelAllInvokes();
    bool IsInvoking(std::string_view name) const;

protected:
    Component() = default;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() { unusedHooks_ |= static_cast<std::uint8_t>(Hook::Update); }
    virtual void OnFixedUpdate() { unusedHooks_ |= static_cast<std::uint8_t>(Hook::FixedUpdate); }
    virtual void OnLateUpdate() { unusedHooks_ |= static_cast<std::uint8_t>(Hook::LateUpdate); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& other);
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnFocus(bool /*hasFocus*/) {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnQuit() {}

private:
    friend class Engine;
    friend class GameObject;
    friend class ComponentAccess;
    template <class T>
    friend T* As(Component* component);

    /// Brings OnCreate/OnEnable/OnDisable up to date with the enabled flag and the object's activity.
    void Refresh();
    bool WantsHook(Hook hook) const
    {
        return live_ && started_ && (unusedHooks_ & static_cast<std::uint8_t>(hook)) == 0;
    }

    GameObject* gameObject_ = nullptr;
    std::string_view typeName_;
    std::uint64_t sequence_ = 0;  ///< creation order, engine-wide
    kinds::TypeId typeId_ = 0;    ///< of its own type, set when attached
    std::uint32_t slot_ = 0;      ///< place among its object's components, in the order they were added
    int order_ = 0;               ///< from the start-order table
    bool enabled_ = true;
    bool created_ = false;        ///< OnCreate has run
    bool live_ = false;           ///< OnEnable has run without a matching OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyHooksDone_ = false;
    bool hooksMerged_ = false;     ///< has been in the hook lists (they take it back when it comes alive again)
    std::uint8_t unusedHooks_ = 0;
    std::uint8_t hookListed_ = 0;  ///< the hooks whose list holds it now (Hook bits)
};

/// The component as a T (a component type or an interface), or nullptr when it is none: dynamic_cast's answer, from
/// a table kept per type (see ComponentKind.h).
template <class T>
T* As(Component* component)
{
    if (component == nullptr) {
        return nullptr;
    }
    using Plain = std::remove_cv_t<T>;
    const std::ptrdiff_t offset = kinds::Offset(*component, component->typeId_, KindOf<Plain>());
    if (offset == kinds::kNot) {
        return nullptr;
    }
    return static_cast<Plain*>(static_cast<void*>(reinterpret_cast<char*>(component) + offset));
}

/// Lets the engine's own systems (physics, the data loader) call hooks that game code cannot.
class ComponentAccess {
public:
    static void TriggerEnter(Component& c, Collider& other) { c.OnTriggerEnter(other); }
    static void TriggerStay(Component& c, Collider& other) { c.OnTriggerStay(other); }
    static void TriggerExit(Component& c, Collider& other) { c.OnTriggerExit(other); }
    /// False once the base OnTriggerStay ran for a component of its type: the type does not override it, so calling
    /// it does nothing (for a disabled component too).
    static bool TakesTriggerStay(const Component& c);
};

}  // namespace eng
