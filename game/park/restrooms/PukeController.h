#pragma once

#include "engine/core/Object.h"
#include "engine/data/ObjectReference.h"
#include "engine/scene/GameObject.h"
#include "game/framework/audio/LoadAndCompleteSoundController.h"
#include "game/player/interaction/TimerInteractionController.h"

#include <string>

class AttractionController;
class PukeMoneyGenerator;

/// A sickness mess. While it lies at a ride (its object exists), the ride seats nobody new and no rider gets sick.
/// The player cleans it with the mop, standing still and facing along it, and earns its fee; the mess shrinks as
/// the timer runs, and goes once the fee has landed.
class PukeController final : public TimerInteractionController {
public:
    static constexpr float kShrink = 0.9f;  ///< the part of its size a mess loses while cleaned

    int numOfSteps = 5;
    int currentNumOfSteps = 0;
    eng::Ref<eng::GameObject> content;  ///< the visual
    eng::Ref<PukeMoneyGenerator> pukeResourceGenerator;
    float dotValue = 0.7f;                                ///< facing threshold
    std::string cleanVFX;                                 ///< template of the effect shown for 3 s; optional
    eng::Ref<AttractionController> attractionController;  ///< the ride it lies at, set by the ride
    eng::Ref<LoadAndCompleteSoundController> soundController;

    template <class V>
    void Describe(V& v)
    {
        DescribeTimer(v);
        v("numOfSteps", numOfSteps);
        v("content", content);
        v("pukeResourceGenerator", pukeResourceGenerator);
        v("dotValue", dotValue);
        v("cleanVFX", cleanVFX);
        v("soundController", soundController);
    }

    eng::GameObject* Content() const { return content.Get(); }
    /// Cleaned: hidden, waiting for its fee to land.
    bool Cleaned() const { return cleaned_; }

    bool ActivateProgressBar() const override;
    /// The player standing still, facing along the mess (|forward · direction| above `dotValue`), mop in hand; a
    /// cleaning worker always (it works for the WorkerManager's action time, and earns nothing).
    bool CanTimeInteract() override;
    void OnInteractionBegin() override;
    void OnInteraction() override;
    void OnInteractionEnd() override;
    void OnTimeout() override;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    InteractionController& NewInstance() override { return AddInstance<PukeController>(); }

private:
    class PlayerController* ActorPlayer() const;
    class CleaningWorker* ActorCleaner() const;
    void PutMopAway() const;
    bool cleaned_ = false;
};
