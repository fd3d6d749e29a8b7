#pragma once

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/data/ObjectReference.h"
#include "game/framework/audio/LoadAndCompleteSoundController.h"
#include "game/player/characters/ToolType.h"
#include "game/player/interaction/TimerInteractionController.h"

class MaintenanceParkWorker;
class PlayerController;

/// A broken ride's repair area, beside the ride: the player stands still in it on the ride's side, hammer in hand,
/// until its timer completes; then the ride is repaired (it listens to OnAttractionFixing) and hides the area.
///
/// The side test: d is the direction from the area to the player and f the world's forward axis seen in the area's
/// own frame; the clock runs only while |f . d| exceeds `dotValue` and the player stands still, so the player works
/// from in front of or behind the area's origin, not beside it.
class AttractionFixingController : public TimerInteractionController {
public:
    float workerTimeout = 6.0f;                                ///< unused: a mechanic takes its action speed
    float playerTimeout = 2.0f;                                ///< unused: the player takes the scene's `timeout`
    float dotValue = 0.95f;                                    ///< the side test's threshold
    eng::Ref<LoadAndCompleteSoundController> soundController;  ///< the work loop and the completion sound

    template <class V>
    void Describe(V& v)
    {
        DescribeTimer(v);
        v("workerTimeout", workerTimeout);
        v("playerTimeout", playerTimeout);
        v("dotValue", dotValue);
        v("soundController", soundController);
    }

    /// The scene's `timeout`, as it stood at start.
    float OriginalTimeout() const { return originalTimeout_; }

    void OnInteractionBegin() override;
    void OnInteraction() override;
    void OnInteractionEnd() override;
    void OnTimeout() override;
    /// For the player: the side test and standing still (with the hammer out while they hold), then the stop
    /// latch. A mechanic: the stop latch; it works for the WorkerManager's action time. Any other actor: false.
    bool CanTimeInteract() override;

    eng::Sink<void()> OnAttractionFixing() { return onFixing_; }

protected:
    InteractionController& NewInstance() override { return AddInstance<AttractionFixingController>(); }
    void OnAreaStart() override;
    void OnDisable() override;

private:
    PlayerController* CurrentPlayer() const;
    MaintenanceParkWorker* CurrentMechanic() const;
    /// The player's avatar takes `tool` when it holds another.
    static void ChangeTool(PlayerController& player, ::ToolType tool);
    bool Facing(const PlayerController& player) const;

    float originalTimeout_ = 1.0f;
    eng::Signal<void()> onFixing_;
};
