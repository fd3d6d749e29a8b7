/*
 * Lays the held blocks out along a curve toward the pole end. The pole end is moved first and its
 * position read afterwards, because the bend is taken from where it lands. Without a pole end,
 * blocks are not laid out here.
 */
#include "game/player/carrying/ResourceAntennaStackController.h"

eng::Transform& ResourceAntennaStackController::GetNextPositionTransform()
{
    if (eng::GameObject* end = poleEnd.Get()) {
        return end->GetTransform();
    }
    return Container();
}

void ResourceAntennaStackController::UpdateStack()
{
    eng::GameObject* end = poleEnd.Get();
    if (end == nullptr) {
        return;
    }
    float total = 0.0f;
    for (const auto& held : items) {
        if (ResourceController* item = held.Get()) {
            total += item->size.y * item->GetTransform().LocalScale().y;
        }
    }
    end->GetTransform().SetLocalPosition({0.0f, 0.0f, total});
    const glm::vec3 tip = Container().InverseTransformPoint(end->GetTransform().Position());

    float height = 0.0f;
    float x = 0.0f;
    float z = 0.0f;
    for (const auto& held : items) {
        ResourceController* item = held.Get();
        if (item == nullptr) {
            continue;
        }
        eng::Transform& t = item->GetTransform();
        t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        t.SetLocalPosition({x, height, z});
        height += item->size.y * t.LocalScale().y * positionMultiplier.y;
        // Computed for the next block, so the first stands at the origin. With two blocks 1 high,
        // multipliers of 1 and tip.x = 2, the second gets along = 0.5 and x = 0.5.
        const float along = total > 0.0f ? height / total : 0.0f;
        x = tip.x * along * along * positionMultiplier.x;
        z = tip.z * along * along * positionMultiplier.z;
    }
}
