#pragma once

#include "game/framework/util/SceneSingleton.h"

/// The park's staff settings: every worker's walk speed, action time and stack size come from one efficiency value
/// (0..1) between the authored bounds. Nothing changes the efficiency while the game runs.
class WorkerManager final : public SceneSingleton<WorkerManager> {
public:
    float workerMaxWalkSpeed = 4.5f;   ///< metres per second
    float workerMinWalkSpeed = 2.5f;   ///< metres per second
    float workerMaxActionTime = 4.0f;  ///< seconds of game time per repair or clean
    float workerMinActionTime = 2.0f;  ///< seconds of game time per repair or clean
    int workerMaxStack = 4;
    int workerMinStack = 2;
    float efficiency = 0.5f;

    template <class V>
    void Describe(V& v)
    {
        v("workerMaxWalkSpeed", workerMaxWalkSpeed);
        v("workerMinWalkSpeed", workerMinWalkSpeed);
        v("workerMaxActionTime", workerMaxActionTime);
        v("workerMinActionTime", workerMinActionTime);
        v("workerMaxStack", workerMaxStack);
        v("workerMinStack", workerMinStack);
        v("efficiency", efficiency);
    }

    float WorkerMaxWalkSpeed() const { return workerMaxWalkSpeed; }
    float WorkerMinWalkSpeed() const { return workerMinWalkSpeed; }
    float WorkerMaxActionTime() const { return workerMaxActionTime; }
    float WorkerMinActionTime() const { return workerMinActionTime; }
    int WorkerMaxStack() const { return workerMaxStack; }
    int WorkerMinStack() const { return workerMinStack; }

    /// Metres per second: from the slowest walk at efficiency 0 to the fastest at 1.
    float GetCurrentWalkSpeed() const;
    /// Seconds a repair or clean takes: from the longest at efficiency 0 to the shortest at 1.
    float GetCurrentActionSpeed() const;
    /// Items a worker carries: the interpolated size, rounded down.
    int GetCurrentStackCount() const;

private:
    float Efficiency() const;
};
