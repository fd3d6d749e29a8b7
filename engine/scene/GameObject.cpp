/*
 * Keeps a scene object's cached activity, components and place in the hierarchy consistent as it
 * is switched, extended or moved. Links, activity flags and the engine's order are settled before
 * components refresh, since a refresh may run hooks that look at the new state. While a batch is
 * open, switching and moving skip that refresh, because closing the batch runs the hooks.
 */
#include "engine/scene/GameObject.h"

#include "engine/core/Expects.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace eng {

GameObject::GameObject(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)), transform_(*this)
{
}

GameObject::~GameObject() = default;

void GameObject::RefreshActivity()
{
    // Parents are visited before children, so each object reads a parent flag that is already
    // current. Inactive objects must be included, or stale flags would cut off a subtree being
    // switched on.
    Query(/*includeInactive=*/true, [](GameObject& object) {
        const Transform* parent = object.transform_.parent_;
        object.activeInHierarchy_ = object.activeSelf_ && (parent == nullptr || parent->owner_->activeInHierarchy_);
        return true;
    });
}

void GameObject::SetActive(bool active)
{
    if (activeSelf_ == active || IsDestroyed()) {
        return;
    }
    activeSelf_ = active;
    RefreshActivity();
    engine_->NoteStructureChange();
    if (engine_->InBatch()) {
        return;
    }
    VisitHierarchy(/*includeInactive=*/true, [](GameObject& object) {
        object.RefreshComponents();
        return true;
    });
}

void GameObject::RefreshComponents()
{
    // Index loop: a hook may add components to this object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        components_[i]->Refresh();
    }
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component, std::string_view typeName)
{
    Component& ref = *component;
    Attach(std::move(component), typeName);
    return ref;
}

void GameObject::Attach(std::unique_ptr<Component> component, std::string_view typeName)
{
    Expects(!IsDestroyed(), "AddComponent on a destroyed object");
    Component& ref = *component;
    // Set before RegisterComponent, since the engine's hierarchy order compares the owner's key
    // and then the slot. Slots only count up, so ComponentsAdded changes with each addition.
    ref.gameObject_ = this;
    ref.transform_ = &transform_;
    ref.typeName_ = typeName;
    ref.typeId_ = kinds::TypeOf(ref);
    ref.slot_ = nextSlot_++;
    components_.push_back(std::move(component));
    engine_->RegisterComponent(ref);
    ref.Refresh();
}

void GameObject::Reparent(Transform* parent)
{
    Expects(parent == nullptr || &parent->GetGameObject().GetEngine() == engine_, "SetParent across engines");
    const bool wasActive = ActiveInHierarchy();
    engine_->NoteHierarchyChange();
    // Only parentless objects are listed in the scene's roots. With a null parent the object goes
    // to the end of that list, even if it was a root already.
    if (transform_.parent_ == nullptr && scene_ != nullptr) {
        std::erase(scene_->roots_, this);
    }
    transform_.Detach();
    if (parent != nullptr) {
        transform_.parent_ = parent;
        transform_.LinkChain();
        transform_.Touch();
        parent->children_.push_back(&transform_);
        scene_ = parent->GetGameObject().scene_;
    } else if (scene_ != nullptr) {
        scene_->roots_.push_back(this);
    }
    RefreshActivity();
    engine_->PlaceInOrder(*this);  // before any hook can ask for the order
    if (wasActive != ActiveInHierarchy() && !engine_->InBatch()) {
        VisitHierarchy(true, [](GameObject& object) {
            object.RefreshComponents();
            return true;
        });
    }
    // Children follow their root's scene.
    VisitHierarchy(true, [this](GameObject& object) {
        object.scene_ = scene_;
        return true;
    });
}

int GameObject::RootIndex() const
{
    if (scene_ == nullptr) {
        return 0;
    }
    const auto& roots = scene_->roots_;
    return static_cast<int>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

void GameObject::SetRootIndex(int index)
{
    if (scene_ == nullptr) {
        return;
    }
    engine_->NoteHierarchyChange();
    auto& roots = scene_->roots_;
    // Removing first makes the index count places among the others: in A, B, C, moving A to 2
    // gives B, C, A, and a larger index clamps to the same end.
    std::erase(roots, this);
    index = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + index, this);
    engine_->PlaceInOrder(*this);
}

}  // namespace eng
