/*
 * Blends the authored bounds by the clamped efficiency.
 */
#include "game/park/workers/WorkerManager.h"

#include <algorithm>
#include <cmath>

float WorkerManager::Efficiency() const
{
    return std::clamp(efficiency, 0.0f, 1.0f);
}

float WorkerManager::GetCurrentWalkSpeed() const
{
    return workerMinWalkSpeed + (workerMaxWalkSpeed - workerMinWalkSpeed) * Efficiency();
}

float WorkerManager::GetCurrentActionSpeed() const
{
    // Runs from maximum to minimum, so higher efficiency means less time: the defaults give 4 + (2
    // - 4) * 0.5 = 3 s.
    return workerMaxActionTime + (workerMinActionTime - workerMaxActionTime) * Efficiency();
}

int WorkerManager::GetCurrentStackCount() const
{
    const float size = static_cast<float>(workerMinStack) +
                       static_cast<float>(workerMaxStack - workerMinStack) * Efficiency();
    // With bounds 2 and 4, efficiency 0.5 gives 3 items, and 0.9 gives 3.8, which also becomes 3.
    return static_cast<int>(std::floor(size));
}
