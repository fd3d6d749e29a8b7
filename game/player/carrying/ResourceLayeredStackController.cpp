/*
 * Places the held blocks in a grid by walking the items in order with row, column and layer
 * counters. Validate reports and corrects grid sizes below one when data is read, and UpdateStack
 * recomputes each local pose from scratch.
 */
#include "game/player/carrying/ResourceLayeredStackController.h"

#include "engine/data/ReadContext.h"
#include "engine/scene/Engine.h"

#include <algorithm>

void ResourceLayeredStackController::Validate(eng::data::ReadContext& context)
{
    if (maxRows < 1) {
        context.Error("maxRows", "a layer needs at least one row; 1 is used");
        maxRows = 1;
    }
    if (maxCols < 1) {
        context.Error("maxCols", "a layer needs at least one column; 1 is used");
        maxCols = 1;
    }
}

void ResourceLayeredStackController::UpdateStack()
{
    if (items.empty()) {
        return;
    }
    eng::Random& random = GetEngine().SharedRandom();
    // Without the fixed seed the tilts would change at each physics step and the blocks would
    // shake.
    random.Seed(kLayoutSeed);
    const glm::quat base = eng::EulerDegreesToQuaternion(rotation);
    // Clamped again because the public fields can change after Validate; with zero rows the row
    // counter would never wrap.
    const int rows = std::max(maxRows, 1);
    const int cols = std::max(maxCols, 1);
    int r = 0;
    int c = 0;
    int l = 0;
    for (const auto& held : items) {
        const float fr = static_cast<float>(r);
        const float fc = static_cast<float>(c);
        const float fl = static_cast<float>(l);
        // With 3 rows and spacing.x of 1, x runs -1, 0, 1, which centres the layer.
        const glm::vec3 position{spacing.x * fr - spacing.x * static_cast<float>(rows - 1) / 2.0f,
                                 spacing.y * fl + yOffset.x * fr + yOffset.y * fl + yOffset.z * fc,
                                 spacing.z * fc - spacing.z * static_cast<float>(cols - 1) / 2.0f};
        // Drawn even when the block is gone, so the slots after it keep their tilts.
        const float a = random.Range(-randomRotation.x, randomRotation.x);
        const float b = random.Range(-randomRotation.y, randomRotation.y);
        const float cz = random.Range(-randomRotation.z, randomRotation.z);
        if (ResourceController* item = held.Get()) {
            item->GetTransform().SetLocalPosition(position);
            item->GetTransform().SetLocalRotation(base * eng::EulerDegreesToQuaternion({a, b, cz}));
        }
        if (++r == rows) {
            r = 0;
            if (++c == cols) {
                c = 0;
                ++l;
            }
        }
    }
}
