#pragma once

#include "engine/core/Object.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

class Engine;
class Scene;

/// A scene object: name, tag, layer, active flag, a transform and components. Owned by the engine; create
/// with Engine::CreateGameObject or by instantiating a template, remove with Engine::Destroy.
class GameObject final : public Object {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    Engine& GetEngine() const { return *engine_; }
    Scene* GetScene() const { return scene_; }
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    /// Active itself and every parent too, and not destroyed.
    bool ActiveInHierarchy() const { return activeInHierarchy_ && !IsDestroyed(); }
    /// Switching on or off runs OnEnable/OnDisable of the affected components at once.
    void SetActive(bool active);

    template <class T, class... Args>
    T& AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>, "components derive from eng::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), eng::TypeName<T>());
        return ref;
    }

    /// The first component of type T (or derived from it), skipping destroyed ones.
    template <class T>
    T* GetComponent() const
    {
        for (const auto& c : components_) {
            if (!c->IsDestroyed()) {
                if (auto* typed = As<T>(c.get())) {
                    return typed;
                }
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> found;
        AppendComponents<T>(found);
        return found;
    }
    template <class T>
    T& GetOrAddComponent()
    {
        if (T* existing = GetComponent<T>()) {
            return *existing;
        }
        return AddComponent<T>();
    }
    /// Searches this object, then its parents.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false)
    {
        for (Transform* t = &transform_; t != nullptr; t = t->Parent()) {
            GameObject& object = t->GetGameObject();
            if (includeInactive || object.ActiveInHierarchy()) {
                if (T* found = object.GetComponent<T>()) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    /// Searches this object and its descendants, in hierarchy order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false)
    {
        T* found = nullptr;
        Query(includeInactive, [&](GameObject& object) {
            found = object.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false)
    {
        std::vector<T*> found;
        Query(includeInactive, [&](GameObject& object) {
            object.AppendComponents<T>(found);
            return true;
        });
        return found;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    /// How many components were ever added to this object: unchanged, no component came since it was last read.
    std::uint32_t ComponentsAdded() const { return nextSlot_; }
    /// Attaches a component made elsewhere (the data loader makes them by type name).
    Component& AddComponent(std::unique_ptr<Component> component, std::string_view typeName);

    /// Visits this object and its descendants depth first; the visitor returns false to stop.
    template <class F>
    bool VisitHierarchy(bool includeInactive, F&& visit)
    {
        if (IsDestroyed() || (!includeInactive && !ActiveInHierarchy())) {
            return true;
        }
        if (!visit(*this)) {
            return false;
        }
        // Copy: a visitor may reparent or destroy.
        std::vector<Transform*> children = transform_.Children();
        for (Transform* child : children) {
            if (!child->GetGameObject().VisitHierarchy(includeInactive, visit)) {
                return false;
            }
        }
        return true;
    }

    /// Like VisitHierarchy, for visitors that change nothing in the hierarchy: no copies, so it is cheap.
    template <class F>
    bool Query(bool includeInactive, F&& visit)
    {
        if (IsDestroyed() || (!includeInactive && !ActiveInHierarchy())) {
            return true;
        }
        return QueryBelow(includeInactive, visit);
    }

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;

    template <class F>
    bool QueryBelow(bool includeInactive, F& visit)
    {
        if (!visit(*this)) {
            return false;
        }
        const std::vector<Transform*>& children = transform_.Children();
        for (std::size_t i = 0; i < children.size(); ++i) {
            GameObject& child = children[i]->GetGameObject();
            if (child.IsDestroyed() || (!includeInactive && !child.activeSelf_)) {
                continue;
            }
            if (!child.QueryBelow(includeInactive, visit)) {
                return false;
            }
        }
        return true;
    }

    template <class T>
    void AppendComponents(std::vector<T*>& found) const
    {
        for (const auto& c : components_) {
            if (!c->IsDestroyed()) {
                if (auto* typed = As<T>(c.get())) {
                    found.push_back(typed);
                }
            }
        }
    }
    void Attach(std::unique_ptr<Component> component, std::string_view typeName);
    void Reparent(Transform* parent);
    /// Brings the cached activity of this object and its descendants up to date (it or a parent was switched or
    /// moved).
    void RefreshActivity();
    int RootIndex() const;
    void SetRootIndex(int index);
    void RefreshComponents();
    void MarkDestroyedNow() { MarkDestroyed(); }

    Engine* engine_;
    Scene* scene_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  ///< activeSelf_ here and on every parent
    bool batched_ = false;  ///< listed in the open construction batch
    std::uint32_t nextSlot_ = 0;
    std::uint64_t orderKey_ = 0;  ///< rises in hierarchy order (Engine::PlaceInOrder)
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace eng
