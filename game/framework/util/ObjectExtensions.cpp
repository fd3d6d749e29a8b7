#include "game/framework/util/ObjectExtensions.h"

#include "engine/core/Object.h"
#include "engine/scene/Engine.h"

#include <vector>

void ObjectExtensions::DestroyChildren(eng::Transform& transform, const std::function<void(eng::Transform&)>& callback)
{
    // The children as they are now: a callback that puts a child back, or adds one, cannot keep the loop going.
    std::vector<eng::Ref<eng::GameObject>> children;
    for (eng::Transform* child : transform.Children()) {
        children.emplace_back(&child->GetGameObject());
    }
    eng::Engine& engine = transform.GetGameObject().GetEngine();
    for (const eng::Ref<eng::GameObject>& handle : children) {
        eng::GameObject* child = handle.Get();
        if (child == nullptr || child->GetTransform().Parent() != &transform) {
            continue;  // gone, or moved elsewhere by an earlier callback
        }
        child->GetTransform().SetParent(nullptr, /*keepWorldPose=*/true);
        if (callback) {
            callback(child->GetTransform());
        }
        engine.Destroy(*child);
    }
}
